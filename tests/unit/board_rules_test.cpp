// The board's rules without a renderer: drag directions, segment directions, the no-move test
// and the bot's chain search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "match/BoardRules.h"
#include "match/KEPBoardBot.h"
#include "support/Grids.h"

using BoardRules::Cell;
using BoardRules::ColourGrid;

using engine::test::filledGrid;
using engine::test::noMoveGrid;

namespace {

// Checks a chain cell by cell: one ordinary colour, no cell twice, each cell a neighbour of the
// one before. Cells must lie on the board, since they index the grid unchecked. An empty chain
// passes, so callers that need beads must test the size themselves.
bool isValidChain(const ColourGrid& g, const std::vector<Cell>& chain) {
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < chain.size(); ++i) {
        const Cell& c = chain[i];
        // Negative values are not ordinary beads. For the first cell the colour comparison is with
        // itself, so only the sign test can reject it.
        if (g[c.x][c.y] < 0 || g[c.x][c.y] != g[chain[0].x][chain[0].y]) return false;
        // insert() reports false in second when the cell is already in the set, which catches a
        // chain that crosses itself.
        if (!seen.insert({c.x, c.y}).second) return false;
        // This tests whether the optional holds a value, not the value itself, so direction 0
        // still counts as a neighbour step.
        if (i > 0 && !BoardRules::segmentDirection(chain[i - 1], c)) return false;
    }
    return true;
}

} // namespace

