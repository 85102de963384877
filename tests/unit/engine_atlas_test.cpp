// The texture cache and the sprite-frame cache on real files: PNGs and property-list atlases
// written to a temporary resource root, decoded by the headless SDL renderer.
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "render/sdl/SdlRenderer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

void writePng(const TempDir& dir, const std::string& name, int w, int h) {
    // IMG_SavePNG creates no folders, so the file is first written empty through the directory
    // helper, and the save then overwrites it.
    dir.write(name, "");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    IMG_SavePNG(s, dir.file(name).c_str());
    SDL_FreeSurface(s);
}

// Only the name, the rect and the rotated flag vary. The source size stays at 88 by 88 even for
// smaller frames. The rect is text of the form {{x,y},{width,height}}, which lets the tests pass
// broken ones.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated = false) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{88,88}}</string><key>sourceSize</key><string>{88,88}</string></dict>";
}

// Wraps the entries in a format 2 property list. The texture name carries no folder, as it is
// looked up beside the plist: beads.png for sheets/beads.plist means sheets/beads.png.
std::string atlas(const std::string& frames, const std::string& texture = "beads.png") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>" + frames +
           "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{176,88}</string>"
           "<key>textureFileName</key><string>" +
           texture + "</string></dict>\n</dict></plist>\n";
}

// The members are built in declaration order and destroyed in reverse. The texture cache holds the
// raw renderer pointer and the frame cache points to the texture cache, so the order of the four
// must stay as it is.
class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ContentMisses and FileUtils are shared by the whole process, so each test resets them,
        // or misses and paths of an earlier test would leak into its checks.
        ContentMisses::instance().clear();
        FileUtils::instance().setResourceRoot(dir.path());
        FileUtils::instance().setSearchPaths({});
        writePng(dir, "sheets/beads.png", 176, 88);
    }

    TempDir dir;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(64, 64);
    TextureCache textures{renderer.get()};
    SpriteFrameCache frames{&textures};
};

TEST_F(AtlasTest, TexturesLoadOnceAndMissesAreReportedOnce) {
    RefPtr<Texture> tex = textures.addImage("sheets/beads.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), "sheets/beads.png");
    EXPECT_EQ(tex->width(), 176);
    // Compares the pointers: the second request has to return the same object, not an equal copy.
    EXPECT_EQ(textures.addImage("sheets/beads.png"), tex);

    // The file starts with a valid PNG signature, so it is recognised as a PNG and fails only when
    // it is decoded.
    dir.write("sheets/broken.png", "\x89PNG\r\n\x1a\n garbage");
    LogCapture logs;
    for (const char* bad : {"sheets/absent.png", "sheets/broken.png"}) {
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(textures.addImage(bad)) << bad;
        EXPECT_TRUE(ContentMisses::instance().contains("picture", bad)) << bad;
    }
    // Six failed requests, three for each file, leave two lines: one per file.
    EXPECT_EQ(logs.lines().size(), 2u);
    // A failure is remembered: the file appearing later is not read again until the cache is cleared.
    writePng(dir, "sheets/absent.png", 4, 4);
    EXPECT_FALSE(textures.addImage("sheets/absent.png"));
    textures.removeAll();
    EXPECT_TRUE(textures.addImage("sheets/absent.png"));
}

TEST_F(AtlasTest, RemoveUnusedKeepsTexturesStillShown) {
    writePng(dir, "a.png", 2, 2);
    writePng(dir, "b.png", 2, 2);
    // The local reference keeps a.png in use. The result for b.png is dropped at once, which
    // leaves the cache as its only owner and makes it removable.
    RefPtr<Texture> held = textures.addImage("a.png");
    textures.addImage("b.png");
    textures.removeUnused();
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures.addImage("a.png"), held);
}

TEST_F(AtlasTest, RegistersEveryFrameOnTheSheetBesideThePlist) {
    // The second rect has spaces after its commas, which the parser must accept as well.
    dir.write("sheets/beads.plist", atlas(frameEntry("blue_water_0.png", "{{0,0},{88,88}}") +
                                          frameEntry("pink_star_1.png", "{{88, 0}, {80, 60}}")));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheets/beads.plist"));
    EXPECT_EQ(frames.size(), 2u);
    RefPtr<SpriteFrame> blue = frames.spriteFrameByName("blue_water_0.png");
    RefPtr<SpriteFrame> pink = frames.spriteFrameByName("pink_star_1.png");
    ASSERT_TRUE(blue && pink);
    EXPECT_EQ(blue->rect(), Rect(0, 0, 88, 88));
    EXPECT_EQ(pink->rect(), Rect(88, 0, 80, 60));
    EXPECT_EQ(blue->texture(), pink->texture());
    EXPECT_EQ(blue->texture()->name(), "sheets/beads.png");
    // Has to come before the lookup of the unknown frame below, which records a miss itself.
    EXPECT_TRUE(ContentMisses::instance().all().empty());

    EXPECT_FALSE(frames.spriteFrameByName("no_such_frame.png"));
    EXPECT_TRUE(ContentMisses::instance().contains("frame", "no_such_frame.png"));
}

