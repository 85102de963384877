// The SDL renderer on its headless software backend, checked by reading back pixels: show-all
// letterboxing, quad orientation (rotation, mirroring, flips, skew), tint, clipping, polygons,
// decoding and screenshots; then particle systems drawn through it.
#include "director/Director.h"
#include "nodes/Node.h"
#include "particles/ParticleExplosion.h"
#include "particles/ParticleFlower.h"
#include "particles/ParticleSystem.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"
#include "render/sdl/SdlRenderer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Takes output pixels, counted from the top left corner, so it can also look into the bars outside
// the design area.
Color4B pixelAt(const SdlRenderer& r, Vec2 outputPixel) {
    uint8_t px[4] = {};
    SDL_Rect rect{int(std::floor(outputPixel.x)), int(std::floor(outputPixel.y)), 1, 1};
    SDL_RenderReadPixels(r.sdlRenderer(), &rect, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

Color4B designPixel(const SdlRenderer& r, Vec2 design) { return pixelAt(r, r.designToOutput(design)); }

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    // Alpha is left out of the comparison. The tolerance absorbs rounding in blending and scaling,
    // where half of 255 may come out as 127 or 128.
    auto off = [&](uint8_t a, uint8_t e) { return std::abs(int(a) - int(e)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        // The channels are cast to int because a uint8_t would be streamed as a character.
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                             << ") want (" << int(expected.r) << "," << int(expected.g) << ","
                                             << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> solidPixels(int w, int h, Color4B c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return px;
}

/// 40 x 40: red top left, green top right, blue bottom left, white bottom right (texel rows
/// run top to bottom).
constexpr int kQuadSize = 40;
// Coordinates are fractional so that sample points can be looked up as well as whole texels. The
// seam is at 20: 19.9 is still left or top, 20 is right or bottom.
Color4B quadrantColor(float texelX, float texelY) {
    const bool left = texelX < kQuadSize / 2, top = texelY < kQuadSize / 2;
    return top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
}

RefPtr<Texture> quadrantTexture(Renderer& r) {
    std::vector<uint8_t> px;
    for (int y = 0; y < kQuadSize; ++y) {
        for (int x = 0; x < kQuadSize; ++x) {
            const Color4B c = quadrantColor(float(x), float(y));
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return r.createTextureFromRGBA(kQuadSize, kQuadSize, px.data());
}

/// Placement the way a node with a centred anchor does it: position, clockwise rotation, scale.
AffineTransform placed(Vec2 pos, float degrees, float sx, float sy, Size content) {
    // The matrix maps x' = a x + c y + tx and y' = b x + d y + ty with y up, where positive angles
    // turn counter-clockwise, hence the minus sign. At 90 degrees and scale 1, a = 0 and b = -1,
    // so the local x axis points down, which is clockwise.
    const float rad = -degrees * 0.017453292519943295f;
    AffineTransform t{std::cos(rad) * sx, std::sin(rad) * sx, -std::sin(rad) * sy, std::cos(rad) * sy, 0, 0};
    // Moves the middle of the content onto pos. For 40 x 40 at scale 2 and no rotation, placed at
    // (200, 300), tx = 200 - 80 / 2 = 160 and ty = 300 - 80 / 2 = 260.
    t.tx = pos.x - (t.a * content.width + t.c * content.height) / 2;
    t.ty = pos.y - (t.b * content.width + t.d * content.height) / 2;
    return t;
}

// Reaches 50 units past each edge of the 640 x 960 design, so what limits it on screen is the
// clipping and not its own outline.
Vec2 fullDesign[4] = {{-50, -50}, {690, -50}, {690, 1010}, {-50, 1010}};

std::vector<Vec2> box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// ---- show-all fit ----

struct FitCase {
    int w, h;
    // The smaller of w / 640 and h / 960; the other direction gets the bars. For 1080 x 1920 that
    // is min(1.6875, 2) = 1.6875, the design becomes 1620 high, and (1920 - 1620) / 2 = 150 is
    // left above and below.
    float scale;
    float barX, barY; // each side, in output pixels
};

class LetterboxTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxTest, FitsTheDesignCentredWithBlackBars) {
    const FitCase c = GetParam();
    auto r = SdlRenderer::createOffscreen(c.w, c.h);
    ASSERT_TRUE(r);
    r->setDesignResolution(640, 960);
    EXPECT_EQ(r->outputSize(), Size(float(c.w), float(c.h)));

    // The top left pixel of the fitted area is design (0, 960) and the bottom right one is (640,
    // 0), because y changes direction between the two spaces.
    const Vec2 topLeft = r->outputToDesign({c.barX, c.barY});
    const Vec2 bottomRight = r->outputToDesign({c.w - c.barX, c.h - c.barY});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 960, 1e-3);
    EXPECT_NEAR(bottomRight.x, 640, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    // The two conversions have to be exact inverses, bars and y flip included; a point off every
    // axis of symmetry shows up a swapped or missing term.
    const Vec2 p = r->outputToDesign(r->designToOutput({123, 456}));
    EXPECT_NEAR(p.x, 123, 1e-3);
    EXPECT_NEAR(p.y, 456, 1e-3);
    // Taking the difference of two converted points cancels the bar offset and leaves the scale
    // alone.
    EXPECT_NEAR(r->designToOutput({10, 0}).x - r->designToOutput({0, 0}).x, 10 * c.scale, 1e-3);

    // The clear colour fills the design area only; drawing past its edges stays out of the bars.
    r->beginFrame(kRed);
    // Overshoots the design on the left, top and bottom, and ends at its vertical centre line so
    // that the red clear colour stays visible on the right.
    const std::vector<Vec2> leftHalf = box(-50, -50, 320, 1010);
    r->drawSolidPolygon(leftHalf.data(), 4, kGreen);
    r->endFrame();
    EXPECT_TRUE(near(designPixel(*r, {160, 480}), kGreen));
    EXPECT_TRUE(near(designPixel(*r, {480, 480}), kRed));
    EXPECT_TRUE(near(designPixel(*r, {1, 1}), kGreen));
    if (c.barX > 0) {
        EXPECT_TRUE(near(pixelAt(*r, {c.barX / 2, c.h / 2.0f}), kBlack));
        EXPECT_TRUE(near(pixelAt(*r, {c.w - c.barX / 2, c.h / 2.0f}), kBlack));
    }
    // The samples are taken halfway into each bar, in a column the green polygon covers. At 1080 x
    // 1920 its overshoot is 50 * 1.6875 = 84 pixels, which would pass the sample 75 pixels from
    // the design edge if the bars were not kept clear.
    if (c.barY > 0) {
        EXPECT_TRUE(near(pixelAt(*r, {c.w / 4.0f, c.barY / 2}), kBlack));
        EXPECT_TRUE(near(pixelAt(*r, {c.w / 4.0f, c.h - c.barY / 2}), kBlack));
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxTest,
                         ::testing::Values(FitCase{640, 960, 1, 0, 0}, FitCase{320, 480, 0.5f, 0, 0},
                                           FitCase{1280, 960, 1, 320, 0}, FitCase{640, 1280, 1, 0, 160},
                                           FitCase{1080, 1920, 1.6875f, 0, 150}));

// ---- quads ----

struct QuadCase {
    const char* name;
    AffineTransform world;
    bool flipX = false, flipY = false;
    // In texels, with the origin at the top left of the picture, unlike the node space that
    // `world` maps from. The default is the whole picture.
    Rect src{0, 0, kQuadSize, kQuadSize};
    int outW = 640, outH = 960;
};

class QuadOrientationTest : public ::testing::TestWithParam<QuadCase> {};

// Samples the quad at points inside each texel quadrant: node point q shows texel
// (q.x, h - q.y) of src, mirrored by the flips, wherever `world` puts q.
TEST_P(QuadOrientationTest, EveryQuadrantLandsWhereTheTransformPutsIt) {
    const QuadCase c = GetParam();
    auto r = SdlRenderer::createOffscreen(c.outW, c.outH);
    ASSERT_TRUE(r);
    r->setDesignResolution(640, 960);
    RefPtr<Texture> tex = quadrantTexture(*r);
    r->beginFrame(kBlack);
    r->drawTexture(tex.get(), c.src, c.world, c.flipX, c.flipY, kWhite);
    r->endFrame();
    // A quad costs one call whichever way it is drawn, so the count must not depend on skew or
    // flips.
    EXPECT_EQ(r->drawCallCount(), 1);
    const float w = c.src.size.width, h = c.src.size.height;
    // None of the fractions lies on the seam at 0.5. The 0.1 and 0.9 points are close to the
    // border, where a quad that is shifted or slightly too small shows first.
    for (float fx : {0.25f, 0.75f, 0.1f, 0.9f}) {
        for (float fy : {0.25f, 0.75f, 0.9f, 0.1f}) {
            const Vec2 q(fx * w, fy * h);
            // Texel rows run down while node y runs up, so the unflipped row is h - q.y and a
            // vertical flip cancels that. For q = (10, 30) in a 40 x 40 quad the texel is (10,
            // 10), red; with flipY it is (10, 30), blue.
            const float tx = c.flipX ? w - q.x : q.x;
            const float ty = c.flipY ? q.y : h - q.y;
            // Adding the origin of src turns the position within the quad into one within the
            // whole picture. The sub-rectangle starting at (20, 0) lies wholly in the top right
            // quadrant, so each of its samples must be green.
            const Color4B want = quadrantColor(c.src.origin.x + tx, c.src.origin.y + ty);
            EXPECT_TRUE(near(designPixel(*r, c.world.apply(q)), want, 8)) << c.name << " at (" << fx << "," << fy << ")";
        }
    }
}

// The content size that `placed` centres has to match the size of src; the sub-rectangle row
// therefore passes 20 x 20 instead.
const Size kQuad(kQuadSize, kQuadSize);

INSTANTIATE_TEST_SUITE_P(
    Transforms, QuadOrientationTest,
    ::testing::Values(QuadCase{"upright", placed({200, 300}, 0, 2, 2, kQuad)},
                      QuadCase{"rotated 90", placed({200, 300}, 90, 2, 2, kQuad)},
                      QuadCase{"rotated -37", placed({200, 300}, -37, 2, 2, kQuad)},
                      QuadCase{"stretched", placed({200, 300}, 0, 3, 1.5f, kQuad)},
                      QuadCase{"flip x", placed({200, 300}, 0, 2, 2, kQuad), true, false},
                      QuadCase{"flip y", placed({200, 300}, 0, 2, 2, kQuad), false, true},
                      QuadCase{"flip both rotated", placed({200, 300}, 30, 2, 2, kQuad), true, true},
                      QuadCase{"mirrored by scale x", placed({200, 300}, 0, -2, 2, kQuad)},
                      QuadCase{"mirrored by scale y, rotated", placed({200, 300}, 60, 2, -2, kQuad)},
                      QuadCase{"mirrored and flipped", placed({200, 300}, 20, -2, 2, kQuad), false, true},
                      QuadCase{"sub-rectangle", placed({200, 300}, 45, 4, 4, Size(20, 20)), false, false, Rect(20, 0, 20, 20)},
                      QuadCase{"skewed", AffineTransform{2, 0, 1.2f, 2, 150, 250}},
                      QuadCase{"skewed and flipped", AffineTransform{2, 0.8f, 0, 2, 150, 250}, true, false},
                      QuadCase{"letterboxed output", placed({320, 480}, 15, 3, 3, kQuad), false, false,
                               Rect(0, 0, kQuadSize, kQuadSize), 500, 500}),
    [](const ::testing::TestParamInfo<QuadCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and requires them
        // to be unique, so "rotated -37" becomes "rotated__37". New case names must still differ
        // after this replacement.
        std::string n = info.param.name;
        // The characters are replaced in place through the reference. isalnum is undefined for
        // negative values, hence the cast to unsigned char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SdlRendererTest, TintAndOpacityMultiplyOnBothDrawingPaths) {
    auto r = SdlRenderer::createOffscreen(640, 960);
    // The temporary vector lives until the end of this whole expression, so its data pointer stays
    // valid during the call.
    RefPtr<Texture> white = r->createTextureFromRGBA(20, 20, solidPixels(20, 20, kWhite).data());
    struct Row {
        Color4B tint;
        bool skewed;
        // With source-over blending on black the result is the tint times its alpha: blue 255 at
        // alpha 128 gives 128, green 255 at alpha 64 gives 64.
        Color4B want; // over black
    };
    // Repeats and switches between the paths catch a modulation that is cached or left behind wrongly.
    const Row rows[] = {{kWhite, false, kWhite},
                        {{255, 128, 0, 255}, false, {255, 128, 0, 255}},
                        {{255, 128, 0, 255}, false, {255, 128, 0, 255}},
                        {kWhite, false, kWhite},
                        {{0, 0, 255, 128}, false, {0, 0, 128, 255}},
                        {{255, 0, 0, 255}, true, {255, 0, 0, 255}},
                        {{255, 128, 0, 255}, false, {255, 128, 0, 255}},
                        {kWhite, true, kWhite},
                        {kWhite, false, kWhite},
                        {{0, 255, 0, 64}, true, {0, 64, 0, 255}},
                        {{0, 255, 0, 64}, false, {0, 64, 0, 255}}};
    r->beginFrame(kBlack);
    float x = 20;
    for (const Row& row : rows) {
        // The shear moves the top edge by 0.3 * 20 = 6 to the right, so a skewed quad ends at x +
        // 26 and stays clear of its neighbour at x + 40. A sheared quad is no longer a rectangle,
        // which is what sends it down the other drawing path.
        const AffineTransform world = row.skewed ? AffineTransform{1, 0, 0.3f, 1, x, 100} : AffineTransform::translation(x, 100);
        r->drawTexture(white.get(), Rect(0, 0, 20, 20), world, false, false, row.tint);
        x += 40;
    }
    r->endFrame();
    x = 20;
    for (const Row& row : rows) {
        // At 5 units above the lower edge the shear is 1.5, so x + 10 is well inside both the
        // upright and the skewed shape.
        EXPECT_TRUE(near(designPixel(*r, {x + 10, 105}), row.want)) << "row at x=" << x;
        x += 40;
    }
}

struct ClipOutput {
    int w, h;
};

class ClipStackTest : public ::testing::TestWithParam<ClipOutput> {};

TEST_P(ClipStackTest, NestedClipsIntersectAndPopBack) {
    auto r = SdlRenderer::createOffscreen(GetParam().w, GetParam().h);
    RefPtr<Texture> white = r->createTextureFromRGBA(8, 8, solidPixels(8, 8, kWhite).data());
    r->beginFrame(kBlack);
    r->pushClip(Rect(100, 100, 200, 200));
    // Nested clips combine by intersection: 100 to 300 and 150 to 450 leave 150 to 300 on both
    // axes. The larger inner rectangle must not widen the outer one.
    r->pushClip(Rect(150, 150, 300, 300));
    r->drawSolidPolygon(fullDesign, 4, kGreen);
    // Covers 140 to 180 on both axes, so its lower left part is cut at 150 by the inner clip.
    r->drawTexture(white.get(), Rect(0, 0, 8, 8), AffineTransform{5, 0, 0, 5, 140, 140}, false, false, kBlue); // quad
    // Its lower edge runs from x = 200 to 360 at y = 240, across the clip's right edge at 300, so
    // the skewed path has to obey the clip too.
    r->drawTexture(white.get(), Rect(0, 0, 8, 8), AffineTransform{20, 0, 5, 20, 200, 240}, false, false, kRed); // skew
    r->pushClip(Rect(400, 400, 50, 50)); // disjoint: nothing gets through
    r->drawSolidPolygon(fullDesign, 4, kWhite);
    // The polygon and the two textures count; the white polygon under the empty clip does not, as
    // nothing of it could be seen.
    EXPECT_EQ(r->drawCallCount(), 3);
    // The first pop removes the disjoint clip and the second the inner one, and the outer
    // rectangle must come back at its full 100 to 300.
    r->popClip();
    r->popClip();
    const std::vector<Vec2> low = box(50, 50, 140, 140);
    r->drawSolidPolygon(low.data(), 4, kRed); // only the outer clip holds now
    // Pushes and pops balance here, so the white corner box, far outside both rectangles, is drawn
    // without any clip.
    r->popClip();
    const std::vector<Vec2> corner = box(500, 800, 600, 900);
    r->drawSolidPolygon(corner.data(), 4, kWhite);
    r->endFrame();

    EXPECT_TRUE(near(designPixel(*r, {160, 160}), kBlue));   // both clips, under the quad
    EXPECT_TRUE(near(designPixel(*r, {155, 290}), kGreen));  // both clips, polygon only
    EXPECT_TRUE(near(designPixel(*r, {260, 255}), kRed));    // skewed quad, inside
    EXPECT_TRUE(near(designPixel(*r, {120, 120}), kRed));    // outer clip only: the later red fill
    EXPECT_TRUE(near(designPixel(*r, {320, 320}), kBlack));  // inner rectangle outside the outer one
    EXPECT_TRUE(near(designPixel(*r, {420, 420}), kBlack));  // the disjoint clip drew nothing
    EXPECT_TRUE(near(designPixel(*r, {60, 60}), kBlack));    // red fill outside the outer clip
    EXPECT_TRUE(near(designPixel(*r, {550, 850}), kWhite));  // after the last pop
}

// The second output has another size and shape, so clip rectangles given in design units have to
// be scaled and shifted past side bars before they reach SDL.
INSTANTIATE_TEST_SUITE_P(Outputs, ClipStackTest, ::testing::Values(ClipOutput{640, 960}, ClipOutput{400, 480}));

TEST(SdlRendererTest, PolygonsFillConvexShapesAndBlend) {
    auto r = SdlRenderer::createOffscreen(640, 960);
    r->beginFrame(kRed);
    const Vec2 hexagon[6] = {{300, 400}, {400, 400}, {450, 480}, {400, 560}, {300, 560}, {250, 480}};
    // Alpha 128 mixes about half of each colour: 255 * 127 / 255 = 127 of the red stays and 128 of
    // blue is added.
    r->drawSolidPolygon(hexagon, 6, {0, 0, 255, 128});
    r->drawSolidPolygon(hexagon, 2, kWhite); // not a polygon: ignored
    r->endFrame();
    EXPECT_EQ(r->drawCallCount(), 1);
    EXPECT_TRUE(near(designPixel(*r, {350, 480}), {127, 0, 128, 255}));
    // Inside the hexagon's bounding box but beyond its slanted edge from (250, 480) to (300, 400),
    // which is at x = 293.75 for y = 410.
    EXPECT_TRUE(near(designPixel(*r, {260, 410}), kRed)); // outside the cut corner
}

// ---- textures, screenshots, lifetime ----

std::string encodePng(const TempDir& dir, int w, int h, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_MapRGBA packs the channels in the order of the surface's own format, which SDL_FillRect
    // expects.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const std::string path = dir.file("made.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return dir.read("made.png");
}

// Braces with two iterators select the range constructor here, because iterators cannot be
// elements of a uint8_t list.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(SdlRendererTest, DecodesPngsAndRejectsOtherBytes) {
    TempDir dir;
    auto r = SdlRenderer::createOffscreen(640, 960);
    const std::string png = encodePng(dir, 3, 2, {10, 200, 30, 255});
    RefPtr<Texture> tex = r->createTextureFromEncoded(bytesOf(png));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
    r->beginFrame(kBlack);
    // 3 x 2 texels at scale 30 cover 90 x 60 units from (100, 100), so the sample at (145, 130) is
    // the exact middle.
    r->drawTexture(tex.get(), Rect(0, 0, 3, 2), AffineTransform{30, 0, 0, 30, 100, 100}, false, false, kWhite);
    r->endFrame();
    EXPECT_TRUE(near(designPixel(*r, {145, 130}), {10, 200, 30, 255}));

    // Empty, foreign and truncated input must each give a null texture. The half file still begins
    // with a valid PNG signature, so checking the first bytes would not be enough to reject it.
    for (const std::string& bad : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2)}) {
        EXPECT_FALSE(r->createTextureFromEncoded(bytesOf(bad))) << bad.size() << " bytes";
    }
}

TEST(SdlRendererTest, ScreenshotsHoldTheLastFrame) {
    TempDir dir;
    LogCapture logs;
    auto r = SdlRenderer::createOffscreen(320, 480);
    RefPtr<Texture> tex = quadrantTexture(*r);
    r->beginFrame(kBlack);
    r->drawTexture(tex.get(), Rect(0, 0, 40, 40), AffineTransform{4, 0, 0, 4, 0, 0}, false, false, kWhite);
    r->endFrame();
    ASSERT_TRUE(r->saveScreenshot(dir.file("shot.png")));
    SDL_Surface* shot = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 480);
    // IMG_Load picks a pixel format to suit the file. Converting to RGBA32 fixes the byte order in
    // memory to red, green, blue, alpha, which the lambda below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Image rows count from the top, hence 480 - y. The 160 unit quad is shown at half scale, 80
    // pixels across with its seam at 40, so 20 falls in the lower left quadrant and 60 in the
    // upper right one.
    EXPECT_TRUE(near(at(20, 480 - 20), kBlue));  // bottom-left quadrant at the design origin
    EXPECT_TRUE(near(at(60, 480 - 60), kGreen)); // top right of the picture
    EXPECT_TRUE(near(at(200, 100), kBlack));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);

    EXPECT_TRUE(logs.lines().empty());
    // A successful save logs nothing; one into a folder that does not exist returns false and logs
    // exactly one line.
    EXPECT_FALSE(r->saveScreenshot(dir.file("no/such/folder/shot.png")));
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(SdlRendererTest, WindowFramesCanBeCaptured) {
    // Has to be set before the video subsystem starts, as SDL chooses its driver then. The last
    // argument 0 keeps a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 320, 480, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        // This inner block makes the renderer go away before SDL_DestroyWindow, since it draws
        // into that window.
        TempDir dir;
        auto r = SdlRenderer::createForWindow(window);
        ASSERT_TRUE(r);
        r->setDesignResolution(640, 960);
        EXPECT_EQ(r->outputSize(), Size(320, 480));
        // The lower left quarter of the design, which at half scale is 160 x 240 pixels in the
        // bottom left of the window.
        const std::vector<Vec2> square = box(0, 0, 320, 480);
        r->beginFrame(kBlue);
        r->drawSolidPolygon(square.data(), 4, kGreen);
        r->endFrame();
        ASSERT_TRUE(r->saveScreenshot(dir.file("window.png")));
        SDL_Surface* shot = IMG_Load(dir.file("window.png").c_str());
        ASSERT_TRUE(shot);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        // Column 40, row 400 is design (80, 160), inside the green square. Column 280, row 40
        // below is design (560, 880), where the clear colour shows.
        const uint8_t* bottomLeft = static_cast<const uint8_t*>(rgba->pixels) + 400 * rgba->pitch + 40 * 4;
        const uint8_t* topRight = static_cast<const uint8_t*>(rgba->pixels) + 40 * rgba->pitch + 280 * 4;
        EXPECT_TRUE(near({bottomLeft[0], bottomLeft[1], bottomLeft[2], 255}, kGreen));
        EXPECT_TRUE(near({topRight[0], topRight[1], topRight[2], 255}, kBlue));
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(shot);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlRendererTest, TexturesOutliveTheirRendererAndStayWithIt) {
    auto first = SdlRenderer::createOffscreen(64, 64);
    auto second = SdlRenderer::createOffscreen(64, 64);
    RefPtr<Texture> tex = first->createTextureFromRGBA(4, 4, solidPixels(4, 4, kWhite).data());
    second->beginFrame(kBlack);
    // An SDL texture belongs to the renderer that made it, so one from another renderer is
    // skipped, just like null, and neither adds to the draw call count.
    second->drawTexture(tex.get(), Rect(0, 0, 4, 4), AffineTransform::identity(), false, false, kWhite);
    second->drawTexture(nullptr, Rect(0, 0, 4, 4), AffineTransform::identity(), false, false, kWhite);
    second->endFrame();
    EXPECT_EQ(second->drawCallCount(), 0);
    // Once its renderer is gone the Texture object lives on but no longer hands out an SDL
    // texture, so a late user gets null instead of a dangling pointer.
    first.reset();
    EXPECT_EQ(SdlRenderer::sdlTextureOf(tex.get()), nullptr);
    tex.reset(); // after its renderer: must not touch freed SDL state
}

// ---- particles ----

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record of missing content is a singleton; a name noted by an earlier test would
        // otherwise change what this one sees.
        ContentMisses::instance().clear();
        // Picture names in these tests are resolved against the temporary folder, so files have to
        // be written there before a system that names them is created.
        FileUtils::instance().setResourceRoot(dir.path());
        FileUtils::instance().setSearchPaths({});
        renderer = SdlRenderer::createOffscreen(640, 960);
        Director::instance().setRenderer(renderer.get());
        dot = renderer->createTextureFromRGBA(8, 8, solidPixels(8, 8, kWhite).data());
    }
    // The director holds a plain pointer, so it is cleared before the fixture destroys the
    // renderer.
    void TearDown() override { Director::instance().setRenderer(nullptr); }

    // Calls update directly instead of going through the director. The step count is rounded, so
    // 0.4 s becomes 26 steps of 1/64, or 0.406 s; 1/64 is exact in binary, so the steps add up
    // without drift.
    static void run(ParticleSystem& s, float seconds, float dt = 1.0f / 64) {
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) s.update(dt);
    }

    TempDir dir;
    // Members are destroyed in reverse order, so the dot texture is released before the renderer
    // and the folder is removed last.
    std::unique_ptr<SdlRenderer> renderer;
    RefPtr<Texture> dot;
};

