// TrueType labels drawn by the headless renderer with a real font (a DejaVu face from the
// system's fonts, copied into a temporary resource root): measuring, wrapping, alignment in
// the box, colour and tint, shadow, re-rendering only on change, and missing fonts.
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"
#include "render/sdl/SdlRenderer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "text/FontCache.h"
#include "text/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

// Finds the test font by walking the system font folder and returns its raw bytes. An empty string
// means the font was not found, which SetUp() turns into a skip.
std::string systemFontBytes() {
    std::error_code ec;
    // The error_code overloads report failure instead of throwing, and on error the iterator
    // equals the end iterator. A machine without this folder therefore runs the loop zero times
    // and reaches the empty return.
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == "DejaVuSans.ttf") {
            std::ifstream in(it->path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return {};
}

/// Output pixels (left, top, right, bottom; inclusive) whose colour passes `match`.
struct Box {
    // The corners start inverted, so the first matching pixel replaces all four through min and
    // max. x1 stays at -1 until then, and empty() tests for that.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = systemFontBytes();
        // GTEST_SKIP returns from SetUp() and keeps the test body from running, so nothing below
        // it or in the tests has to cope with an empty font.
        if (font.empty()) GTEST_SKIP() << "no DejaVuSans.ttf under /usr/share/fonts";
        dir.write("fonts/test.ttf", font);
        FileUtils::instance().setResourceRoot(dir.path());
        FileUtils::instance().setSearchPaths({});
        // The font cache and the miss list are shared by the whole process. Each test writes its
        // own fonts/test.ttf in its own folder, so entries kept under that name from an earlier
        // test must not carry over.
        FontCache::instance().clear();
        ContentMisses::instance().clear();
    }
    // Runs before the fixture's members are destroyed, so the cache is emptied while the temporary
    // folder and the renderer still exist.
    void TearDown() override { FontCache::instance().clear(); }

    // Visits the node as if it were the root, with an identity transform and full opacity.
    // parentColor takes the place of the tint that ancestors would pass down.
    void drawOnBlack(Node& node, Color3B parentColor = Color3B::white()) {
        renderer->beginFrame({0, 0, 0, 255});
        node.visit(renderer.get(), AffineTransform::identity(), 255, parentColor);
        renderer->endFrame();
    }

    // Reads back the whole 640 x 960 output and returns the bounds of the pixels that match. Rows
    // count downward from the top, so y here runs opposite to design y.
    Box find(const std::function<bool(const uint8_t*)>& match) const {
        std::vector<uint8_t> px(640 * 960 * 4);
        SDL_RenderReadPixels(renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 640 * 4);
        Box b;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 640; ++x) {
                // Four bytes per pixel, rows packed without padding: pixel x 2, y 1 starts at byte
                // (640 + 2) * 4 = 2568. match gets a pointer to its red byte, followed by green,
                // blue and alpha.
                if (!match(&px[size_t(y * 640 + x) * 4])) continue;
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
        }
        return b;
    }
    // The threshold of 60 leaves out the faintest antialiased edge pixels, so the bounds follow
    // the visible body of the glyphs.
    Box lit() const {
        return find([](const uint8_t* p) { return p[0] > 60 || p[1] > 60 || p[2] > 60; });
    }

    std::string font;
    TempDir dir;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(640, 960);
};

