// The time bar over a real board and battle stage in the headless engine with stepped time:
// its layout and first counter, the run-down with the hourglass, the marker and the red pulse,
// game over once, the offer's extra time, the add-time power-up early and late, happy time
// with its banner pause, a freeze during happy time and combo waves holding the clocks.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/ProgressActions.h"
#include "director/Director.h"
#include "match/KEPBalancing.h"
#include "match/KEPBattleScene.h"
#include "match/KEPBoardHost.h"
#include "match/KEPBoardNode.h"
#include "match/KEPTimeBar.h"
#include "nodes/Layer.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPTutorial.h"
#include "support/HeadlessEngine.h"

namespace {

using BoardRules::Cell;
using engine::RefPtr;
using engine::Vec2;
using engine::test::HeadlessEngine;

// One step of the engine, used as the tolerance wherever a clock may be a frame or two off.
constexpr float kFrame = HeadlessEngine::kFrame;

struct Match {
    int chibi = 1, dress = 0;
};

/// Stands in for the match scene: the board, the stage and the time bar, touches passed to the
/// board, and a record of what the bar calls.
class TimeBarHost : public engine::Layer, public KEPTimeBarOwner, public KEPBoardHost {
public:
    // The scene owns the host. The pointer passed out is a plain one and is good only as long as
    // that scene lives.
    static RefPtr<engine::Scene> scene(TimeBarHost** out, Match m) {
        auto s = engine::Scene::create();
        auto host = engine::createWith<TimeBarHost>([&](TimeBarHost& h) { return h.initWithMatch(m); });
        *out = host.get();
        s->addChild(host);
        return s;
    }
    // The order matters: the sprite frames and the chibi, pet and dress effects come first, then
    // the board and the stage, and the bar last, so that its owner can already hand out both when
    // the bar is created.
    bool initWithMatch(Match m) {
        if (!Layer::init()) return false;
        MATCH_PARAMS p;
        p.monsterId = 1;
        p.petId = 1;
        p.chibiId = m.chibi;
        p.dressId = m.dress;
        KEPBalancing* rules = KEPBalancing::singleton();
        auto& frames = engine::Director::instance().spriteFrameCache();
        // The frame cache is shared through the director, so frames from an earlier match are
        // dropped before this one's sheets go in.
        frames.removeSpriteFrames();
        // Sheets are not named by the dress id itself; the balancing rules map it to the id of the
        // set whose sheet is loaded.
        const std::string dressSet = std::to_string(rules->getDressIdForLoadAnimation(p.dressId));
        for (const std::string& sheet :
             {"chibi/chibi" + std::to_string(m.chibi) + ".plist", "dress" + dressSet + ".plist", std::string("pet1.plist"),
              std::string("monster1.plist"), std::string("beads.plist"), std::string("bomb_area.plist"),
              std::string("bomb_hor.plist"), std::string("bomb_ver.plist"), std::string("rem_token.plist"),
              std::string("one_token.plist"), std::string("two_token.plist"), std::string("freeze_fx.plist"),
              std::string("puff.plist")})
            frames.addSpriteFramesWithFile(sheet);
        rules->activateChibiAndPetEffect(p.chibiId, p.petId, 0);
        rules->activateDressEffect(p.dressId);
        board = KEPBoardNode::createBoardNode(true, true, false, 0);
        board->setBoardRect(0, 0, 640, 690);
        addChild(board, 1);
        battle = KEPBattleScene::createBattleScene(&p);
        addChild(battle, 2);
        bar = KEPTimeBar::create(this, Vec2(320, 690));
        addChild(bar, 3);
        setTouchEnabled(true);
        return true;
    }

    KEPBoardNode* getBoard() const override { return board.get(); }
    KEPBattleScene* getBattle() const override { return battle.get(); }
    // Counts the bar's call and passes it on. Without the second step the board would stay in
    // happy time.
    void stopHappyTime() override {
        ++happyStops;
        board->stopHappyTime();
    }
    void gameOver(bool win) override { gameOvers.push_back(win); }

