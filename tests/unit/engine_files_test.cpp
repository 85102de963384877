// FileUtils lookup and reads, the pack hook, the safe-name check, atomic writes and the
// content-miss recorder, on real files in a temporary directory.
#include "platform/ContentMisses.h"
#include "platform/FileIo.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

// Copies by length and not up to a NUL, so binary contents keep their zero bytes.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// A resource root with built-in assets in android/, plus an update folder outside the
// root searched first, the way a downloaded update overrides built-in files.
class FileLookupTest : public ::testing::Test {
protected:
    // both.txt exists in the two places with different contents, so a test can tell which one was
    // read. The first search path is absolute and used as it is; "android" is relative and belongs
    // to the resource root.
    void SetUp() override {
        root.write("android/only-builtin.txt", "builtin");
        root.write("android/both.txt", "builtin-both");
        root.write("android/art/hero.png", "png");
        std::filesystem::create_directories(root.file("android/folder"));
        updates.write("both.txt", "update-both");
        files.setResourceRoot(root.path());
        files.setSearchPaths({updates.path(), "android"});
    }

    TempDir root;
    TempDir updates;
    FileUtils files;
};

// An empty result means not found. An absolute name skips the search and comes back even if no
// such file exists, so a non-empty result is no proof that the file is there.
TEST_F(FileLookupTest, ResolvesNamesInSearchPathOrder) {
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"only-builtin.txt", root.file("android/only-builtin.txt")},
        {"both.txt", updates.file("both.txt")}, // the earlier entry wins
        {"art/hero.png", root.file("android/art/hero.png")},
        {"missing.txt", ""},
        {"folder", ""}, // a directory is not a file
        {"", ""},
        {"/no/such/absolute.txt", "/no/such/absolute.txt"}, // absolute names as given
    };
    for (const auto& c : cases) EXPECT_EQ(files.fullPathFor(c.name), c.expected) << c.name;
}

// Entries are stored with a trailing slash but are not joined to the root until a lookup. Changing
// the root therefore moves "android/" along with it, without setting the search paths again.
TEST_F(FileLookupTest, NormalisesEntriesAndResolvesThemAgainstTheCurrentRoot) {
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{updates.path(), "android/"}));

    TempDir otherRoot;
    otherRoot.write("android/only-builtin.txt", "other");
    // Cuts off the slash at the end of the path, so a root given without one is covered too.
    files.setResourceRoot(otherRoot.path().substr(0, otherRoot.path().size() - 1));
    EXPECT_EQ(files.readText("only-builtin.txt"), "other");
}

// With no entries the root is the one place searched. both.txt is then not found, because it lies
// in android/ and the update folder is no longer listed.
TEST_F(FileLookupTest, EmptySearchListLooksInTheRootItself) {
    files.setSearchPaths({});
    EXPECT_EQ(files.fullPathFor("android/both.txt"), root.file("android/both.txt"));
    EXPECT_EQ(files.fullPathFor("both.txt"), "");
}

TEST_F(FileLookupTest, ReadsExactBytesAndTreatsAbsenceAsQuiet) {
    // The explicit length of 5 keeps the zero byte and what follows it; without it the string
    // would end after "a".
    const std::string binary("a\0b\xff\n", 5);
    root.write("android/blob.bin", binary);
    LogCapture logs;

    EXPECT_EQ(files.readFile("blob.bin"), bytesOf(binary));
    EXPECT_EQ(files.readText("both.txt"), "update-both");
    EXPECT_EQ(files.readFile(root.file("android/blob.bin")), bytesOf(binary));
    // Absence is an empty optional, which differs from a file with no bytes. Nothing may be logged
    // for it, as the last line of the test checks, so callers can probe for files freely.
    EXPECT_FALSE(files.readFile("missing.txt"));
    EXPECT_FALSE(files.readText("folder"));
    EXPECT_TRUE(files.exists("art/hero.png"));
    EXPECT_FALSE(files.exists("missing.txt"));
    EXPECT_TRUE(logs.lines().empty());
}

// The pack wins even over the update folder, and a name that it does not know goes on to the disk.
TEST_F(FileLookupTest, PackLookupIsConsultedBeforeTheSearchPathsForRelativeNames) {
    std::vector<std::string> asked;
    files.setPackLookup([&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        asked.push_back(name);
        if (name == "both.txt") return bytesOf("packed-both");
        if (name == "pack-only.txt") return bytesOf("packed-only");
        return std::nullopt;
    });

    EXPECT_EQ(files.readText("both.txt"), "packed-both");
    EXPECT_EQ(files.readText("pack-only.txt"), "packed-only");
    EXPECT_EQ(files.readText("only-builtin.txt"), "builtin"); // the pack misses: disk
    EXPECT_TRUE(files.exists("pack-only.txt"));
    EXPECT_EQ(files.readText(root.file("android/both.txt")), "builtin-both");
    // Four questions for five calls: exists() asks the pack as well, while the absolute name never
    // reaches it.
    EXPECT_EQ(asked, (std::vector<std::string>{"both.txt", "pack-only.txt", "only-builtin.txt", "pack-only.txt"}));
}

