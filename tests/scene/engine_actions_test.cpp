// The concrete actions, run on nodes of a live scene with stepped time. The first step of an
// interval action only starts its clock, so "frame(0)" below marks the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "director/Director.h"
#include "nodes/Sprite.h"

using namespace engine;

namespace {

/// A node that reports its destruction, to check removed nodes really go.
class TrackedNode : public Node {
public:
    // The flag must outlive the node, because the destructor writes through this pointer.
    explicit TrackedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~TrackedNode() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// Gives each test a reset Director already running an empty scene. Tests hang nodes on scene_,
// start actions on them and move time on by hand through frame(), so results depend on the steps
// passed in and not on a real clock.
class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        scene_ = Scene::create();
        d.runWithScene(scene_);
        d.mainLoop(0, false); // the scene enters
    }
    void TearDown() override { Director::instance().reset(); }

    // The caller and the scene both hold the node, so a test can keep reading it whatever happens
    // in the scene. A test about destruction must not keep such a reference, which is why one
    // below builds its node by hand.
    RefPtr<Node> addNode(Vec2 position = {}) {
        auto n = Node::create();
        n->setPosition(position);
        scene_->addChild(n);
        return n;
    }
    static void frame(float dt) { Director::instance().mainLoop(dt, false); }
    // Time is given in count separate steps of dt, not in one step of count * dt. The difference
    // matters to actions that carry leftover time over a boundary.
    static void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) frame(dt);
    }

    // Still held while TearDown() resets the Director, and let go only when the fixture itself is
    // destroyed.
    RefPtr<Scene> scene_;
};

// Readers return a list of floats so that one table and one comparison can serve positions,
// scales, angles, opacities and colours alike.
std::vector<float> positionOf(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }

// The tolerance absorbs float error in positions and scales, yet is far below 1, so byte values
// such as opacity have to match exactly.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* when) {
    // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop from
    // reading past the end of a shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << when;
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.02f) << when << " [" << i << "]";
}

// --- Interval actions: state at half time and at the end, and reverse back to the start ---

struct IntervalCase {
    const char* name;
    // Applied before the action is attached, so the action finds this state when it starts.
    std::function<void(Node&)> setup;
    // The length is fixed by the test, whose two steps of 0.5 s must land on the half and on the
    // end.
    std::function<RefPtr<FiniteTimeAction>()> make; // one second long
    std::function<std::vector<float>(const Node&)> read;
    std::vector<float> start, half, end;
    // None expects reverse() to give null, Back expects the reverse to restore the start values,
    // and Lossy expects a reverse but doesn't run it.
    enum Reverse { None, Back, Lossy } reverse; // Lossy: a reverse exists, clamping kept it from coming back
};

