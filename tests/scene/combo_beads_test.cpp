// Special beads, combos, happy time, token boards and power-up buttons on the board in the
// headless engine, with injected touches and stepped time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/KEPGlobal.h"
#include "scene/BoardFixture.h"
#include "support/Grids.h"
#include "support/LogCapture.h"

using namespace board_test;

using engine::test::noMoveGrid;

namespace {

using namespace BoardRules;

/// An n-bead path of colour 0 over rows 0, 1, 2 (six cells each, back and forth), so that no
/// row or column ever fills with one colour.
std::vector<Cell> snake(int n) {
    std::vector<Cell> cells;
    for (int i = 0; i < n; ++i) {
        int row = i / 6, step = i % 6;
        // Odd rows run from right to left so that the path never breaks: bead 5 lies at (5,0) and
        // bead 6 at (5,1), its direct neighbour. The last cell matters to the tests, because that
        // is where a chain leaves its special bead.
        cells.push_back({row % 2 == 0 ? step : 5 - step, row});
    }
    return cells;
}

ColourGrid snakeLayout(int n) {
    ColourGrid g = background();
    for (Cell c : snake(n)) g[c.x][c.y] = 0;
    return g;
}

/// A seed after which the next lrand48 draw is `value` modulo `modulus`.
long seedDrawing(long value, long modulus) {
    // The search has no upper limit, so `value` must lie between 0 and `modulus` - 1 or the loop
    // never ends. Returning leaves the generator one draw past the wanted one, so the caller has
    // to pass the seed to srand48 again.
    for (long s = 1;; ++s) {
        srand48(s);
        if (lrand48() % modulus == value) return s;
    }
}

class SpecialBeadsTest : public BoardTest {
protected:
    KEPBead* place(Cell c, int kind) {
        KEPBead* bead = board()->showBombWithData(Vec2(float(c.x), float(c.y)), kind);
        // A fatal ASSERT cannot be used in a function that returns a value, so a refused placement
        // is recorded here and the null pointer still reaches the caller.
        EXPECT_TRUE(bead != nullptr) << "kind " << kind;
        return bead;
    }
    int kindAt(Cell c) const {
        KEPBead* b = beadAt(c);
        // An empty cell and a normal bead both give 0, the same value that the reward table uses
        // for "no special bead".
        return b && b->isTheBeadSpecial() ? b->getKind() : 0;
    }
    /// The kinds of the special beads on the board.
    std::multiset<int> specialKinds() const {
        // A multiset keeps two beads of one kind apart, so its size is the real number of special
        // beads.
        std::multiset<int> kinds;
        for (auto& b : board()->getBeads())
            if (b->isTheBeadSpecial()) kinds.insert(b->getKind());
        return kinds;
    }
    /// Lets the drops settle and a reshuffle the chain may have scheduled happen.
    void afterChain() { engine.advance(1.2f); }
    bool logged(const engine::test::LogCapture& log, const std::string& line) const {
        // The whole line has to match, not just a part of it.
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }
    size_t played(const std::string& sound) const {
        auto all = effects();
        return size_t(std::count(all.begin(), all.end(), sound));
    }
    /// The centre of a power-up button's picture in board space.
    Vec2 buttonCentre(int kind) const {
        KEPPowerUpButton* b = board()->getPowerUpButton(kind);
        // The button slides when it is used, so this point is only good until the next slide and
        // has to be computed again afterwards.
        return b->getPosition() + b->getButton()->getSpritePosition();
    }
    void TearDown() override {
        // The colour limit is a static that outlives the fixture. Without this reset the
        // five-colour test would change the boards of the tests that run after it.
        KEPGlobal::maxBeadsCol = 6;
        BoardTest::TearDown();
    }
};

TEST_F(SpecialBeadsTest, RewardsAcrossASeriesOfChains) {
    launch(true);
    // The steps share one board, so the reward counts carry over from row to row and the order of
    // the rows is part of the test. Chains of 6 to 9 beads feed one count, whose fourth chain is
    // the special case, and chains of 10 feed another, whose third chain is. Inserting or moving a
    // row shifts the expectations of those below it.
    struct Step {
        int length;
        std::set<int> kinds; ///< the kind the chain may leave on the board (0 = none)
        int happyTimes;      ///< doHappyTime calls so far
        bool stopHappyTimeFirst = false;
    } steps[] = {
        {6, {kAreaBomb}, 0},  {7, {kAreaBomb}, 0},  {9, {kAreaBomb}, 0},
        {8, {0}, 1},          // the fourth long chain starts happy time and leaves no bomb
        {6, {kAreaBomb}, 1},  {6, {kAreaBomb}, 1},  {6, {kAreaBomb}, 1},
        {6, {0}, 1},          // during happy time the fourth one does not prolong it
        {10, {kColumnBomb, kRowBomb}, 1, true}, {10, {kColumnBomb, kRowBomb}, 1},
        {10, {kTwoToken, kOneToken}, 1}, // the third ten-bead chain leaves a token
        {11, {kColourRemover}, 1}, {12, {kColourRemover}, 1}, {5, {0}, 1},
        {6, {kAreaBomb}, 1}, {6, {kAreaBomb}, 1}, {6, {kAreaBomb}, 1},
        {6, {0}, 2},          // after happy time ended a fourth long chain starts it again
    };
    int i = 0;
    for (const Step& s : steps) {
        // Happy time has to end before `happyBefore` is read, or the step would count as one
        // played during happy time.
        if (s.stopHappyTimeFirst) board()->stopHappyTime();
        // Each step needs a fresh layout. It supplies the next chain and takes away the special
        // bead of the step before, which the check for at most one such bead relies on.
        useLayout(snakeLayout(s.length));
        const bool happyBefore = board()->isHappyTime();
        // A recognisable elapsed time is planted before the chain. If the chain restarted happy
        // time, the value would no longer be 4.5 when it is compared below.
        if (happyBefore) board()->setHappyElapsed(4.5f);
        size_t before = host->reports.size();
        drag(snake(s.length));
        ASSERT_EQ(host->reports.size(), before + 1) << "chain " << i;
        EXPECT_EQ(host->reports.back().count, s.length);
        // The special bead takes the chain's last cell, then drops into the holes below it.
        const std::multiset<int> left = specialKinds();
        // Reading 0 for an empty set lets the rows with {0} go through the same lookup as those
        // that expect a bead.
        const int kind = left.empty() ? 0 : *left.begin();
        EXPECT_LE(left.size(), 1u);
        EXPECT_TRUE(s.kinds.count(kind)) << "chain " << i << " of " << s.length << " left kind " << kind;
        EXPECT_EQ(host->happyTimes, s.happyTimes) << "chain " << i;
        EXPECT_EQ(host->reports.back().happyTime, board()->isHappyTime()) << "the report carries happy time";
        if (happyBefore) { EXPECT_FLOAT_EQ(board()->getHappyElapsed(), 4.5f) << "happy time was not restarted"; }
        // The board is 7 by 7, so 49 beads mean that the refills and the special bead together
        // replaced exactly what the chain removed.
        EXPECT_EQ(board()->getBeads().size(), 49u);
        afterChain();
        ++i;
    }
    EXPECT_TRUE(board()->isHappyTime());
    board()->stopHappyTime();
    EXPECT_FALSE(board()->isHappyTime());
    EXPECT_EQ(board()->getHappyElapsed(), 0.0f);
}

TEST_F(SpecialBeadsTest, KindsOneToSixGlowThroughTheirFramesThenPause) {
    launch(true);
    useLayout(background());
    struct Case {
        int kind;
        const char* stem;
        int frames;
    } cases[] = {{1, "bomb_area", 4}, {2, "rem_token", 5}, {3, "bomb_ver", 4},
                 {4, "bomb_hor", 4},  {5, "two_token", 4}, {6, "one_token", 5}};
    auto& frames = engine::Director::instance().spriteFrameCache();
    for (const Case& c : cases) {
        // Each kind gets a column of its own in row 4, kind 1 in column 0 up to kind 6 in column
        // 5, so no placement lands on an earlier bead.
        KEPBead* bead = place({c.kind - 1, 4}, c.kind);
        ASSERT_TRUE(bead);
        EXPECT_EQ(bead->getZOrder(), 0) << "below the segments and the normal beads";
        EXPECT_TRUE(bead->isTheBeadSpecial());
        EXPECT_EQ(bead->getSprite()->getPictureName(), std::string(c.stem) + "_0.png");
        // One cycle is the run through the frames plus a pause of one second. Four frames give 0.2
        // s of play and a cycle of 1.2 s, five give 0.25 s and 1.25 s.
        const float frameTime = 0.05f, played = frameTime * float(c.frames), cycle = played + 1.0f;
        for (int n = 1; n <= 160; ++n) {
            engine.step();
            // The first step only starts an action's clock.
            const float phase = std::fmod(float(n - 1) * engine::test::HeadlessEngine::kFrame, cycle);
            // This is the distance in time to the nearest picture change. At phase 0.12 the
            // nearest change is at 0.10, so the distance is 0.02 and the step is checked. In the
            // pause the picture changes only at its two ends, so the nearer end counts.
            const float fromBoundary = phase < played ? std::fabs(phase - std::round(phase / frameTime) * frameTime)
                                                      : std::min(phase - played, cycle - phase);
            if (fromBoundary < 0.004f) continue; // frame changes this step; either side is fine
            // While playing, the index is the number of whole frame times passed, so phase 0.12
            // gives frame 2. During the pause the last picture stays, index 3 of four.
            int expected = phase < played ? int(phase / frameTime) : c.frames - 1;
            const std::string name = std::string(c.stem) + "_" + std::to_string(expected) + ".png";
            ASSERT_TRUE(frames.spriteFrameByName(name)) << name;
            ASSERT_TRUE(bead->getSprite()->isFrameDisplayed(frames.spriteFrameByName(name).get()))
                << c.stem << " should show " << name << " at frame " << n;
        }
    }
}

TEST_F(SpecialBeadsTest, RowBombArmsAColumnBombThatGoesOffOnceTheBoardHasSettled) {
    launch(true);
    useLayout(background());
    place({1, 3}, kRowBomb);
    place({5, 3}, kColumnBomb);
    settle();
    engine.audio().clearEvents();
    engine.touchDown(centre({1, 3})); // the wave goes off in the frame of the tap
    engine.touchUp(centre({1, 3}));
    ASSERT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(host->reports[0].count, 6); // the row bomb and the five normal beads of its row
    // The sound plays once for each of the seven cells in the row, including the column bomb,
    // although that one is armed rather than removed and so is not in the count of 6.
    EXPECT_EQ(played("sfx/sfx_rowbomb_rev1.mp3"), 7u);
    EXPECT_EQ(kindAt({5, 3}), kColumnBomb);
    // A special bead hit by another's explosion is only marked here. It stays in its cell and goes
    // off in a later wave with a report of its own.
    EXPECT_TRUE(beadAt({5, 3})->isArmed());
    EXPECT_FALSE(beadAt({5, 3})->isTouched());
    EXPECT_TRUE(board()->isBeadMovingByCombo());
    size_t puffs = 0;
    for (auto& child : board()->getChildren())
        if (std::string(child->className()) == "KEPEffect") {
            ++puffs;
            EXPECT_EQ(child->getZOrder(), 50);
        }
    EXPECT_EQ(puffs, 7u); // six removed beads and the armed column bomb

    int frames = 2; // the tap's frame and the release's
    // The cap of 120 frames ends the loop if the second wave never comes, and the assertion after
    // it then reports the failure.
    while (host->reports.size() == 1 && frames < 120) {
        // The movement has to be read before the step. The step that sets off the wave also makes
        // beads fall again, so a reading taken afterwards could not show that the board had been
        // still.
        const bool movingBefore = board()->isAnyBeadMoving();
        EXPECT_TRUE(board()->isBeadMovingByCombo()) << "the clocks stand still until the board settles";
        engine.step();
        ++frames;
        if (host->reports.size() == 1) {
            EXPECT_TRUE(movingBefore) << "a settled board waits no longer, frame " << frames;
        } else {
            EXPECT_FALSE(movingBefore) << "the next wave waited for the board to settle";
        }
    }
    ASSERT_EQ(host->reports.size(), 2u);
    // The count includes the two frames of the tap, so the wave may come no earlier than 0.45 s
    // after the finger went down.
    EXPECT_GE(float(frames) * engine::test::HeadlessEngine::kFrame, 0.45f);
    EXPECT_EQ(host->reports[1].count, 7); // all of column 5
    // The second wave adds seven sounds, one for each bead of column 5, to the seven of the first.
    EXPECT_EQ(played("sfx/sfx_rowbomb_rev1.mp3"), 14u);
    settle();
    EXPECT_FALSE(board()->isBeadMovingByCombo());
    EXPECT_EQ(board()->getBeads().size(), 49u);
    EXPECT_EQ(host->reports.size(), 2u);
}

TEST_F(SpecialBeadsTest, AWaveWaitsWhileAChainIsBeingDrawn) {
    launch(true);
    useLayout(background());
    place({1, 3}, kRowBomb);
    place({5, 3}, kColumnBomb);
    settle();
    engine.touchDown(centre({1, 3}));
    engine.touchUp(centre({1, 3}));
    ASSERT_EQ(host->reports.size(), 1u);
    for (int i = 0; i < 120 && board()->isAnyBeadMoving(); ++i) engine.step();
    // The first frame in which the next wave could go off: a finger lands on a bead.
    engine.touchDown(centre({0, 0}));
    // Thirty frames pass on a settled board with the finger still down, so the held chain is the
    // only thing left that can delay the wave.
    engine.step(30);
    EXPECT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(chainLength(), 1u);
    EXPECT_TRUE(beadAt({5, 3})->isArmed());
    engine.touchUp(centre({0, 0}));
    // A single bead is no attack, so the new report comes from the waiting column bomb, which goes
    // off as soon as the finger lifts. Its count of 7 confirms this.
    ASSERT_EQ(host->reports.size(), 2u);
    EXPECT_EQ(host->reports[1].count, 7);
}

TEST_F(SpecialBeadsTest, ColourRemoverWithFiveColoursInPlay) {
    // The limit is set before launch, so the board is already created with five colours.
    KEPGlobal::maxBeadsCol = 5;
    launch(true);
    struct Case {
        int colour; ///< drawn by the remover
        int removed;
    } cases[] = {
        {5, 1},      // yellow is not in play: the remover removes only itself
        {0, 1 + 16}, // colour 0 holds 16 cells of the tiling
    };
    for (const Case& c : cases) {
        useLayout(noMoveGrid());
        place({3, 3}, kColourRemover);
        // The board must be at rest before the tap, because a special bead ignores taps while any
        // bead is still moving.
        settle();
        engine.audio().clearEvents();
        size_t before = host->reports.size();
        // Seeding comes last before the tap, so that the remover's draw is the first one after it.
        // seedDrawing has used up the matching draw while searching, and seeding again brings it
        // back.
        srand48(seedDrawing(c.colour, 6)); // the draw is six-way even with five colours
        engine.touchDown(centre({3, 3}));
        engine.touchUp(centre({3, 3}));
        ASSERT_EQ(host->reports.size(), before + 1) << "colour " << c.colour;
        EXPECT_EQ(host->reports.back().count, c.removed) << "colour " << c.colour;
        EXPECT_EQ(played("sfx/sfx_rem_token_3.mp3"), 1u);
        settle();
        std::string grid = board()->describeGrid();
        EXPECT_EQ(grid.find('5'), std::string::npos) << "refills are never yellow";
        EXPECT_EQ(std::count(grid.begin(), grid.end(), '.'), 0);
    }
}

TEST_F(SpecialBeadsTest, ATapWhileBeadsStillFallDoesNothingToTheSpecialBead) {
    launch(true);
    ColourGrid g = background();
    // The grid is indexed by column first, so this fills the whole of column 0 with the chain's
    // colour.
    g[0].fill(0);
    useLayout(g);
    KEPBead* bomb = place({4, 4}, kAreaBomb);
    settle();
    drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}); // column 0 refills from seven cells up
    ASSERT_EQ(host->reports.size(), 1u);
    // The loop waits only for the bomb itself. With the bomb at rest and column 0 still falling,
    // the refused tap below shows that movement anywhere on the board blocks it.
    for (int i = 0; i < 120 && bomb->isMoving(); ++i) engine.step();
    ASSERT_TRUE(board()->isAnyBeadMoving()) << "column 0 still falls after the bomb's own bounce";
    engine.touchDown(centre({4, 4}));
    engine.touchUp(centre({4, 4}));
    EXPECT_FALSE(bomb->isTouched());
    EXPECT_FALSE(bomb->isArmed());
    settle();
    EXPECT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(kindAt({4, 4}), kAreaBomb);
    // The same tap now works because the board has settled, which shows that the earlier one was
    // dropped and not stored.
    engine.touchDown(centre({4, 4}));
    engine.touchUp(centre({4, 4}));
    ASSERT_EQ(host->reports.size(), 2u);
    // The bomb at (4,4) clears columns 3 to 5 of rows 3 to 5, nine cells with itself. The bead
    // that the chain of seven left in column 0 is out of reach.
    EXPECT_EQ(host->reports[1].count, 9);
    EXPECT_EQ(played("sfx/sfx_bomb_2.mp3"), 1u);
}

