/*
 * Keeps each volume the same in the shared value, the audio engine and the settings store. The
 * setters write all three and flush at once, applySwitch() turns a button tap into one setter
 * call, and loadStored() goes the other way, from the store to the other two.
 */
#include "settings/KEPSoundSettings.h"

#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "platform/UserDefault.h"
#include "settings/OptionRows.h"

namespace {
const char* const kMusicKey = "bgm";
const char* const kEffectsKey = "sfx";
} // namespace

void KEPSoundSettings::setMusicVolume(float volume) {
    KEPGlobal::BGM_VOL = volume;
    engine::AudioEngine::instance().setBackgroundMusicVolume(volume);
    auto& store = engine::UserDefault::instance();
    store.setFloatForKey(kMusicKey, volume);
    store.flush();
}

void KEPSoundSettings::setEffectsVolume(float volume) {
    KEPGlobal::SFX_VOL = volume;
    engine::AudioEngine::instance().setEffectsVolume(volume);
    auto& store = engine::UserDefault::instance();
    store.setFloatForKey(kEffectsKey, volume);
    store.flush();
}

void KEPSoundSettings::applySwitch(int row, bool ok) {
    const auto volume = OptionRows::volumeFor(row, ok);
    if (!volume) return;
    // volumeFor() gives a value for the music and effects rows alone, so the else branch can only
    // be effects.
    if (row == OptionRows::kMusicRow) setMusicVolume(*volume);
    else setEffectsVolume(*volume);
}

void KEPSoundSettings::loadStored() {
    const auto& store = engine::UserDefault::instance();
    // A hand-edited or damaged store may hold anything: keep it within what the engine plays.
    KEPGlobal::BGM_VOL = engine::AudioEngine::clampVolume(store.getFloatForKey(kMusicKey, KEPGlobal::BGM_VOL_MAX));
    KEPGlobal::SFX_VOL = engine::AudioEngine::clampVolume(store.getFloatForKey(kEffectsKey, KEPGlobal::SFX_VOL_MAX));
    // The shared values are already clamped here, so the engine gets the same numbers the rest of
    // the game reads.
    engine::AudioEngine::instance().setBackgroundMusicVolume(KEPGlobal::BGM_VOL);
    engine::AudioEngine::instance().setEffectsVolume(KEPGlobal::SFX_VOL);
}
