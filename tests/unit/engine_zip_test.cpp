// ZipArchive and FileUtils::readZipEntry on archives made with libzip in the test.
#include "platform/FileUtils.h"
#include "platform/ZipArchive.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;
using test::handMadeZip;
using test::makeZip;

// Builds small archives in temporary folders, reads them back, and checks both the returned bytes
// and how many lines were logged. Most tests make or damage a file first, then create the archive
// object, then start capturing logs, so the captured lines belong to the reads that follow. The
// archive object outlives changes to its file, which lets the tests check reopening and recovery
// on one object. The last test reaches an archive by its bare name through the file utilities
// instead.
std::optional<std::string> asText(const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Moves the file's modification time, so a rewrite is seen even within one clock tick.
void touchLater(const std::string& path) {
    // The new time is five seconds after the file's current one rather than after the clock, so it
    // must be called after the rewrite; a later write would set the time afresh.
    const auto t = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, t + std::chrono::seconds(5));
}

TEST(ZipArchive, ReadsStoredAndDeflatedEntriesAndListsFilesOnly) {
    TempDir dir;
    const std::string big(100000, 'z');
    // The flag true stores an entry uncompressed; without it the entry is compressed. The last
    // list adds bare folder entries, which must not show up in the listing. The sound's three
    // bytes include a zero and 0xFF, so reading it as C text would cut it short.
    ASSERT_TRUE(makeZip(dir.file("pack.zip"),
                        {{"a.txt", "alpha", true}, {"sounds/pop.mp3", std::string("\0\x01\xff", 3)}, {"big.txt", big}},
                        {"sounds/"}));
    ZipArchive zip(dir.file("pack.zip"));
    LogCapture logs;

    EXPECT_EQ(asText(zip.read("a.txt")), "alpha");
    EXPECT_EQ(asText(zip.read("sounds/pop.mp3")), std::string("\0\x01\xff", 3));
    EXPECT_EQ(asText(zip.read("big.txt")), big);
    EXPECT_EQ(zip.entries(), (std::vector<std::string>{"a.txt", "sounds/pop.mp3", "big.txt"}));
    EXPECT_TRUE(zip.contains("sounds/pop.mp3"));
    EXPECT_FALSE(zip.contains("sounds/"));
    EXPECT_FALSE(zip.read("missing.txt"));
    EXPECT_TRUE(logs.lines().empty()); // a missing entry is an answer, not an error
}

TEST(ZipArchive, OpensOnceAndReopensOnlyWhenTheFileChanges) {
    TempDir dir;
    const std::string path = dir.file("pack.zip");
    ASSERT_TRUE(makeZip(path, {{"level.txt", "v1"}}));
    ZipArchive zip(path);

    EXPECT_EQ(asText(zip.read("level.txt")), "v1");
    EXPECT_TRUE(zip.contains("level.txt"));
    EXPECT_EQ(zip.entries().size(), 1u);
    // Three different calls have run by now, and together they opened the file once.
    EXPECT_EQ(zip.openCount(), 1u);

    // The new text also has a different length, and a second entry appears, so an answer kept from
    // the old file would show up in either read below.
    ASSERT_TRUE(makeZip(path, {{"level.txt", "version 2"}, {"new.txt", "n"}}));
    touchLater(path);
    EXPECT_EQ(asText(zip.read("level.txt")), "version 2");
    EXPECT_EQ(asText(zip.read("new.txt")), "n");
    // Both reads after the rewrite share one reopening: 1 before it plus 1 after it.
    EXPECT_EQ(zip.openCount(), 2u);
}

TEST(ZipArchive, BadArchiveLogsOnceReturnsNothingAndRecoversWhenFixed) {
    TempDir dir;
    ASSERT_TRUE(makeZip(dir.file("good.zip"), {{"a.txt", std::string(5000, 'a')}}));
    const std::string good = dir.read("good.zip");
    // Four ways for an archive to be unusable. The garbage starts with the signature of a real
    // entry header, so looking at the first bytes is not enough to reject it. The truncated one
    // loses its second half and with it the directory that a zip keeps at its end.
    const struct {
        std::string label;
        std::optional<std::string> contents; // nullopt: no file at all
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"garbage", std::string("PK\x03\x04 this is not really a zip archive at all", 45)},
        {"truncated", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.label + ".zip");
        if (c.contents) dir.write(c.label + ".zip", *c.contents);
        ZipArchive zip(path);
        LogCapture logs;
        EXPECT_FALSE(zip.read("a.txt")) << c.label;
        EXPECT_FALSE(zip.contains("a.txt")) << c.label;
        EXPECT_TRUE(zip.entries().empty()) << c.label;
        // Three calls failed on the same bad file, yet only the first may log; otherwise a game
        // asking repeatedly would flood the log.
        EXPECT_EQ(logs.lines().size(), 1u) << c.label;

        // The same object must notice the repaired file, so a remembered failure may last only as
        // long as the file stays unchanged. For the missing case this write creates the file for
        // the first time.
        dir.write(c.label + ".zip", good);
        touchLater(path);
        EXPECT_EQ(asText(zip.read("a.txt")), std::string(5000, 'a')) << c.label;
    }
}

