// The progress timer drawn through the SDL renderer on its headless backend: which part of
// the picture each percentage, midpoint and change rate shows, tint on it, and ProgressTo and
// TintBy running on it over stepped time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "actions/Actions.h"
#include "director/Director.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Scene.h"
#include "render/sdl/SdlRenderer.h"

namespace engine {
namespace {

constexpr int kW = 100, kH = 20; // the picture: left half red, right half green
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
const Vec2 kCentre(320, 480);

// Serves both as texel column lookup in makeTimer and as node x lookup in the tests, since the
// timer is drawn at scale 1. Column 49 is red, column 50 is green.
Color4B pictureAt(float nodeX) { return nodeX < kW / 2 ? kRed : kGreen; }

RefPtr<ProgressTimer> makeTimer(Renderer& r) {
    std::vector<uint8_t> px;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color4B c = pictureAt(float(x));
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    auto timer = ProgressTimer::create(Sprite::createWithTexture(r.createTextureFromRGBA(kW, kH, px.data())));
    timer->setPosition(kCentre);
    return timer;
}

Color4B pixelAt(const SdlRenderer& r, Vec2 design) {
    // Design y runs up and output y runs down, so the point is converted first; floor then picks
    // the pixel that contains it.
    const Vec2 p = r.designToOutput(design);
    uint8_t px[4] = {};
    SDL_Rect rect{int(std::floor(p.x)), int(std::floor(p.y)), 1, 1};
    SDL_RenderReadPixels(r.sdlRenderer(), &rect, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

bool near(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

// Visits the timer by itself, with an identity parent transform, full opacity and a white parent
// colour, so the pixels and the draw call count read afterwards belong to the timer.
void drawFrame(SdlRenderer& r, ProgressTimer& timer) {
    r.beginFrame(kBlack);
    timer.visit(&r, AffineTransform::identity(), 255, Color3B(255, 255, 255));
    r.endFrame();
}

TEST(ProgressTimerTest, ShowsThePartOfThePictureThePercentageSays) {
    struct Case {
        const char* name;
        float percentage;
        Vec2 midpoint, rate;
        // The axis with rate 1 shrinks to the percentage and the midpoint places what is left; the
        // axis with rate 0 keeps its full length. Half of height 20 about midpoint 0.5 is 10 high
        // and starts at (20 - 10) * 0.5 = 5; a quarter of width 100 with midpoint 1 starts at (100
        // - 25) * 1 = 75.
        Rect shown; ///< node space
    } cases[] = {
        {"empty", 0, {0, 0}, {1, 0}, {0, 0, 0, kH}},
        {"a quarter from the left", 25, {0, 0}, {1, 0}, {0, 0, 25, kH}},
        {"half from the left", 50, {0, 0}, {1, 0}, {0, 0, 50, kH}},
        {"three quarters from the left", 75, {0, 0}, {1, 0}, {0, 0, 75, kH}},
        {"full", 100, {0, 0}, {1, 0}, {0, 0, kW, kH}},
        {"rounded to whole texels", 33.3f, {0, 0}, {1, 0}, {0, 0, 33, kH}},
        {"a quarter from the right", 25, {1, 0}, {1, 0}, {75, 0, 25, kH}},
        {"half from the middle, upwards and downwards", 50, {0.5f, 0.5f}, {0, 1}, {0, 5, kW, 10}},
        {"half from the bottom edge", 50, {0, 0}, {0, 1}, {0, 0, kW, 10}},
    };
    auto r = SdlRenderer::createOffscreen(640, 960);
    ASSERT_TRUE(r);
    r->setDesignResolution(640, 960);
    auto timer = makeTimer(*r);
    const Vec2 corner = kCentre - Vec2(kW / 2.0f, kH / 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->visibleRect(), c.shown);
        drawFrame(*r, *timer);
        // An empty part must cost no draw call at all, not a call that draws zero pixels.
        EXPECT_EQ(r->drawCallCount(), c.shown.size.width > 0 ? 1 : 0);
        // The samples lie 2.5 away from multiples of 5, clear of the edges at 25, 50 and 75. For
        // the 33 texel case 32.5 is still inside and 37.5 is outside.
        for (float x = 2.5f; x < kW; x += 5)
            for (float y : {2.5f, 7.5f, 12.5f, 17.5f}) {
                const bool inside = c.shown.contains({x, y});
                EXPECT_TRUE(near(pixelAt(*r, corner + Vec2(x, y)), inside ? pictureAt(x) : kBlack)) << "at " << x << "," << y;
            }
    }
    // Out of range values are clamped to 0 and 100 when they are set.
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100.0f);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
}

class ProgressActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is a singleton, so whatever an earlier test left in it has to go before the
        // new scene starts.
        Director::instance().reset();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Director::instance().mainLoop(0, false);
        renderer_ = SdlRenderer::createOffscreen(640, 960);
        renderer_->setDesignResolution(640, 960);
        timer_ = makeTimer(*renderer_);
        timer_->setMidpoint({0, 0});
        timer_->setBarChangeRate({1, 0});
        scene_->addChild(timer_);
    }
    void TearDown() override { Director::instance().reset(); }
    static void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(dt, false);
    }

