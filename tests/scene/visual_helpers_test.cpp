// The small match nodes: the clipping node, the hit-point bar, the filled rectangle and the
// frame effect, in the headless engine with the generated content.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "director/Director.h"
#include "match/KEPBar.h"
#include "match/KEPEffect.h"
#include "match/KEPNode.h"
#include "match/KEPShape.h"
#include "nodes/LayerColor.h"
#include "support/HeadlessEngine.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

/// Reads one pixel of a saved screenshot, in design coordinates (640 x 960 output, y up).
SDL_Color pixelAt(const std::string& png, int x, int y) {
    // A picture that fails to load gives all zeros, the same as transparent black, so the tests
    // first assert that the screenshot was written.
    SDL_Surface* raw = IMG_Load(png.c_str());
    SDL_Color c{0, 0, 0, 0};
    if (!raw) return c;
    // RGBA32 means the bytes lie in the order r, g, b, a on either endianness, which the four-byte
    // step and p[0] to p[3] below depend on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // Surface rows run from the top down while design y runs up, so the row is flipped: in a
    // 960-high picture y = 850 reads row 109. The step between rows is the pitch, since rows may
    // be padded.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    c = {p[0], p[1], p[2], p[3]};
    // p points into this surface, so the pixel has to be copied out before it is freed.
    SDL_FreeSurface(s);
    return c;
}

// Each test gets its own engine running an empty scene. root only borrows that scene, so it must
// not be used once another scene has replaced it.
class VisualHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.launch([this] {
            auto s = engine::Scene::create();
            root = s.get();
            return s;
        });
    }
    engine::test::HeadlessEngine engine;
    engine::Scene* root = nullptr;
};

TEST_F(VisualHelpersTest, ClippedNodeHidesChildrenOutsideItsRectEvenWhileTheyMoveIn) {
    auto clip = KEPNode::create();
    clip->setRect(0, 0, 640, 690);
    auto block = KEPShape::createRect(100, 100, 0xffff0000);
    block->setPosition(270, 800); // entirely above the clip
    clip->addChild(block);
    root->addChild(clip);
    const std::string shot = engine.dir().file("clip.png");
    ASSERT_TRUE(engine.screenshot(shot));
    // The block is opaque red and would cover this point, so a red value of 0 means it was clipped
    // away.
    EXPECT_EQ(pixelAt(shot, 320, 850).r, 0);
    block->setPosition(270, 640); // straddles the top edge at 690
    ASSERT_TRUE(engine.screenshot(shot));
    // The block now spans y 640 to 740: 660 lies inside the clip and 720 above its edge, so one
    // picture checks both sides.
    EXPECT_EQ(pixelAt(shot, 320, 660).r, 255);
    EXPECT_EQ(pixelAt(shot, 320, 720).r, 0);
}

TEST_F(VisualHelpersTest, ShapeTakesAlphaFromTheTopByte) {
    auto shape = KEPShape::createRect(640, 960, 0x80e0ada9);
    auto c = shape->getFillColor();
    EXPECT_NEAR(c.a, 128 / 255.0, 1e-6);
    EXPECT_NEAR(c.r, 0xe0 / 255.0, 1e-6);
    EXPECT_NEAR(c.g, 0xad / 255.0, 1e-6);
    EXPECT_NEAR(c.b, 0xa9 / 255.0, 1e-6);
    root->addChild(shape);
    const std::string shot = engine.dir().file("shape.png");
    ASSERT_TRUE(engine.screenshot(shot));
    SDL_Color p = pixelAt(shot, 10, 10); // half of the pink over black
    // Alpha 0x80 is 128/255, about 0.502, so red 224 over black gives about 112. The tolerance of
    // 3 covers rounding in the blend.
    EXPECT_NEAR(p.r, 0xe0 / 2, 3);
    EXPECT_NEAR(p.b, 0xa9 / 2, 3);
}

TEST_F(VisualHelpersTest, BarValueZeroHidesTheFillForGood) {
    auto bar = KEPBar::create(nullptr);
    root->addChild(bar);
    bar->setVal(0.5f);
    engine.advance(1.1f);
    EXPECT_NEAR(bar->getFill()->getScaleY(), 0.5f, 1e-3);
    EXPECT_NEAR(bar->getFill()->getScaleX(), 1.0f, 1e-3);
    EXPECT_TRUE(bar->getFill()->isVisible());
    bar->setVal(0);
    // No time has passed since setVal(0), so the fill is hidden at once and not when the shrinking
    // ends.
    EXPECT_FALSE(bar->getFill()->isVisible());
    engine.advance(1.2f);
    // The scale stops at 0.001, and the tolerance is tight enough to tell that from 0.
    EXPECT_NEAR(bar->getFill()->getScaleY(), 0.001f, 1e-4);
    EXPECT_EQ(bar->getFill()->getOpacity(), 0);
    bar->setVal(0.8f); // only rescales: the fill stays hidden
    engine.advance(1.1f);
    EXPECT_FALSE(bar->getFill()->isVisible());
    // Opacity and visibility are separate states: a new value restores opacity and scale, but the
    // visible flag stays off.
    EXPECT_EQ(bar->getFill()->getOpacity(), 255);
    EXPECT_NEAR(bar->getFill()->getScaleY(), 0.8f, 1e-3);
}

TEST_F(VisualHelpersTest, BarSparklesFadeAndGo) {
    auto bar = KEPBar::create(nullptr);
    root->addChild(bar);
    // The sparkles are counted against this starting number, so children the frame already has
    // don't matter.
    size_t before = bar->getFrame()->getChildrenCount();
    bar->setVal(0.3f);
    EXPECT_EQ(bar->getFrame()->getChildrenCount(), before + 1);
    engine.advance(1.2f);
    EXPECT_EQ(bar->getFrame()->getChildrenCount(), before);
}

TEST_F(VisualHelpersTest, EffectPlaysOnceThenLeavesOrLoopsForEver) {
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile("puff.plist");
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile("light.plist");
    auto puff = KEPEffect::createWithData("puff", 8, Vec2(100, 100));
    auto light = KEPEffect::createWithData("light", 3, Vec2(200, 200));
    root->addChild(puff);
    root->addChild(light);
    puff->runFxSequenceAction();
    light->runFxWithLoop();
    auto& frames = engine::Director::instance().spriteFrameCache();
    // At 0.1 s a frame, 0.45 s falls in the middle of the fifth frame; names count from 0, so that
    // is puff_4. The middle keeps step rounding from tipping it into a neighbour.
    engine.advance(0.45f);
    EXPECT_TRUE(puff->getSprite()->isFrameDisplayed(frames.spriteFrameByName("puff_4.png").get()));
    engine.advance(0.5f); // eight frames of 0.1 s are over
    EXPECT_EQ(puff->getParent(), nullptr);
    // Nearly six seconds in all, far beyond one pass of three frames, so an effect that played
    // only once would have left by now.
    engine.advance(5.0f);
    EXPECT_EQ(light->getParent(), root);
    EXPECT_GT(light->getSprite()->numberOfRunningActions(), 0u);
}

} // namespace