TEST_F(ParticleTest, SeededRunsRepeat) {
    auto positions = [&](long seed) {
        // Reseeding before the system is created covers any draw made at creation as well as those
        // during the run, so equal seeds can be compared with exact float equality.
        srand48(seed);
        auto s = ParticleFlower::create("", 30);
        run(*s, 0.5f);
        std::vector<std::pair<float, float>> out;
        for (const Particle& p : s->particles()) out.emplace_back(p.pos.x, p.pos.y);
        return out;
    };
    const auto a = positions(7);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, positions(7));
    EXPECT_NE(a, positions(8));
}

TEST_F(ParticleTest, EmitsAtTheRateUpToTheTotal) {
    ParticleEmitterConfig c;
    c.emissionRate = 4; // one every 0.25 s; steps of 0.125 s are exact in binary
    c.life = 100;
    struct Row {
        int total;
        std::vector<size_t> countsPerStep;
    };
    // A particle due exactly at the end of a step appears in the next one: at 0.25 s the count is
    // still 0, at 0.375 s it is 1. Life is 100 s, so nothing dies and the second row stops at its
    // total of 2.
    for (const Row& row : {Row{10, {0, 0, 1, 1, 2, 2, 3, 3}}, Row{2, {0, 0, 1, 1, 2, 2, 2, 2}}}) {
        c.totalParticles = row.total;
        auto s = ParticleSystem::create(c, "");
        for (size_t i = 0; i < row.countsPerStep.size(); ++i) {
            s->update(0.125f);
            EXPECT_EQ(s->getParticleCount(), row.countsPerStep[i]) << "total " << row.total << " step " << i;
        }
    }
}

