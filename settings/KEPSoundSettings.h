// The music and effect volumes kept in step in their three places: the shared current values
// (KEPGlobal::BGM_VOL, SFX_VOL), the audio engine, and the settings store ("bgm", "sfx").
#pragma once

class KEPSoundSettings {
public:
    KEPSoundSettings() = delete;

    /// Sets the music volume everywhere and flushes the store.
    static void setMusicVolume(float volume);
    /// Sets the effect volume everywhere and flushes the store.
    static void setEffectsVolume(float volume);
    /// A tap on the ok (`ok` true) or no-way button of an options switch row (OptionRows):
    /// sets that row's volume (music or effects) as above; row 1 and others change nothing.
    static void applySwitch(int row, bool ok);
    /// Reads "bgm" and "sfx" (the maximum volumes when absent) into the shared values and the
    /// audio engine, as a launch does.
    static void loadStored();
};