std::vector<float> opacityOf(const Node& n) { return {float(n.getOpacity())}; }
std::vector<float> scaleOf(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
std::vector<float> rotationOf(const Node& n) { return {n.getRotation()}; }
std::vector<float> colorOf(const Node& n) { return {float(n.getColor().r), float(n.getColor().g), float(n.getColor().b)}; }

std::vector<IntervalCase> intervalCases() {
    // The inner lambda copies x and y, since it runs long after this call has returned.
    auto at = [](float x, float y) { return [=](Node& n) { n.setPosition(x, y); }; };
    // Two control points, then the end point. At half time the weights are 1/8, 3/8, 3/8, 1/8.
    // BezierBy takes the points as offsets: x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75, which
    // added to (10, 10) gives (60, 85). BezierTo takes them as positions and weighs in the start
    // too: x = 1.25 + 37.5 + 12.5 = 51.25.
    const BezierConfig curve{{0, 100}, {100, 100}, {100, 0}};
    // Byte values round to the nearest, halves upward: a fade from 0 to 255 is at 127.5 half way
    // and reads 128. ScaleBy multiplies, so 3 by 2 ends at 6 and passes 4.5. In the clamped tint,
    // red would reach 300 and is held at 255; taking 100 off again gives 155 and not 200, hence
    // Lossy.
    return {
        {"MoveTo", at(0, 0), [] { return MoveTo::create(1, {100, 50}); }, positionOf, {0, 0}, {50, 25}, {100, 50}, IntervalCase::None},
        {"MoveBy", at(10, 10), [] { return MoveBy::create(1, {100, -50}); }, positionOf, {10, 10}, {60, -15}, {110, -40}, IntervalCase::Back},
        {"FadeTo", [](Node&) {}, [] { return FadeTo::create(1, 55); }, opacityOf, {255}, {155}, {55}, IntervalCase::None},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(1); }, opacityOf, {0}, {128}, {255}, IntervalCase::Back},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(1); }, opacityOf, {255}, {128}, {0}, IntervalCase::Back},
        {"ScaleTo xy", [](Node&) {}, [] { return ScaleTo::create(1, 2, 3); }, scaleOf, {1, 1}, {1.5f, 2}, {2, 3}, IntervalCase::None},
        {"ScaleBy", [](Node& n) { n.setScale(3); }, [] { return ScaleBy::create(1, 2); }, scaleOf, {3, 3}, {4.5f, 4.5f}, {6, 6}, IntervalCase::Back},
        // 10 -> 350 is 20 degrees anticlockwise the short way, not 340 clockwise.
        {"RotateTo short way", [](Node& n) { n.setRotation(10); }, [] { return RotateTo::create(1, 350); }, rotationOf, {10}, {0}, {-10}, IntervalCase::None},
        {"RotateBy turns", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(1, 720); }, rotationOf, {10}, {370}, {730}, IntervalCase::Back},
        {"TintTo", [](Node&) {}, [] { return TintTo::create(1, Color3B(0, 100, 255)); }, colorOf, {255, 255, 255}, {128, 178, 255}, {0, 100, 255}, IntervalCase::None},
        {"TintBy", [](Node& n) { n.setColor({200, 200, 200}); }, [] { return TintBy::create(1, -100, 0, 50); }, colorOf, {200, 200, 200}, {150, 200, 225}, {100, 200, 250}, IntervalCase::Back},
        {"TintBy held to a byte", [](Node& n) { n.setColor({200, 20, 0}); }, [] { return TintBy::create(1, 100, -40, 0); }, colorOf, {200, 20, 0}, {250, 0, 0}, {255, 0, 0}, IntervalCase::Lossy},
        {"BezierBy", at(10, 10), [=] { return BezierBy::create(1, curve); }, positionOf, {10, 10}, {60, 85}, {110, 10}, IntervalCase::Back},
        {"BezierTo", at(10, 10), [=] { return BezierTo::create(1, curve); }, positionOf, {10, 10}, {51.25f, 76.25f}, {100, 0}, IntervalCase::None},
        {"DelayTime", at(5, 5), [] { return DelayTime::create(1); }, positionOf, {5, 5}, {5, 5}, {5, 5}, IntervalCase::Back},
    };
}

// Runs every table row on a node of its own, so that no state left by one action can reach the
// next.
TEST_F(ActionsTest, IntervalActionsReachHalfwayAndEndStatesAndReverseBack) {
    for (const IntervalCase& c : intervalCases()) {
        SCOPED_TRACE(c.name);
        auto n = addNode();
        c.setup(*n);
        // Kept in a RefPtr because reverse() is called on it after the node has finished with it.
        RefPtr<FiniteTimeAction> action = c.make();
        n->runAction(action);
        // The dt is deliberately not 0: an action that counted it would already be a quarter of
        // the way and fail the start check.
        frame(0.25f); // starts the clock: no time passes yet
        expectNear(c.read(*n), c.start, "start");
        frame(0.5f);
        expectNear(c.read(*n), c.half, "half");
        frame(0.5f);
        expectNear(c.read(*n), c.end, "end");
        // A finished action has to leave the node by itself, in the same frame in which it reaches
        // its end.
        EXPECT_EQ(n->numberOfRunningActions(), 0u);

        RefPtr<FiniteTimeAction> back = action->reverse();
        EXPECT_EQ(bool(back), c.reverse != IntervalCase::None);
        // Besides the lossy rows this skips those where back is null, which must not be run.
        if (c.reverse != IntervalCase::Back) continue;
        // The reverse starts from the end state left by the forward run, so any error in that
        // state would show up here as well.
        n->runAction(back);
        frame(0);
        frame(1);
        expectNear(c.read(*n), c.start, "reversed");
    }
}