TEST_F(ParticleTest, ParticlesMoveAndChangeOverTheirLife) {
    ParticleEmitterConfig c;
    c.totalParticles = 1;
    c.emissionRate = 1000;
    c.life = 2;
    c.speed = 0;
    c.gravity = Vec2(0, -100);
    c.startSize = 10, c.endSize = 30;
    c.startColor = {1, 0, 0, 1}, c.endColor = {0, 0, 1, 0};
    c.startSpin = 0, c.endSpin = 360;
    auto s = ParticleSystem::create(c, "");
    // Half of the 2 s life, so size, colour and spin must be halfway between their start and end
    // values. The tolerances allow for an age that is one step off: 360 degrees over 128 steps is
    // about 2.8 each.
    run(*s, 1.0f);
    ASSERT_EQ(s->getParticleCount(), 1u);
    const Particle& p = s->particles()[0];
    EXPECT_NEAR(p.pos.x, 0, 1e-3);
    EXPECT_NEAR(p.pos.y, -50, 2); // y = g t^2 / 2
    EXPECT_NEAR(p.size, 20, 0.5);
    EXPECT_NEAR(p.color.r, 0.5, 0.02);
    EXPECT_NEAR(p.color.b, 0.5, 0.02);
    EXPECT_NEAR(p.color.a, 0.5, 0.02);
    EXPECT_NEAR(p.rotation, 180, 4);
}

