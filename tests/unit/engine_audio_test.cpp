// The recording audio engine, the engine singleton, and the SDL_mixer engine on SDL's
// dummy audio driver with WAV and MP3 sounds written by the test.
#include "audio/AudioEngine.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "audio/sdl/SdlMixerAudioEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;
using Call = RecordingAudioEngine::Call;
using Event = RecordingAudioEngine::Event;

// Appends the low bytes of value, least significant first, as RIFF and its chunks store numbers.
// With bytes = 2 the value 8000 (0x1f40) becomes 0x40 then 0x1f. Bytes beyond the requested count
// are dropped without a check, so the caller picks a width that fits.
void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// 8-bit mono PCM silence at 8 kHz; long enough that it is still playing when checked.
std::string silentWav(uint32_t seconds) {
    // One byte per sample on one channel, so this is both the sample count and the byte length of
    // the data chunk: 20 seconds gives 160000.
    const uint32_t samples = seconds * 8000;
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // with its header, 8 for the data chunk's header, then the samples. That makes the fixed part
    // 36.
    putLe(wav, 36 + samples, 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2);    // PCM
    putLe(wav, 1, 2);    // mono
    putLe(wav, 8000, 4); // sample rate
    putLe(wav, 8000, 4); // byte rate
    putLe(wav, 1, 2);    // block align
    putLe(wav, 8, 2);    // bits per sample
    wav += "data";
    putLe(wav, samples, 4);
    // 8-bit WAV samples are unsigned with their midpoint at 0x80, so this byte is silence; zero
    // would be the lowest sample value.
    wav.append(samples, '\x80');
    return wav;
}

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, mono: 417-byte frames whose side information
// and main data are all zero, which decode to silence.
std::string silentMp3(int frames) {
    // The length follows from the bit rate and sample rate: 144 * 128000 / 44100 is 417.96, and an
    // unpadded frame rounds down to 417. A different length would put the next header where a
    // decoder does not look for it.
    std::string frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    frame[3] = '\xc4';
    std::string mp3;
    for (int i = 0; i < frames; ++i) mp3 += frame;
    return mp3;
}

// ---- recording engine ----

class RecordingAudioTest : public ::testing::Test {
protected:
    // The files hold a single byte, which no decoder would accept. That is enough here because
    // this engine is only asked whether a sound can be found.
    void SetUp() override {
        dir.write("sfx/pop.wav", "x");
        dir.write("music/theme.mp3", "x");
        files.setResourceRoot(dir.path());
    }

    TempDir dir;
    FileUtils files;
    ContentMisses misses;
    // Declared after files and misses, which it is built from, so they are constructed before it
    // and destroyed after it. Moving it up would hand it members that do not exist yet.
    RecordingAudioEngine audio{files, misses};
};

// The two groups get different volumes, 0.5 for music and 0.25 for effects, so an event that
// carried the other group's volume would fail the comparison. Both volumes are set before the
// calls that should report them.
TEST_F(RecordingAudioTest, RecordsEveryCallWithItsGroupVolume) {
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic("music/theme.mp3", true);
    audio.setEffectsVolume(0.25f);
    const unsigned first = audio.playEffect("sfx/pop.wav");
    const unsigned second = audio.playEffect("sfx/pop.wav");
    audio.stopEffect(first);
    audio.preloadEffect("sfx/pop.wav");
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    // Each row holds the call, the sound name, the group's volume at that moment, the effect id
    // and whether the sound was found. Calls without a name or an id carry "" and 0, and
    // StopEffect is matched by id alone.
    const std::vector<Event> expected = {
        {Call::SetMusicVolume, "", 0.5f, 0, true},
        {Call::PlayMusic, "music/theme.mp3", 0.5f, 0, true},
        {Call::SetEffectsVolume, "", 0.25f, 0, true},
        {Call::PlayEffect, "sfx/pop.wav", 0.25f, first, true},
        {Call::PlayEffect, "sfx/pop.wav", 0.25f, second, true},
        {Call::StopEffect, "", 0.25f, first, true},
        {Call::PreloadEffect, "sfx/pop.wav", 0.25f, 0, true},
        {Call::PauseAllEffects, "", 0.25f, 0, true},
        {Call::ResumeAllEffects, "", 0.25f, 0, true},
        {Call::StopAllEffects, "", 0.25f, 0, true},
        {Call::PauseMusic, "", 0.5f, 0, true},
        {Call::ResumeMusic, "", 0.5f, 0, true},
        {Call::StopMusic, "", 0.5f, 0, true},
    };
    // Comparing whole vectors checks the order and the number of events too, so an extra or a
    // missing one fails.
    EXPECT_EQ(audio.events(), expected);
    EXPECT_TRUE(misses.all().empty());
}