TEST_F(LabelTest, MeasuresItsText) {
    auto w = Label::create("W", "fonts/test.ttf", 32);
    auto www = Label::create("WWW", "fonts/test.ttf", 32);
    auto empty = Label::create("", "fonts/test.ttf", 32);
    ASSERT_TRUE(w->hasFont());
    EXPECT_GT(w->getContentSize().width, 10);
    EXPECT_NEAR(www->getContentSize().width, 3 * w->getContentSize().width, 3);
    EXPECT_GT(w->getContentSize().height, 32 * 0.9f);
    EXPECT_LT(w->getContentSize().height, 32 * 1.6f);
    EXPECT_EQ(empty->getContentSize().width, 0);
    EXPECT_EQ(w->getString(), "W");
    EXPECT_EQ(w->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Drawn, the glyphs sit inside the content box around the position.
    w->setPosition(320, 480);
    drawOnBlack(*w);
    const Box b = lit();
    ASSERT_FALSE(b.empty());
    // The anchor is the centre, so the content box reaches half its width to either side of x 320.
    // One extra pixel allows for rounding.
    EXPECT_GE(b.x0, 320 - w->getContentSize().width / 2 - 1);
    EXPECT_LE(b.x1, 320 + w->getContentSize().width / 2 + 1);
}

// A width of 0 means no wrapping, only explicit line breaks. The line count is a range because it
// depends on the font's glyph widths.
struct WrapCase {
    const char* text;
    float width;
    int minLines, maxLines;
};

class LabelWrapTest : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrapTest, WrapsInsideTheBoxWidth) {
    const WrapCase c = GetParam();
    auto label = Label::create(c.text, "fonts/test.ttf", 24, Size(c.width, 0), TextHAlignment::Left);
    EXPECT_GE(label->getLineCount(), c.minLines);
    EXPECT_LE(label->getLineCount(), c.maxLines);
    // With width 0 the box has no fixed width to compare against, so this check and the right edge
    // check below are skipped.
    if (c.width > 0) {
        EXPECT_EQ(label->getContentSize().width, c.width);
    }
    // Anchoring at the lower left corner puts the box's left edge exactly at x 20, so a 200 wide
    // box must keep its glyphs between 20 and 220.
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 100);
    drawOnBlack(*label);
    const Box b = lit();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x0, 20);
    if (c.width > 0) {
        EXPECT_LE(b.x1, 20 + c.width);
    }
    // Lines stack one line skip apart: the glyphs fill the box but for the font's ascent and descent.
    EXPECT_NEAR(label->getContentSize().height, float(b.y1 - b.y0), 20);
}

// The long single word has no space to break at, so it must be split inside the word to fit 90.
// The newline case gives three lines without a width, and the repeated spaces must not cause a
// break when 600 is wide enough.
INSTANTIATE_TEST_SUITE_P(Texts, LabelWrapTest,
                         ::testing::Values(WrapCase{"Draw a chain of three or more beads to score!", 200, 3, 5},
                                           WrapCase{"short", 300, 1, 1},
                                           WrapCase{"Supercalifragilisticexpialidocious", 90, 4, 8},
                                           WrapCase{"one\ntwo\nthree", 0, 3, 3},
                                           WrapCase{"spaced   out   words", 600, 1, 1}));

struct AlignCase {
    TextHAlignment h;
    TextVAlignment v;
};

class LabelAlignTest : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

// The box spans design x 100..400, y 100..300.
TEST_P(LabelAlignTest, PlacesTextInsideItsBox) {
    const AlignCase c = GetParam();
    auto label = Label::create("Hm", "fonts/test.ttf", 32, Size(300, 200), c.h, c.v);
    EXPECT_EQ(label->getContentSize(), Size(300, 200));
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    drawOnBlack(*label);
    const Box b = lit();
    ASSERT_FALSE(b.empty());
    // find() works in output pixels with y down, while the alignment box is in design units with y
    // up. Without this conversion Top and Bottom would be swapped.
    const Vec2 centre = renderer->outputToDesign({(b.x0 + b.x1) / 2.0f, (b.y0 + b.y1) / 2.0f});
    const float halfW = (b.x1 - b.x0) / 2.0f, halfH = (b.y1 - b.y0) / 2.0f;
    // The expected centre depends on the measured glyph size. If the ink is 80 wide, halfW is 40,
    // giving 140 for Left, 360 for Right and 250 for Center.
    const float wantX = c.h == TextHAlignment::Left ? 100 + halfW : c.h == TextHAlignment::Right ? 400 - halfW : 250;
    const float wantY = c.v == TextVAlignment::Top ? 300 - halfH : c.v == TextVAlignment::Bottom ? 100 + halfH : 200;
    EXPECT_NEAR(centre.x, wantX, 5);
    EXPECT_NEAR(centre.y, wantY, 10); // the font's ascent and descent pad the glyphs
}

// Five of the nine pairs, chosen so that each horizontal and each vertical value appears at least
// once.
INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignTest,
                         ::testing::Values(AlignCase{TextHAlignment::Left, TextVAlignment::Top},
                                           AlignCase{TextHAlignment::Center, TextVAlignment::Center},
                                           AlignCase{TextHAlignment::Right, TextVAlignment::Bottom},
                                           AlignCase{TextHAlignment::Right, TextVAlignment::Top},
                                           AlignCase{TextHAlignment::Left, TextVAlignment::Bottom}));

