// KEPAssetPacks on real packs in a temporary writable directory: the lookup order (pack 1
// before 2 ... before the built-in content), a pack installed while running, and installs
// of bad bytes that must leave the directory as it was.
#include "platform/FileUtils.h"
#include "startup/KEPAssetPacks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/ZipMaker.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::test::makeZip;
using engine::test::TempDir;
using engine::test::ZipEntry;

class AssetPacksTest : public ::testing::Test {
protected:
    // The two built-in files give each lookup a known fallback: shared.png is also put into packs
    // by the tests, builtin.png is not, so the text read back tells which source answered.
    void SetUp() override {
        root.write("android/UI/builtin.png", "built in");
        root.write("android/UI/shared.png", "built-in shared");
        files.setResourceRoot(root.path());
        files.setSearchPaths({"android"});
        files.setWritablePath(writable.path());
    }
    // The packs object outlives each test while the FileUtils it was attached to is a member of
    // this fixture, so it has to be detached before that member is destroyed.
    void TearDown() override { packs.detach(); }

    /// The bytes of pack n holding `entries` after its marker (marker text given, "" for none).
    std::string packBytes(int n, std::vector<ZipEntry> entries, const std::optional<std::string>& marker = "pack") {
        // No value leaves the marker entry out, while an empty string writes an entry with no
        // bytes. These are two different kinds of bad pack for the refusal test.
        if (marker) entries.insert(entries.begin(), {KEPAssetPacks::markerName(n), *marker});
        // The archive is built in the scratch folder, so it does not show up when the writable
        // folder is listed. Each call overwrites the same file, which is why the bytes are
        // returned and not the path.
        const std::string path = scratch.file("made.zip");
        EXPECT_TRUE(makeZip(path, entries));
        return scratch.read("made.zip");
    }
    // Puts the file in place without going through install(), as if it had been there before the
    // program started; tests call it before attach().
    void placePack(int n, std::vector<ZipEntry> entries) {
        writable.write(KEPAssetPacks::fileName(n), packBytes(n, std::move(entries)));
    }
    std::optional<std::string> read(const std::string& name) const { return files.readText(name); }
    std::vector<std::string> writableFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(writable.path())) names.push_back(e.path().filename());
        // Directory iteration has no fixed order, so the names are sorted to let two listings be
        // compared directly.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir root, writable, scratch;
    engine::FileUtils files;
    // A reference to the one shared instance, so whatever a test attaches would carry over to the
    // next without TearDown.
    KEPAssetPacks& packs = KEPAssetPacks::instance();
};

TEST_F(AssetPacksTest, NamesFollowThePackNumber) {
    EXPECT_EQ(KEPAssetPacks::fileName(3), "pm-assets3.zip");
    EXPECT_EQ(KEPAssetPacks::markerName(7), "test7.txt");
}

TEST_F(AssetPacksTest, LowerPacksComeFirstThenTheBuiltInContent) {
    placePack(2, {{"UI/shared.png", "pack two", true}, {"UI/two.png", "only two", true}});
    // five.plist is left compressed while the other entries are stored, so the reads below go
    // through both ways of keeping an entry.
    placePack(5, {{"UI/shared.png", "pack five", true}, {"UI/five.plist", "only five"}});
    packs.attach(files);

    EXPECT_EQ(read("UI/shared.png"), "pack two");
    EXPECT_EQ(read("UI/five.plist"), "only five");
    EXPECT_EQ(read("UI/builtin.png"), "built in");
    EXPECT_FALSE(read("UI/nowhere.png"));
    EXPECT_TRUE(files.exists("UI/two.png"));
    EXPECT_FALSE(files.exists("UI/nowhere.png"));
    // Walks all pack numbers, so packs that were not placed must be reported absent as well as 2
    // and 5 present.
    for (int n = 1; n <= KEPAssetPacks::kCount; ++n) EXPECT_EQ(packs.isPresent(n), n == 2 || n == 5) << n;

    packs.detach();
    EXPECT_EQ(read("UI/shared.png"), "built-in shared") << "detached: the built-in content alone";
}