    void playFxParticleBeadToChibi(int, bool, bool, bool, bool) override {}
    // Closes the circle between the two: the board announces happy time to its host, and the host
    // has the bar hold its clock for the banner.
    void doHappyTime() override { bar->pauseForHappyTimeAnim(); }
    // The board reports the opening and closing of its bomb pages through one flag, which is split
    // here into the bar's two calls.
    void pauseForBombTutorial(bool paused) override {
        if (paused) bar->pauseForBombTutorial();
        else bar->resumeForBombTutorial();
    }
    // The board decides whether it takes the touch, and its answer is passed back unchanged.
    bool onTouchBegan(engine::Touch* t) override { return board->onTouchBegan(t); }
    void onTouchMoved(engine::Touch* t) override { board->onTouchMoved(t); }
    void onTouchEnded(engine::Touch*) override { board->onTouchEnded(); }

    RefPtr<KEPBoardNode> board;
    RefPtr<KEPBattleScene> battle;
    RefPtr<KEPTimeBar> bar;
    int happyStops = 0;
    // One entry for each end of the match, false for a lost one, so its size shows whether the bar
    // called more than once.
    std::vector<bool> gameOvers;
};

/// A pixel of a screenshot, design coordinates (y up).
SDL_Color pixelAt(const std::string& png, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return c;
    // In this format the bytes of a pixel are red, green, blue, alpha on every platform, so they
    // can be read by index.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // Picture rows count from the top and design coordinates from the bottom, hence h - 1 - y: in
    // a picture 960 high, y = 690 is row 269. The step between rows is the pitch, which may be
    // more than the width times 4. It assumes one picture pixel for each design unit.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    c = {p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return c;
}

/// Colours 2..5 tiled so that no two touching cells match.
BoardRules::ColourGrid background() {
    // (0,0) gets 2, (1,0) gets 3, (0,1) gets 4 and (1,1) gets 5, then the pattern repeats. Even
    // diagonal neighbours differ, so no chain exists by chance, and colour 0 stays free for
    // longChain().
    BoardRules::ColourGrid g;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) g[x][y] = 2 + (x % 2) + 2 * (y % 2);
    return g;
}

/// Six cells of colour 0 along the bottom row: a long chain.
std::vector<Cell> longChain() {
    std::vector<Cell> cells;
    for (int x = 0; x < 6; ++x) cells.push_back({x, 0});
    return cells;
}

// launch() must come first in each test, because the other helpers go through `host`, which is
// null until then.
class TimeBarTest : public ::testing::Test {
protected:
    void launch(Match m = {}) {
        // With these flags set the bomb pages stay closed, so showing a bomb does not stop the
        // clock. The test about the pages clears its flag again after the launch.
        auto& settings = engine::UserDefault::instance();
        settings.setBoolForKey("tutorialBombShow", true);
        settings.setBoolForKey("tutorialGameplayShow", true);
        engine.launch([this, m] { return TimeBarHost::scene(&host, m); });
    }
    KEPTimeBar* bar() const { return host->bar.get(); }
    KEPBoardNode* board() const { return host->board.get(); }
    std::string counter() const { return bar()->getCounter()->getString(); }
    /// Steps until no bead moves, then one frame more (in which a combo pass may run).
    void settle() {
        // The limit of 240 frames keeps a board that never comes to rest from hanging the test.
        for (int i = 0; i < 240 && board()->isAnyBeadMoving(); ++i) engine.step();
        engine.step();
    }
    void useLayout(const BoardRules::ColourGrid& g) {
        // The layout is handed over before the shuffle that puts it on the board, and settling
        // afterwards lets the beads land before a touch is sent.
        board()->setNextLayout(g);
        board()->randomizeBeads(0);
        settle();
    }
    void tap(Vec2 p) {
        engine.touchDown(p);
        engine.touchUp(p);
    }
    void tapPowerUp(int kind) {
        KEPPowerUpButton* b = board()->getPowerUpButton(kind);
        ASSERT_TRUE(b);
        // The sprite's position is relative to the power-up button, so the two are added to get
        // the point on the screen. The tests use kind 10 for added time and kind 8 for the freeze.
        tap(b->getPosition() + b->getButton()->getSpritePosition());
    }
    void drag(const std::vector<Cell>& cells) {
        // Press on the first cell, move through the others in order and lift on the last. The list
        // must not be empty.
        engine.touchDown(board()->convertCoordToScenePos(cells.front().x, cells.front().y));
        for (size_t i = 1; i < cells.size(); ++i) engine.touchMove(board()->convertCoordToScenePos(cells[i].x, cells[i].y));
        engine.touchUp(board()->convertCoordToScenePos(cells.back().x, cells.back().y));
    }
    /// Four long chains: the fourth starts happy time (and the bar's banner pause).
    void earnHappyTime() {
        BoardRules::ColourGrid layout = background();
        for (Cell c : longChain()) layout[c.x][c.y] = 0;
        for (int i = 0; i < 4; ++i) {
            // A chain uses up its beads, so the layout is set anew for every round. The board is
            // not settled after the fourth drag, which leaves the caller at the very start of the
            // banner's pause.
            useLayout(layout);
            drag(longChain());
        }
    }
    /// A row bomb that arms a column bomb: two waves, the board unsettled in between.
    void setOffWaves() {
        // The background holds no chain, so only the bombs clear anything. The row bomb at (1,3)
        // clears row 3 and meets the column bomb at (5,3), whose blast is the second wave.
        useLayout(background());
        board()->showBombWithData(Vec2(1, 3), BoardRules::kRowBomb);
        board()->showBombWithData(Vec2(5, 3), BoardRules::kColumnBomb);
        settle();
        tap(board()->convertCoordToScenePos(1, 3));
    }
    /// Steps while a combo wave holds the board and checks that `clock` stands still; the
    /// frame in which the board settles runs the clocks again.
    template <class Clock>
    int holdsWhileWavesRun(Clock clock) {
        // Returns how many frames the waves held the clock. Callers ask for more than 20, since
        // with no waves at all the comparison would never run and the check would mean nothing.
        int frames = 0;
        const float before = clock();
        for (; frames < 600; ++frames) {
            engine.step();
            // Left before the comparison, because in the settling frame the clock has already
            // moved on.
            if (!board()->isBeadMovingByCombo()) break;
            EXPECT_FLOAT_EQ(clock(), before) << "frame " << frames;
        }
        return frames;
    }
    // Counts effects with exactly this path since the audio log was last cleared.
    size_t played(const std::string& sound) const {
        size_t n = 0;
        for (auto& e : engine.audio().events())
            n += e.call == engine::RecordingAudioEngine::Call::PlayEffect && e.path == sound;
        return n;
    }
    bool refilling() const { return bar()->getRefillBar()->isVisible(); }