TEST_F(SpecialBeadsTest, TokenBoardsRebuildTheBoardAndTheirChainsEarnNothing) {
    launch(true);
    struct Case {
        int kind;
        const char* log;
        std::vector<Cell> chain; ///< of one colour on that token board
    } cases[] = {
        {kOneToken, "ONE TOKEN!!!", snake(11)},
        {kTwoToken, "TWO TOKEN!!!", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
    };
    for (const Case& c : cases) {
        // Earn one count of each kind first.
        useLayout(snakeLayout(6));
        drag(snake(6));
        afterChain();
        useLayout(snakeLayout(10));
        drag(snake(10));
        afterChain();
        // Both counts read exactly 1 in the second case too, because the token board's chain in
        // the first case put them back to 0.
        ASSERT_EQ(board()->getRewards().longChainCount(), 1);
        ASSERT_EQ(board()->getRewards().tenChainCount(), 1);

        place({3, 3}, c.kind);
        settle();
        engine::test::LogCapture log;
        size_t before = host->reports.size();
        tap(centre({3, 3}));
        EXPECT_TRUE(logged(log, c.log));
        EXPECT_EQ(host->reports.size(), before) << "a token board is no attack";
        settle();
        // The text lists the top row first, with seven characters and a line break per row, so
        // cell (x, y) is at (6 - y) * 8 + x. Cell (2,1) is character 42.
        std::string grid = board()->describeGrid();
        const char a = grid[6 * 8 + 0], b = grid[6 * 8 + 1]; // bottom row, columns 0 and 1
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(grid[size_t((6 - y) * 8 + x)], x % 2 == 0 || c.kind == kOneToken ? a : b) << c.log << " " << x << "," << y;
        if (c.kind == kTwoToken) { EXPECT_NE(a, b); }
        EXPECT_TRUE(a >= '0' && a <= '5');

        drag(c.chain);
        ASSERT_EQ(host->reports.size(), before + 1);
        EXPECT_EQ(host->reports.back().count, int(c.chain.size()));
        // On a normal board these chains of 11 and 7 beads would leave a colour remover and an
        // area bomb.
        EXPECT_EQ(kindAt(c.chain.back()), 0) << c.log;
        EXPECT_EQ(board()->getRewards().longChainCount(), 0);
        EXPECT_EQ(board()->getRewards().tenChainCount(), 0);
        settle();
        EXPECT_NE(board()->describeGrid(), grid) << "later refills are random again";
    }
}

TEST_F(SpecialBeadsTest, PowerUpButtonsWorkOnceWhenBought) {
    // The flags stand for the buttons of kinds 8, 10 and 9 in that order, not in the order of
    // their numbers.
    launch(true, {true, true, true});
    useLayout(snakeLayout(3));
    struct Case {
        int kind;
        const char* log;
        const char* sound; ///< none for add time
    } cases[] = {{8, "FREEZE!!!", "sfx/fx_freeze.mp3"}, {10, "ADD TIME!!!", nullptr}, {9, "SCORE BOOST!!!", "sfx/comboAddTime.mp3"}};
    for (const Case& c : cases) {
        KEPPowerUpButton* button = board()->getPowerUpButton(c.kind);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getPositionY(), 0.0f) << "a bought button sits on the bottom edge";
        const Vec2 p = buttonCentre(c.kind);
        ASSERT_TRUE(button->containsPoint(p));
        engine::test::LogCapture log;
        engine.audio().clearEvents();
        tap(p);
        EXPECT_TRUE(logged(log, c.log));
        if (c.sound) { EXPECT_EQ(played(c.sound), 1u); }
        EXPECT_TRUE(button->isUsed());
        EXPECT_EQ(button->getButton()->getSprite()->getColor(), engine::Color3B(166, 166, 166));
        // Half a second lets the used button finish sliding down before its resting place is
        // measured.
        engine.advance(0.5f);
        const float panelHeight = button->getPanel()->getContentSize().height;
        EXPECT_NEAR(button->getPositionY(), -(0.65f * panelHeight + 10), 0.01f);
        // The first press has to be wiped from the log, or its line would be taken for a second
        // activation. The sounds are kept, so their count must stay at 1.
        log.clear();
        tap(buttonCentre(c.kind)); // used once: the second press does nothing
        EXPECT_FALSE(logged(log, c.log));
        if (c.sound) { EXPECT_EQ(played(c.sound), 1u); }
    }
    EXPECT_TRUE(board()->isFreezeUsed());
    EXPECT_TRUE(board()->isFreezeActive());
    EXPECT_TRUE(board()->isAddTimeUsed());
    EXPECT_TRUE(board()->isAddTimePending());
    EXPECT_TRUE(board()->isScoreBoostUsed());
    // Active and pending can be cleared on their own. The record that the button was used has to
    // survive this, as the checks below confirm.
    board()->clearFreezeActive();
    board()->clearAddTimePending();
    EXPECT_FALSE(board()->isFreezeActive());
    EXPECT_FALSE(board()->isAddTimePending());
    EXPECT_TRUE(board()->isFreezeUsed());
    EXPECT_TRUE(board()->isAddTimeUsed());
    // The layout from the start of the test is still in place, so the three beads of colour 0 can
    // be drawn only if the button presses left the board alone.
    drag(snake(3));
    ASSERT_EQ(host->reports.size(), 1u);
    EXPECT_TRUE(host->reports[0].scoreBoost) << "attacks after the score booster carry it";
}

