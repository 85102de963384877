// The audio engine on SDL_mixer. Sounds are read through FileUtils::readFile (so asset
// packs work) and decoded from memory; decoded effects are cached by path. Only one
// instance may exist at a time (SDL_mixer's device is global); destroy it before SDL_Quit.
#pragma once

#include "audio/AudioEngine.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
public:
    /// Opens the audio device. When it cannot be opened, logs one line and returns a
    /// silent RecordingAudioEngine instead, so the game runs on without sound.
    static std::unique_ptr<AudioEngine> create(FileUtils& files = FileUtils::instance(),
                                               ContentMisses& misses = ContentMisses::instance());

    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& path) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& path) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    SdlMixerAudioEngine(FileUtils& files, ContentMisses& misses);

    Mix_Chunk* effectFor(const std::string& path);
    bool loadMusic(const std::string& path);
    void releaseMusic();
    unsigned nextEffectId();

    FileUtils& files_;
    ContentMisses& misses_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects_;
    std::unordered_set<std::string> undecodable_; // effects that failed to decode: not retried
    std::vector<unsigned> channelOwner_;           // effect id last started on each channel
    unsigned lastEffectId_ = 0;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicBytes_; // music_ streams from these bytes: they outlive it
    std::string musicPath_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace engine