// Filling the list drops nothing; the call after that discards the older half before it is added.
// With a limit of 8, ids 1 to 8 fill the list, the ninth call drops 1 to 4, and 5 to 9 remain:
// five events, the first with id 8 / 2 + 1 = 5.
TEST_F(RecordingAudioTest, KeepsOnlyTheLatestCallsSoALongRunStaysFlat) {
    constexpr unsigned kMax = RecordingAudioEngine::kMaxEvents;
    for (unsigned i = 0; i < kMax; ++i) audio.playEffect("sfx/pop.wav");
    ASSERT_EQ(audio.events().size(), kMax);
    const unsigned latest = audio.playEffect("sfx/pop.wav");
    // Fatal on failure, because front() and back() below need a list that is not empty.
    ASSERT_EQ(audio.events().size(), kMax / 2 + 1) << "the older half went";
    EXPECT_EQ(audio.events().front().id, kMax / 2 + 1);
    EXPECT_EQ(audio.events().back().id, latest);
    EXPECT_EQ(latest, kMax + 1) << "ids go on counting";
}

// Infinity clamps like any value that is too large, but NaN needs a rule of its own: comparisons
// with it are false, so a plain range check would let it through. It must become 0. The kept
// values are compared exactly, so 0.3f has to come back unchanged.
TEST_F(RecordingAudioTest, VolumesAreClampedToTheUnitRange) {
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
    for (const auto& c : cases) {
        audio.setEffectsVolume(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept) << c.asked;
    }
}