TEST_F(ParticleTest, RadialAndTangentialAccelerationsPushOutAndTurn) {
    ParticleEmitterConfig c;
    c.totalParticles = 1;
    c.emissionRate = 1000;
    c.life = 10;
    c.speed = 0;
    c.posVar = Vec2(0, 0);
    c.radialAccel = 100;
    c.tangentialAccel = 50;
    auto s = ParticleSystem::create(c, "");
    s->update(1.0f / 64);
    // The outward direction is undefined at the centre, so both accelerations have to leave the
    // particle alone there instead of producing NaN from a zero length.
    ASSERT_EQ(s->getParticleCount(), 1u);
    // Started at the centre: nothing to push against yet.
    EXPECT_EQ(s->particles()[0].pos, Vec2(0, 0));

    c.posVar = Vec2(0, 0);
    c.speed = 10, c.angle = 0; // leaves along +x, then turns counter-clockwise
    s = ParticleSystem::create(c, "");
    // On a straight path x would reach 10 + 100 / 2 = 60. The sideways push bends the path and
    // takes some of that away, so the limits below are loose.
    run(*s, 1.0f);
    const Vec2 p = s->particles()[0].pos;
    EXPECT_GT(p.x, 30);  // 10 t from the speed alone; the rest is the outward push
    EXPECT_GT(p.y, 0.5); // turned towards +y
}