// Each row lists the steps to feed in, then the x and the running state expected after the last of
// them. In the third row 1.5 s pass after the start for a move of 1 s, and x must stay at 100
// rather than reach 150.
TEST_F(ActionsTest, ZeroDurationAndOvershootingStepsEndExactlyOnce) {
    struct Case {
        float duration;
        std::vector<float> dts;
        float x;
        bool done;
    } cases[] = {
        {0, {0.016f}, 100, true},            // done in its first step
        {1, {0.75f}, 0, false},              // the first step ignores its dt
        {1, {0.0f, 0.75f, 0.75f}, 100, true}, // held at the end, not beyond
        {1, {0.0f, 0.5f}, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", steps " << c.dts.size());
        auto n = addNode();
        n->runAction(MoveBy::create(c.duration, {100, 0}));
        for (float dt : c.dts) frame(dt);
        EXPECT_FLOAT_EQ(n->getPositionX(), c.x);
        EXPECT_EQ(n->numberOfRunningActions() == 0, c.done);
    }
}

// Relative moves must add their change since the last step to the current position. If each wrote
// its own start plus progress, the last one to run would wipe out the others and the nudge.
// Expected: x = 100 + 1000, y = 40 - 10.
TEST_F(ActionsTest, ConcurrentMovesAddUpAndKeepOutsideMotion) {
    auto n = addNode({0, 0});
    n->runAction(MoveBy::create(1, {100, 0}));
    n->runAction(MoveBy::create(0.5f, {0, 40}));
    // Only the end point is off zero, so this contributes -10 to y by its end and nothing to x.
    n->runAction(BezierBy::create(1, {{0, 0}, {0, 0}, {0, -10}}));
    frame(0);
    frame(0.5f);
    n->setPosition(n->getPosition() + Vec2(1000, 0)); // the game nudges it mid-way
    frame(0.5f);
    EXPECT_NEAR(n->getPositionX(), 1100, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 30, 1e-3f);
}

// --- Sequence ---

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeIntoTheNextPart) {
    // The first frame only starts the clock. The later ones reach 0.375, 0.75 and 1.125 s: 75% of
    // the first move, then the first move whole and 0.25 s of the second, then the end. Dropping
    // the leftover at the boundary would give (100, 0) in the third frame.
    auto n = addNode();
    n->runAction(Sequence::create({MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100})}));
    const float dt = 0.375f; // straddles the boundary at 0.5 s
    const std::vector<std::vector<float>> expected = {{0, 0}, {75, 0}, {100, 50}, {100, 100}};
    for (size_t i = 0; i < expected.size(); ++i) {
        frame(dt);
        expectNear(positionOf(*n), expected[i], ("frame " + std::to_string(i)).c_str());
    }
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// A lone move of the same length runs beside the sequence and shows in which frame such a move
// arrives. That avoids working out how ten steps of 0.1f add up in floats.
TEST_F(ActionsTest, SequenceRunsInstantsInTheStepTheirTurnComes) {
    auto n = addNode();
    auto standalone = addNode();
    std::string log;
    Vec2 seenAt;
    unsigned firedFrame = 0, standaloneDoneFrame = 0;
    // The letter is captured by value because the parameter is gone when the callback fires; the
    // log is shared by reference.
    auto mark = [&](char c) { return CallFunc::create([&, c] { log += c; }); };
    n->runAction(Sequence::create({mark('a'), MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] {
                                       seenAt = n->getPosition();
                                       firedFrame = Director::instance().frameCount();
                                       log += 'b';
                                   }),
                                   mark('c'), mark('d')}));
    standalone->runAction(MoveBy::create(0.5f, {100, 0}));
    frame(0.1f);
    EXPECT_EQ(log, "a"); // a leading instant fires in the first step
    // The limit of ten turns makes an action that never ends fail the test instead of hanging it.
    for (int i = 0; i < 10 && standalone->numberOfRunningActions() > 0; ++i) {
        // Read before the frame runs, while firedFrame is read inside it. The two can agree only
        // as long as the count does not move on until the frame's actions have been stepped.
        standaloneDoneFrame = Director::instance().frameCount();
        frame(0.1f);
    }
    EXPECT_EQ(log, "abcd");
    EXPECT_EQ(firedFrame, standaloneDoneFrame); // the frame the move arrived
    // The callback has to see the move's final position, so the move must be completed before the
    // next part runs.
    EXPECT_FLOAT_EQ(seenAt.x, 100);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// With no interval part the whole sequence has zero length and finishes in its first step. The
