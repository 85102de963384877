// FileOperation::saveFile(): writes under the writable directory, replaces an older file
// atomically (no temporary left behind), and refuses names that could leave the directory.
#include "bridge/FileOperation.h"
#include "platform/FileIo.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::test::LogCapture;
using engine::test::TempDir;

// Saves files by name and then inspects the disk directly to see what really happened. The
// writable directory is a subfolder of the temporary one, so a name that climbs out of it lands in
// a place the tests can look at. Setup must succeed before any save, since the path is held by a
// shared object that every save relies on.
class FileOperationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::FileUtils::instance().setWritablePath(writable.file("data"))); }

    bool save(const std::string& name, const std::string& bytes) {
        // Passes the length along with the pointer, so zero bytes inside the content are saved
        // like any others.
        return FileOperation::saveFile(name, bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    std::string read(const std::string& name) { return writable.read("data/" + name); }

    TempDir writable; ///< data/ is the writable directory; files beside it stand for the outside
};

TEST_F(FileOperationTest, WritesTheBytesUnderTheWritableDirectoryAndLogsThePath) {
    LogCapture logs;
    // The explicit 13 keeps the two zero bytes: 4 signature bytes, 2 zeros, 6 letters and 0xFF.
    const std::string bytes("PK\x03\x04\0\0binary\xff", 13);
    ASSERT_TRUE(save("pm-assets1.zip", bytes));
    EXPECT_EQ(read("pm-assets1.zip"), bytes);
    EXPECT_EQ(logs.lines().front(), "save: " + writable.file("data/pm-assets1.zip"));
}

TEST_F(FileOperationTest, ReplacesAnOlderFileAndLeavesNoTemporary) {
    // The first content is longer than the second, so overwriting in place without cutting the
    // file would leave old text after "new".
    ASSERT_TRUE(save("pic.png", "an older and longer picture"));
    ASSERT_TRUE(save("pic.png", "new"));
    EXPECT_EQ(read("pic.png"), "new");
    EXPECT_FALSE(std::filesystem::exists(engine::atomicTempPathFor(writable.file("data/pic.png"))));
}

TEST_F(FileOperationTest, WritesAnEmptyFile) {
    // A null pointer is accepted here because the size is 0.
    ASSERT_TRUE(FileOperation::saveFile("empty.txt", nullptr, 0));
    EXPECT_TRUE(std::filesystem::exists(writable.file("data/empty.txt")));
    EXPECT_EQ(read("empty.txt"), "");
}

TEST_F(FileOperationTest, RefusesNamesThatCouldLeaveTheWritableDirectory) {
    const std::string outside = writable.file("outside.zip");
    // The climbing names aim at the same file beside data/, including one that first enters a
    // subfolder. The last name holds a zero byte after "pack": read as C text it looks harmless,
    // so the check must cover all 23 characters.
    const std::string names[] = {
        "",
        "../outside.zip",
        "packs/../../outside.zip",
        "..",
        outside, // absolute
        "..\\outside.zip",
        std::string("pack\0/../../outside.zip", 23),
    };
    for (const auto& name : names) {
        LogCapture logs;
        EXPECT_FALSE(save(name, "evil")) << name;
        ASSERT_EQ(logs.lines().size(), 1u) << name;
        EXPECT_NE(logs.lines()[0].find("refused"), std::string::npos) << logs.lines()[0];
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // A refusal must leave nothing behind inside the directory either, not even a temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(writable.file("data")));
}

TEST_F(FileOperationTest, ANameInAMissingFolderWritesNothing) {
    LogCapture logs;
    EXPECT_FALSE(save("no-such-folder/pic.png", "bytes"));
    // Saving does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(writable.file("data/no-such-folder")));
}

} // namespace
