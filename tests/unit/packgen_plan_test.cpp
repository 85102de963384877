// The asset-pack plan (which file goes where) and the pack writer on a small content folder,
// read back with engine::ZipArchive.
#include "EntryCompression.h"
#include "PackBuilder.h"
#include "PackPlan.h"
#include "platform/ZipArchive.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>

namespace packgen {
namespace {

using engine::test::TempDir;

// Files listed here must not depend on a downloaded pack. The match is narrow: back buttons 01 and
// 02 are built in, while 03 goes to pack 1 in a later test.
TEST(PackPlan, KeepsTheStartUpScreensFilesBuiltIn) {
    for (const char* name : {"splash/splash_logo.png", "sfx/logo_intro_3.mp3", "updating/update_bg.png",
                             "updating/minichibi_9.png", "updating/icon_balloon4.png", "UI/notif/nointernet_bg.png",
                             "UI/btn_back_01.png", "UI/btn_back_02.png", "fonts/Cutie Patootie.ttf", "fonts/OFL.txt"}) {
        EXPECT_TRUE(PackPlan::isBuiltIn(name)) << name;
    }
}

// The number in the name picks the pack, with the same limits for monsters and pets: up to 30 in
// pack 4, 31 to 60 in pack 5, from 61 in pack 6. The names tested sit on both sides of each limit.
TEST(PackPlan, PutsMonstersAndPetsInThePackOfTheirRegion) {
    EXPECT_EQ(PackPlan::packFor("monster1.plist"), 4);
    EXPECT_EQ(PackPlan::packFor("pet30.png"), 4);
    EXPECT_EQ(PackPlan::packFor("monster31.png"), 5);
    EXPECT_EQ(PackPlan::packFor("pet60.plist"), 5);
    EXPECT_EQ(PackPlan::packFor("monster61.png"), 6);
    EXPECT_EQ(PackPlan::packFor("pet100.png"), 6);
}

// Pack 1 also takes what no other rule claims.
TEST(PackPlan, SortsTheOtherKindsIntoTheirPacks) {
    EXPECT_EQ(PackPlan::packFor("UI/gamefield/battle_bg_3.png"), 1);
    EXPECT_EQ(PackPlan::packFor("hd/normal_atk1.png"), 1);
    EXPECT_EQ(PackPlan::packFor("UI/btn_back_03.png"), 1);
    EXPECT_EQ(PackPlan::packFor("beads.plist"), 2);
    EXPECT_EQ(PackPlan::packFor("two_token.png"), 2);
    EXPECT_EQ(PackPlan::packFor("pink_line_diagonal_1.png"), 2);
    EXPECT_EQ(PackPlan::packFor("chibi/chibi4.plist"), 3);
    EXPECT_EQ(PackPlan::packFor("dress0.png"), 3);
    EXPECT_EQ(PackPlan::packFor("sfx/fx_freeze.mp3"), 7);
    EXPECT_EQ(PackPlan::packFor("bgm/bgm_9.mp3"), 7);
    EXPECT_EQ(PackPlan::packFor("UI/pet1.png"), 1); // a monster or pet name only at the top level
    // Starts with "pet" but has no number after it, so it does not count as a pet.
    EXPECT_EQ(PackPlan::packFor("petals.png"), 1);
}

// The pack number appears in both names, so a marker found in an archive tells which pack it
// belongs to.
TEST(PackPlan, NamesThePacksAndTheirMarkers) {
    EXPECT_EQ(PackPlan::packFileName(3), "pm-assets3.zip");
    EXPECT_EQ(PackPlan::markerName(7), "test7.txt");
}

// The extension decides, whatever its case. In "png.d/readme" the "png" belongs to a folder name,
// so the file is deflated.
TEST(EntryCompression, StoresCompressedFormatsAndDeflatesText) {
    EXPECT_TRUE(EntryCompression::stored("beads.png"));
    EXPECT_TRUE(EntryCompression::stored("sfx/pop.MP3"));
    EXPECT_TRUE(EntryCompression::stored("fonts/a.ttf"));
    EXPECT_TRUE(EntryCompression::stored("fonts/b.otf"));
    EXPECT_FALSE(EntryCompression::stored("beads.plist"));
    EXPECT_FALSE(EntryCompression::stored("fonts/OFL.txt"));
    EXPECT_FALSE(EntryCompression::stored("png.d/readme"));
}

// Asks libzip directly how an entry was packed. A pack that won't open and a missing entry both
// give 0xffff, which equals neither method the tests compare with, so either case fails the check.
zip_uint16_t compressionOf(const std::string& pack, const std::string& entry) {
    int error = 0;
    zip_t* zip = zip_open(pack.c_str(), ZIP_RDONLY, &error);
    if (!zip) return 0xffff;
    zip_stat_t st;
    zip_stat_init(&st);
    const bool found = zip_stat(zip, entry.c_str(), 0, &st) == 0;
    // Closes the archive without writing anything. The method is still readable afterwards because
    // zip_stat copied it into the local struct.
    zip_discard(zip);
    return found ? st.comp_method : 0xffff;
}

// A small content folder with files for packs 2, 5 and 7 and one built-in font. GoogleTest creates
// a new fixture for each test, so changes to the files do not carry over.
class SmallContent : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("beads.plist", "<plist>beads</plist>");
        // The length is given because the data contains a zero byte; without it the string would
        // stop after the first 4 of its 7 bytes.
        content.write("beads.png", std::string("\x89PNG\0\x01\x02", 7));
        content.write("monster42.png", "monster");
        content.write("sfx/pop.mp3", "pop");
        content.write("fonts/Cutie Patootie.ttf", "font");
    }
    // Plans and writes all packs from the content folder into the given one; false means the build
    // failed, so callers assert on it.
    bool build(const std::string& out) const {
        const PackBuilder builder(content.path(), out);
        return builder.build(builder.plan());
    }
    TempDir content;
    TempDir out;
};