TEST_F(ParticleTest, StopsAfterItsDurationAndRemovesItself) {
    ParticleEmitterConfig c;
    c.totalParticles = 100;
    c.emissionRate = 20;
    c.duration = 0.5f;
    c.life = 0.25f;
    c.autoRemoveOnFinish = true;
    auto parent = Node::create();
    auto s = ParticleSystem::create(c, "");
    parent->addChild(s);
    run(*s, 0.4f);
    EXPECT_TRUE(s->isActive());
    EXPECT_GT(s->getParticleCount(), 0u);
    // About 0.61 s in, emission has ended at 0.5 s but particles born late live on until about
    // 0.75 s, so the system must still be attached to its parent.
    run(*s, 0.2f);
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->getParent(), parent.get());
    // Now about 0.91 s have passed and the last particle is dead. The local RefPtr keeps the
    // system alive after the parent lets go, so it can still be queried.
    run(*s, 0.3f);
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_EQ(s->getParent(), nullptr);

    // Removal on finish stays switched on in this config; an endless emitter must not trigger it,
    // even though its particles keep dying.
    c.duration = ParticleEmitterConfig::kForever;
    auto forever = ParticleSystem::create(c, "");
    parent->addChild(forever);
    run(*forever, 10);
    EXPECT_TRUE(forever->isActive());
    EXPECT_EQ(forever->getParent(), parent.get());
}

