/*
 * Keeps the one engine in use in a function-local static and fills it with the silent engine on
 * demand whenever it is empty.
 */
#include "audio/AudioEngine.h"

#include "audio/recording/RecordingAudioEngine.h"

#include <cmath>

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
} // namespace

AudioEngine& AudioEngine::instance() {
    if (!current()) current() = std::make_unique<RecordingAudioEngine>();
    return *current();
}

// The previous engine is destroyed here, so references taken from instance() earlier dangle.
void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) { current() = std::move(engine); }

float AudioEngine::clampVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return std::fmin(1.0f, std::fmax(0.0f, volume));
}

} // namespace engine
