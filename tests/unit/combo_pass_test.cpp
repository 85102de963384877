// The marking rules of a combo pass on grid snapshots: blast shapes, arming of reached special
// beads for a later pass, and the colour remover's draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match/ComboPass.h"

using BoardRules::Cell;

namespace {

long drawValue = 0;
long fixedDraw() { return drawValue; }

// Normal beads in colours 0..3 everywhere, then the listed special beads.
ComboGrid board(std::initializer_list<std::pair<Cell, int>> specials) {
    ComboGrid g;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) g[x][y] = {0, (x % 2) + 2 * (y % 2), false, false};
    for (auto [c, kind] : specials) g[c.x][c.y] = {kind, 5, false, false};
    return g;
}

std::vector<Cell> marked(const ComboGrid& g) {
    std::vector<Cell> out;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            if (g[x][y].marked) out.push_back({x, y});
    return out;
}

bool contains(const std::vector<Cell>& cells, Cell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

} // namespace

TEST(ComboPass, BlastShapes) {
    using namespace BoardRules;
    struct Case {
        int kind;
        Cell at;
        size_t cells;
    } cases[] = {
        {kAreaBomb, {3, 3}, 8}, {kAreaBomb, {0, 0}, 3}, {kAreaBomb, {6, 3}, 5},
        {kColumnBomb, {2, 0}, 6}, {kRowBomb, {6, 6}, 6},
        {kColourRemover, {3, 3}, 0}, {kTwoToken, {3, 3}, 0}, {kOneToken, {3, 3}, 0},
    };
    for (const Case& c : cases) {
        auto cells = ComboPass::blastCells(c.kind, c.at);
        EXPECT_EQ(cells.size(), c.cells) << "kind " << c.kind;
        for (Cell n : cells) {
            EXPECT_FALSE(n == c.at);
            EXPECT_TRUE(n.x >= 0 && n.x < 7 && n.y >= 0 && n.y < 7);
            if (c.kind == kColumnBomb) { EXPECT_EQ(n.x, c.at.x); }
            if (c.kind == kRowBomb) { EXPECT_EQ(n.y, c.at.y); }
            if (c.kind == kAreaBomb) { EXPECT_LE(std::max(std::abs(n.x - c.at.x), std::abs(n.y - c.at.y)), 1); }
        }
    }
}

TEST(ComboPass, ReachedSpecialBeadsAreArmedForTheNextPass) {
    using namespace BoardRules;
    // A row bomb in the row of a column bomb and of a token; an area bomb beside the row bomb,
    // armed too, goes off in the same pass.
    ComboGrid g = board({{{1, 3}, kRowBomb}, {{5, 3}, kColumnBomb}, {{3, 3}, kOneToken}, {{0, 4}, kAreaBomb}});
    g[0][4].armed = true;
    g[1][3].armed = true;
    ComboPass::triggerAll(g, {{1, 3}, {0, 4}});
    auto first = marked(g);
    EXPECT_TRUE(contains(first, {1, 3}));
    EXPECT_TRUE(contains(first, {0, 4}));                   // already armed: set off, not re-armed
    for (int x : {0, 2, 4, 6}) EXPECT_TRUE(contains(first, {x, 3})) << x;
    for (Cell c : {Cell{0, 5}, Cell{1, 5}, Cell{1, 4}}) EXPECT_TRUE(contains(first, c)); // the area bomb's
    EXPECT_FALSE(contains(first, {5, 3}));
    EXPECT_FALSE(contains(first, {3, 3}));
    EXPECT_TRUE(g[5][3].armed);
    EXPECT_TRUE(g[3][3].armed);
    EXPECT_FALSE(contains(first, {5, 6})); // the column waits for its own pass
    EXPECT_EQ(first.size(), 2u + 4u + 3u);

    // The next pass, on what the board holds then: the column goes.
    ComboGrid next = board({{{5, 3}, kColumnBomb}});
    next[5][3].armed = true;
    ComboPass::triggerAll(next, {{5, 3}});
    auto second = marked(next);
    EXPECT_EQ(second.size(), 7u);
    for (Cell c : second) EXPECT_EQ(c.x, 5);
}

TEST(ComboPass, ColourRemoverTakesOneOfSixColours) {
    struct Case {
        long draw;
        int colour; ///< the colour removed
        size_t marked; ///< itself included
    } cases[] = {
        {5, 5, 1},      // yellow is not on this board: only the remover goes
        {0, 0, 1 + 16}, // colour 0 holds the 16 cells with even x and even y, one the bomb
        {9, 3, 1 + 8},  // drawn modulo six; colour 3 holds 9 cells, one of them the remover
    };
    for (const Case& c : cases) {
        ComboGrid g = board({{{3, 3}, BoardRules::kColourRemover}, {{0, 0}, BoardRules::kAreaBomb}});
        g[0][0].colour = c.colour; // a special bead of that colour stays
        drawValue = c.draw;
        EXPECT_EQ(ComboPass::triggerComboBead2(g, {3, 3}, fixedDraw), c.colour);
        EXPECT_EQ(marked(g).size(), c.marked - (c.colour == 0 ? 1 : 0)) << "draw " << c.draw; // (0,0) is the bomb
        EXPECT_FALSE(g[0][0].marked);
        EXPECT_FALSE(g[0][0].armed);
    }
}

TEST(ComboPass, EmptyCellsAndBadCellsAreLeftAlone) {
    ComboGrid g = board({{{0, 0}, BoardRules::kAreaBomb}});
    g[1][1] = {};
    ComboPass::triggerAll(g, {{0, 0}, {-1, 3}, {7, 7}, {2, 2}}); // (2, 2) holds a normal bead
    EXPECT_FALSE(g[1][1].marked);
    EXPECT_FALSE(g[2][2].marked);
    EXPECT_EQ(marked(g).size(), 3u);
}