// A missing sound still leaves an event, marked as not found, and returns id 0. Misses are kept
// once per name, so three failing calls on two names give two misses and two log lines. Music is
// recorded under the kind "sound" as well.
TEST_F(RecordingAudioTest, MissingSoundsPlayNothingAndAreRecordedAsContentMisses) {
    // No file called packed.wav is written to disk, so finding it below proves that the engine
    // asks the pack hook too. An empty optional passes the other names on to the search paths.
    files.setPackLookup([](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        if (name == "packed.wav") return std::vector<uint8_t>{1};
        return std::nullopt;
    });
    LogCapture logs;
    EXPECT_EQ(audio.playEffect("sfx/none.wav"), 0u);
    EXPECT_EQ(audio.playEffect("sfx/none.wav"), 0u);
    audio.playBackgroundMusic("music/none.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_NE(audio.playEffect("packed.wav"), 0u);

    // The first event is the first failed play and the last is the packed sound, so the flag is
    // checked in both states.
    EXPECT_FALSE(audio.events().front().found);
    EXPECT_TRUE(audio.events().back().found);
    EXPECT_EQ(misses.all(), (std::vector<ContentMisses::Miss>{{"sound", "sfx/none.wav"}, {"sound", "music/none.mp3"}}));
    EXPECT_EQ(logs.lines().size(), 2u);
}

// Playing here means started and not paused. Pause and resume on stopped music must leave no state
// behind, and a new play clears an earlier pause. The last three lines check that resume cannot
// bring back a track after stop.
TEST_F(RecordingAudioTest, MusicStateFollowsPlayPauseResumeAndStop) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()); // resume does not start stopped music
    audio.playBackgroundMusic("music/theme.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("music/theme.mp3", true); // a new play is not paused
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// Tells the test when the singleton lets go of it.
class TrackedAudioEngine : public RecordingAudioEngine {
public:
    // Keeps a reference to the caller's flag, which therefore has to outlive the engine. The
    // destructor writes to it, so the test can learn of the release without touching freed memory.
    TrackedAudioEngine(FileUtils& files, ContentMisses& misses, bool& destroyed)
        : RecordingAudioEngine(files, misses), destroyed_(destroyed) {}
    ~TrackedAudioEngine() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

/// True when `engine` is a silent default nobody has used yet.
bool isFreshSilentEngine(AudioEngine& engine) {
    // A null result means that the engine is of another kind, and the checks after it are then
    // skipped.
    auto* recording = dynamic_cast<RecordingAudioEngine*>(&engine);
    // The tracked engine derives from the recording one, so the first cast accepts it as well; the
    // second cast rules it out. Without that, an installed engine that had not been used yet could
    // pass for the default.
    return recording && !dynamic_cast<TrackedAudioEngine*>(&engine) && recording->events().empty() &&
           engine.effectsVolume() == 1.0f && engine.backgroundMusicVolume() == 1.0f;
}

// Checked by what each engine is and holds, not by address: a freed engine's address can
// be handed to the next one.
TEST(AudioEngineInstance, DefaultsToASilentEngineAndCanBeReplaced) {
    // The singleton is shared by the whole process, so an engine left by an earlier test is
    // dropped first.
    AudioEngine::setInstance(nullptr);
    EXPECT_TRUE(isFreshSilentEngine(AudioEngine::instance()));

    // The installed engine is built from these locals. It must be taken out of the singleton
    // before the test returns, or the singleton would keep an engine whose collaborators are gone.
    FileUtils files;
    ContentMisses misses;
    bool destroyed = false;
    auto installed = std::make_unique<TrackedAudioEngine>(files, misses, destroyed);
    // Ownership moves to the singleton on the next line. This pointer is for looking only and is
    // valid until setInstance(nullptr) below.
    TrackedAudioEngine* raw = installed.get();
    AudioEngine::setInstance(std::move(installed));
    AudioEngine::instance().setEffectsVolume(0.25f);
    EXPECT_EQ(raw->events().size(), 1u) << "calls reach the installed engine";
    EXPECT_EQ(raw->effectsVolume(), 0.25f);

    AudioEngine::setInstance(nullptr);
    // Reads the flag, not raw, since raw points to a destroyed object by now.
    EXPECT_TRUE(destroyed) << "the replaced engine is released";
    EXPECT_TRUE(isFreshSilentEngine(AudioEngine::instance())) << "back to a new silent default";
}

// ---- SDL_mixer engine ----

// Sets an environment variable for one scope and puts back the old value.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may stop being valid once the variable changes. The name is kept as a pointer, so it must
    // outlive this object; the callers pass string literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again and does not come back as an empty string;
        // the two can mean different things to the code that reads them.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class SdlAudioTest : public ::testing::Test {
protected:
    // The sounds are in place and the root is set before the engine is created. Tests can rely on
    // long.wav still playing when they count channels, as it lasts 20 seconds.
    void SetUp() override {
        dir.write("long.wav", silentWav(20));
        dir.write("theme.mp3", silentMp3(40));
        dir.write("broken.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
        // The repeated byte 0x5a holds no run of set bits as long as the sync pattern that starts
        // an MPEG frame, so a decoder finds no frame in it.
        dir.write("broken.mp3", std::string(2000, '\x5a'));
        files.setResourceRoot(dir.path());
        engine = SdlMixerAudioEngine::create(files, misses);
        // A plain null check would not do: without a device create() hands back the recording
        // engine, and the tests would then run against the wrong class.
        ASSERT_NE(dynamic_cast<SdlMixerAudioEngine*>(engine.get()), nullptr) << "the dummy audio driver did not open";
        // Drops lines logged during start-up, so that a test counts only what its own calls log.
        logs.clear();
    }

    // First member, so the variable is set before SetUp opens the device and is put back after the
    // engine has closed it.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    TempDir dir;
    FileUtils files;
    ContentMisses misses;
    LogCapture logs;
    std::unique_ptr<AudioEngine> engine; // last: closed before what it uses
};

// Mix_Playing(-1) gives the number of channels in use, so the counts follow the stops: two sounds,
// one after the first stop, two again with the third. Ids must not be plain channel numbers, or
// the stale id could silence a newer sound that took over the channel.
TEST_F(SdlAudioTest, EffectIdsStopOnlyTheirOwnSound) {
    const unsigned first = engine->playEffect("long.wav");
    const unsigned second = engine->playEffect("long.wav");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(Mix_Playing(-1), 2);

    engine->stopEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1);
    const unsigned third = engine->playEffect("long.wav"); // may reuse the first's channel
    engine->stopEffect(first);                              // a stale id stops nothing
    engine->stopEffect(0);
    // Still the second and the third sound: neither the stale id nor 0, which a failed play
    // returns, stopped one.
    EXPECT_EQ(Mix_Playing(-1), 2);

    engine->stopEffect(third);
    EXPECT_EQ(Mix_Playing(-1), 1);
    engine->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Checks the mixer's own counts. The final playing count shows that the sounds survived the pause
// and were not stopped and forgotten.
TEST_F(SdlAudioTest, PauseAndResumeAllEffects) {
    engine->playEffect("long.wav");
    engine->playEffect("long.wav");
    engine->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    engine->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
}

// The mixer takes whole steps up to MIX_MAX_VOLUME, which is 128, so 0.5 must arrive as 64 and
// 0.25 as 32. Requests outside the range are clamped first: 1.5 gives 128, while -1 and NaN give
// 0.
TEST_F(SdlAudioTest, VolumesReachTheMixerClamped) {
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        engine->setEffectsVolume(c.asked);
        engine->setBackgroundMusicVolume(c.asked);
        // Starts a sound after the volume change, so the check below also covers a play that would
        // reset its channel's volume.
        engine->playEffect("long.wav");
        const int expected = static_cast<int>(std::lround(c.kept * MIX_MAX_VOLUME));
        EXPECT_EQ(engine->effectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(engine->backgroundMusicVolume(), c.kept) << c.asked;
        // Passing -1 as the volume reads without setting. Since this is an average, a channel left
        // at an older volume would shift it.
        EXPECT_EQ(Mix_Volume(-1, -1), expected) << c.asked; // average over all channels
        EXPECT_EQ(Mix_VolumeMusic(-1), expected) << c.asked;
    }
}

// One preload and two plays must cost a single read, which the counter in the hook shows. A second
// read would mean that the decoded sound was not kept under its name.
TEST_F(SdlAudioTest, EffectsAreReadThroughFileUtilsOnceAndCached) {
    int reads = 0;
    const std::string wav = silentWav(1);
    files.setPackLookup([&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        // Other names fall through to the disk, which is how theme.mp3 is found further down.
        if (name != "packed/hit.wav") return std::nullopt;
        ++reads;
        return std::vector<uint8_t>(wav.begin(), wav.end());
    });
    engine->preloadEffect("packed/hit.wav");
    EXPECT_NE(engine->playEffect("packed/hit.wav"), 0u);
    EXPECT_NE(engine->playEffect("packed/hit.wav"), 0u);
    EXPECT_EQ(reads, 1);
    EXPECT_NE(engine->playEffect("theme.mp3"), 0u); // MP3 effects decode too
    EXPECT_TRUE(logs.lines().empty());
}

// An absent file and one that cannot be decoded are treated alike: id 0 or no music, a recorded
// miss, and one log line however often the sound is asked for.
TEST_F(SdlAudioTest, MissingOrUndecodableSoundsLogOnceAndTheGameGoesOn) {
    for (const std::string name : {"missing.wav", "broken.wav"}) {
        // Cleared for each name, so that the count of one below covers the three calls for this
        // name alone.
        logs.clear();
        EXPECT_EQ(engine->playEffect(name), 0u) << name;
        EXPECT_EQ(engine->playEffect(name), 0u) << name;
        engine->preloadEffect(name);
        EXPECT_TRUE(misses.contains("sound", name)) << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
    }
    // A good track is running when the first bad name arrives, so that round shows that a failed
    // play ends the old music. In the second round nothing is playing any more.
    engine->playBackgroundMusic("theme.mp3", true);
    for (const std::string name : {"missing.mp3", "broken.mp3"}) {
        logs.clear();
        engine->playBackgroundMusic(name, true);
        EXPECT_FALSE(engine->isBackgroundMusicPlaying()) << name; // the old track stopped too
        EXPECT_TRUE(misses.contains("sound", name)) << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
    }
    // After the failures both groups must still play good sounds.
    EXPECT_NE(engine->playEffect("long.wav"), 0u);
    engine->playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

// The track lasts about a second (40 frames of 1152 samples at 44.1 kHz), so it is started with
// looping on and cannot end between two checks. Paused music has to report as not playing,
// although SDL_mixer itself still counts a paused track as playing.
TEST_F(SdlAudioTest, Mp3MusicPlaysPausesResumesAndStops) {
    engine->playBackgroundMusic("theme.mp3", true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->pauseBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->resumeBackgroundMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->playBackgroundMusic("theme.mp3", true); // the loaded track starts again
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_TRUE(logs.lines().empty());
}

TEST(SdlAudioFallback, NoDeviceGivesTheSilentEngineWithOneLogLine) {
    // SDL knows no driver of this name, so opening the audio device fails whatever hardware the
    // machine has.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    FileUtils files;
    ContentMisses misses;
    LogCapture logs;
    auto engine = SdlMixerAudioEngine::create(files, misses);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(engine.get()), nullptr);
    // Counted before the play below, since a missing sound logs a line of its own.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(engine->playEffect("nothing.wav"), 0u); // still answers, silently
}

} // namespace
} // namespace engine
