// UserDefault on real files: round trips, defaults, damaged stores, failed saves, and a
// process that dies in the middle of a save.
#include "platform/FileIo.h"
#include "platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

// The strings contain the characters a line-based store gives a meaning to: the equals sign, line
// ends, backslashes, a zero byte and outer spaces, in keys as well as in values. They must come
// back unchanged, and numbers must return as the same value, not a rounded one.
TEST(UserDefault, ValuesSurviveFlushAndReloadExactly) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"equals", "a=b=c"},
        {"lines", "one\ntwo\r\nthree\n"},
        {"escapes", "back\\slash \\n not a newline\\"},
        {"nul", std::string("before\0after", 12)},
        {"utf8", "Zo\xc3\xa9 \xf0\x9f\x8d\x93"},
        {"key with = and\nnewline", "v"},
        {" spaced key ", "  padded  "},
    };
    {
        // Lives in its own block, so the second store can know nothing but what was written to the
        // file.
        UserDefault store(path);
        for (const auto& [key, value] : strings) store.setStringForKey(key, value);
        store.setBoolForKey("sound", false);
        store.setBoolForKey("music", true);
        store.setIntegerForKey("min", INT_MIN);
        store.setIntegerForKey("max", INT_MAX);
        store.setFloatForKey("tenth", 0.1f);
        store.setFloatForKey("tiny", 1.17549435e-38f);
        store.setFloatForKey("negzero", -0.0f);
        store.setFloatForKey("huge", 3.4e38f);
        ASSERT_TRUE(store.flush());
    }
    UserDefault reloaded(path);
    // The default differs from the stored values, so an empty string that was lost on the way
    // shows up as "default".
    for (const auto& [key, value] : strings) EXPECT_EQ(reloaded.getStringForKey(key, "default"), value) << key;
    EXPECT_FALSE(reloaded.getBoolForKey("sound", true));
    EXPECT_TRUE(reloaded.getBoolForKey("music", false));
    EXPECT_EQ(reloaded.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(reloaded.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(reloaded.getFloatForKey("tenth"), 0.1f);
    EXPECT_EQ(reloaded.getFloatForKey("tiny"), 1.17549435e-38f);
    // -0.0f equals 0.0f in a comparison, so the sign bit is checked. The positive default would
    // fail if the key were missing.
    EXPECT_TRUE(std::signbit(reloaded.getFloatForKey("negzero", 1.0f)));
    EXPECT_EQ(reloaded.getFloatForKey("huge"), 3.4e38f);
}

TEST(UserDefault, DefaultsForAbsentOrDifferentlyTypedKeysAndOnlyFlushedChangesPersist) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    LogCapture logs;
    UserDefault store(path); // no file yet: a first run, not an error
    EXPECT_TRUE(store.getBoolForKey("sound", true));
    EXPECT_EQ(store.getIntegerForKey("best", 42), 42);
    EXPECT_EQ(store.getStringForKey("name", "guest"), "guest");
    EXPECT_TRUE(logs.lines().empty());

    store.setIntegerForKey("best", 5);
    // A key read as another type gives the caller's default and is not converted: the integer 5
    // does not become 5.0.
    EXPECT_EQ(store.getFloatForKey("best", 1.5f), 1.5f);
    EXPECT_EQ(store.getStringForKey("best", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(path)); // nothing saved before flush()

    store.setStringForKey("gone", "x");
    ASSERT_TRUE(store.flush());
    store.deleteValueForKey("gone");
    store.setIntegerForKey("unsaved", 1);
    // A second store on the same path sees the last flush. There "gone" still exists, as its
    // deletion is so far in memory only.
    EXPECT_TRUE(UserDefault(path).hasKey("gone"));
    ASSERT_TRUE(store.flush());
    const UserDefault reloaded(path);
    EXPECT_EQ(reloaded.getIntegerForKey("best"), 5);
    EXPECT_FALSE(reloaded.hasKey("gone"));
    EXPECT_TRUE(reloaded.hasKey("unsaved"));
}

// A file that exists but cannot be read as a store counts as damage, even an empty one, unlike the
// absent file of a first run. However many lines are bad, there is one log line. With a good
// header the valid lines are kept: of the bad-lines row, flag survives, while best is no number
// and big does not fit an int.
TEST(UserDefault, DamagedStoreReadsAsDefaultsWithOneLogLine) {
    const struct {
        std::string label;
        std::string contents;
        bool keepsFlag; // the one good line survives when the header is intact
    } cases[] = {
        {"empty", "", false},
        {"binary", std::string("\0\x01\x02\xff\xfe garbage", 14), false},
        {"other format", "{\"sound\": true}\n", false},
        {"truncated header", "plumette-sett", false},
        {"bad lines", "plumette-settings 1\ni best=notanumber\nb flag=1\nq odd=1\nnoequals\ni big=99999999999\n"
                      "s bad=trailing\\\nb two=2\ns =nokey\ns esc=\\x\n", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("settings.txt", c.contents);
        LogCapture logs;
        UserDefault store(dir.file("settings.txt"));
        EXPECT_EQ(logs.lines().size(), 1u) << c.label;
        EXPECT_EQ(store.getIntegerForKey("best", -1), -1) << c.label;
        EXPECT_EQ(store.getIntegerForKey("big", -1), -1) << c.label;
        EXPECT_EQ(store.getBoolForKey("flag", false), c.keepsFlag) << c.label;

        store.setIntegerForKey("best", 3); // the next save leaves a clean store
        ASSERT_TRUE(store.flush()) << c.label;
        // A second capture for the reload alone, since the first one already holds the line about
        // the damage.
        LogCapture quiet;
        EXPECT_EQ(UserDefault(dir.file("settings.txt")).getIntegerForKey("best"), 3) << c.label;
        EXPECT_TRUE(quiet.lines().empty()) << c.label;
    }
}

TEST(UserDefault, FailedFlushKeepsChangesPendingAndTheOldStoreIntact) {
    TempDir dir;
    const std::string path = dir.file("profile/settings.txt");
    std::filesystem::create_directories(dir.file("profile"));
    UserDefault store(path);
    store.setIntegerForKey("best", 1);
    ASSERT_TRUE(store.flush());

    // Moving the folder away makes the save fail because the directory is gone. Removing write
    // permission would not stop a test that runs as root.
    std::filesystem::rename(dir.file("profile"), dir.file("moved"));
    store.setIntegerForKey("best", 2);
    LogCapture logs;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(logs.lines().size(), 1u);
    // The value on disk is still the 1 from the first flush, so the failed save did not touch the
    // store.
    EXPECT_EQ(UserDefault(dir.file("moved/settings.txt")).getIntegerForKey("best"), 1);

    std::filesystem::rename(dir.file("moved"), dir.file("profile"));
    // No value is set again before this call. It can write the 2 only if the failed flush kept the
    // change pending.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(UserDefault(path).getIntegerForKey("best"), 2);
}

// Switching files must not lose data: the unsaved value goes to the old file first. The new store
// then replaces what was in memory, so keys of the old one are not carried over into it.
TEST(UserDefault, SetFilePathSavesPendingChangesThenLoadsTheNewStore) {
    TempDir dir;
    {
        UserDefault other(dir.file("b.txt"));
        other.setIntegerForKey("level", 9);
        ASSERT_TRUE(other.flush());
    }
    UserDefault store(dir.file("a.txt"));
    store.setBoolForKey("tutorialSeen", true);
    store.setFilePath(dir.file("b.txt"));
    EXPECT_EQ(store.filePath(), dir.file("b.txt"));
    EXPECT_EQ(store.getIntegerForKey("level"), 9);
    EXPECT_FALSE(store.hasKey("tutorialSeen"));
    EXPECT_TRUE(UserDefault(dir.file("a.txt")).getBoolForKey("tutorialSeen"));
}

// The mask also covers the set-id and sticky bits, so comparing with read and write for the owner
// rejects those as well.
std::filesystem::perms modeOf(const std::string& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// The store holds the guest id, a credential: every save leaves it readable by its owner
// only, whatever the umask and whatever mode an older file or a leftover temporary had.
TEST(UserDefault, SavedStoreIsReadableByItsOwnerOnly) {
    using std::filesystem::perms;
    struct Case {
        const char* what;
        bool oldStore;     ///< a world-readable store from an older save
        bool leftoverTemp; ///< a world-readable temporary appearing after the load
    } cases[] = {
        {"new store", false, false},
        {"older world-readable store", true, false},
        {"world-readable temporary reused", true, true},
    };
    // With a umask of 0 nothing is taken away from the mode a file is created with. A save that
    // relied on the umask would leave the store open to others and fail here.
    const mode_t umaskBefore = ::umask(0);
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("settings.txt");
        if (c.oldStore) {
            dir.write("settings.txt", "");
            std::filesystem::permissions(path, perms::all);
        }
        // Loading comes before the temporary is planted, because loading clears leftover
        // temporaries and would remove it.
        UserDefault store(path);
        if (c.leftoverTemp) {
            // The unnamed stream closes at the end of the statement, so the text is written before
            // the mode is changed.
            std::ofstream(atomicTempPathFor(path)) << "stale";
            std::filesystem::permissions(atomicTempPathFor(path), perms::all);
        }
        store.setIntegerForKey("guestId", 4242);
        ASSERT_TRUE(store.flush()) << c.what;
        EXPECT_EQ(modeOf(path), perms::owner_read | perms::owner_write) << c.what;
        EXPECT_EQ(UserDefault(path).getIntegerForKey("guestId"), 4242) << c.what;
    }
    ::umask(umaskBefore);
}

// A child process saves a large store under a file-size limit, so the kernel kills it
// (SIGXFSZ) in the middle of writing the temporary file: a real crash mid-save.
TEST(UserDefault, ProcessKilledMidFlushLeavesTheLastCompleteStore) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    {
        UserDefault store(path);
        store.setIntegerForKey("best", 7);
        store.setStringForKey("name", "Zoe");
        ASSERT_TRUE(store.flush());
    }
    // A byte-for-byte copy of the good store, to compare with after the crash.
    const std::string before = dir.read("settings.txt");
    constexpr rlim_t kLimit = 4096;

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        UserDefault store(path);
        // The values alone come to 2000 * 64 = 128000 bytes, far beyond the limit of 4096, so the
        // save cannot finish under it.
        for (int i = 0; i < 2000; ++i) store.setStringForKey("key" + std::to_string(i), std::string(64, 'x'));
        // SIGXFSZ normally dumps core; a limit of zero keeps the child from leaving a core file.
        const rlimit noCore{0, 0};
        const rlimit small{kLimit, kLimit};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        // Expected not to return. If it does, the child exits with 0 and the parent's signal check
        // fails.
        store.flush();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Fatal, since the checks after it mean nothing unless the child was really killed while
    // writing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not interrupted";
    // Built from the child's id, not with atomicTempPathFor, which would name the file of this
    // process. The child has been waited for, so its id no longer belongs to a running process and
    // the file counts as stale.
    const std::string tmp = path + ".tmp." + std::to_string(child); // the killed process's temporary
    ASSERT_TRUE(std::filesystem::exists(tmp));
    EXPECT_EQ(std::filesystem::file_size(tmp), kLimit); // a half-written save is left behind
    // The save wrote to the temporary and had not reached the rename, so the old store is
    // unchanged.
    EXPECT_EQ(dir.read("settings.txt"), before);

    LogCapture logs;
    // Loading reads the intact store and removes the dead process's temporary, which accounts for
    // the single log line checked below.
    UserDefault after(path);
    EXPECT_EQ(after.getIntegerForKey("best"), 7);
    EXPECT_EQ(after.getStringForKey("name"), "Zoe");
    EXPECT_FALSE(after.hasKey("key0"));
    EXPECT_FALSE(std::filesystem::exists(tmp));
    EXPECT_EQ(logs.lines().size(), 1u);

    after.setIntegerForKey("best", 8);
    // The store must also be able to save again after the clean-up, not just load.
    ASSERT_TRUE(after.flush());
    EXPECT_EQ(UserDefault(path).getIntegerForKey("best"), 8);
}

} // namespace
} // namespace engine