// callback in the middle proves the order: it sees the node after Hide and before
// ToggleVisibility, which makes it visible again.
TEST_F(ActionsTest, SequenceOfInstantsRunsThemAllInOrderInOneStep) {
    auto n = addNode();
    std::vector<std::string> log;
    n->runAction(Sequence::create({CallFunc::create([&] { log.push_back("first"); }), Place::create({7, 8}), Hide::create(),
                                   CallFunc::create([&] { log.push_back(n->isVisible() ? "shown" : "hidden"); }),
                                   ToggleVisibility::create(), CallFunc::create([&] { log.push_back("last"); })}));
    frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "hidden", "last"}));
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// --- Repeats ---

TEST_F(ActionsTest, RepeatRunsExactlyItsCountWhateverTheFrameLength) {
    // One run takes 0.25 s. The steps cover a length that doesn't divide it, one that does, one
    // longer than a run, and one longer than all three runs together, where a single frame must
    // fire the callback three times.
    for (float dt : {0.1f, 0.125f, 0.3f, 10.0f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        auto n = addNode();
        int count = 0;
        n->runAction(Repeat::create(Sequence::create({MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++count; })}), 3));
        frame(0);
        // Even the shortest step gives 4 s against the 0.75 s needed, so any run beyond the third
        // would have time to show.
        frames(40, dt);
        EXPECT_EQ(count, 3);
        EXPECT_FLOAT_EQ(n->getPositionX(), 30);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

// A repeat of zero length can't use time to tell its runs apart, so all four have to happen in the
// first step.
TEST_F(ActionsTest, RepeatOfAnInstantFiresAllRunsInOneStep) {
    auto n = addNode();
    int count = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++count; }), 4));
    frame(0.016f);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverOfASequenceKeepsTimeAcrossRunsUntilStopped) {
    auto n = addNode();
    int count = 0;
    // A plain pointer: the test holds no reference of its own, so after the stop below it must not
    // be followed any more.
    Action* forever = n->runAction(
        RepeatForever::create(Sequence::create({MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++count; })})));
    forever->setTag(7);
    frame(0);
    // If leftovers were dropped, every run would need two whole frames, 0.375 s for 0.25 s of
    // work, and only four runs would fit.
    frames(8, 0.1875f); // 1.5 s: six whole runs only if each run's leftover goes into the next
    EXPECT_EQ(count, 6);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(n->getActionByTag(7), forever);
    // Adds 5 to x, half of one run's 10. The stop must leave that partial move in place, hence 65
    // at the end.
    frame(0.125f); // half a run
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    frames(10, 0.125f);
    EXPECT_EQ(count, 6);
    EXPECT_NEAR(n->getPositionX(), 65, 1e-3f);
}

