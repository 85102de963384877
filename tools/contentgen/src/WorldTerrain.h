// The world map's land: nine regions that tile the 640 x 960 map, drawn once in full colour.
// Each region's picture is its own part of that drawing cut out with a soft-edged mask, so the
// pieces fit the map exactly where the game places them; the whole map shows the same land
// faded to old paper, for the regions not yet open.
#pragma once

#include <cairo.h>

namespace cg::worldmap {

constexpr int kMapW = 640, kMapH = 960;

/// Where a region's picture lies on the map, in map pixels (y down). The game centres the
/// picture at (W/2 + kx w, H/2 + ky h), y up; these boxes are those places.
struct Box {
    int x, y, w, h;
};
Box regionBox(int region);

/// The whole map, the land faded to paper with the borders between regions drawn in.
void drawLockedWorld(cairo_t* cr, int w, int h);
/// Region `region`'s picture (its box's size): the land in colour inside the region, a soft
/// light rim along its border, transparent elsewhere.
void drawRegion(cairo_t* cr, int w, int h, int region);

} // namespace cg::worldmap