// attach() runs while the writable folder is still empty; the later reads can succeed only if
// install() itself brings the pack into the lookup.
TEST_F(AssetPacksTest, APackInstalledWhileRunningIsReadAtOnce) {
    packs.attach(files);
    EXPECT_FALSE(packs.isPresent(3));
    EXPECT_EQ(read("UI/shared.png"), "built-in shared");

    std::string why;
    const std::string bytes = packBytes(3, {{"UI/shared.png", "pack three", true}, {"chibi/c1.png", "c1", true}});
    ASSERT_TRUE(packs.install(3, bytes, why)) << why;
    EXPECT_TRUE(packs.isPresent(3));
    EXPECT_EQ(writable.read(KEPAssetPacks::fileName(3)), bytes);
    EXPECT_EQ(read("UI/shared.png"), "pack three");
    EXPECT_EQ(read("chibi/c1.png"), "c1");

    // The second pack 3 has no shared.png. Reading the built-in text again shows that entries of
    // the replaced archive are not kept beside the new ones.
    ASSERT_TRUE(packs.install(3, packBytes(3, {{"chibi/c1.png", "c1 again", true}}), why)) << why;
    EXPECT_EQ(read("chibi/c1.png"), "c1 again");
    EXPECT_EQ(read("UI/shared.png"), "built-in shared") << "the replaced pack's entries are gone";
}

TEST_F(AssetPacksTest, BadBytesAreRefusedAndTheGoodPackStays) {
    const std::string good = packBytes(4, {{"monster1.png", "the good monster", true}});
    const std::string stored = packBytes(4, {{"monster1.png", "a stored monster body", true}});
    std::string flipped = stored;
    // The entry is stored uncompressed, so its text can be found in the archive. Changing one bit
    // turns the 'e' of "stored" into 'd': lengths and headers still agree, and only the entry's
    // checksum can reveal it.
    flipped[flipped.find("stored monster") + 4] ^= 0x01;
    // The cases go from bytes that are no archive, through archives cut short or altered, to
    // well-formed archives whose marker is absent, empty or named for pack 5.
    const struct {
        std::string label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short", good.substr(0, 40)},
        {"truncated", good.substr(0, good.size() - 10)},
        {"flipped byte in an entry", flipped},
        {"no marker", packBytes(4, {{"monster1.png", "m", true}}, std::nullopt)},
        {"empty marker", packBytes(4, {{"monster1.png", "m", true}}, "")},
        {"another pack's marker", packBytes(5, {{"monster1.png", "m", true}})},
        {"not a zip", std::string(5000, 'x')},
    };
    packs.attach(files);
    std::string why;
    ASSERT_TRUE(packs.install(4, good, why)) << why;
    // Listed after the good install, so the comparison below catches a leftover temporary file as
    // well as a lost pack.
    const std::vector<std::string> before = writableFiles();
    for (const auto& c : cases) {
        // Cleared for each case, because a reason left by the previous refusal would satisfy the
        // check that one was given.
        why.clear();
        engine::test::LogCapture logs;
        EXPECT_FALSE(packs.install(4, c.bytes, why)) << c.label;
        EXPECT_FALSE(why.empty()) << c.label;
        EXPECT_EQ(writable.read(KEPAssetPacks::fileName(4)), good) << c.label;
        EXPECT_EQ(writableFiles(), before) << c.label << ": nothing left behind";
        EXPECT_TRUE(packs.isPresent(4)) << c.label;
        EXPECT_EQ(read("monster1.png"), "the good monster") << c.label;
    }
    // Both numbers lie just outside 1 to kCount. The bytes are a good pack 4, so the refusal is
    // not owed to a damaged archive.
    EXPECT_FALSE(packs.install(0, good, why));
    EXPECT_FALSE(packs.install(KEPAssetPacks::kCount + 1, good, why));
}

TEST_F(AssetPacksTest, APackDamagedOrRemovedOnDiskCountsAsMissing) {
    placePack(1, {{"UI/one.png", "one", true}});
    // Keeping only the first 100 bytes loses the end of the archive, where a zip has its
    // directory, so the file exists but cannot count as a pack.
    writable.write(KEPAssetPacks::fileName(2), packBytes(2, {{"UI/two.png", "two", true}}).substr(0, 100));
    const std::string cutShort = KEPAssetPacks::fileName(3) + ".tmp.2147483646"; // no such process
    writable.write(cutShort, "left by an install cut short");
    engine::test::LogCapture logs;
    packs.attach(files);

    EXPECT_TRUE(packs.isPresent(1));
    EXPECT_FALSE(packs.isPresent(2));
    EXPECT_FALSE(read("UI/two.png"));
    EXPECT_FALSE(std::filesystem::exists(writable.file(cutShort)));

    // Removed while attached: the answer has to follow the disk and not what attach() found.
    // isPresent() is asked before the read, and the read then shows that the entry is gone too.
    std::filesystem::remove(writable.file(KEPAssetPacks::fileName(1)));
    EXPECT_FALSE(packs.isPresent(1));
    EXPECT_FALSE(read("UI/one.png")) << "a pack found gone leaves the lookup";
}

} // namespace