// --- Spawn ---

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart) {
    // The parts last 1 s, 0.5 s and no time at all. The short ones must finish at their own end
    // and then hold, while the spawn keeps running for the longest.
    auto n = addNode();
    bool called = false;
    n->runAction(Spawn::create({MoveBy::create(1, {100, 0}), FadeOut::create(0.5f), CallFunc::create([&] { called = true; })}));
    frame(0);
    EXPECT_TRUE(called);
    frame(0.25f);
    // Half of the fade's own 0.5 s, not a quarter of the spawn's 1 s: 127.5 rounds to 128.
    EXPECT_EQ(n->getOpacity(), 128);
    frame(0.5f);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_FLOAT_EQ(n->getPositionX(), 75);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frame(0.25f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CompositeReversesAndClonesRunIndependently) {
    // Lasts 0.5 + 1 = 1.5 s, the six quarter-second frames below, and moves a node by (150, 100)
    // in total.
    auto seq = Sequence::create({MoveBy::create(0.5f, {100, 0}), Spawn::create({MoveBy::create(1, {0, 100}), MoveBy::create(0.5f, {50, 0})})});
    auto a = addNode(), b = addNode();
    a->runAction(seq);
    b->runAction(seq->clone()); // a clone with shared parts would run them twice over
    frame(0);
    frames(6, 0.25f);
    EXPECT_EQ(positionOf(*a), (std::vector<float>{150, 100}));
    EXPECT_EQ(positionOf(*b), (std::vector<float>{150, 100}));

    // Reversed, the spawn's shorter part now waits and ends with the longer one.
    a->runAction(seq->reverse());
    frame(0);
    frame(0.5f);
    expectNear(positionOf(*a), {150, 50}, "reversed spawn half way");
    // Covers the last 0.5 s of the reversed spawn and the whole 0.5 s of the reversed first move
    // in a single step.
    frame(1);
    expectNear(positionOf(*a), {0, 0}, "reversed end");
}

// --- Blink, stopping, removal ---

TEST_F(ActionsTest, BlinkAlternatesAndEndsOrStopsWithItsStartingVisibility) {
    // Starting hidden matters as much as starting visible: the blink shows the node in its last
    // half, so it must hide it again when it ends.
    for (bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible ? "visible" : "hidden");
        auto n = addNode();
        n->setVisible(startVisible);
        // Two blinks in 1 s, each hidden for 0.25 s and then shown for 0.25 s, whatever the node
        // was before. Samples at 0.125, 0.375, 0.625 and 0.875 s keep clear of the switching
        // points.
        n->runAction(Blink::create(1, 2));
        frame(0);
        std::vector<bool> seen;
        for (int i = 0; i < 4; ++i) {
            frame(i == 0 ? 0.125f : 0.25f); // the middles of the half blinks
            seen.push_back(n->isVisible());
        }
        EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
        frame(0.125f);
        EXPECT_EQ(n->isVisible(), startVisible);

        n->runAction(Blink::create(1, 2))->setTag(3);
        frame(0);
        frame(0.125f);
        n->stopActionByTag(3); // stopped while hidden
        EXPECT_EQ(n->isVisible(), startVisible);
    }
}

// Stopping must reach through the sequence and the spawn down to the blink, which has to restore
// visibility. The move keeps what it has done, 0.125 s of 1 s or 12.5.
TEST_F(ActionsTest, StoppedSequenceStopsItsRunningPartsAndFiresNothingMore) {
    auto n = addNode();
    bool fired = false;
    Action* a = n->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(1, {100, 0}), Blink::create(1, 2)}), CallFunc::create([&] { fired = true; })}));
    frame(0);
    frame(0.125f);
    ASSERT_FALSE(n->isVisible());
    n->stopAction(a);
    EXPECT_TRUE(n->isVisible()); // the blink inside was stopped too
    // Two seconds are more than the rest of the sequence needed, so a callback that was still
    // alive would fire.
    frames(4, 0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 12.5f);
    EXPECT_FALSE(fired);
}

