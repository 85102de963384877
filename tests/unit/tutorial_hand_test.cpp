// The gameplay set's hand against the tutorial board: the beads it passes over, leg by leg, are
// one unbroken chain of one colour, long and low enough for the board's first-chain gate, so
// the player who copies the hand draws the one chain the first board takes.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "match/BoardRules.h"
#include "progression/TutorialPages.h"

namespace {

using BoardRules::Cell;

TEST(TutorialHand, RunsDownTheTutorialBoardsFirstChainAndBack) {
    const auto& path = TutorialPages::handPath();
    ASSERT_EQ(path.size(), 5u);
    const engine::Vec2 origin = BoardRules::boardOrigin(640, 960);
    constexpr float kBead = 80;

    // The cells whose centre the hand passes over on its way down (legs 1 and 2).
    std::vector<Cell> cells;
    for (size_t leg = 1; leg <= 2; ++leg) {
        const engine::Vec2 a = path[leg - 1], b = path[leg];
        const int steps = int(a.distance(b));
        for (int i = 0; i <= steps; ++i) {
            const engine::Vec2 p = a + (b - a) * (float(i) / float(steps));
            const Cell c{int(std::lround((p.x - origin.x) / kBead)) + 3, int(std::lround((p.y - origin.y) / kBead)) + 3};
            const engine::Vec2 centre = BoardRules::cellCenter(origin, kBead, c.x, c.y);
            if (p.distance(centre) < 1.0f && (cells.empty() || !(cells.back() == c))) cells.push_back(c);
        }
    }
    const std::vector<Cell> chain = {{0, 6}, {1, 5}, {2, 4}, {3, 3}, {4, 2}, {4, 1}, {4, 0}};
    EXPECT_EQ(cells, chain);
    const auto& layout = BoardRules::tutorialLayout();
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(layout[size_t(cells[i].x)][size_t(cells[i].y)], layout[0][6]) << "one colour at " << i;
        if (i > 0) {
            EXPECT_LE(std::max(std::abs(cells[i].x - cells[i - 1].x), std::abs(cells[i].y - cells[i - 1].y)), 1);
        }
    }
    EXPECT_GE(cells.size(), 7u);   // the first chain must be this long...
    EXPECT_LE(cells.back().y, 1); // ...and end in row 0 or 1
    // Then back up the same way.
    EXPECT_EQ(path[3], path[1]);
    EXPECT_EQ(path[4], path[0]);
}

} // namespace
