// Vector scenery pieces for the region backgrounds (skies, ridges, trees, houses, peaks, palms,
// crystals...), each drawn in canvas pixels (y down) at a given ground line.
#pragma once

#include "Gfx.h"

namespace cg {

/// The 640 x 960 background layout in canvas rows (design y = 960 - row).
struct Layout {
    static constexpr int kWidth = 640, kHeight = 960;
    static constexpr double kStageBottom = 270;               ///< battle stage: rows 0..270
    static constexpr double kBoardLeft = 40, kBoardTop = 298; ///< board: x 40..600, rows 298..858
    static constexpr double kCell = 80;
    static constexpr double kBoardBottom = 858;
};

/// True where the board's tray covers the background (details there would only add noise).
inline bool underTray(double x, double row) { return x > 20 && x < 620 && row > 280 && row < 878; }

/// Fills the whole canvas with a vertical gradient through three colours; `midAt` in 0..1.
void skyGradient(cairo_t* cr, Color top, Color mid, Color bottom, double midAt, double bottomRow);
/// A soft sun or moon disc with a glow.
void sun(cairo_t* cr, double x, double y, double r, Color core, Color glow);
/// A fluffy cloud, shaded underneath.
void cloud(cairo_t* cr, double x, double y, double w, double h, Color body, Color shade);
/// A smooth wavy silhouette along `baseRow` (bumps of about `amp` px), filled down to `bottom`
/// with a gradient; `waves` ~ number of bumps across the canvas. Returns nothing.
void ridge(cairo_t* cr, double baseRow, double amp, double waves, uint64_t seed, Color top, Color bottom, double bottomRow);
/// The height of the same ridge at x (so pieces can stand on it).
double ridgeAt(double x, double baseRow, double amp, double waves, uint64_t seed);
void roundTree(cairo_t* cr, double x, double ground, double size, Color canopy, Color trunk);
void pineTree(cairo_t* cr, double x, double ground, double h, Color body, bool snowy);
void house(cairo_t* cr, double x, double ground, double w, double h, Color wall, Color roof);
void windmill(cairo_t* cr, double x, double ground, double h, double angle);
void palm(cairo_t* cr, double x, double ground, double h, double lean);
/// A peak from (peakX, peakRow) to a base `halfWidth` each side at `baseRow`; lit left face.
void mountain(cairo_t* cr, double peakX, double peakRow, double halfWidth, double baseRow, Color lit, Color shade,
              bool snowCap);
/// A faceted crystal standing on (x, row), leaning by `angle` radians, with a glow.
void crystal(cairo_t* cr, int w, int h, double x, double row, double height, double width, double angle, Color c);
void mushroom(cairo_t* cr, double x, double ground, double size, Color cap, Color dots);
void cactus(cairo_t* cr, double x, double ground, double h);
/// Small grass tufts and flowers scattered along a band of rows.
void meadowDetails(cairo_t* cr, double row0, double row1, int count, uint64_t seed, Color grass, bool flowers);

/// A torn paper edge: a ragged line from x = 0 to x = w near row `top` (gentle waves and small
/// tears from `seed`), closed down to the bottom of the `w` x `h` picture (path only).
void tornPaperPath(cairo_t* cr, int w, int h, double top, uint64_t seed);

/// Region `region`'s battle-stage scenery (sky and landscape on rows 0..270, ground below),
/// as the battle backgrounds show it, over the whole `w` x `h` canvas.
void drawRegionScene(cairo_t* cr, int w, int h, int region);

} // namespace cg
