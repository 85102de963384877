// Where the result screen's buttons lead: Next from the progress level (a new region opens the
// world map, else the region's level map).
#include <gtest/gtest.h>

#include "match/ResultDestination.h"

namespace {

using Screen = ResultDestination::Screen;

TEST(ResultDestination, NextAfterAWin) {
    struct Case {
        int progressLevel;
        ResultDestination to;
    } cases[] = {
        {2, {Screen::LevelMap, 1, 0}},  {10, {Screen::LevelMap, 1, 0}}, {11, {Screen::WorldMap, 0, 0}},
        {14, {Screen::LevelMap, 2, 0}}, {20, {Screen::LevelMap, 2, 0}}, {21, {Screen::WorldMap, 0, 0}},
        {81, {Screen::WorldMap, 0, 0}}, {90, {Screen::LevelMap, 9, 0}}, {91, {Screen::WorldMap, 0, 0}},
        // Outside what the store holds: no progress yet reads as the first level.
        {0, {Screen::LevelMap, 1, 0}},  {-3, {Screen::LevelMap, 1, 0}}, {120, {Screen::WorldMap, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultDestination::afterWin(c.progressLevel), c.to) << "L = " << c.progressLevel;
}

} // namespace
