/*
 * Answers the audio interface from a few flags and volumes and writes each call into a bounded
 * event list. State changes come before recording, so an event carries the volume in force after
 * its call. Calls that name a sound look it up first, and the result decides whether music counts
 * as started or an effect gets an id.
 */
#include "audio/recording/RecordingAudioEngine.h"

namespace engine {

RecordingAudioEngine::RecordingAudioEngine(FileUtils& files, ContentMisses& misses)
    : files_(files), misses_(misses) {}

bool RecordingAudioEngine::soundExists(const std::string& path) {
    if (files_.exists(path)) return true;
    misses_.record("sound", path);
    return false;
}

void RecordingAudioEngine::keep(Event event) {
    // Dropping half at a time makes the shifting of the vector rare: at 20000 events the oldest
    // 10000 go, and the new one makes 10001.
    if (events_.size() >= kMaxEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kMaxEvents / 2));
    events_.push_back(std::move(event));
}

void RecordingAudioEngine::recordMusic(Call call, const std::string& path, bool found) {
    keep({call, path, musicVolume_, 0, found});
}

void RecordingAudioEngine::recordEffect(Call call, const std::string& path, unsigned id, bool found) {
    keep({call, path, effectsVolume_, id, found});
}

// Music "plays" until stopped: with no clock here, a track never reaches its end.
void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool /*loop*/) {
    const bool found = soundExists(path);
    // A missing track also ends the music that was playing, because the flag is overwritten.
    musicStarted_ = found;
    musicPaused_ = false;
    recordMusic(Call::PlayMusic, path, found);
}

void RecordingAudioEngine::stopBackgroundMusic() {
    musicStarted_ = false;
    musicPaused_ = false;
    recordMusic(Call::StopMusic);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    // Pausing takes hold only on music that was started.
    musicPaused_ = musicStarted_;
    recordMusic(Call::PauseMusic);
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    recordMusic(Call::ResumeMusic);
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const { return musicStarted_ && !musicPaused_; }

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    recordMusic(Call::SetMusicVolume);
}

unsigned RecordingAudioEngine::playEffect(const std::string& path) {
    const bool found = soundExists(path);
    // The first sound found gets id 1; a missing one gets 0 and leaves the counter alone.
    const unsigned id = found ? ++lastEffectId_ : 0;
    recordEffect(Call::PlayEffect, path, id, found);
    return id;
}

// Only recorded: nothing tracks which effects are playing, so any id is accepted.
void RecordingAudioEngine::stopEffect(unsigned id) { recordEffect(Call::StopEffect, {}, id); }
void RecordingAudioEngine::stopAllEffects() { recordEffect(Call::StopAllEffects); }
void RecordingAudioEngine::pauseAllEffects() { recordEffect(Call::PauseAllEffects); }
void RecordingAudioEngine::resumeAllEffects() { recordEffect(Call::ResumeAllEffects); }

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    recordEffect(Call::SetEffectsVolume);
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    const bool found = soundExists(path);
    recordEffect(Call::PreloadEffect, path, 0, found);
}

} // namespace engine