// An action's callback may detach its node or clear its action list while that list is being
// stepped. The parts after it must not run, and the node must be freed once nothing refers to it.
TEST_F(ActionsTest, CallbacksMayRemoveOrStopTheirOwnNode) {
    struct Case {
        const char* name;
        // Takes a plain pointer because a RefPtr captured in the callback would itself keep the
        // node alive and spoil the destruction check.
        std::function<RefPtr<FiniteTimeAction>(Node*)> first; // runs on the node, then "after" is due
    } cases[] = {
        {"CallFunc removes", [](Node* n) { return CallFunc::create([n] { n->removeFromParent(); }); }},
        {"RemoveSelf", [](Node*) { return RemoveSelf::create(); }},
        {"CallFunc stops all", [](Node* n) { return CallFunc::create([n] { n->stopAllActions(); }); }},
    };
    static bool destroyed[std::size(cases)]; // outlives the nodes even if a test fails
    // Static storage keeps its values when the test is repeated in one process, so the flags are
    // cleared here.
    std::fill(std::begin(destroyed), std::end(destroyed), false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        bool after = false, sibling = false;
        Node* raw = nullptr;
        {
            // The local reference ends with this block, leaving the scene as the node's owner.
            // From then on raw is valid only until the node is removed and freed.
            auto n = makeRef<TrackedNode>(&destroyed[i]);
            raw = n.get();
            scene_->addChild(n);
        }
        raw->runAction(Sequence::create({MoveBy::create(0.25f, {10, 0}), c.first(raw), CallFunc::create([&] { after = true; })}));
        // Due in the same frame as the callback above and added after it, to show whether stopping
        // everything also reaches an action still waiting for its turn.
        raw->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { sibling = true; })})));
        frame(0);
        frame(0.25f);
        EXPECT_FALSE(after);
        // Comparing with a std::string compares the text; two plain char pointers would compare
        // addresses.
        if (c.name != std::string("CallFunc stops all")) {
            EXPECT_TRUE(destroyed[i]); // gone at the end of the frame: nothing else holds it
            // raw points to a destroyed node here, so the checks below must not be reached.
            continue;
        }
        EXPECT_EQ(raw->numberOfRunningActions(), 0u);
        EXPECT_FALSE(sibling); // the forever action was stopped before its turn this frame
        raw->removeFromParent();
        frame(0);
        EXPECT_TRUE(destroyed[i]);
    }
}

// --- Animate ---

TEST_F(ActionsTest, AnimateShowsEachFrameOnTimeForEveryLoopThenMaybeRestores) {
    auto texture = makeRef<Texture>(64, 16);
    // This local hides the fixture's frames() helper, so the call further down has to name it
    // through ActionsTest.
    std::vector<RefPtr<SpriteFrame>> frames;
    // The texture holds four cells of 16 by 16. The animation uses the first three and the
    // original frame the fourth, so no two share a rectangle.
    for (int i = 0; i < 3; ++i) frames.push_back(makeRef<SpriteFrame>(texture, Rect(float(16 * i), 0, 16, 16)));
    auto original = makeRef<SpriteFrame>(texture, Rect(48, 0, 16, 16));
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restore" : "keep last");
        auto sprite = Sprite::createWithSpriteFrame(original);
        scene_->addChild(sprite);
        auto animation = Animation::create();
        for (auto& f : frames) animation->addSpriteFrame(f);
        animation->setDelayPerUnit(0.25f);
        animation->setLoops(2);
        animation->setRestoreOriginalFrame(restore);
        auto animate = Animate::create(animation);
        // Three frames of 0.25 s played twice; the loops count towards the duration.
        EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
        sprite->runAction(animate);

        // Every 0.125 s from 0 to 1.375 s: each frame holds for two steps, twice round.
        const int expected[] = {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2};
        // The second loop begins at step 6, which is 0.75 s, and must show the first frame again
        // without a gap.
        for (size_t i = 0; i < std::size(expected); ++i) {
            frame(i == 0 ? 0 : 0.125f);
            EXPECT_TRUE(sprite->isFrameDisplayed(frames[size_t(expected[i])].get())) << "step " << i;
        }
        frame(0.125f);
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
        EXPECT_TRUE(sprite->isFrameDisplayed(restore ? original.get() : frames[2].get()));

        // As a part, it restores when its own run ends, not when the whole composite does.
        for (auto whole : {RefPtr<FiniteTimeAction>(Spawn::create({Animate::create(animation), DelayTime::create(3)})),
                           RefPtr<FiniteTimeAction>(Sequence::create({Animate::create(animation), DelayTime::create(3)}))}) {
            // Undoes the picture left by the previous run, so the check depends on this run alone.
            sprite->setSpriteFrame(original);
            sprite->runAction(whole);
            frame(0);
            // 1.75 s are past the animation's end at 1.5 s but before the composite's, 3 s for the
            // spawn and 4.5 s for the sequence.
            ActionsTest::frames(7, 0.25f);
            EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
            EXPECT_TRUE(sprite->isFrameDisplayed(restore ? original.get() : frames[2].get()));
            // The composite still has time left and would otherwise go on running during the next
            // one.
            sprite->stopAllActions();
        }
    }
}

