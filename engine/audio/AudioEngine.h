// What the game asks of sound: one background music track and any number of short
// effects, each group with its own volume in 0..1. Paths are names for FileUtils, so
// sounds in asset packs play like loose files. A sound that cannot be found or decoded
// is logged and recorded as a content miss; the game never stops for it.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    /// The engine in use; a silent recording engine until setInstance() installs another.
    static AudioEngine& instance();
    /// Replaces the engine in use; nullptr goes back to the silent default.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    /// Clamps to 0..1; NaN reads as 0.
    static float clampVolume(float volume);

    virtual ~AudioEngine() = default;

    /// Starts `path` from its beginning, replacing any music playing.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    /// True while music is audible: started, not stopped, not paused, not finished.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;

    /// Plays an effect once; returns its id, or 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path) = 0;
    /// Stops that effect if it is still playing; ids of finished effects are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    /// Loads and decodes an effect now so its first play does not stall a frame.
    virtual void preloadEffect(const std::string& path) = 0;
};

} // namespace engine