TEST_F(ParticleTest, DrawsEachParticleTintedByTheNode) {
    ParticleEmitterConfig c;
    c.totalParticles = 5;
    c.emissionRate = 1000;
    c.life = 10;
    c.speed = 0;
    c.startSize = c.endSize = 16;
    c.startColor = c.endColor = {1, 1, 1, 1};
    auto s = ParticleSystem::create(c, "");
    s->setTexture(dot);
    s->setPosition(300, 300);
    s->setColor({255, 0, 0});
    // At 1000 per second one step would allow about 16 particles, so the total of 5 is the limit.
    // With speed 0 they all stay at the emitter.
    s->update(1.0f / 60);
    ASSERT_EQ(s->getParticleCount(), 5u);
    renderer->beginFrame(kBlack);
    s->visit(renderer.get(), AffineTransform::identity(), 255, Color3B::white());
    renderer->endFrame();
    EXPECT_EQ(renderer->drawCallCount(), 5);
    EXPECT_TRUE(near(designPixel(*renderer, {300, 300}), kRed));
    // The 8 texel dot is stretched to the particle size of 16, so it reaches 8 units from the
    // centre and 11 is outside.
    EXPECT_TRUE(near(designPixel(*renderer, {300, 311}), kBlack)); // 16 points across
}