// The sectors are not equal: straight steps span 44 degrees (68 up to 112) and diagonal ones 46
// (22 up to 68). A boundary belongs to the sector it opens. Angles outside 0 to 360 wrap, so -45
// acts as 315 and 405 as 45.
TEST(BoardRules, StepForAngleCoversEveryBoundary) {
    struct Case {
        float degrees;
        Cell step;
    } cases[] = {
        {0, {1, 0}},      {21.9f, {1, 0}},   {22, {1, 1}},      {67.9f, {1, 1}},    {68, {0, 1}},
        {111.9f, {0, 1}}, {112, {-1, 1}},    {157.9f, {-1, 1}}, {158, {-1, 0}},     {201.9f, {-1, 0}},
        {202, {-1, -1}},  {247.9f, {-1, -1}}, {248, {0, -1}},   {291.9f, {0, -1}},  {292, {1, -1}},
        {337.9f, {1, -1}}, {338, {1, 0}},    {359.9f, {1, 0}},  {-45, {1, -1}},     {-90, {0, -1}},
        {405, {1, 1}},    {-180, {-1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(BoardRules::stepForAngle(c.degrees), c.step) << c.degrees;
}

// A direction and its opposite share one number: 0 along x, 1 along y, 2 where x and y change in
// opposite senses, 3 where they change alike. The same cell or a step of two gives no value.
TEST(BoardRules, SegmentDirectionNamesEachNeighbourStep) {
    struct Case {
        Cell from, to;
        std::optional<int> dir;
    } cases[] = {
        {{3, 3}, {4, 3}, 0}, {{3, 3}, {2, 3}, 0}, {{3, 3}, {3, 4}, 1}, {{3, 3}, {3, 2}, 1},
        {{3, 3}, {4, 4}, 3}, {{3, 3}, {2, 2}, 3}, {{3, 3}, {4, 2}, 2}, {{3, 3}, {2, 4}, 2},
        {{3, 3}, {3, 3}, std::nullopt}, {{3, 3}, {5, 3}, std::nullopt}, {{3, 3}, {4, 5}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardRules::segmentDirection(c.from, c.to), c.dir) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST(BoardRules, CellCentresFollowTheBoardOrigin) {
    engine::Vec2 o = BoardRules::boardOrigin(640, 960);
    EXPECT_FLOAT_EQ(o.x, 320);
    EXPECT_FLOAT_EQ(o.y, 382);
    // The origin is the centre of cell (3, 3): 320 - 3 * 80 = 80 and 382 - 3 * 80 = 142.
    EXPECT_EQ(BoardRules::cellCenter(o, 80, 0, 0), engine::Vec2(80, 142));
    EXPECT_EQ(BoardRules::cellCenter(o, 80, 6, 6), engine::Vec2(560, 622));
    EXPECT_EQ(BoardRules::cellCenter(o, 80, 2, 7), engine::Vec2(240, 702)); // first spawn row, above the clip
}

TEST(BoardRules, NoMoveTest) {
    ColourGrid g = noMoveGrid();
    EXPECT_FALSE(BoardRules::hasMove(g));
    // All cells hold the same value here, yet -1 must not be taken for a colour that can be
    // chained.
    EXPECT_FALSE(BoardRules::hasMove(filledGrid(-1)));

    ColourGrid pair = g; // one pair of touching beads is not a move
    pair[0][0] = 5;
    pair[1][1] = 5;
    EXPECT_FALSE(BoardRules::hasMove(pair));

    ColourGrid bend = pair; // a third bead touching the second makes a chain of three
    bend[2][0] = 5;
    EXPECT_TRUE(BoardRules::hasMove(bend));

    ColourGrid vee = g; // a cell with two same-colour neighbours that do not touch each other
    vee[2][2] = 5;
    vee[1][3] = 5;
    vee[3][3] = 5;
    EXPECT_TRUE(BoardRules::hasMove(vee));

    ColourGrid edge = g; // three in the corner column
    edge[6][4] = edge[6][5] = edge[6][6] = 4;
    EXPECT_TRUE(BoardRules::hasMove(edge));
}

TEST(BoardRules, ConnectSoundWrapsAfterFourteen) {
    EXPECT_EQ(BoardRules::connectSoundIndex(0), 0);
    EXPECT_EQ(BoardRules::connectSoundIndex(13), 13);
    EXPECT_EQ(BoardRules::connectSoundIndex(14), 0); // the 15th added bead
}

TEST(BoardRules, TutorialLayoutHoldsTheSevenBeadPinkPath) {
    const ColourGrid& t = BoardRules::tutorialLayout();
    std::vector<Cell> path = {{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {4, 0}};
    for (const Cell& c : path) EXPECT_EQ(t[c.x][c.y], 3) << c.x << "," << c.y;
    EXPECT_TRUE(isValidChain(t, path));
    EXPECT_EQ(t[0][0], 3);
    EXPECT_EQ(t[6][6], 3);
    EXPECT_EQ(t[3][6], 5);
}

TEST(BoardBot, FindsTheTutorialPathEndingLow) {
    auto chain = KEPBoardBot::longestChain(BoardRules::tutorialLayout());
    // Must stop the test on failure, because back() below is undefined on an empty chain.
    ASSERT_EQ(chain.size(), 7u);
    EXPECT_TRUE(isValidChain(BoardRules::tutorialLayout(), chain));
    // The direction of the chain matters as well: the same path walked the other way would end at
    // y 6.
    EXPECT_LE(chain.back().y, 1);
}

TEST(BoardBot, ChainsAreValidOnRandomAndDegenerateBoards) {
    EXPECT_TRUE(KEPBoardBot::longestChain(noMoveGrid()).empty());
    auto one = KEPBoardBot::longestChain(filledGrid(2)); // a one-colour board answers at once
    // The board has 49 cells of one colour, but only 20 are asked for, so the search may stop
    // before the longest chain.
    EXPECT_GE(one.size(), 20u);
    EXPECT_TRUE(isValidChain(filledGrid(2), one));
    // A fixed seed gives the same sequence of boards on each run, so a failing round can be
    // repeated.
    srand48(7);
    for (int round = 0; round < 200; ++round) {
        ColourGrid g;
        for (auto& column : g)
            for (int& c : column) c = int(lrand48() % 6);
        auto chain = KEPBoardBot::longestChain(g);
        // Checks the two searches against each other: the bot finds nothing exactly when hasMove()
        // sees no chain of three. The random boards hold colours 0 to 5 and no special beads.
        EXPECT_EQ(chain.empty(), !BoardRules::hasMove(g));
        if (!chain.empty()) {
            EXPECT_TRUE(isValidChain(g, chain));
        }
    }
}