TEST_F(LabelTest, ColourMultipliesWithTheTreeAndTheShadowKeepsItsOwn) {
    auto label = Label::create("IIII", "fonts/test.ttf", 64);
    label->setColor({255, 128, 0});
    label->setPosition(320, 480);
    label->enableShadow(Size(6, -6), 0.5f, {0, 0, 255});
    // The parent tint multiplies the label's colour per channel: 255 * 128 / 255 = 128 red, 128 *
    // 255 / 255 = 128 green and 0 blue. The shadow is blue at half opacity, so over black it comes
    // out near 128 blue.
    drawOnBlack(*label, {128, 255, 255});
    // One draw call for the shadow and one for the text.
    EXPECT_EQ(renderer->drawCallCount(), 2);
    auto close = [](int v, int want) { return std::abs(v - want) <= 6; };
    const Box text = find([&](const uint8_t* p) { return close(p[0], 128) && close(p[1], 128) && p[2] < 6; });
    const Box shadow = find([&](const uint8_t* p) { return p[0] < 6 && p[1] < 6 && close(p[2], 128); });
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(shadow.empty());
    // The right and bottom edges are compared because the text covers part of the shadow on the
    // other sides. The offset of -6 in design y becomes +6 in pixel rows.
    EXPECT_NEAR(shadow.x1 - text.x1, 6, 1); // right and down by 6 points, behind the text
    EXPECT_NEAR(shadow.y1 - text.y1, 6, 1);

    label->setOpacity(0);
    drawOnBlack(*label);
    EXPECT_TRUE(lit().empty());
}

TEST_F(LabelTest, RendersAgainOnlyWhenTextOrLayoutChange) {
    auto label = Label::create("12", "fonts/test.ttf", 30);
    // Draws before looking, so any pending re-render has happened, then returns the texture as an
    // identity to compare. Null means the label has no frame.
    auto textureNow = [&] {
        drawOnBlack(*label);
        return label->getSpriteFrame() ? label->getSpriteFrame()->texture() : nullptr;
    };
    Texture* first = textureNow();
    ASSERT_TRUE(first);
    EXPECT_EQ(textureNow(), first);
    // Setting an equal string, a shadow or a colour must leave the rendered texture alone, since
    // none of them changes the glyphs or their layout.
    label->setString("12");
    label->enableShadow(Size(2, -2), 0.6f, {90, 40, 60});
    label->setColor({250, 112, 120});
    EXPECT_EQ(textureNow(), first);

    const float narrow = label->getContentSize().width;
    label->setString("1234");
    EXPECT_GT(label->getContentSize().width, narrow); // measured at once, before any draw
    Texture* second = textureNow();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width(), int(label->getContentSize().width));
    label->setDimensions(Size(200, 80));
    EXPECT_EQ(label->getContentSize(), Size(200, 80));
    EXPECT_NE(textureNow(), second);
}

TEST_F(LabelTest, AMissingOrBrokenFontKeepsTheTextAndDrawsNothing) {
    dir.write("fonts/broken.ttf", "not a font at all");
    LogCapture logs;
    // Both ways of failing, no file and an unreadable file, must behave alike. The second label
    // asks for the same file at another size to show that a failure is not reported again per
    // size.
    for (const char* file : {"fonts/absent.ttf", "fonts/broken.ttf"}) {
        auto label = Label::create("Score 10", file, 30);
        auto again = Label::create("Score 20", file, 40);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), "Score 10");
        EXPECT_FALSE(label->hasFont());
        label->setString("Score 11");
        EXPECT_EQ(label->getString(), "Score 11");
        drawOnBlack(*label);
        EXPECT_EQ(renderer->drawCallCount(), 0) << file;
        EXPECT_TRUE(ContentMisses::instance().contains("font", file));
    }
    // Four labels were created and one string changed per file, yet there is a single log line for
    // each of the two files.
    EXPECT_EQ(logs.lines().size(), 2u);
}

} // namespace
} // namespace engine
