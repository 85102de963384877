// The scroll view in a live scene: drags through the director's touch queue move its container
// along the allowed direction and stop at the container's edges; an untouchable view and
// touches outside the view leave it alone; drawing is clipped to the view.
#include <gtest/gtest.h>

#include <vector>

#include "director/Director.h"
#include "nodes/ScrollView.h"
#include "render/Renderer.h"
#include "support/TouchCountingLayer.h"

using namespace engine;

namespace {

using BackLayer = test::TouchCountingLayer;

// Each test starts from a reset director, with the view in front of a layer that counts touches,
// so a gesture shows up either as an offset on the view or as a count on the layer.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        scene_ = Scene::create();
        back_ = BackLayer::create();
        scene_->addChild(back_);
        // A 200 x 100 view at (100, 300) over a 500 x 400 container.
        view_ = ScrollView::create({200, 100});
        view_->setContainerSize({500, 400});
        view_->setPosition(100, 300);
        view_->setTouchable(true);
        // The view has to be offered a touch before the layer behind it, or back_ would also count
        // the drags the view is meant to swallow.
        view_->setTouchPriority(-1);
        scene_->addChild(view_);
        d.runWithScene(scene_);
        // A frame of zero length puts the scene on show before a test queues its touches.
        d.mainLoop(0, false);
    }
    void TearDown() override { Director::instance().reset(); }

    // Queues a whole gesture under touch id 0 and dispatches it in one frame. The finger lifts at
    // the last point of the path, or at the start when the path is empty.
    void drag(Vec2 from, const std::vector<Vec2>& path) {
        Director& d = Director::instance();
        d.queueTouchBegan(0, from);
        for (Vec2 p : path) d.queueTouchMoved(0, p);
        d.queueTouchEnded(0, path.empty() ? from : path.back());
        d.mainLoop(0, false);
    }

    RefPtr<Scene> scene_;
    RefPtr<BackLayer> back_;
    RefPtr<ScrollView> view_;
};

TEST_F(ScrollViewTest, OffsetsStayWithinTheContainer) {
    // The minimum is the view's size less the container's: 200 - 500 = -300 across and 100 - 400 =
    // -300 up.
    EXPECT_EQ(view_->minContainerOffset(), Vec2(-300, -300));
    EXPECT_EQ(view_->maxContainerOffset(), Vec2(0, 0));
    // Each axis is limited on its own: for {-300, 10} only y is out of range and becomes 0, while
    // x is kept.
    struct Case {
        Vec2 set, kept;
    } cases[] = {
        {{-120, -40}, {-120, -40}}, {{50, 20}, {0, 0}},      {{-900, -900}, {-300, -300}},
        {{-300, 10}, {-300, 0}},    {{-10, -301}, {-10, -300}},
    };
    for (const Case& c : cases) {
        view_->setContentOffset(c.set);
        EXPECT_EQ(view_->getContentOffset(), c.kept) << c.set.x << ", " << c.set.y;
    }
    // A container smaller than the view stays at the view's left and top edges.
    view_->setContainerSize({150, 60});
    view_->setContentOffset({-20, -20});
    // The container is 40 points lower than the view (100 - 60), so y = 40 brings its top up to
    // the view's top.
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 40));
}

TEST_F(ScrollViewTest, DragsFollowTheAllowedDirectionAndStopAtTheEdges) {
    // From (150, 350) to (90, 310) is a shift of (-60, -40), and a single direction drops the
    // other axis. The fourth case depends on both moves being applied in turn: the first, (-550,
    // -650), is held at (-300, -300), and the second adds (20, 10) to give (-280, -290). Limiting
    // only the total would leave (-300, -300).
    struct Case {
        ScrollView::Direction direction;
        std::vector<Vec2> path; // from (150, 350)
        Vec2 offset;
    } cases[] = {
        {ScrollView::Direction::Both, {{120, 330}, {90, 310}}, {-60, -40}},
        {ScrollView::Direction::Horizontal, {{120, 330}, {90, 310}}, {-60, 0}},
        {ScrollView::Direction::Vertical, {{120, 330}, {90, 310}}, {0, -40}},
        // Past the far edges, then back a little: the way back starts from the edge.
        {ScrollView::Direction::Both, {{-400, -300}, {-380, -290}}, {-280, -290}},
        {ScrollView::Direction::Horizontal, {{500, 350}}, {0, 0}},
    };
    for (const Case& c : cases) {
        // The cases share one view, so each has to start from the same offset for its expected
        // value to hold.
        view_->setContentOffset({0, 0});
        view_->setDirection(c.direction);
        drag({150, 350}, c.path);
        EXPECT_EQ(view_->getContentOffset(), c.offset) << "direction " << int(c.direction);
        EXPECT_FALSE(view_->isDragging());
    }
    EXPECT_EQ(back_->began, 0); // the view swallowed every drag it took
}