TEST_F(ParticleTest, AMissingPictureIsReportedAndTheSystemStillRuns) {
    LogCapture logs;
    auto s = ParticleExplosion::create("fx/nothing.png", 20);
    // The second system asks for the same missing name; the miss is remembered, so the log still
    // holds a single line.
    auto again = ParticleExplosion::create("fx/nothing.png", 20);
    EXPECT_TRUE(ContentMisses::instance().contains("picture", "fx/nothing.png"));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(s->getTexture(), nullptr);
    run(*s, 0.1f);
    EXPECT_EQ(s->getParticleCount(), 20u);
    renderer->beginFrame(kBlack);
    s->visit(renderer.get(), AffineTransform::identity(), 255, Color3B::white());
    renderer->endFrame();
    // All 20 particles are alive, yet without a texture none of them is drawn.
    EXPECT_EQ(renderer->drawCallCount(), 0);
}

// The presets as the game uses them: picture by name, in a parent, gone once played out.
TEST_F(ParticleTest, PresetsBurstOutwardsFadeAndLeave) {
    SDL_Surface* star = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(star, nullptr, SDL_MapRGBA(star->format, 255, 255, 255, 255));
    IMG_SavePNG(star, dir.file("star.png").c_str());
    SDL_FreeSurface(star);
    struct Row {
        const char* name;
        RefPtr<ParticleSystem> system;
        float checkAt; // all emitted, none dead yet
        float goneWithin;
    };
    // A fixed seed keeps the averages checked below the same from run to run.
    srand48(3);
    for (const Row& row : {Row{"flower", ParticleFlower::create("star.png", 15), 0.5f, 2.0f},
                           Row{"explosion", ParticleExplosion::create("star.png", 40), 0.2f, 1.0f}}) {
        ParticleSystem& s = *row.system;
        ASSERT_TRUE(s.getTexture()) << row.name;
        auto parent = Node::create();
        // The row holds its own reference, so the system outlives its removal from the parent and
        // can be checked at the end.
        parent->addChild(row.system);
        run(s, row.checkAt);
        EXPECT_EQ(s.getParticleCount(), size_t(s.config().totalParticles)) << row.name;
        // Averages are used because speed and life differ between particles, so a single one could
        // be slow or still bright.
        float spread = 0, alpha = 0;
        for (const Particle& p : s.particles()) spread += p.pos.length(), alpha += p.color.a;
        EXPECT_GT(spread / float(s.getParticleCount()), 15) << row.name;
        EXPECT_LT(alpha / float(s.getParticleCount()), 0.9f) << row.name;
        // Runs only the time that remains, so goneWithin counts from the birth of the system and
        // not from the check above.
        run(s, row.goneWithin - row.checkAt);
        EXPECT_EQ(s.getParent(), nullptr) << row.name;
    }
}

} // namespace
} // namespace engine
