// Where the beads of a column go when holes open in it, also while earlier drops still run:
// every cell ends with one bead, falling beads are sent on from where they are, refills come in
// above everything still in the column.
#include <gtest/gtest.h>

#include <vector>

#include "match/ColumnDrop.h"

namespace {

using Bead = ColumnDrop::Bead;

struct Expected {
    int target;
    float rows;
    bool start;
};

struct Case {
    const char* name;
    std::vector<Bead> column;
    std::vector<Expected> moves;
    float firstRefillHeight; ///< refills stack one row apart from here
};

const Case kCases[] = {
    {"a full column only bounces",
     {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {5, 5, false}, {6, 6, false}},
     {{0, 0, true}, {1, 0, true}, {2, 0, true}, {3, 0, true}, {4, 0, true}, {5, 0, true}, {6, 0, true}}, 0},
    {"an empty column fills from the spawn row", {}, {}, 7},
    {"resting beads fall by the holes below them", {{0, 0, false}, {3, 3, false}, {5, 5, false}},
     {{0, 0, true}, {1, 2, true}, {2, 3, true}}, 7},
    {"given out of order", {{5, 5, false}, {1, 1, false}}, {{1, 4, true}, {0, 1, true}}, 7},
    {"a falling bead whose cell stays goes on", {{0, 0, false}, {1, 4.5f, true}}, {{0, 0, true}, {1, 0, false}}, 7},
    {"a bouncing bead whose cell stays goes on", {{0, 0.2f, true}, {2, 2, false}}, {{0, 0, false}, {1, 1, true}}, 7},
    {"falling beads are sent on from where they are", {{2, 5.5f, true}, {4, 8.25f, true}},
     {{0, 5.5f, true}, {1, 7.25f, true}}, 9.25f},
    {"a bead still above the board keeps refills above it", {{0, 0, false}, {6, 7.5f, true}},
     {{0, 0, true}, {1, 6.5f, true}}, 8.5f},
};

TEST(ColumnDrop, EveryCellEndsWithOneBead) {
    for (const Case& c : kCases) {
        const ColumnDrop::Plan plan = ColumnDrop::plan(c.column);
        ASSERT_EQ(plan.moves.size(), c.moves.size()) << c.name;
        std::vector<int> holders(7, 0);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_EQ(plan.moves[i].target, c.moves[i].target) << c.name << ", bead " << i;
            EXPECT_FLOAT_EQ(plan.moves[i].rows, c.moves[i].rows) << c.name << ", bead " << i;
            EXPECT_EQ(plan.moves[i].start, c.moves[i].start) << c.name << ", bead " << i;
            ++holders[size_t(plan.moves[i].target)];
        }
        ASSERT_EQ(plan.refills.size(), 7 - c.column.size()) << c.name;
        for (size_t k = 0; k < plan.refills.size(); ++k) {
            EXPECT_FLOAT_EQ(plan.refills[k].height, c.firstRefillHeight + float(k)) << c.name << ", refill " << k;
            EXPECT_EQ(plan.refills[k].target, int(c.column.size() + k)) << c.name << ", refill " << k;
            ++holders[size_t(plan.refills[k].target)];
        }
        EXPECT_EQ(holders, std::vector<int>(7, 1)) << c.name;
    }
}

} // namespace