// A plain node has no frame to show. The action must cope with that and still finish, rather than
// stay on the node.
TEST_F(ActionsTest, AnimateOnANodeThatIsNotASpriteDoesNothing) {
    auto animation = Animation::create();
    animation->addSpriteFrame(makeRef<SpriteFrame>(makeRef<Texture>(8, 8), Rect(0, 0, 8, 8)));
    auto n = addNode();
    n->runAction(Animate::create(animation));
    frames(3, 0.1f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// --- Easing ---

TEST_F(ActionsTest, EasingReshapesProgressAndStillEndsOnTarget) {
    // Builds a new move per call, so no two easings share an inner action and its progress.
    auto move = [] { return MoveBy::create(1, {100, 0}); };
    struct Case {
        const char* name;
        RefPtr<ActionInterval> action;
        float at;
        // The eased progress times 100. At rate 2, EaseIn gives 0.5 squared, 25, and EaseOut its
        // square root, 70.71. EaseInOut at 0.25 gives half of 0.5 squared, 12.5, and mirrors that
        // to 87.5 at 0.75. The last two rows must go beyond 100, so eased progress can't be
        // clamped to 1.
        float x;
    } cases[] = {
        {"EaseIn", EaseIn::create(move(), 2), 0.5f, 25},
        {"EaseOut", EaseOut::create(move(), 2), 0.5f, 70.7107f},
        {"EaseInOut first half", EaseInOut::create(move(), 2), 0.25f, 12.5f},
        {"EaseInOut second half", EaseInOut::create(move(), 2), 0.75f, 87.5f},
        {"EaseBackOut overshoots", EaseBackOut::create(move()), 0.75f, 106.4137f},
        {"EaseElasticOut springs past", EaseElasticOut::create(move(), 0.3f), 0.5f, 101.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = addNode();
        n->runAction(c.action);
        frame(0);
        frame(c.at);
        EXPECT_NEAR(n->getPositionX(), c.x, 0.01f);
        // Runs past the end from every starting time in the table. The curves that overshoot must
        // settle on exactly 100 too.
        frame(1);
        EXPECT_FLOAT_EQ(n->getPositionX(), 100);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

// Wrappers without a usable inner action give null instead of an object that fails later. A
// sequence skips null parts and gives null only if none remain.
TEST_F(ActionsTest, FactoriesGiveNothingForMissingParts) {
    EXPECT_FALSE(Sequence::create({RefPtr<FiniteTimeAction>(), RefPtr<FiniteTimeAction>()}));
    EXPECT_FALSE(Repeat::create(RefPtr<FiniteTimeAction>(), 2));
    EXPECT_FALSE(RepeatForever::create(RefPtr<ActionInterval>()));
    EXPECT_FALSE(EaseIn::create(RefPtr<ActionInterval>(), 2));
    EXPECT_FALSE(Animate::create(RefPtr<Animation>()));
    auto single = Sequence::create({RefPtr<FiniteTimeAction>(), MoveBy::create(1, {1, 0})});
    // Stops the test here on null, since the next line follows the pointer.
    ASSERT_TRUE(single);
    EXPECT_FLOAT_EQ(single->getDuration(), 1);
}

} // namespace
