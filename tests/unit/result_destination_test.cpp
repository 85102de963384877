// Where the result screen's buttons lead: Next from the progress level (a new region opens the
// world map, else the region's level map); and the match the main menu's stand-in opens at
// the player's progress level.
#include <gtest/gtest.h>

#include "match/ResultDestination.h"
#include "startup/MenuStandIn.h"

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

TEST(MenuStandIn, TheMatchAtTheProgressLevel) {
    const ProgressionIds ids{4, 7, 12, 3, 2};
    struct Case {
        int progressLevel;
        int region, level;
    } cases[] = {{11, 2, 1}, {14, 2, 4}, {90, 9, 10}, {91, 9, 10}, {37, 4, 7}, {0, 1, 1}};
    for (const Case& c : cases) {
        const MatchEntryChoice m = MenuStandIn::matchFor(ids, c.progressLevel);
        EXPECT_EQ(m.params.region, c.region) << "L = " << c.progressLevel;
        EXPECT_EQ(m.params.level, c.level) << "L = " << c.progressLevel;
        EXPECT_EQ(m.params.chibiId, 4);
        EXPECT_EQ(m.params.petId, 7);
        EXPECT_EQ(m.params.dressId, 12);
        EXPECT_TRUE(m.dressChosen);
        EXPECT_TRUE(m.petChosen);
        EXPECT_FALSE(m.monsterChosen) << "the level's own monster";
        EXPECT_FALSE(m.params.freeze || m.params.removeColour || m.params.scoreBooster || m.params.addTime) << "no power-ups";
    }
}

TEST(MenuStandIn, WithoutAnEquippedPetTheMatchEntryChoosesOne) {
    const MatchEntryChoice m = MenuStandIn::matchFor({4, 0, 12, 0, 0}, 14);
    EXPECT_FALSE(m.petChosen);
}

} // namespace