TEST_F(ScrollViewTest, TouchesItDoesNotTakeReachTheLayersBehind) {
    // x = 50 lies left of the view's edge at 100, though y = 350 is within its height.
    drag({50, 350}, {{10, 300}}); // outside the view
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    // The layer's count is never cleared in this test, so each gesture that gets past the view
    // adds one.
    EXPECT_EQ(back_->began, 1);

    view_->setTouchable(false);
    drag({150, 350}, {{100, 320}});
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(back_->began, 2);

    view_->setTouchable(true);
    // Touch is switched on again first, so only being hidden can make the view pass this drag on.
    view_->setVisible(false);
    drag({150, 350}, {{100, 320}});
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(back_->began, 3);
}

TEST_F(ScrollViewTest, ADragInsideAScaledParentMovesByTheParentsPoints) {
    auto holder = Node::create();
    holder->setScale(2);
    // view_ holds its own reference, so the view survives between leaving the scene and joining
    // the holder.
    view_->removeFromParent();
    holder->addChild(view_);
    scene_->addChild(holder);
    view_->setPosition(50, 150); // the view covers (100, 300)..(500, 500) on the screen
    Director::instance().mainLoop(0, false);
    drag({300, 400}, {{260, 360}});
    // The finger moves (-40, -40) on the screen, which is (-20, -20) in the points of a parent
    // scaled by 2.
    EXPECT_EQ(view_->getContentOffset(), Vec2(-20, -20));
}

/// Records clip rectangles and where things were drawn; draws nothing.
class ClipRecorder : public Renderer {
public:
    void setDesignResolution(float, float) override {}
    Size designResolution() const override { return {640, 960}; }
    Size outputSize() const override { return {640, 960}; }
    Vec2 outputToDesign(Vec2 p) const override { return p; }
    RefPtr<Texture> createTextureFromEncoded(const std::vector<uint8_t>&) override { return {}; }
    RefPtr<Texture> createTextureFromRGBA(int, int, const uint8_t*) override { return {}; }
    void beginFrame(Color4B) override {}
    void drawTexture(Texture*, const Rect&, const AffineTransform&, bool, bool, Color4B) override {}
    // Keeps only the first corner, together with the number of clips open at that moment.
    void drawSolidPolygon(const Vec2* points, int, Color4B) override { drawnAt.push_back({points[0], depth}); }
    void pushClip(const Rect& r) override {
        clips.push_back(r);
        ++depth;
    }
    void popClip() override { --depth; }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    int drawCallCount() const override { return int(drawnAt.size()); }

    struct Drawn {
        Vec2 at;
        int clipDepth;
    };
    std::vector<Rect> clips;
    std::vector<Drawn> drawnAt;
    // Clips currently open; it is back at 0 once every push has been matched by a pop.
    int depth = 0;
};

/// Draws a polygon whose first corner is its origin.
class Probe : public Node {
public:
    void draw(Renderer* r, const AffineTransform& world, Color4B color) override {
        const Vec2 p[3] = {world.apply({0, 0}), world.apply({10, 0}), world.apply({0, 10})};
        r->drawSolidPolygon(p, 3, color);
    }
};

TEST_F(ScrollViewTest, DrawingIsClippedToTheView) {
    auto probe = makeRef<Probe>();
    probe->setPosition(30, 250);
    view_->getContainer()->addChild(probe);
    // Both values lie within -300..0, so the offset is kept as given and can be used in the sum
    // below.
    view_->setContentOffset({-20, -200});
    ClipRecorder recorder;
    // The view is visited directly, outside the director's frame, with a parent shift of (5, 7)
    // that must show up in both the clip rectangle and the drawing position.
    view_->visit(&recorder, AffineTransform::translation(5, 7), 255, Color3B::white());
    ASSERT_EQ(recorder.clips.size(), 1u);
    EXPECT_EQ(recorder.clips[0], Rect(105, 307, 200, 100));
    ASSERT_EQ(recorder.drawnAt.size(), 1u);
    // The sum is parent, view, offset, probe, and comes to (115, 357), a point inside the clip
    // rectangle.
    EXPECT_EQ(recorder.drawnAt[0].at, Vec2(5 + 100 - 20 + 30, 7 + 300 - 200 + 250));
    EXPECT_EQ(recorder.drawnAt[0].clipDepth, 1);
    EXPECT_EQ(recorder.depth, 0);

    view_->setClippingToBounds(false);
    ClipRecorder unclipped;
    view_->visit(&unclipped, AffineTransform::identity(), 255, Color3B::white());
    EXPECT_TRUE(unclipped.clips.empty());
    EXPECT_EQ(unclipped.drawnAt.size(), 1u);
}

} // namespace
