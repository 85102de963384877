// The world map's rules: the regions the player's level opens, the region a tap selects and
// the signposts that show.
#include <gtest/gtest.h>

#include "progression/WorldMapRules.h"

namespace {

using engine::Rect;
using engine::Vec2;

TEST(WorldMapRules, OpenRegionsByLevel) {
    struct Case {
        int level, state;
    } cases[] = {
        // No progress read yet (missing player data reads 0) opens the first region only.
        {-4, 1}, {0, 1}, {1, 1}, {10, 1}, {11, 2}, {20, 2}, {45, 5}, {81, 9}, {90, 9}, {91, 9}, {250, 9},
    };
    for (const Case& c : cases) {
        // The result is the highest open region. The table fits one more region for every ten
        // levels, held between 1 and 9: level 45 gives 44 / 10 + 1 = 5, and level 91 stays at 9.
        const int state = WorldMapRules::openState(c.level);
        EXPECT_EQ(state, c.state) << "L = " << c.level;
        // Going through all nine regions proves that those above the state are closed as well as
        // that those up to it are open.
        for (int region = 1; region <= 9; ++region)
            EXPECT_EQ(WorldMapRules::isOpen(state, region), region <= c.state) << "L = " << c.level << ", region " << region;
    }
}

/// Nine areas, all active: region 1 a box centred on (100, 100); the others as given.
WorldMapRules::Areas areas() {
    WorldMapRules::Areas a;
    a[0] = {Rect(0, 0, 200, 200), true};          // middle (100, 100)
    a[1] = {Rect(50, 50, 100, 100), true};        // across region 1's middle
    a[2] = {Rect(300, 0, 100, 100), true};
    a[3] = {Rect(320, 20, 100, 100), true};       // under region 3
    // Regions 5 to 9 stand 100 apart and are 50 wide, so they never overlap. Region 9 spans x 1800
    // to 1850 and y 1000 to 1050, which makes (1850, 1050) its far corner.
    for (int i = 4; i < 9; ++i) a[i] = {Rect(1000.0f + 100 * i, 1000, 50, 50), true};
    return a;
}

// Region 1 is tested against its middle and not its box, so (-500, -500) still selects it while
// (20, 150) does not. The others go by their boxes, lowest number first. With region 3 off, (350,
// 50) lands in region 4, but (310, 10) is left of that box and misses.
TEST(WorldMapRules, TheRegionATapSelects) {
    struct Case {
        const char* what;
        Vec2 at;
        int inactive; ///< a region switched off for this case, 0 for none
        int region;
    } cases[] = {
        {"inside region 1, left of and below its middle", {50, 50}, 0, 1},
        {"on region 1's middle", {100, 100}, 0, 1},
        {"beyond region 1's picture, still left and below", {-500, -500}, 0, 1},
        {"region 1's picture above its middle", {20, 150}, 0, 0},
        {"region 1's picture right of its middle", {180, 20}, 0, 0},
        {"region 1 tried first wins over region 2 in its corner", {60, 60}, 0, 1},
        {"region 2 above region 1's middle", {60, 120}, 0, 2},
        {"region 2 right of region 1's middle", {120, 60}, 0, 2},
        {"region 2 where an inactive region 1 would win", {60, 60}, 1, 2},
        {"an inactive region 1 takes nothing", {20, 20}, 1, 0},
        {"region 3 over region 4", {350, 50}, 0, 3},
        {"an inactive region 3 falls through to region 4", {350, 50}, 3, 4},
        {"an inactive region falls through to a miss", {310, 10}, 3, 0},
        {"region 9's box edge", {1850, 1050}, 0, 9},
        {"nowhere", {600, 600}, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh set for every case keeps a region switched off in one from staying off in the
        // next.
        WorldMapRules::Areas a = areas();
        // Regions count from 1 and the array from 0.
        if (c.inactive) a[c.inactive - 1].active = false;
        EXPECT_EQ(WorldMapRules::regionAt(c.at, a), c.region) << c.what;
    }
}

TEST(WorldMapRules, OneSignpostAtATime) {
    // 0 and 10 lie outside the regions and must show no signpost at all.
    for (int region = 0; region <= 10; ++region) {
        const WorldMapRules::Popups shown = WorldMapRules::onlyPopup(region);
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(shown[i - 1], i == region) << "region " << region << ", popup " << i;
    }
}

void expectAt(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST(WorldMapRules, PlacesFromThePicturesSizes) {
    const engine::Size win(640, 960);
    expectAt(WorldMapRules::regionPosition(1, win, {640, 300}), {320, 195}, "region 1");
    expectAt(WorldMapRules::regionPosition(5, win, {180, 280}), {401, 480}, "region 5");
    expectAt(WorldMapRules::regionPosition(7, win, {360, 260}), {392, 825}, "region 7, from a quarter of the height");
    // The signpost sits 75 above the region's position, a quarter of the picture's height of 300.
    expectAt(WorldMapRules::popupPosition(1, {320, 195}, {640, 300}), {320, 270}, "popup 1");
    expectAt(WorldMapRules::popupPosition(5, {401, 480}, {180, 280}), {476, 655}, "popup 5");
    expectAt(WorldMapRules::popupPosition(8, {240, 680}, {320, 200}), {290, 580}, "popup 8");
    expectAt(WorldMapRules::captionOffset(4, {470, 220}), {0, -22}, "caption, style 4");
    // 164.5 is 0.35 of the width 470, and -22 is a tenth of the height 220, level with the
    // caption.
    expectAt(WorldMapRules::arrowOffset(4, {470, 220}), {164.5f, -22}, "arrow, style 4");
    expectAt(WorldMapRules::captionOffset(1, {450, 220}), {-45, 55}, "caption, style 1");
}

} // namespace