// A rotated frame is not a fault of the atlas: loading still succeeds, its neighbour is
// registered, and the single log line is for the skipped frame.
TEST_F(AtlasTest, RotatedFramesAreSkippedWithALogLine) {
    LogCapture logs;
    ASSERT_TRUE(frames.addSpriteFramesWithData(
        atlas(frameEntry("a.png", "{{0,0},{88,88}}") + frameEntry("turned.png", "{{88,0},{88,88}}", true)),
        "sheets/beads.plist"));
    EXPECT_TRUE(frames.hasFrame("a.png"));
    EXPECT_FALSE(frames.hasFrame("turned.png"));
    EXPECT_EQ(logs.lines().size(), 1u);
}

struct BadAtlas {
    // Becomes part of the test's name, so it has to be unique and may hold only letters, digits
    // and underscores.
    const char* name;
    std::string text;
};

class MalformedAtlasTest : public AtlasTest, public ::testing::WithParamInterface<BadAtlas> {};

// A good frame beside the fault must not be registered: an atlas is taken whole or not at all.
TEST_P(MalformedAtlasTest, IsRejectedWithOneLineAndNothingCached) {
    // Registered before the log capture starts and before the bad atlas is read, to show that a
    // rejected atlas leaves earlier frames in place.
    frames.addSpriteFrame("kept.png", makeRef<SpriteFrame>(textures.addImage("sheets/beads.png"), Rect(0, 0, 1, 1)));
    LogCapture logs;
    // No such file is written. The text is passed in directly, and the path serves to find the
    // texture and to name the miss.
    EXPECT_FALSE(frames.addSpriteFramesWithData(GetParam().text, "sheets/bad.plist"));
    EXPECT_TRUE(ContentMisses::instance().contains("atlas", "sheets/bad.plist"));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_FALSE(frames.hasFrame("good.png"));
    EXPECT_TRUE(frames.hasFrame("kept.png"));
}

// Valid on its own, since 10 by 10 fits the sheet, so the entry beside it is what gets an atlas
// rejected.
const std::string kGood = frameEntry("good.png", "{{0,0},{10,10}}");

// Each value carries one fault. For outside_the_sheet, x 100 plus width 88 reaches 188 on a sheet
// 176 wide; short_rect has three numbers instead of four.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedAtlasTest,
    ::testing::Values(BadAtlas{"not_xml", "<plist><dict><key>frames"},
                      BadAtlas{"not_a_plist", "<html><body>404</body></html>"},
                      BadAtlas{"no_texture_name", atlas(kGood, "")},
                      BadAtlas{"short_rect", atlas(kGood + frameEntry("bad.png", "{{0,0},{88}}"))},
                      BadAtlas{"words_in_rect", atlas(kGood + frameEntry("bad.png", "{{0,0},{wide,88}}"))},
                      BadAtlas{"empty_rect", atlas(kGood + frameEntry("bad.png", "{{0,0},{0,88}}"))},
                      BadAtlas{"outside_the_sheet", atlas(kGood + frameEntry("bad.png", "{{100,0},{88,88}}"))},
                      BadAtlas{"value_is_not_a_dict", atlas(kGood + "<key>bad.png</key><string>x</string>")}),
    [](const ::testing::TestParamInfo<BadAtlas>& info) { return std::string(info.param.name); });

TEST_F(AtlasTest, MissingFilesAreContentMisses) {
    LogCapture logs;
    EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/absent.plist"));
    EXPECT_TRUE(ContentMisses::instance().contains("atlas", "sheets/absent.plist"));

    dir.write("sheets/orphan.plist", atlas(kGood, "gone.png"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("sheets/orphan.plist"));
    // The plist itself can be read here, so the miss is recorded for the picture, under the path
    // resolved beside the plist.
    EXPECT_TRUE(ContentMisses::instance().contains("picture", "sheets/gone.png"));
    EXPECT_EQ(frames.size(), 0u);
    // One line for each of the two failed loads.
    EXPECT_EQ(logs.lines().size(), 2u);
}

} // namespace
} // namespace engine