TEST_F(SmallContent, WritesEveryPackWithItsMarkerAndItsFiles) {
    ASSERT_TRUE(build(out.path()));
    // Packs 1, 3, 4 and 6 receive no content file here, yet each must exist and hold a marker that
    // is not empty.
    for (int pack = 1; pack <= kPackCount; ++pack) {
        engine::ZipArchive zip(out.file(PackPlan::packFileName(pack)));
        const auto marker = zip.read(PackPlan::markerName(pack));
        ASSERT_TRUE(marker) << pack;
        EXPECT_FALSE(marker->empty());
    }
    engine::ZipArchive beads(out.file("pm-assets2.zip"));
    // The order is part of the check: the marker comes first, then the files by name.
    EXPECT_EQ(beads.entries(), (std::vector<std::string>{"test2.txt", "beads.plist", "beads.png"}));
    const auto png = beads.read("beads.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(std::string(png->begin(), png->end()), content.read("beads.png"));
    EXPECT_EQ(compressionOf(out.file("pm-assets2.zip"), "beads.png"), ZIP_CM_STORE);
    EXPECT_EQ(compressionOf(out.file("pm-assets2.zip"), "beads.plist"), ZIP_CM_DEFLATE);
    EXPECT_TRUE(engine::ZipArchive(out.file("pm-assets5.zip")).contains("monster42.png"));
    EXPECT_TRUE(engine::ZipArchive(out.file("pm-assets7.zip")).contains("sfx/pop.mp3"));
    // The font is in the content folder but built in, so no pack may contain it.
    for (int pack = 1; pack <= kPackCount; ++pack) {
        EXPECT_FALSE(engine::ZipArchive(out.file(PackPlan::packFileName(pack))).contains("fonts/Cutie Patootie.ttf"));
    }
}

// Builds twice from the same contents and compares the packs byte for byte. Zip entries have room
// for a time and file attributes, so values taken from the disk would make the second build
// differ.
TEST_F(SmallContent, GivesTheSameBytesWhateverTheFilesTimesAndModes) {
    ASSERT_TRUE(build(out.file("first")));
    namespace fs = std::filesystem;
    // Thirty hours move both the date and the time of day.
    fs::last_write_time(content.file("beads.png"), fs::last_write_time(content.file("beads.png")) + std::chrono::hours(30));
    fs::permissions(content.file("sfx/pop.mp3"), fs::perms::owner_all);
    ASSERT_TRUE(build(out.file("second")));
    for (int pack = 1; pack <= kPackCount; ++pack) {
        const std::string name = PackPlan::packFileName(pack);
        EXPECT_EQ(out.read("first/" + name), out.read("second/" + name)) << name;
    }
}

} // namespace
} // namespace packgen