TEST(FileUtilsWritable, CreatesTheDirectoryAndEndsWithSlash) {
    TempDir dir;
    FileUtils files;
    // Neither saves nor profile exists yet, so the missing parent has to be created as well. The
    // slash on the stored path lets callers append a file name directly.
    ASSERT_TRUE(files.setWritablePath(dir.file("saves/profile")));
    EXPECT_EQ(files.writablePath(), dir.file("saves/profile/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("saves/profile")));
}

// What counts is a whole ".." component, not two dots in a name: "..hidden" and "a..b/c" pass,
// while "a/.." is refused. Backslashes and embedded zero bytes are refused too, since a path could
// otherwise mean one thing to the check and another to the system that opens it.
TEST(SafeRelativeName, AcceptsOnlyNamesThatStayInsideTheDirectory) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"save.txt", true},
        {"replays/match-1.bin", true},
        {"..hidden", true},
        {"a..b/c", true},
        {"./here.txt", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../escape.txt", false},
        {"a/../../escape.txt", false},
        {"a/..", false},
        {"a\\..\\b", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSafeRelativeName(c.name), c.safe) << c.name;
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTempBehind) {
    TempDir dir;
    // The old text is longer than the new, so overwriting in place without truncating would leave
    // a visible tail.
    const std::string path = dir.write("store.txt", "old contents, longer than the new");
    ASSERT_TRUE(writeFileAtomic(path, bytesOf("new")));
    EXPECT_EQ(dir.read("store.txt"), "new");
    EXPECT_FALSE(std::filesystem::exists(atomicTempPathFor(path)));
}

// The two rows fail at different steps. In the first no temporary can be made; in the second it is
// complete and must be deleted after the rename fails.
TEST(WriteFileAtomic, FailureLogsOnceAndLeavesTargetAndNoTemp) {
    TempDir dir;
    // The inner folder matters: rename cannot replace a directory that has something in it.
    std::filesystem::create_directories(dir.file("occupied/inner"));
    const struct {
        std::string path;
    } cases[] = {
        {dir.file("no-such-dir/store.txt")}, // the temp file cannot be created
        {dir.file("occupied")},              // the rename over a non-empty folder fails
    };
    for (const auto& c : cases) {
        LogCapture logs;
        EXPECT_FALSE(writeFileAtomic(c.path, bytesOf("data"))) << c.path;
        EXPECT_EQ(logs.lines().size(), 1u) << c.path;
        EXPECT_FALSE(std::filesystem::exists(atomicTempPathFor(c.path))) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("occupied/inner")));
}

// Two processes saving one file at once (two games on one data folder): each fills its own
// temporary, so the file is always one whole save.
TEST(WriteFileAtomic, TwoProcessesSavingOneFileLeaveAWholeSave) {
    TempDir dir;
    const std::string path = dir.file("settings.txt");
    const size_t size = 256 * 1024;
    // Runs in a child and reports through its exit code: 1 for a save that failed, 2 for a file
    // that was missing, short or mixed.
    auto saver = [&](char letter) {
        const std::vector<uint8_t> bytes(size, uint8_t(letter));
        for (int i = 0; i < 200; ++i) {
            if (!writeFileAtomic(path, bytes)) return 1;
            const auto now = readWholeFile(path);
            // The file read back may be the other process's save, so it is compared with its own
            // first byte and not with this child's letter. The size check comes before front(),
            // which needs at least one byte.
            if (!now || now->size() != size || std::count(now->begin(), now->end(), now->front()) != long(size)) return 2;
        }
        return 0;
    };
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        // Leaves with _exit, so the child neither returns into the test framework nor runs the
        // destructors of the parent's objects, such as the one for the shared directory.
        if (children[i] == 0) ::_exit(saver(i == 0 ? 'a' : 'b'));
    }
    for (const pid_t child : children) {
        int status = 0;
        // Both children are waited for before dir goes out of scope, so neither writes into a
        // directory that is being removed.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

// The number after ".tmp." is the id of the process that fills the file. The large number lies
// above what Linux hands out, so no process can own it. The parent process is running while this
// test runs, so its file must stay. Names whose ending is not a plain number, or that belong to
// another store, are left alone.
TEST(RemoveStaleTemps, RemovesTheTemporariesNoRunningProcessFills) {
    TempDir dir;
    const std::string path = dir.file("store.txt");
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"store.txt.tmp", true},                                    // an older build's
        {"store.txt.tmp.2147483646", true},                         // no such process
        {"store.txt.tmp." + std::to_string(::getpid()), true},      // this process's, before its first save
        {"store.txt.tmp." + std::to_string(::getppid()), false},    // a running process's
        {"store.txt.tmp.12a", false},                               // not a temporary of ours
        {"store.txt.tmpfile", false},
        {"other.txt.tmp", false},
    };
    for (const auto& c : cases) dir.write(c.name, "x");
    const auto removed = removeStaleTemps(path);
    // The count checks the returned list; the loop after it checks what is really left on disk.
    EXPECT_EQ(removed.size(), 3u);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
}

// Kind and name together form the key, so pop.mp3 counts once as a sound and once as a picture.
// The optional reason appears in the log line but not in the recorded miss.
TEST(ContentMisses, RecordsEachKindAndNameOnceWithOneLogLine) {
    ContentMisses misses;
    LogCapture logs;
    misses.record("sound", "pop.mp3");
    misses.record("sound", "pop.mp3");
    misses.record("picture", "pop.mp3");
    misses.record("font", "title.ttf", "cannot decode");

    EXPECT_EQ(misses.all(), (std::vector<ContentMisses::Miss>{
                                {"sound", "pop.mp3"}, {"picture", "pop.mp3"}, {"font", "title.ttf"}}));
    EXPECT_TRUE(misses.contains("picture", "pop.mp3"));
    EXPECT_FALSE(misses.contains("frame", "pop.mp3"));
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"missing sound pop.mp3", "missing picture pop.mp3",
                                                      "missing font title.ttf (cannot decode)"}));

    misses.clear();
    EXPECT_TRUE(misses.all().empty());
    misses.record("sound", "pop.mp3");
    // Three lines from before and one new one: clear() forgets the misses but does not touch the
    // log.
    EXPECT_EQ(logs.lines().size(), 4u); // a miss after clear() is new again
}

} // namespace
} // namespace engine
