/*
 * Answers the map scene's questions from fixed tables and the sizes passed in, keeping no state
 * between calls. A tap goes through regionAt, whose result can be handed straight to onlyPopup: a
 * miss is 0, which shows no signpost. Positions build on each other, from region to signpost to
 * the caption and arrow on it. Region ids start at 1 while the tables start at 0, so the lookups
 * check the id and subtract one.
 */
#include "progression/WorldMapRules.h"

#include <algorithm>

using engine::Size;
using engine::Vec2;

namespace {

/// A region's place on the map as multiples of its own picture size from the map's centre;
/// region 7 is placed from a quarter of the map's height instead (fromQuarter).
struct Placement {
    // Fractions of the picture's width and height, not of the map's, so a picture of another size
    // also moves its region.
    float kx, ky;
    int z;
    bool fromQuarter = false;
};
constexpr Placement kPlacements[WorldMapRules::kRegions] = {
    {0, -0.95f, 8},   {-0.15f, -1, 9},  {0.27f, -0.57f, 7}, {-0.5f, -0.2f, 6},           {0.45f, 0, 5},
    {0.35f, 0.55f, 3}, {0.2f, 2.25f, 1, true}, {-0.25f, 1, 2}, {-0.5f, 1, 4},
};

// Rows follow region order, as in kPlacements; the line break inside a caption makes its two
// lines.
struct Signpost {
    const char* caption;
    int style;
};
constexpr Signpost kSignposts[WorldMapRules::kRegions] = {
    {"CHIBI \nVILLAGE", 1},   {"VELVET \nFOREST", 1},   {"DREARY \nDUNE", 2},
    {"NEPTUNE'S \nNOOK", 2},  {"VERY LOST \nISLAND", 1}, {"MISTY \nMOUNTAINS", 2},
    {"WINTER \nFALLS", 3},    {"CREEPY \nCAVERN", 4},   {"FLAMING \nPIT OF DOOM", 4},
};

bool valid(int region) { return region >= 1 && region <= WorldMapRules::kRegions; }

} // namespace

int WorldMapRules::openState(int level) {
    if (level <= 0) return 1;
    // Rounds up: level 10 gives 1 + 0 = 1 and level 11 gives 1 + 1 = 2. Level 95 would give 10,
    // which the min below holds to 9.
    const int state = level / kLevelsPerRegion + (level % kLevelsPerRegion > 0 ? 1 : 0);
    return std::min(state, kRegions);
}

int WorldMapRules::regionAt(Vec2 p, const Areas& areas) {
    for (int region = 1; region <= kRegions; ++region) {
        const RegionArea& a = areas[region - 1];
        if (!a.active) continue;
        // Region 1 is tried first and its area has no left or lower edge, so while active it wins
        // over a region whose box reaches into that corner.
        const bool hit = region == 1 ? p.x <= a.box.midX() && p.y <= a.box.midY() : a.box.contains(p);
        if (hit) return region;
    }
    return 0;
}

WorldMapRules::Popups WorldMapRules::onlyPopup(int region) {
    Popups shown{};
    if (valid(region)) shown[region - 1] = true;
    return shown;
}

Vec2 WorldMapRules::regionPosition(int region, Size win, Size picture) {
    if (!valid(region)) return {win.width / 2, win.height / 2};
    const Placement& p = kPlacements[region - 1];
    const float x = win.width / 2 + p.kx * picture.width;
    // For region 7 on a map 800 high with a picture 100 high: 200 + 225 = 425.
    const float y = (p.fromQuarter ? win.height / 4 : win.height / 2) + p.ky * picture.height;
    return {x, y};
}

int WorldMapRules::regionZOrder(int region) { return valid(region) ? kPlacements[region - 1].z : 0; }

// The fixed numbers are added unscaled, while the fractions follow the region picture's size.
Vec2 WorldMapRules::popupPosition(int region, Vec2 at, Size size) {
    const float w = size.width, h = size.height;
    switch (region) {
    case 1: return {at.x, at.y + h / 2 - 75};
    case 5: return {at.x + w / 2 - 15, at.y + h / 2 + 35};
    case 6: return {at.x, at.y + h / 4};
    case 7:
    case 9: return {at.x, at.y - h / 4};
    case 8: return {at.x + 50, at.y - h / 2};
    default: return {at.x, at.y + h / 2}; // 2, 3, 4
    }
}

std::string WorldMapRules::caption(int region) { return valid(region) ? kSignposts[region - 1].caption : ""; }

int WorldMapRules::signpostStyle(int region) { return valid(region) ? kSignposts[region - 1].style : 1; }

// Styles 1 and 2 share the default. Each style has the same height factor here and in arrowOffset,
// which keeps caption and arrow level; change both together.
Vec2 WorldMapRules::captionOffset(int style, Size s) {
    switch (style) {
    case 4: return {0, -0.1f * s.height};
    case 3: return {-0.1f * s.width, -0.1f * s.height};
    default: return {-0.1f * s.width, 0.25f * s.height};
    }
}

Vec2 WorldMapRules::arrowOffset(int style, Size s) {
    switch (style) {
    case 4: return {0.35f * s.width, -0.1f * s.height};
    case 3: return {0.25f * s.width, -0.1f * s.height};
    default: return {0.25f * s.width, 0.25f * s.height};
    }
}
