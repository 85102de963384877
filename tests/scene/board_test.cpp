// The bead board in the headless engine: drawn chains with injected touches, removal and
// refill over stepped time, the tutorial gate, the reshuffle and the sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/BoardFixture.h"
#include "support/LogCapture.h"

using namespace board_test;

namespace {

// Row 0 blue; a green triangle (0,2) (1,2) (0,3) that goes on to (1,4) and (2,5).
ColourGrid chainLayout() {
    ColourGrid g = background();
    for (int x = 0; x < 7; ++x) g[x][0] = 0;
    for (Cell c : {Cell{0, 2}, Cell{1, 2}, Cell{0, 3}, Cell{1, 4}, Cell{2, 5}}) g[c.x][c.y] = 1;
    return g;
}

TEST_F(BoardTest, FreshInstallStartsWithTheTutorialLayout) {
    launch(false);
    std::string expected;
    for (int y = 6; y >= 0; --y) {
        for (int x = 0; x < 7; ++x) expected += char('0' + BoardRules::tutorialLayout()[x][y]);
        expected += '\n';
    }
    EXPECT_EQ(board()->describeGrid(), expected);
}

TEST_F(BoardTest, TutorialGateAcceptsOnlyTheLongLowChain) {
    launch(false);
    const std::vector<Cell> path = {{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {4, 0}};
    struct Case {
        std::vector<Cell> cells;
        int removed;
    } cases[] = {
        {{path.begin(), path.end() - 1}, 0},   // six beads
        {{path.rbegin(), path.rend()}, 0},     // seven beads, ending in row 6
        {{{4, 0}, {4, 1}, {4, 2}}, 0},          // three beads: a chain, but not the tutorial's
        {path, 7},                              // the tutorial chain, ending at (4, 0)
        // Afterwards ordinary chains count: the green beads left over once the tutorial chain's
        // area bomb holds (4, 0) and column 4 has dropped by two.
        {{{4, 3}, {3, 2}, {4, 1}, {5, 1}}, 4},
    };
    for (const auto& c : cases) {
        int before = removed();
        drag(c.cells);
        EXPECT_EQ(removed() - before, c.removed) << c.cells.size() << " beads ending at " << c.cells.back().x << "," << c.cells.back().y;
        EXPECT_EQ(segments(), 0u);
        EXPECT_EQ(chainLength(), 0u);
        if (c.removed == 7)
            for (int page = 0; page < 3; ++page) tap({320, 900}); // its area bomb's pages take taps
        settle();
    }
    ASSERT_FALSE(host->reports.empty());
    EXPECT_TRUE(host->reports[0].pink);
    EXPECT_FALSE(host->reports[0].purple);
}

TEST_F(BoardTest, DragPaths) {
    launch(true);
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        size_t lengthBeforeRelease;
        int removed;
    } cases[] = {
        {"two beads remove nothing", {{0, 0}, {1, 0}}, 2, 0},
        {"a whole row", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, 7, 7},
        {"turns through every diagonal", {{0, 2}, {1, 2}, {0, 3}, {1, 4}, {2, 5}}, 5, 5},
        {"other colours are skipped", {{0, 0}, {1, 0}, {2, 1}, {2, 0}}, 3, 3},
        {"back onto the previous bead", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}, 2, 0},
        {"back onto an earlier bead", {{0, 2}, {1, 2}, {0, 3}, {0, 2}}, 2, 0},
        {"back, then on again", {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {2, 0}, {3, 0}}, 4, 4},
    };
    for (const auto& c : cases) {
        useLayout(chainLayout());
        int before = removed();
        drag(c.cells, false);
        EXPECT_EQ(chainLength(), c.lengthBeforeRelease) << c.name;
        EXPECT_EQ(segments(), c.lengthBeforeRelease - 1) << c.name;
        engine.touchUp(centre(c.cells.back()));
        EXPECT_EQ(removed() - before, c.removed) << c.name;
        EXPECT_EQ(segments(), 0u) << c.name;
        settle();
    }
}

TEST_F(BoardTest, FarDragsAreIgnoredUntilTheFingerComesBack) {
    launch(true);
    useLayout(chainLayout());
    engine.touchDown(centre({0, 0}));
    engine.touchMove(centre({3, 0})); // 240 points from the head
    EXPECT_EQ(chainLength(), 1u);
    engine.touchMove(centre({1, 0}));
    engine.touchMove(centre({1, 0}) + Vec2(4, 0)); // closer than 10 to the last point
    EXPECT_EQ(chainLength(), 2u);
    engine.touchUp(centre({1, 0}));
}