TEST(ZipArchive, DamagedEntryFailsItsCrcCheckWithoutHarmingOthers) {
    TempDir dir;
    const std::string marker = "payload-that-will-be-damaged";
    ASSERT_TRUE(makeZip(dir.file("pack.zip"), {{"bad.txt", marker, true}, {"ok.txt", "fine", true}}));
    std::string raw = dir.read("pack.zip");
    // The marker can be found in the raw file only because its entry is stored uncompressed.
    const size_t at = raw.find(marker);
    ASSERT_NE(at, std::string::npos);
    // Flips one bit, turning the "l" of "payload" into "L". All sizes and headers stay valid, so
    // only the checksum can tell that the entry is damaged.
    raw[at + 3] ^= 0x20;
    dir.write("pack.zip", raw);

    ZipArchive zip(dir.file("pack.zip"));
    LogCapture logs;
    EXPECT_FALSE(zip.read("bad.txt"));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(asText(zip.read("ok.txt")), "fine");
}

// Headers that claim more than the archive can hold are refused from the sizes alone, before
// a buffer of the claimed size exists (each archive is 118 bytes).
TEST(ZipArchive, RefusesDeclaredSizesTheArchiveCannotHold) {
    // Each row lies in a different way. Deflate can grow data only about a thousandfold, so 10
    // packed bytes cannot become 500 MiB. A stored entry of 1 MiB cannot fit in 118 bytes. A
    // stored entry is not compressed, so its packed and full sizes must be equal.
    const struct {
        std::string label;
        uint16_t method;
        uint32_t packed, size;
    } cases[] = {
        {"deflated entry claiming 500 MiB", ZIP_CM_DEFLATE, 10, 500u << 20},
        {"stored entry larger than the archive", ZIP_CM_STORE, 1u << 20, 1u << 20},
        {"stored entry whose sizes differ", ZIP_CM_STORE, 10, 500u << 20},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("bad.zip", handMadeZip("a.txt", "0123456789", c.method, c.packed, c.size));
        // The total is a 30-byte local header, a 46-byte directory record and a 22-byte end
        // record, plus the 5-byte name twice and 10 data bytes: 118.
        ASSERT_EQ(dir.read("bad.zip").size(), 118u);
        ZipArchive zip(dir.file("bad.zip"));
        LogCapture logs;
        EXPECT_FALSE(zip.read("a.txt")) << c.label;
        ASSERT_EQ(logs.lines().size(), 1u) << c.label;
        EXPECT_NE(logs.lines()[0].find("impossible size"), std::string::npos) << c.label << ": " << logs.lines()[0];
    }
}

TEST(FileUtilsZip, ResolvesTheArchiveThroughSearchPathsAndLogsAMissingOneOnce) {
    TempDir root;
    std::filesystem::create_directories(root.file("android"));
    ASSERT_TRUE(makeZip(root.file("android/levels.zip"), {{"1.json", "{}"}}));
    FileUtils files;
    files.setResourceRoot(root.path());
    // The archive sits in android/ below the root, so the bare name "levels.zip" resolves only
    // through this search path.
    files.setSearchPaths({"android"});
    LogCapture logs;

    EXPECT_EQ(asText(files.readZipEntry("levels.zip", "1.json")), "{}");
    EXPECT_FALSE(files.readZipEntry("levels.zip", "2.json"));
    EXPECT_TRUE(logs.lines().empty());

    EXPECT_FALSE(files.readZipEntry("absent.zip", "1.json"));
    EXPECT_FALSE(files.readZipEntry("absent.zip", "1.json"));
    // Two requests for the absent archive leave one line, while the missing entry above left none.
    EXPECT_EQ(logs.lines().size(), 1u);
}

} // namespace
} // namespace engine