TEST_F(SpecialBeadsTest, UnboughtPowerUpButtonsNeverReact) {
    launch(true, {false, true, false});
    for (int kind : {8, 9}) {
        KEPPowerUpButton* button = board()->getPowerUpButton(kind);
        ASSERT_TRUE(button);
        const float panelHeight = button->getPanel()->getContentSize().height;
        EXPECT_NEAR(button->getPositionY(), -(0.65f * panelHeight + 13), 0.01f) << "only the panel's top peeks out";
        const Vec2 p = buttonCentre(kind);
        ASSERT_TRUE(button->containsPoint(p));
        engine.audio().clearEvents();
        tap(p);
        EXPECT_FALSE(button->isUsed());
        EXPECT_TRUE(effects().empty());
    }
    EXPECT_FALSE(board()->isFreezeUsed());
    EXPECT_FALSE(board()->isFreezeActive());
    EXPECT_FALSE(board()->isScoreBoostUsed());
    // The one bought button does react in the same launch, so the silence of the other two is not
    // caused by taps that fail to arrive.
    tap(buttonCentre(10));
    EXPECT_TRUE(board()->isAddTimePending());
}

TEST_F(SpecialBeadsTest, TheBattleStageShowsEachExplodingSpecialBeadAndTheFreeze) {
    launch(true, {true, false, false, true});
    useLayout(background());
    place({1, 3}, kRowBomb);
    place({3, 3}, kAreaBomb);
    place({5, 3}, kColumnBomb);
    settle();
    // Effects started in the frame just stepped: their fade has not begun.
    auto fresh = [&](const char* picture) {
        int n = 0;
        for (auto& child : host->battle->getChildren()) {
            auto* s = dynamic_cast<engine::Sprite*>(child.get());
            // The cast gives null for children that are not sprites, and those add nothing. Full
            // opacity separates the pictures of this frame from older ones that are already
            // fading.
            n += s && s->getPictureName() == picture && s->getOpacity() == 255;
        }
        return n;
    };
    const char* const bomb = "UI/effects/effects_bomb_all.png";
    engine.touchDown(centre({1, 3}));
    ASSERT_EQ(host->reports.size(), 1u);
    // The picture is counted before the finger lifts, because the release steps another frame and
    // the fade would have begun by then.
    EXPECT_EQ(fresh(bomb), 1); // the row bomb
    engine.touchUp(centre({1, 3}));
    for (int i = 0; i < 120 && host->reports.size() == 1; ++i) engine.step();
    ASSERT_EQ(host->reports.size(), 2u);
    // The row bomb's picture from the first wave has started to fade, so it is not counted and
    // only the two new ones are.
    EXPECT_EQ(fresh(bomb), 2); // the area and column bombs it armed, in one wave
    settle();
    tap(buttonCentre(8));
    engine.step();
    EXPECT_EQ(fresh("UI/effects/effects_freeze_all.png"), 1);
}