TEST_F(BoardTest, RemovalDropsBeadsByTheHolesBelowAndEveryBeadBounces) {
    launch(true);
    ColourGrid g = background();
    g[3][1] = g[3][2] = g[3][3] = 0;
    useLayout(g);
    KEPBead* faller = beadAt({3, 4});
    KEPBead* bottom = beadAt({3, 0});
    KEPBead* elsewhere = beadAt({6, 6});
    ASSERT_TRUE(faller && bottom && elsewhere);
    int fallerColour = faller->getIndexColor();
    drag({{3, 1}, {3, 2}, {3, 3}});
    ASSERT_EQ(removed(), 3);
    EXPECT_EQ(faller->getBeadCoord(), Vec2(3, 1)); // the grid sees it in its new cell at once
    EXPECT_TRUE(bottom->isMoving());
    EXPECT_TRUE(elsewhere->isMoving());
    EXPECT_EQ(board()->getBeads().size(), 49u);
    engine.advance(0.1f);
    EXPECT_GT(bottom->getSpritePosition().y, centre({3, 0}).y + 10); // bouncing up
    engine.advance(0.2f);
    EXPECT_FALSE(bottom->isMoving());
    EXPECT_TRUE(faller->isMoving()); // three cells take 0.225 s, then the bounce
    settle();
    EXPECT_NEAR(faller->getSpritePosition().y, centre({3, 1}).y, 0.01);
    std::string grid = board()->describeGrid();
    EXPECT_EQ(grid[(6 - 1) * 8 + 3], char('0' + fallerColour));
    EXPECT_EQ(std::count(grid.begin(), grid.end(), '.'), 0);
}

TEST_F(BoardTest, TouchesOnMovingBeadsOrBesideTheBoardStartNothing) {
    launch(true);
    useLayout(chainLayout());
    engine.touchDown(Vec2(320, 30)); // below the grid
    EXPECT_EQ(chainLength(), 0u);
    engine.touchUp(Vec2(320, 30));
    drag({{0, 0}, {1, 0}, {2, 0}});
    engine.touchDown(centre({4, 4})); // every bead is still dropping
    EXPECT_EQ(chainLength(), 0u);
    engine.touchUp(centre({4, 4}));
}

TEST_F(BoardTest, ConnectSoundsRiseAndWrapAfterFourteen) {
    launch(true);
    ColourGrid g;
    for (auto& column : g) column.fill(0);
    useLayout(g);
    std::vector<Cell> snake;
    for (int x = 0; x < 7; ++x) snake.push_back({x, 0});
    for (int x = 6; x >= 0; --x) snake.push_back({x, 1});
    snake.push_back({0, 2});
    snake.push_back({1, 2});
    engine.audio().clearEvents();
    drag(snake);
    auto played = effects();
    ASSERT_EQ(played.size(), snake.size()); // one per added bead, then the colour sound
    for (size_t i = 0; i < 14; ++i) EXPECT_EQ(played[i], "sfx/connect_beads_" + std::to_string(i) + ".mp3");
    EXPECT_EQ(played[14], "sfx/connect_beads_0.mp3");
    EXPECT_EQ(played.back(), "sfx/blue_water_1.mp3");
    EXPECT_EQ(removed(), 16);
}

TEST_F(BoardTest, BoardWithoutMovesReshufflesOneSecondAfterTheTouchEnds) {
    launch(true);
    ColourGrid g;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) g[x][y] = (x % 2) + 2 * (y % 2);
    useLayout(g);
    ASSERT_FALSE(board()->checkIfMatchExist());
    engine::test::LogCapture log;
    RefPtr<KEPBead> before = board()->getBeads().front();
    engine.touchDown(centre({0, 0}));
    engine.touchUp(centre({0, 0}));
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "BUNTU NEH"), log.lines().end());
    engine.advance(0.9f);
    EXPECT_TRUE(board()->getBeads().front() == before);
    engine.advance(0.2f);
    EXPECT_FALSE(board()->getBeads().front() == before);
    EXPECT_EQ(board()->getBeads().size(), 49u);
    EXPECT_EQ(removed(), 0); // a reshuffle is not an attack
}

} // namespace
