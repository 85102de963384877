/*
 * Plays one streamed music track, and effects mixed on a set of channels, through SDL_mixer.
 * create opens the device before it constructs the engine, and the destructor shuts everything
 * down again. Music keeps its encoded bytes for as long as it is loaded, while effects are decoded
 * whole and cached by path. channelOwner_ links the ids given to callers to mixer channels.
 */
#include "audio/sdl/SdlMixerAudioEngine.h"

#include "audio/recording/RecordingAudioEngine.h"
#include "base/Log.h"

#include <SDL.h>

#include <climits>
#include <cmath>

namespace engine {

namespace {

constexpr int kFrequencyHz = 44100;
constexpr int kChunkSamples = 1024;
constexpr int kChannels = 16;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64. Callers pass a volume already clamped to 0..1.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The reader points into bytes without copying, so the vector must stay alive and unchanged while
// SDL reads from it.
SDL_RWops* memoryReader(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

std::unique_ptr<AudioEngine> SdlMixerAudioEngine::create(FileUtils& files, ContentMisses& misses) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); sound is off", SDL_GetError());
        return std::make_unique<RecordingAudioEngine>(files, misses);
    }
    if (Mix_OpenAudio(kFrequencyHz, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        log("audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        // No engine object exists on this path, so its destructor cannot give the subsystem back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<RecordingAudioEngine>(files, misses);
    }
    return std::unique_ptr<AudioEngine>(new SdlMixerAudioEngine(files, misses));
}

SdlMixerAudioEngine::SdlMixerAudioEngine(FileUtils& files, ContentMisses& misses)
    : files_(files), misses_(misses), channelOwner_(kChannels, 0) {
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder: %s", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // Channel -1 means all allocated channels, so this has to follow Mix_AllocateChannels.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    Mix_HaltChannel(-1);
    releaseMusic();
    // Cleared by hand: as a member it would be destroyed only after this body, with the mixer
    // already closed.
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioEngine::loadMusic(const std::string& path) {
    auto bytes = files_.readFile(path);
    if (!bytes) {
        misses_.record("sound", path);
        return false;
    }
    musicBytes_ = std::move(*bytes);
    SDL_RWops* reader = memoryReader(musicBytes_);
    // The 1 hands the reader over to SDL_mixer, which closes it.
    music_ = reader ? Mix_LoadMUS_RW(reader, 1) : nullptr;
    if (!music_) {
        misses_.record("sound", path, std::string("cannot decode: ") + Mix_GetError());
        musicBytes_.clear();
        return false;
    }
    musicPath_ = path;
    return true;
}

void SdlMixerAudioEngine::releaseMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    // The bytes may go only now, after the music that reads from them has been freed.
    musicBytes_.clear();
    musicPath_.clear();
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // The same path again restarts the loaded track without reading it anew. When a new track
    // fails to load, the old one is already gone and nothing plays.
    if (!music_ || path != musicPath_) {
        releaseMusic();
        if (!loadMusic(path)) return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void SdlMixerAudioEngine::stopBackgroundMusic() { Mix_HaltMusic(); }
void SdlMixerAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }
void SdlMixerAudioEngine::resumeBackgroundMusic() { Mix_ResumeMusic(); }

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic stays true while paused.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlMixerAudioEngine::effectFor(const std::string& path) {
    if (const auto it = effects_.find(path); it != effects_.end()) return it->second.get();
    if (undecodable_.count(path) != 0) return nullptr;
    // A missing effect is looked up again next time: a pack may bring it later.
    const auto bytes = files_.readFile(path);
    if (!bytes) {
        misses_.record("sound", path);
        return nullptr;
    }
    SDL_RWops* reader = memoryReader(*bytes);
    Mix_Chunk* chunk = reader ? Mix_LoadWAV_RW(reader, 1) : nullptr;
    if (!chunk) {
        misses_.record("sound", path, std::string("cannot decode: ") + Mix_GetError());
        undecodable_.insert(path);
        return nullptr;
    }
    // The cache owns the chunk; the bare pointer returned stays valid until the destructor clears
    // the map.
    effects_[path].reset(chunk);
    return chunk;
}

unsigned SdlMixerAudioEngine::nextEffectId() {
    // Skips 0 when the counter wraps, since 0 tells callers that nothing plays.
    if (++lastEffectId_ == 0) ++lastEffectId_;
    return lastEffectId_;
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& path) {
    Mix_Chunk* chunk = effectFor(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return 0; // every channel busy: dropping one effect is fine
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    if (static_cast<size_t>(channel) >= channelOwner_.size()) channelOwner_.resize(static_cast<size_t>(channel) + 1, 0);
    const unsigned id = nextEffectId();
    // Replaces the id of the effect that used this channel before, so stopping that old id cannot
    // cut off the new sound.
    channelOwner_[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    // 0 also marks channels without an owner, and would match them all.
    if (id == 0) return;
    for (size_t channel = 0; channel < channelOwner_.size(); ++channel) {
        if (channelOwner_[channel] != id) continue;
        Mix_HaltChannel(static_cast<int>(channel));
        channelOwner_[channel] = 0;
    }
}

// Owner ids stay in place; stopping one later merely halts a channel that is already silent,
// unless a new effect has taken it over.
void SdlMixerAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }
void SdlMixerAudioEngine::pauseAllEffects() { Mix_Pause(-1); }
void SdlMixerAudioEngine::resumeAllEffects() { Mix_Resume(-1); }

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

// The result can be dropped: effectFor has cached the chunk or recorded the miss.
void SdlMixerAudioEngine::preloadEffect(const std::string& path) { effectFor(path); }

} // namespace engine