    void TearDown() override {
        // Every picture, frame, font and sound the bar asked for exists in the content.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    HeadlessEngine engine;
    TimeBarHost* host = nullptr;
};

TEST_F(TimeBarTest, RunsDownFromAHundredSecondsToOneGameOverThenTheOfferRefillsIt) {
    launch({2, 29}); // 70 s for chibi 2 and 30 s for dress 29
    // Built, not running.
    EXPECT_EQ(counter(), "0");
    EXPECT_FALSE(bar()->isClockRunning());
    // A second passes before startRun(), and the elapsed time must stay at zero.
    engine.advance(1);
    EXPECT_EQ(bar()->getElapsed(), 0.0f);
    const engine::Rect track = bar()->getBackground()->boundingBox();
    EXPECT_EQ(bar()->getBackground()->getPosition(), Vec2(320, 690));
    EXPECT_EQ(bar()->getHourglass()->getPosition(), track.origin + Vec2(18, 18));
    EXPECT_EQ(bar()->getHourglass()->getZOrder(), 1);
    EXPECT_EQ(bar()->getCounter()->getFontName(), "fonts/aklatan.ttf");
    EXPECT_EQ(bar()->getCounter()->getFontSize(), 20.0f);
    EXPECT_EQ(bar()->getEndMarker()->getZOrder(), 99);
    // The midpoint at the left and a change along x only mean that the bar shrinks towards its
    // left end at full height.
    EXPECT_EQ(bar()->getMainBar()->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(bar()->getMainBar()->getBarChangeRate(), Vec2(1, 0));

    bar()->startRun();
    EXPECT_EQ(counter(), "100/100");
    EXPECT_EQ(bar()->getMainBar()->getPercentage(), 100.0f);
    EXPECT_TRUE(bar()->isClockRunning());
    EXPECT_FALSE(bar()->getRefillBar()->isVisible());
    EXPECT_FALSE(bar()->getRefillSpark()->isVisible());
    EXPECT_FALSE(bar()->getFreezeOverlay()->isVisible());

    // 100 - 1.6 leaves 98.4 s. Both the counter and the bar use the whole seconds, so they show 98
    // and not 98.4.
    engine.advance(1.6f);
    EXPECT_NEAR(bar()->getElapsed(), 1.6f, kFrame);
    EXPECT_EQ(counter(), "98/100");
    EXPECT_EQ(bar()->getMainBar()->getPercentage(), 98.0f);
    EXPECT_NEAR(bar()->getHourglass()->getRotation(), 180, 0.01f) << "one whole second turned it half round";
    EXPECT_TRUE(bar()->getEndMarker()->isVisible());
    EXPECT_EQ(bar()->getEndMarker()->getPosition(), bar()->barEnd(98));
    const std::string shot = engine.dir().file("time_bar.png");
    ASSERT_TRUE(engine.screenshot(shot));
    const SDL_Color filled = pixelAt(shot, 150, 690);
    EXPECT_GT(filled.r, 200);
    EXPECT_GT(filled.g, 150);
    EXPECT_LT(filled.b, 140) << "the yellow bar";

    // 1.6 + 88.3 = 89.9 s used, just over ten seconds left. The 0.2 s that follow cross the mark,
    // and the hurry and its voice begin.
    engine.advance(88.3f); // 89.9 s used
    EXPECT_FALSE(bar()->isHurry());
    EXPECT_EQ(played("sfx/vo_chibi_hurry.mp3"), 0u);
    engine.advance(0.2f);
    EXPECT_TRUE(bar()->isHurry());
    EXPECT_EQ(played("sfx/vo_chibi_hurry.mp3"), 1u);
    ASSERT_TRUE(bar()->getMainBar()->getActionByTag(KEPTimeBar::kHurryActionTag));
    // The pulse takes about a second to red and another back to white. At 91.1 s used it is near
    // red, with 8 whole seconds left.
    engine.advance(1.0f);
    const engine::Color3B red = bar()->getMainBar()->getColor();
    EXPECT_EQ(red.r, 255);
    EXPECT_LT(red.g, 30);
    ASSERT_TRUE(engine.screenshot(shot));
    // x = 90 lies within the short piece of bar that is left, x = 450 far beyond its end.
    const SDL_Color pulse = pixelAt(shot, 90, 690), empty = pixelAt(shot, 450, 690);
    EXPECT_GT(pulse.r, 180);
    EXPECT_LT(pulse.g, 80) << "the red pulse on the eight per cent left";
    EXPECT_LT(empty.r, 160) << "the empty track past the bar's end";
    EXPECT_LT(empty.g, 100);
    engine.advance(1.0f);
    EXPECT_GT(bar()->getMainBar()->getColor().g, 225) << "and back";
    EXPECT_EQ(played("sfx/vo_chibi_hurry.mp3"), 1u);

    engine.advance(7.8f); // 99.9 s used
    EXPECT_TRUE(host->gameOvers.empty());
    // That makes 100.1 s of stepped time, but the elapsed time is held at exactly 100, so the
    // counter ends at 0 and does not go below.
    engine.advance(0.2f);
    EXPECT_EQ(host->gameOvers, std::vector<bool>{false}) << "the monster was not defeated";
    EXPECT_EQ(bar()->getElapsed(), 100.0f);
    EXPECT_EQ(counter(), "0/100");
    EXPECT_FALSE(bar()->isClockRunning());
    EXPECT_FALSE(bar()->getEndMarker()->isVisible());
    // Nothing starts a clock that has run out again but the offer's extra time.
    bar()->resumeForBombTutorial();
    bar()->pauseForHappyTimeAnim();
    // Longer than the banner's two seconds, so the end of that pause is included: it must not
    // restart the clock either.
    engine.advance(3);
    EXPECT_EQ(host->gameOvers.size(), 1u);
    EXPECT_FALSE(bar()->isClockRunning());

    // Sets the used time back to zero, ends the hurry and plays a refill from empty to full,
    // during which the refill bar stands in for the main one and the clock is held.
    bar()->addOneTimeAddTime();
    EXPECT_EQ(played("sfx/otoAddTime.mp3"), 1u);
    EXPECT_FALSE(bar()->isHurry());
    EXPECT_FALSE(bar()->getMainBar()->getActionByTag(KEPTimeBar::kHurryActionTag));
    EXPECT_EQ(bar()->getMainBar()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(refilling());
    EXPECT_FALSE(bar()->getMainBar()->isVisible());
    EXPECT_EQ(bar()->getRefillBar()->getPercentage(), 0.0f);
    EXPECT_EQ(bar()->getRefillSpark()->getPosition(), bar()->barEnd(0));
    // The refill lasts 3.5 s, so half of it shows about 50 per cent. The next 1.8 s pass its end,
    // and the clock has then run for only about 0.05 s.
    engine.advance(1.75f);
    EXPECT_NEAR(bar()->getRefillBar()->getPercentage(), 50, 1);
    EXPECT_EQ(bar()->getElapsed(), 0.0f);
    EXPECT_FALSE(bar()->isClockRunning());
    engine.advance(1.8f);
    EXPECT_TRUE(bar()->isClockRunning());
    EXPECT_FALSE(refilling());
    EXPECT_TRUE(bar()->getMainBar()->isVisible());
    EXPECT_FALSE(bar()->getRefillSpark()->isVisible());
    EXPECT_EQ(bar()->getRefillSpark()->getPosition(), bar()->barEnd(100));
    EXPECT_LT(bar()->getElapsed(), 0.1f);
    // A full hundred seconds again, so the refilled clock runs out as the first one did and
    // reports once more.
    engine.advance(100);
    EXPECT_EQ(host->gameOvers.size(), 2u) << "the second run-out ends the match again";
}

// One way of using the add-time power-up: when it is tapped and what the clock must read
// afterwards.
struct AddTimeCase {
    const char* name;
    float usedBefore; ///< seconds of clock when the button is tapped
    float elapsedAfter;
    bool hurryBefore;
};

class AddTimeTest : public TimeBarTest, public ::testing::WithParamInterface<AddTimeCase> {};

TEST_P(AddTimeTest, ThePowerUpGivesBackAtMostTenSecondsOverTheRefill) {
    const AddTimeCase c = GetParam();
    launch();
    bar()->startRun();
    engine.advance(c.usedBefore - 2 * kFrame); // the tap's two frames run the clock too
    EXPECT_EQ(bar()->isHurry(), c.hurryBefore);
    // Taken before the tap, because the refill has to start from the bar's present level and not
    // from empty.
    const float fillBefore = bar()->getMainBar()->getPercentage();
    // Empties the log so that only sounds caused by the tap are counted.
    engine.audio().clearEvents();
    tapPowerUp(10);
    EXPECT_FALSE(board()->isAddTimePending());
    EXPECT_EQ(played("sfx/comboAddTime.mp3"), 1u);
    // Ten seconds are taken off the used time, but never below zero: 5 becomes 0 and 55 becomes
    // 45.
    EXPECT_NEAR(bar()->getElapsed(), c.elapsedAfter, 2 * kFrame);
    EXPECT_FALSE(bar()->isClockRunning());
    EXPECT_TRUE(refilling());
    EXPECT_FALSE(bar()->getMainBar()->isVisible());
    EXPECT_FALSE(bar()->getEndMarker()->isVisible());
    // The tap's second frame already moved the refill one frame on.
    EXPECT_NEAR(bar()->getRefillBar()->getPercentage(), fillBefore, 0.1f);
    EXPECT_NEAR(bar()->getRefillSpark()->getPositionX(), bar()->barEnd(fillBefore).x, 1);
    const float given = bar()->getElapsed();
    // The default match lasts 60 s. With nothing used the target is 100 per cent; with 45 s used
    // it is 15 x 100 / 60 = 25. The real reading is used, since a frame more than 45 already
    // rounds down to 14 s and a lower target.
    const float target = float(int(60 - given)) * 100 / 60;
    // Just short of the 3.5 s refill, of which the tap has already used a frame; the 0.1 s after
    // the checks carries it over the end.
    engine.advance(3.4f);
    EXPECT_EQ(bar()->getElapsed(), given) << "the clock stands while the bar refills";
    EXPECT_TRUE(refilling());
    engine.advance(0.1f);
    EXPECT_TRUE(bar()->isClockRunning());
    EXPECT_FALSE(refilling());
    EXPECT_TRUE(bar()->getMainBar()->isVisible());
    EXPECT_EQ(bar()->getRefillSpark()->getPosition(), bar()->barEnd(target));
    EXPECT_FALSE(bar()->isHurry()) << "time given back ends the pulse";
    EXPECT_FALSE(bar()->getMainBar()->getActionByTag(KEPTimeBar::kHurryActionTag));
    EXPECT_EQ(bar()->getMainBar()->getColor(), engine::Color3B(255, 255, 255));
    tapPowerUp(10);
    EXPECT_FALSE(refilling()) << "the power-up works once";
}

// The first case has used less than ten seconds, so the gift is cut short. The second is past 50
// of 60 s, so the hurry is on and has to be ended.
INSTANTIATE_TEST_SUITE_P(EarlyAndLate, AddTimeTest,
                         ::testing::Values(AddTimeCase{"FiveSecondsIn", 5, 0, false}, AddTimeCase{"InTheLastTen", 55, 45, true}),
                         [](const ::testing::TestParamInfo<AddTimeCase>& info) { return std::string(info.param.name); });

TEST_F(TimeBarTest, HappyTimeRunsFifteenSecondsForChibiOneAndAFreezeAndWavesHoldTheClocks) {
    launch({1, 0});
    bar()->startRun();
    engine.advance(2);
    const float beforeHappy = bar()->getElapsed();
    // Drawing four chains takes time on the match clock, so it is read again once happy time has
    // begun, and that reading is the one that must stand still.
    earnHappyTime();
    ASSERT_TRUE(board()->isHappyTime());
    const float atHappy = bar()->getElapsed();
    EXPECT_GT(atHappy, beforeHappy) << "the clock ran while the chains were drawn";
    EXPECT_FALSE(bar()->isClockRunning()) << "the banner holds the clock";
    const std::string shown = counter();
    // The banner holds the clocks for 2 s: at 1.9 s nothing has moved, and 0.2 s later the clock
    // runs again, now counting happy time.
    engine.advance(1.9f);
    EXPECT_EQ(board()->getHappyElapsed(), 0.0f) << "the banner's pause does not count";
    EXPECT_FALSE(bar()->isClockRunning());
    engine.advance(0.2f);
    EXPECT_TRUE(bar()->isClockRunning());
    engine.advance(3);
    // The tolerance covers the 0.1 s that had already run since the banner ended.
    EXPECT_NEAR(board()->getHappyElapsed(), 3, 0.15f);
    EXPECT_EQ(bar()->getElapsed(), atHappy) << "happy time holds the match clock";
    EXPECT_EQ(counter(), shown);

    // A freeze during happy time: the counter stands, happy time counts on.
    tapPowerUp(8);
    ASSERT_TRUE(board()->isFreezeActive());
    EXPECT_TRUE(bar()->getFreezeOverlay()->isVisible());
    EXPECT_EQ(bar()->getFreezeOverlay()->getOpacity(), 255);
    engine.advance(1);
    const float happy = board()->getHappyElapsed(), freeze = bar()->getFreezeElapsed();
    EXPECT_NEAR(freeze, 1, 0.1f);

    // Waves hold both the freeze and happy time until the board has settled.
    setOffWaves();
    EXPECT_TRUE(board()->isBeadMovingByCombo());
    // Read after the bombs have gone off. Laying out the board before that took time during which
    // both clocks were running.
    const float happyAtWave = board()->getHappyElapsed(), freezeAtWave = bar()->getFreezeElapsed();
    // The sum of the two clocks is watched, so a move of either one shows.
    EXPECT_GT(holdsWhileWavesRun([&] { return board()->getHappyElapsed() + bar()->getFreezeElapsed(); }), 20);
    EXPECT_EQ(bar()->getElapsed(), atHappy);
    // What the settling frame alone added to happy time; the freeze must have gained the same
    // amount.
    const float heldHappy = board()->getHappyElapsed() - happyAtWave;
    EXPECT_NEAR(bar()->getFreezeElapsed() - freezeAtWave, heldHappy, 1e-4f) << "settling ran both clocks alike";
    EXPECT_GT(board()->getHappyElapsed(), happy);

    // The freeze ends after its five seconds and its frost fades.
    const float freezeLeft = 5 - bar()->getFreezeElapsed();
    engine.advance(freezeLeft - 0.05f);
    EXPECT_TRUE(board()->isFreezeActive());
    engine.advance(0.1f);
    EXPECT_FALSE(board()->isFreezeActive());
    EXPECT_EQ(bar()->getFreezeElapsed(), 0.0f);
    EXPECT_TRUE(bar()->getFreezeOverlay()->isVisible());
    // The frost takes about a second to fade: after half of it the overlay is clearly thinner, and
    // only after the rest is it hidden. The freeze itself had ended before the fade began.
    engine.advance(0.5f);
    EXPECT_LT(bar()->getFreezeOverlay()->getOpacity(), 200);
    engine.advance(0.6f);
    EXPECT_FALSE(bar()->getFreezeOverlay()->isVisible());
    EXPECT_EQ(bar()->getElapsed(), atHappy);

    // Happy time ends after fifteen seconds of running clock.
    const float happyLeft = 15 - board()->getHappyElapsed();
    // Stops at 14.95 s of happy time and then steps over 15, so the end is neither early nor late.
    // The second that follows shows that the stop is reported once.
    engine.advance(happyLeft - 0.05f);
    EXPECT_EQ(host->happyStops, 0);
    engine.advance(0.1f);
    EXPECT_EQ(host->happyStops, 1);
    EXPECT_FALSE(board()->isHappyTime());
    engine.advance(1);
    EXPECT_EQ(host->happyStops, 1);
    EXPECT_NEAR(bar()->getElapsed(), atHappy + 1, 0.1f) << "the match clock runs again";
}

TEST_F(TimeBarTest, WavesHoldTheMatchClockAndTheBannerHoldsItTwoSeconds) {
    launch();
    bar()->startRun();
    engine.advance(2);
    setOffWaves();
    ASSERT_TRUE(board()->isBeadMovingByCombo());
    const float atWave = bar()->getElapsed();
    EXPECT_GT(holdsWhileWavesRun([&] { return bar()->getElapsed(); }), 20);
    engine.advance(1);
    // The second just stepped plus the frame in which the board settled; the waves themselves
    // added nothing.
    EXPECT_NEAR(bar()->getElapsed(), atWave + 1, 2 * kFrame);

    // A tutorial that opens during the banner keeps the clock held after the banner's end.
    bar()->pauseForHappyTimeAnim();
    bar()->pauseForBombTutorial();
    const float held = bar()->getElapsed();
    // Longer than the banner's 2 s, so its end falls inside the tutorial. The two holds are
    // separate: the clock runs only when both are over.
    engine.advance(2.5f);
    EXPECT_FALSE(bar()->isClockRunning());
    EXPECT_EQ(bar()->getElapsed(), held);
    bar()->resumeForBombTutorial();
    EXPECT_TRUE(bar()->isClockRunning());
    engine.advance(1);
    EXPECT_NEAR(bar()->getElapsed(), held + 1, 2 * kFrame);
}

TEST_F(TimeBarTest, TheBombPagesHoldTheClockUntilTheLastIsGone) {
    launch();
    // Must follow launch(), which stores true for this key. With false the first area bomb opens
    // the pages.
    engine::UserDefault::instance().setBoolForKey("tutorialBombShow", false);
    bar()->startRun();
    engine.advance(1);
    board()->showBombWithData(Vec2(3, 3), BoardRules::kAreaBomb);
    KEPTutorial* pages = nullptr;
    // The board adds the pages as its own child, and that is how they are found here.
    for (auto& child : board()->getChildren())
        if (auto* t = dynamic_cast<KEPTutorial*>(child.get())) pages = t;
    ASSERT_NE(pages, nullptr);
    // The first page is placed 140 above the bomb it explains.
    EXPECT_EQ(pages->getPage(0)->getPosition(), board()->convertCoordToScenePos(3, 3) + Vec2(0, 140));
    const float held = bar()->getElapsed();
    // Three pages, each closed by a tap well above the board. The clock is checked before every
    // tap, so it must stay held when one page gives way to the next and start only after the
    // third.
    for (int page = 0; page < 3; ++page) {
        engine.advance(2);
        EXPECT_FALSE(bar()->isClockRunning()) << "page " << page;
        EXPECT_EQ(bar()->getElapsed(), held);
        tap({320, 900});
    }
    EXPECT_TRUE(bar()->isClockRunning());
    engine.advance(1);
    EXPECT_NEAR(bar()->getElapsed(), held + 1, 2 * kFrame);
    // Closing the last page stores the flag, and that is what keeps the next bomb from opening the
    // pages again.
    EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey("tutorialBombShow", false));
    // The next area bomb shows nothing and holds nothing.
    board()->showBombWithData(Vec2(5, 5), BoardRules::kAreaBomb);
    engine.advance(1);
    // One second after the pages and one after the second bomb; the wider tolerance allows for a
    // frame from each stretch.
    EXPECT_NEAR(bar()->getElapsed(), held + 2, 3 * kFrame);
}

} // namespace
