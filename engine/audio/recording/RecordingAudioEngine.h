// A silent audio engine that records every call, for tests (which sounds played, at
// what volume) and as the fallback when no audio device opens. It checks that each
// sound exists through FileUtils and records a content miss when it does not, so a
// headless run still reports missing sounds. It keeps only the latest calls, so a long
// headless run, or a game whose sound device did not open, does not grow without end.
#pragma once

#include "audio/AudioEngine.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAudioEngine : public AudioEngine {
public:
    enum class Call {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        SetEffectsVolume,
        PreloadEffect,
    };

    struct Event {
        Call call;
        std::string path; ///< the sound named by the call, "" for calls without one
        float volume;     ///< the volume of the call's group (music or effects) after the call
        unsigned id;      ///< effect id returned or stopped; 0 otherwise
        bool found;       ///< false when the named sound does not exist
        bool operator==(const Event&) const = default;
    };

    /// The most calls kept; past it the older half is dropped (a match makes about 1500).
    static constexpr size_t kMaxEvents = 20000;

    explicit RecordingAudioEngine(FileUtils& files = FileUtils::instance(),
                                  ContentMisses& misses = ContentMisses::instance());

    /// The calls recorded, oldest first: the latest kMaxEvents / 2 .. kMaxEvents of them.
    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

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
    bool soundExists(const std::string& path);
    void keep(Event event);
    void recordMusic(Call call, const std::string& path = {}, bool found = true);
    void recordEffect(Call call, const std::string& path = {}, unsigned id = 0, bool found = true);

    FileUtils& files_;
    ContentMisses& misses_;
    std::vector<Event> events_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastEffectId_ = 0;
};

} // namespace engine