TEST_F(SpecialBeadsTest, SpecialBeadsNeverJoinChains) {
    launch(true);
    ColourGrid g = background();
    for (int x = 0; x < 6; ++x) g[x][0] = 0;
    useLayout(g);
    // A bomb that shares the chain's colour, so only its being special keeps it out.
    KEPBead* bomb = nullptr;
    // The colour of a placed bomb varies, so placing is repeated until it is 0, at most 200 times.
    for (int i = 0; i < 200 && (!bomb || bomb->getIndexColor() != 0); ++i) bomb = place({2, 0}, kAreaBomb);
    ASSERT_EQ(bomb->getIndexColor(), 0);
    settle();
    drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, false);
    // The bomb at (2,0) is not taken, and (3,0) does not touch the chain's end at (1,0), so the
    // chain stops at two beads although the finger goes on to (4,0). Two beads are too few for an
    // attack.
    EXPECT_EQ(chainLength(), 2u);
    engine.touchUp(centre({4, 0}));
    EXPECT_TRUE(host->reports.empty());
    EXPECT_EQ(kindAt({2, 0}), kAreaBomb);
}

TEST_F(SpecialBeadsTest, ABoardWithASpecialBeadHasAMove) {
    launch(true);
    useLayout(noMoveGrid());
    place({3, 3}, kColumnBomb);
    settle();
    ASSERT_TRUE(board()->checkIfMatchExist());
    engine::test::LogCapture log;
    // The reference keeps the bead alive. A reshuffle could otherwise free it and put a new bead
    // at the same address, and the comparison below would pass wrongly.
    RefPtr<KEPBead> first = board()->getBeads().front();
    tap(centre({0, 0}));
    EXPECT_TRUE(logged(log, "GA BUNTU"));
    // This is longer than the 1.2 s that other tests allow for a scheduled reshuffle, so one would
    // have happened by now.
    engine.advance(1.5f);
    EXPECT_TRUE(board()->getBeads().front() == first) << "no reshuffle";
    EXPECT_EQ(kindAt({3, 3}), kColumnBomb);
}