    RefPtr<Scene> scene_;
    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<ProgressTimer> timer_;
};

TEST_F(ProgressActionsTest, ProgressToMovesFromTheStartValueOverItsDuration) {
    timer_->setPercentage(20);
    timer_->runAction(ProgressTo::create(2, 80));
    frames(1, 0.5f); // the first step only starts the clock
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 20);
    // 60 percent over 2 s is 7.5 for each 0.25 s step, so the eighth step lands on 80 and the
    // ninth must not overshoot.
    const float at[] = {27.5f, 35, 42.5f, 50, 57.5f, 65, 72.5f, 80, 80};
    for (float want : at) {
        frames(1, 0.25f);
        EXPECT_FLOAT_EQ(timer_->getPercentage(), want);
    }
    EXPECT_EQ(timer_->numberOfRunningActions(), 0u);
    // Copies run again from wherever the timer stands; another node is left alone.
    auto plain = Node::create();
    scene_->addChild(plain);
    plain->runAction(ProgressTo::create(1, 10));
    timer_->runAction(RefPtr<Action>(ProgressTo::create(1, 10)->clone()));
    // One frame starts the clock, four cover the 1 s duration and one is to spare; the copy goes
    // from 80 down to 10.
    frames(6, 0.25f);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 10);
}

TEST_F(ProgressActionsTest, TintByPulsesTheBarRedAndBack) {
    timer_->setPercentage(100);
    auto redden = TintBy::create(1, 0, -255, -255);
    timer_->runAction(RepeatForever::create(Sequence::create({redden, redden->reverse()})));
    // A zero-length frame uses up the step that starts the clock, so the next four frames add up
    // to exactly the 1 s of the first tint.
    frames(1, 0);
    frames(4, 0.25f);
    EXPECT_EQ(timer_->getColor(), Color3B(255, 0, 0));
    drawFrame(*renderer_, *timer_);
    const Vec2 corner = kCentre - Vec2(kW / 2.0f, kH / 2.0f);
    EXPECT_TRUE(near(pixelAt(*renderer_, corner + Vec2(20, 10)), kRed));
    EXPECT_TRUE(near(pixelAt(*renderer_, corner + Vec2(80, 10)), kBlack)) << "green times red is black";
    frames(4, 0.25f);
    EXPECT_EQ(timer_->getColor(), Color3B(255, 255, 255));
    // At zero opacity the timer is skipped rather than drawn transparently, even with the bar
    // full.
    timer_->setOpacity(0);
    drawFrame(*renderer_, *timer_);
    EXPECT_EQ(renderer_->drawCallCount(), 0);
}

} // namespace
} // namespace engine