TEST_F(SpecialBeadsTest, TheFirstAreaBombPausesTheClockForTheBombTutorial) {
    launch(false);
    drag({{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {4, 0}}); // the tutorial's chain
    ASSERT_EQ(host->reports.size(), 1u);
    // The chain has seven beads, enough for an area bomb, which appears on the last cell.
    EXPECT_EQ(kindAt({4, 0}), kAreaBomb);
    EXPECT_EQ(host->clockPauses, (std::vector<bool>{true})) << "held while the bomb's pages show";
    auto& settings = engine::UserDefault::instance();
    // The tutorial is marked as shown only after its last page, so at this point the setting must
    // still be unset.
    EXPECT_FALSE(settings.getBoolForKey("tutorialBombShow", false));
    for (int page = 0; page < 3; ++page) tap({320, 900}); // the pages take the taps
    EXPECT_EQ(host->clockPauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(settings.getBoolForKey("tutorialBombShow", false));
    EXPECT_TRUE(settings.getBoolForKey("tutorialGameplayShow", false));
    afterChain();
    useLayout(snakeLayout(6));
    drag(snake(6));
    EXPECT_EQ(specialKinds(), std::multiset<int>{kAreaBomb});
    EXPECT_EQ(host->clockPauses.size(), 2u) << "only the first area bomb shows the tutorial";
}

TEST_F(SpecialBeadsTest, BadPlacementsAreRefused) {
    launch(true);
    for (auto [c, kind] : std::initializer_list<std::pair<Cell, int>>{
             {{3, 3}, 0}, {{3, 3}, kHappyTime}, {{3, 3}, 8}, {{3, 3}, -1}, {{-1, 0}, kAreaBomb}, {{0, 7}, kAreaBomb}}) {
        // Kind 8 belongs to a power-up button and cannot be placed as a bead. Columns and rows run
        // from 0 to 6, so column -1 and row 7 are off the board.
        EXPECT_EQ(board()->showBombWithData(Vec2(float(c.x), float(c.y)), kind), nullptr) << kind;
    }
    // A refused call must not have removed the bead that was in the cell.
    EXPECT_EQ(board()->getBeads().size(), 49u);
    EXPECT_EQ(board()->getPowerUpButton(7), nullptr);
}

} // namespace
