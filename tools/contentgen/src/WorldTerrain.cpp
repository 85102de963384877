/*
 * Paints a world map of nine regions and draws it in two forms: one region cut out in full colour,
 * or the whole map faded to paper with cloud where no region paints. land() does the shared work
 * on first use: it samples regionAt for the regions' shares of a pixel and runs one painter per
 * region on a map-sized layer. drawRegion and drawLockedWorld then blend those layers by coverage
 * straight into the target's memory. That target must be a 32-bit image surface, flushed before
 * the access and marked dirty after it.
 */
#include "WorldTerrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Gfx.h"
#include "Scenery.h"
#include "Synth.h"
#include "Toon.h"

namespace cg::worldmap {

namespace {

// Sizes the boxes, painters, layers and coverage planes, which share one index: the region number
// minus 1.
constexpr int kRegions = 9;

// The pictures' boxes (y down): region 1 at the bottom to region 9 in the top left corner.
constexpr Box kBoxes[kRegions] = {
    {0, 615, 640, 300}, {-5, 575, 500, 190}, {205, 508, 500, 400}, {40, 360, 280, 400}, {311, 340, 180, 280},
    {263, 207, 380, 260}, {182, 5, 460, 260}, {80, 180, 320, 200}, {0, 0, 320, 320},
};

// ---- the partition ------------------------------------------------------------------------------

/// Which region owns the map point (x, y) before the borders are roughened: the taps' own
/// areas (each picture's box less the boxes tried before it), with the few spots no tap
/// reaches given to a neighbour (whose picture may still not reach them: see regionAt).
int partition(double x, double y) {
    // The tests run from top to bottom and the first match wins, so each later line can take the
    // smaller y values as dealt with. The result is a region from 1 to 9 for every input,
    // including points the wobble has pushed off the map.
    if (y < 180) return x < 182 ? 9 : 7;
    if (y < 360) {
        if (x < 80) return 9;
        if (x < 182) return 8;
        if (y < 207) return 7;
        // The strip left of region 6's picture is split at y 265, where region 7's picture ends (5
        // + 260): (200, 250) goes to 7 and (200, 300) to 8.
        if (x < 263) return y < 265 ? 7 : 8;
        return 6;
    }
    if (y < 508) {
        if (x < 320) return 4;
        // Region 6 owns the ground right of x 491 down to y 508, though its picture ends at 207 +
        // 260 = 467. The strip below that is outside its owner's box, so regionAt turns it into
        // cloud.
        return x < 491 ? 5 : 6;
    }
    if (y < 575) return x < 205 ? 4 : 3;
    if (y < 765) return x < 495 ? 2 : 3;
    // Pictures 1 and 3 both reach well past x 320 here, which leaves the wobble room to bend this
    // border either way.
    return x < 320 ? 1 : 3;
}

// Mixes a grid cell and a seed into 32 well-spread bits. The arithmetic is unsigned, so overflow
// wraps by definition and negative cells are valid too; the same cell and seed give the same
// value, which keeps the borders fixed from run to run.
uint32_t hashCell(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

/// Smooth value noise in -1..1 with cells `cell` px wide.
double valueNoise(double x, double y, double cell, uint32_t seed) {
    const double fx = x / cell, fy = y / cell;
    // floor rather than a plain cast, so cells left of or above zero keep their full width and tx,
    // ty stay in 0..1.
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    // Smoothstep weights: the slope is zero at both ends of a cell, so neighbouring cells join
    // without a crease. A quarter of the way across, tx = 0.25 gives 0.0625 * 2.5 = 0.156.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // The low 16 bits, 0..65535, map onto -1..1. The blends below stay between the corner values,
    // so the result keeps that range.
    auto v = [&](int cx, int cy) { return double(hashCell(cx, cy, seed) & 0xFFFF) / 32767.5 - 1.0; };
    const double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
    const double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

// Left and top edges count as inside, right and bottom as outside, so boxes that touch do not
// share a point. The region must be 1 to 9, as there is no check before the table is indexed.
bool inBox(int region, double x, double y) {
    const Box& b = kBoxes[region - 1];
    return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
}

/// The region that paints (x, y), 0 for none: the partition seen through a gentle wobble, so
/// the borders meander like coasts and edges of woods instead of running straight. A border
/// that is also the edge of a picture runs straight (the wobble cannot leave the picture), and
/// the few spots outside every owner's picture stay with the map itself (a bank of cloud).
int regionAt(double x, double y) {
    // A broad wave of up to 16 px plus a fine one of up to 5 px, so a point is looked up at most
    // 21 px away along either axis. The four seeds differ to keep the horizontal and vertical
    // shifts independent.
    const double dx = valueNoise(x, y, 80, 11) * 16 + valueNoise(x, y, 22, 12) * 5;
    const double dy = valueNoise(x, y, 80, 13) * 16 + valueNoise(x, y, 22, 14) * 5;
    const int wobbled = partition(x + dx, y + dy);
    // The box is tested at the real point, not the shifted one, because that is where the picture
    // has to have a pixel.
    if (inBox(wobbled, x, y)) return wobbled;
    const int plain = partition(x, y);
    // When the wobble picks a region whose picture does not reach here, the unshifted owner gets
    // its chance. (20, 400) stays with region 4 under any shift, but that picture starts at x 40,
    // so the point yields 0.
    return inBox(plain, x, y) ? plain : 0;
}

// ---- shared pieces ------------------------------------------------------------------------------

void fillGround(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    // The ground covers the whole map, not just the region's box: painters may draw past their
    // borders freely, since coverage cuts the layer to shape later.
    cairo_rectangle(cr, 0, 0, kMapW, kMapH);
    fillVertical(cr, y0, y1, top, bottom);
}

/// Soft blotches of lighter and darker ground inside (x0, y0)-(x1, y1).
void mottle(cairo_t* cr, double x0, double y0, double x1, double y1, Color light, Color dark, int count, uint64_t seed) {
    // The scatter helpers each start their own generator from the caller's seed, so changing the
    // count in one call leaves the scatter of the other calls alone.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        ellipsePath(cr, rng.range(x0, x1), rng.range(y0, y1), rng.range(14, 34), rng.range(6, 14));
        setColor(cr, alpha(i % 2 ? light : dark, rng.range(0.25, 0.45)));
        cairo_fill(cr);
    }
}

/// Little grass tufts in (x0, y0)-(x1, y1).
void tufts(cairo_t* cr, double x0, double y0, double x1, double y1, int count, Color c, uint64_t seed) {
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, c);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(x0, x1), y = rng.range(y0, y1);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 2, y);
            // The three blades fan out: their feet are 2 px apart and their tips 4 px, with the
            // middle one 5 px tall and the outer two 3.5 px.
            cairo_line_to(cr, x + k * 4, y - 5 + std::abs(k) * 1.5);
        }
        cairo_stroke(cr);
    }
}

void flowers(cairo_t* cr, double x0, double y0, double x1, double y1, int count, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(x0, x1), y = rng.range(y0, y1);
        const Color petal = i % 3 == 0 ? hex(0xFFFFFF) : i % 3 == 1 ? hex(0xFFB4D2) : hex(0xFFE38A);
        // Five circles set 2.6 px from the centre overlap into one blossom and are filled
        // together; the yellow eye then covers the spot where they meet.
        for (int p = 0; p < 5; ++p) {
            const double a = p * kTwoPi / 5;
            circlePath(cr, x + std::cos(a) * 2.6, y + std::sin(a) * 2.6, 2.1);
        }
        setColor(cr, petal);
        cairo_fill(cr);
        circlePath(cr, x, y, 1.4);
        setColor(cr, hex(0xF2A040));
        cairo_fill(cr);
    }
}

/// Wave marks on water: small white arcs.
void waves(cairo_t* cr, double x0, double y0, double x1, double y1, int count, uint64_t seed) {
    Rng rng(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(x0, x1), y = rng.range(y0, y1), s = rng.range(6, 11);
        // The crest is made of two curves meeting at (x, y), and the second runs on to x + 1.2 s,
        // so the mark leans to one side instead of being symmetrical.
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x, y - s * 0.6, x, y);
        cairo_curve_to(cr, x + s * 0.5, y - s * 0.6, x + s, y - s * 0.6, x + s * 1.2, y - s * 0.1);
        setColor(cr, alpha(kWhite, rng.range(0.45, 0.75)));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

/// A soft shadow ellipse under something standing at (x, y).
void footShadow(cairo_t* cr, double x, double y, double rx) { groundShadow(cr, x, y, rx, rx * 0.32, 0.22); }

/// The dotted road from the village up to the pit, drawn in every region's layer so it runs
/// on across the borders.
void road(cairo_t* cr) {
    // Map coordinates shared by all nine layers. A point moved here moves the road in each of them
    // at once, so the pieces still meet at the borders; scenery that was placed to clear the road
    // does not follow.
    static const Pt pts[] = {{150, 880}, {170, 818}, {236, 760}, {262, 690}, {350, 628}, {470, 600}, {520, 548},
                             {420, 530}, {250, 520}, {190, 462}, {262, 404}, {352, 420}, {420, 392}, {470, 330},
                             {440, 250}, {405, 190}, {320, 196}, {268, 250}, {200, 268}, {140, 236}, {128, 170}};
    constexpr int n = sizeof(pts) / sizeof(pts[0]);
    // Built by a lambda because cairo_stroke consumes the path, and the road is stroked twice.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (int i = 0; i + 1 < n; ++i) { // Catmull-Rom through the points
            // Clamping the indices repeats the first and last points as their own neighbours, so
            // the curve starts and ends on them without reading outside the array.
            const Pt p0 = pts[std::max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(n - 1, i + 2)];
            // Converts the spline to Bézier form: each control point lies a sixth of the distance
            // between the neighbouring points away. For the first segment that is (150 + 20 / 6,
            // 880 - 62 / 6), about (153.3, 869.7), and the second control is about (155.7, 838).
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                           p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Dashes of almost no length with round caps come out as dots as wide as the line, one every
    // 13.1 px. The brown pass at width 9 leaves a 1.5 px rim around the cream dots at width 6.
    const double dash[] = {0.1, 13};
    cairo_set_dash(cr, dash, 2, 0);
    path();
    setColor(cr, hex(0x8A5A4A, 0.35));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    path();
    setColor(cr, hex(0xFFFDF6, 0.95));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Dashing is part of the context's state, so without this reset the strokes drawn after the
    // road in the same layer would be dotted as well.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// ---- the nine regions (map pixels, y down) ------------------------------------------------------

void village(cairo_t* cr) {
    // The order inside a painter is its depth: ground and blotches first, then the road, then
    // whatever stands on or beside it, with later shapes covering earlier ones.
    fillGround(cr, 740, 900, hex(0xB6E896), hex(0x94D474));
    mottle(cr, 0, 770, 320, 880, hex(0xCCF2AE), hex(0x84C466), 26, 101);
    road(cr);
    flowers(cr, 10, 775, 310, 870, 40, 102);
    tufts(cr, 0, 775, 320, 880, 30, hex(0x5AAE40), 103);
    // Cottages around the square, a windmill and round trees, above the monster panel.
    roundTree(cr, 24, 800, 24, hex(0x62C050), hex(0x8A5A3C));
    windmill(cr, 70, 812, 44, 0.4);
    house(cr, 128, 806, 32, 24, hex(0xFFF0D0), hex(0xFF9A40));
    house(cr, 246, 800, 36, 27, hex(0xFFF3DC), hex(0xF0625A));
    house(cr, 292, 826, 30, 22, hex(0xFFF6E4), hex(0x5C9EEA));
    house(cr, 216, 834, 28, 21, hex(0xFFF3DC), hex(0xE86AA8));
    roundTree(cr, 300, 792, 20, hex(0x58B848), hex(0x8A5A3C));
    roundTree(cr, 104, 832, 20, hex(0x58B848), hex(0x8A5A3C));
    // A little well in the middle of the square.
    footShadow(cr, 176, 826, 13);
    // The well is stacked from shadow to roof: the oval, the wall in front of it, then the roof,
    // whose base line at y 808 meets the top of the wall.
    ellipsePath(cr, 176, 820, 11, 5);
    flatFill(cr, hex(0xC8B8B0), hex(0x7A6060), 1.5);
    roundedRectPath(cr, 165, 808, 22, 12, 3);
    flatFill(cr, hex(0xE0D2CC), hex(0x7A6060), 1.5);
    cairo_move_to(cr, 161, 808);
    cairo_line_to(cr, 176, 796);
    cairo_line_to(cr, 191, 808);
    cairo_close_path(cr);
    flatFill(cr, hex(0xF0625A), hex(0x8A3A3A), 1.5);
}

void forest(cairo_t* cr) {
    fillGround(cr, 575, 765, hex(0x8ED49A), hex(0x6CBE7E));
    mottle(cr, 0, 580, 495, 760, hex(0xA8E2B0), hex(0x5AAE70), 40, 201);
    road(cr);
    tufts(cr, 0, 590, 495, 760, 40, hex(0x3F8E48), 202);
    // Woods in clumps, the road left free through the middle.
    Rng rng(203);
    struct Tree {
        double x, y;
    };
    // Trees are painted in list order, not sorted by y, so where two overlap the later entry is in
    // front.
    const Tree pines[] = {{30, 640}, {62, 628}, {44, 668}, {96, 652}, {128, 628}, {160, 652}, {70, 700},
                          {110, 694}, {380, 700}, {412, 684}, {440, 712}, {396, 738}, {430, 750}, {300, 730},
                          {330, 748}, {20, 740}, {60, 752}, {440, 646}};
    for (const Tree& t : pines) {
        footShadow(cr, t.x, t.y, 10);
        pineTree(cr, t.x, t.y, rng.range(36, 48), hex(0x3E9A6A), false);
    }
    const Tree rounds[] = {{200, 614}, {240, 604}, {300, 600}, {150, 736}, {190, 748}, {350, 690}, {100, 744}};
    for (const Tree& t : rounds) {
        footShadow(cr, t.x, t.y, 12);
        roundTree(cr, t.x, t.y, rng.range(26, 32), hex(0x4CA866), hex(0x7A4E34));
    }
    mushroom(cr, 196, 700, 13, hex(0xF2544E), hex(0xFFFFFF));
    mushroom(cr, 214, 708, 9, hex(0xFF8A5A), hex(0xFFF0E0));
    mushroom(cr, 330, 660, 11, hex(0xC46AE0), hex(0xFFFFFF));
    // Velvet flowers between the trees.
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(20, 450), y = rng.range(600, 760);
        heartPath(cr, x, y, 3.2);
        setColor(cr, i % 2 ? hex(0xD88AF0) : hex(0xFF9AC8));
        cairo_fill(cr);
    }
}

void dune(cairo_t* cr) {
    fillGround(cr, 505, 880, hex(0xFCE2A4), hex(0xF2C878));
    // Long wind-drawn ridges.
    Rng rng(301);
    for (int i = 0; i < 16; ++i) {
        const double x = rng.range(200, 640), y = rng.range(515, 875), l = rng.range(40, 90);
        // Each ridge is a pair of strokes: a broad pale one for the lit crest and, a few pixels
        // lower, a thinner and darker one for its shaded side.
        cairo_move_to(cr, x - l, y + 8);
        cairo_curve_to(cr, x - l * 0.4, y - 10, x + l * 0.3, y - 8, x + l, y + 6);
        setColor(cr, alpha(hex(0xFFF4D2), 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, x - l * 0.8, y + 12);
        cairo_curve_to(cr, x - l * 0.3, y, x + l * 0.3, y, x + l * 0.9, y + 10);
        setColor(cr, alpha(hex(0xE0A860), 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    road(cr);
    // A pyramid, cacti, an oasis.
    footShadow(cr, 566, 700, 42);
    cairo_move_to(cr, 526, 700);
    cairo_line_to(cr, 566, 650);
    cairo_line_to(cr, 606, 700);
    cairo_close_path(cr);
    flatFill(cr, hex(0xF6CF86), hex(0xA8744A), 2);
    // The shaded face is laid over the finished triangle. It shares the apex and the right corner,
    // and starts its base at x 574, a little right of the middle, which makes the pyramid look
    // turned.
    cairo_move_to(cr, 566, 650);
    cairo_line_to(cr, 606, 700);
    cairo_line_to(cr, 574, 700);
    cairo_close_path(cr);
    setColor(cr, hex(0xD8A462));
    cairo_fill(cr);
    for (double x : {300.0, 380.0, 600.0}) {
        // The two cacti at x 300 and 380 stand at y 566, the one at x 600 further down at 612.
        const double y = x < 500 ? 566 : 612;
        footShadow(cr, x, y, 9);
        cactus(cr, x, y, 30);
    }
    footShadow(cr, 520, 770, 10);
    cactus(cr, 520, 770, 34);
    ellipsePath(cr, 470, 830, 36, 13);
    flatFill(cr, hex(0x7CCFF2), hex(0x4A9AC8), 2);
    waves(cr, 450, 828, 490, 834, 2, 302);
    palm(cr, 430, 834, 44, 0.25);
    palm(cr, 512, 838, 38, -0.3);
    cactus(cr, 596, 840, 26);
}

void seaNook(cairo_t* cr) {
    // The same colours and gradient span as in island, so the water matches in tone where regions
    // 4 and 5 meet.
    fillGround(cr, 340, 580, hex(0x8AD4F6), hex(0x5AB2E8));
    mottle(cr, 0, 360, 320, 575, hex(0xB4E6FA), hex(0x4AA0DC), 30, 401);
    waves(cr, 0, 365, 320, 572, 34, 402);
    road(cr);
    // Coral, a shell, a starfish, bubbles and the trident rock.
    auto coral = [&](double x, double y, Color c) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Each row is one branch as a start and an end offset from the foot; negative y points up.
        // The last two rows start partway up, so they fork off the main stems.
        const double branches[][4] = {{0, 0, -8, -20}, {0, 0, 7, -22}, {-3, -10, -14, -16}, {4, -12, 14, -18}};
        for (const auto& b : branches) {
            cairo_move_to(cr, x + b[0], y + b[1]);
            cairo_line_to(cr, x + b[2], y + b[3]);
        }
        // All branches are stroked as one path, first wide and dark, then narrower in the main
        // colour, which leaves a rim of (7 - 4.5) / 2 = 1.25 px. Stroking them one by one would
        // draw dark lines across the forks. The preserve call keeps the path for the second
        // stroke.
        setColor(cr, darken(c, 0.3));
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
    };
    coral(40, 470, hex(0xFF8AAE));
    coral(70, 548, hex(0xFFB070));
    coral(150, 560, hex(0xFF8AAE));
    coral(290, 480, hex(0xC89AF0));
    // The trident rock: a grey rock with a golden trident in it.
    footShadow(cr, 110, 420, 30);
    cairo_move_to(cr, 78, 424);
    cairo_curve_to(cr, 80, 396, 100, 386, 114, 390);
    cairo_curve_to(cr, 134, 392, 146, 408, 142, 424);
    cairo_close_path(cr);
    toonFill(cr, hex(0xB8B0C8), 78, 386, 68, 40, hex(0x6A6080), 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shaft, curved crossbar and two outer prongs form a single path, outlined by the same
    // wide-then-narrow double stroke as the coral.
    cairo_move_to(cr, 112, 392);
    cairo_line_to(cr, 112, 352);
    cairo_move_to(cr, 102, 364);
    cairo_curve_to(cr, 102, 372, 122, 372, 122, 364);
    cairo_move_to(cr, 102, 364);
    cairo_line_to(cr, 102, 354);
    cairo_move_to(cr, 122, 364);
    cairo_line_to(cr, 122, 354);
    setColor(cr, hex(0x9A6A20));
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFD24A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A shell and a starfish on a sand bar.
    ellipsePath(cr, 240, 560, 34, 10);
    flatFill(cr, hex(0xFCE2A4), hex(0xE0B070), 1.5);
    starPath(cr, 230, 556, 5, 8, 3.6, 0.2);
    flatFill(cr, hex(0xFF9A6A), hex(0xB85A3A), 1.2);
    cairo_move_to(cr, 244, 562);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. Cairo
    // joins the current point (244, 562) to the start of the arc, which gives the shell its narrow
    // foot.
    cairo_arc(cr, 252, 558, 7, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    flatFill(cr, hex(0xFFD8E8), hex(0xC07A98), 1.2);
    // Bubbles rising from the nook.
    Rng rng(403);
    for (int i = 0; i < 10; ++i) {
        circlePath(cr, rng.range(170, 300), rng.range(380, 470), rng.range(2, 5));
        setColor(cr, alpha(kWhite, 0.7));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

void island(cairo_t* cr) {
    fillGround(cr, 340, 580, hex(0x8AD4F6), hex(0x5AB2E8));
    mottle(cr, 320, 340, 491, 508, hex(0xB4E6FA), hex(0x4AA0DC), 14, 501);
    waves(cr, 325, 345, 488, 505, 14, 502);
    // The island: surf, sand, grass, palms and a treasure mark.
    ellipsePath(cr, 408, 432, 70, 44);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_fill(cr);
    ellipsePath(cr, 408, 430, 62, 38);
    fillVertical(cr, 392, 468, hex(0xFFEAB4), hex(0xF0C880));
    ellipsePath(cr, 396, 422, 36, 20);
    fillVertical(cr, 402, 442, hex(0xA8E08A), hex(0x78C060));
    road(cr);
    palm(cr, 384, 428, 46, -0.2);
    palm(cr, 416, 424, 40, 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 436, 446);
    cairo_line_to(cr, 448, 458);
    cairo_move_to(cr, 448, 446);
    cairo_line_to(cr, 436, 458);
    setColor(cr, hex(0xE0505A));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // A message in a bottle drifting by.
    cairo_save(cr);
    cairo_translate(cr, 350, 488);
    cairo_rotate(cr, -0.5);
    roundedRectPath(cr, -8, -4, 16, 8, 3.5);
    flatFill(cr, hex(0xB8F0D8, 0.9), hex(0x4A9A80), 1.2);
    cairo_rectangle(cr, 8, -2, 4, 4);
    setColor(cr, hex(0xB07A4A));
    cairo_fill(cr);
    cairo_restore(cr);
}

void mountains(cairo_t* cr) {
    fillGround(cr, 200, 510, hex(0xD2E4C8), hex(0xB4D2AE));
    mottle(cr, 263, 210, 640, 505, hex(0xE2F0D8), hex(0xA0C49A), 24, 601);
    // Peaks behind peaks, lilac and grey.
    mountain(cr, 300, 232, 44, 300, hex(0xD4C6EC), hex(0xB2A2D6), true);
    mountain(cr, 566, 222, 60, 312, hex(0xCCBCE6), hex(0xA898D0), true);
    mountain(cr, 364, 246, 56, 336, hex(0xC8B6E4), hex(0xA290CE), true);
    mountain(cr, 470, 236, 66, 336, hex(0xDCCCF2), hex(0xB4A2DA), true);
    mountain(cr, 560, 392, 52, 462, hex(0xCCBCE6), hex(0xA898D0), true);
    mountain(cr, 612, 430, 40, 500, hex(0xD4C6EC), hex(0xB2A2D6), false);
    road(cr);
    // Bands of mist.
    Rng rng(602);
    for (int i = 0; i < 7; ++i) {
        const double x = rng.range(280, 640), y = rng.range(250, 480), w = rng.range(90, 150);
        roundedRectPath(cr, x - w / 2, y - 6, w, 12, 6);
        setColor(cr, alpha(kWhite, 0.55));
        cairo_fill(cr);
    }
    for (double x : {284.0, 520.0, 600.0}) pineTree(cr, x, 338, 26, hex(0x5A9A7A), false);
}

void winterFalls(cairo_t* cr) {
    fillGround(cr, 0, 270, hex(0xF6FAFF), hex(0xDCEAFA));
    mottle(cr, 212, 10, 640, 205, hex(0xFFFFFF), hex(0xC8DCF4), 26, 701);
    // An icy cliff with the frozen falls and a pool.
    cairo_move_to(cr, 330, 30);
    cairo_curve_to(cr, 360, 18, 480, 18, 512, 34);
    cairo_line_to(cr, 520, 110);
    cairo_curve_to(cr, 480, 124, 372, 124, 322, 110);
    cairo_close_path(cr);
    toonFill(cr, hex(0xB8CCEA), 322, 18, 200, 106, hex(0x6A7EA8), 2);
    // The falls start on the cliff at y 40 and run past its foot to y 140. The pool is drawn
    // afterwards and spans y 132 to 160, so it hides the straight lower edge.
    cairo_move_to(cr, 396, 40);
    cairo_curve_to(cr, 404, 70, 396, 100, 392, 140);
    cairo_line_to(cr, 450, 140);
    cairo_curve_to(cr, 446, 100, 440, 70, 446, 40);
    cairo_close_path(cr);
    fillVertical(cr, 40, 140, hex(0xE8F8FF), hex(0x9ED6F4));
    for (double x : {406.0, 418.0, 430.0}) {
        cairo_move_to(cr, x, 48);
        cairo_line_to(cr, x - 2, 132);
        setColor(cr, alpha(kWhite, 0.85));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    ellipsePath(cr, 421, 146, 52, 14);
    flatFill(cr, hex(0xBFE6FA), hex(0x6AA8D8), 2);
    road(cr);
    // Snowy pines, a snowman, icicles glinting.
    const double pines[][2] = {{240, 80}, {270, 60}, {262, 110}, {548, 70}, {590, 96}, {560, 150}, {610, 170},
                               {300, 170}, {236, 190}};
    for (const auto& p : pines) {
        footShadow(cr, p[0], p[1], 9);
        pineTree(cr, p[0], p[1], 38, hex(0x4E9A86), true);
    }
    footShadow(cr, 508, 190, 12);
    // Both snowballs go into one path and overlap by 1 px (169 against 170), so they are filled
    // together as one body.
    circlePath(cr, 508, 180, 11);
    circlePath(cr, 508, 162, 8);
    flatFill(cr, hex(0xFFFFFF), hex(0x8AA0C8), 1.5);
    cairo_move_to(cr, 508, 162);
    cairo_line_to(cr, 518, 164);
    cairo_line_to(cr, 508, 165);
    setColor(cr, hex(0xFF8A3A));
    cairo_fill(cr);
    Rng rng(702);
    for (int i = 0; i < 8; ++i) twinkle(cr, rng.range(230, 620), rng.range(20, 200), rng.range(3, 5), kWhite, 0.9);
}

void cavern(cairo_t* cr) {
    fillGround(cr, 170, 370, hex(0xA898B4), hex(0x86769A));
    mottle(cr, 80, 185, 263, 358, hex(0xBEB0C8), hex(0x6E5E84), 20, 801);
    // A rocky hill with the cave's mouth and two eyes shining inside.
    cairo_move_to(cr, 92, 346);
    cairo_curve_to(cr, 96, 296, 136, 276, 172, 276);
    cairo_curve_to(cr, 220, 278, 252, 306, 254, 346);
    cairo_close_path(cr);
    toonFill(cr, hex(0x8C7AA2), 92, 276, 162, 70, hex(0x4A3A5E), 2);
    // The mouth lies over the hill and the eyes over the mouth; drawn earlier, they would be
    // hidden by the fills.
    cairo_move_to(cr, 146, 346);
    cairo_curve_to(cr, 146, 312, 162, 298, 178, 298);
    cairo_curve_to(cr, 194, 298, 210, 312, 210, 346);
    cairo_close_path(cr);
    fillVertical(cr, 298, 346, hex(0x2A1E3A), hex(0x46345A));
    for (double x : {168.0, 188.0}) {
        ellipsePath(cr, x, 324, 4, 5);
        setColor(cr, hex(0xFFF07A));
        cairo_fill(cr);
    }
    road(cr);
    // Stalagmites and glowing crystals.
    for (const auto& s : {std::pair{112.0, 354.0}, {238.0, 356.0}, {160.0, 232.0}}) {
        cairo_move_to(cr, s.first - 8, s.second);
        cairo_line_to(cr, s.first, s.second - 24);
        cairo_line_to(cr, s.first + 8, s.second);
        cairo_close_path(cr);
        flatFill(cr, hex(0x9A88B0), hex(0x4A3A5E), 1.5);
    }
    // The glow goes down first so that the crystal, a four-pointed star, stays crisp on top of it.
    glowDisc(cr, 104, 262, 18, hex(0xB8F0FF, 0.6));
    starPath(cr, 104, 262, 4, 10, 4, 0);
    flatFill(cr, hex(0x9AE6FF), hex(0x3A8AB0), 1.2);
    glowDisc(cr, 128, 206, 16, hex(0xF0B8FF, 0.6));
    starPath(cr, 128, 206, 4, 9, 3.6, 0.3);
    flatFill(cr, hex(0xE6A6FF), hex(0x8A4AB0), 1.2);
    // A cobweb in the corner of the rock.
    cairo_set_line_width(cr, 1);
    setColor(cr, alpha(kWhite, 0.6));
    for (int k = 0; k < 5; ++k) {
        // Five threads fan out from the hill's left foot at angles of 0.15 to 1.35 radians. The
        // angle is negated below because y points down and the web has to rise.
        const double a = 0.15 + k * 0.3;
        cairo_move_to(cr, 92, 346);
        cairo_line_to(cr, 92 + std::cos(-a) * 30, 346 + std::sin(-a) * 30);
    }
    cairo_stroke(cr);
}

void flamingPit(cairo_t* cr) {
    fillGround(cr, 0, 370, hex(0xD88A70), hex(0xB8604E));
    mottle(cr, 0, 0, 212, 360, hex(0xE8A08A), hex(0x9A4A40), 24, 901);
    // A lava river down the side and a glowing pit of fire.
    cairo_move_to(cr, 30, 360);
    cairo_curve_to(cr, 56, 300, 20, 250, 48, 190);
    cairo_curve_to(cr, 70, 150, 110, 140, 130, 130);
    cairo_line_to(cr, 144, 144);
    cairo_curve_to(cr, 120, 158, 82, 170, 66, 200);
    cairo_curve_to(cr, 42, 250, 76, 300, 50, 360);
    cairo_close_path(cr);
    fillVertical(cr, 130, 360, hex(0xFFC84A), hex(0xFF7A30));
    road(cr);
    // A volcano with the pit at its top.
    footShadow(cr, 132, 176, 54);
    cairo_move_to(cr, 82, 176);
    cairo_curve_to(cr, 102, 150, 110, 112, 114, 96);
    cairo_line_to(cr, 150, 96);
    cairo_curve_to(cr, 154, 112, 162, 150, 180, 176);
    cairo_close_path(cr);
    toonFill(cr, hex(0x9A5A58), 82, 96, 98, 80, hex(0x5A2A30), 2);
    // The crater is centred on the cone's flat top at y 96, and its gradient runs over the oval's
    // own height, 89 to 103.
    ellipsePath(cr, 132, 96, 20, 7);
    fillVertical(cr, 89, 103, hex(0xFFE07A), hex(0xFF6A2A));
    glowDisc(cr, 132, 88, 36, hex(0xFFB04A, 0.5));
    // Flames dancing out of it.
    const double flames[][3] = {{121, 88, 15}, {132, 82, 22}, {143, 88, 14}};
    for (const auto& f : flames) {
        cairo_move_to(cr, f[0] - 7, f[1]);
        cairo_curve_to(cr, f[0] - 8, f[1] - f[2] * 0.5, f[0] + 2, f[1] - f[2] * 0.6, f[0], f[1] - f[2]);
        cairo_curve_to(cr, f[0] + 8, f[1] - f[2] * 0.5, f[0] + 8, f[1] - f[2] * 0.2, f[0] + 7, f[1]);
        cairo_close_path(cr);
        fillVertical(cr, f[1] - f[2], f[1], hex(0xFFF0A0), hex(0xFF6A2A));
    }
    // Smoke puffs and sparks.
    Rng rng(902);
    for (int i = 0; i < 4; ++i) {
        // Each puff sits 9 px higher than the one before, from about y 48 up to 21, with a few
        // pixels of jitter so the column looks loose.
        circlePath(cr, 132 + rng.range(-16, 26), 48 - i * 9 + rng.range(-4, 4), rng.range(8, 13));
        setColor(cr, hex(0x7A5A60, 0.35));
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        circlePath(cr, rng.range(100, 170), rng.range(44, 124), rng.range(1.2, 2.4));
        setColor(cr, hex(0xFFE07A));
        cairo_fill(cr);
    }
    // Dark rocks about.
    const double rocks[][3] = {{56, 236, 11}, {62, 300, 9}, {40, 128, 9}, {168, 30, 9}, {30, 338, 8}};
    for (const auto& r : rocks) {
        ellipsePath(cr, r[0], r[1], r[2], r[2] * 0.7);
        toonFill(cr, hex(0x6A4048), r[0] - r[2], r[1] - r[2], r[2] * 2, r[2] * 1.4, hex(0x3A2028), 1.5);
    }
}

using PaintFn = void (*)(cairo_t*);
// The position in this list is the region number minus 1, so it has to stay in the order of
// kBoxes; swapping two entries would put one scene inside another's borders.
constexpr PaintFn kPainters[kRegions] = {village, forest, dune, seaNook, island, mountains, winterFalls, cavern,
                                         flamingPit};

// ---- the land, built once -----------------------------------------------------------------------

/// Every region's full-colour layer and its share of each map pixel (0..1).
struct Land {
    // Complete map-sized pictures, not yet cut to their regions' shapes.
    std::vector<Canvas> layers;
    // One plane per region, stored row by row as y * kMapW + x. For a pixel the nine values add up
    // to at most 1, and what is missing from 1 belongs to the cloud.
    std::array<std::vector<float>, kRegions> coverage;
};

// The local static is built by the first caller and then reused for the rest of the run, so the
// costly sampling and painting happen once. Callers get a const reference and must leave the
// layers as they are.
const Land& land() {
    static const Land built = [] {
        Land l;
        for (auto& c : l.coverage) c.assign(size_t(kMapW) * kMapH, 0.0f);
        // Four samples a pixel smooth the borders.
        for (int y = 0; y < kMapH; ++y)
            for (int x = 0; x < kMapW; ++x)
                for (int s = 0; s < 4; ++s) {
                    // The samples sit at 0.25 and 0.75 along each axis; s = 3 gives (x + 0.75, y +
                    // 0.75). Coverage is a multiple of 0.25, which float holds exactly, so a fully
                    // owned pixel sums to exactly 1 with no trace of cloud.
                    const int r = regionAt(x + 0.25 + 0.5 * (s % 2), y + 0.25 + 0.5 * (s / 2));
                    if (r > 0) l.coverage[r - 1][size_t(y) * kMapW + x] += 0.25f;
                }
        // With the room reserved up front, adding a layer does not relocate the canvases already
        // painted.
        l.layers.reserve(kRegions);
        for (int r = 0; r < kRegions; ++r) {
            l.layers.emplace_back(kMapW, kMapH);
            cairo_t* cr = l.layers.back().cr();
            // Brackets the painter so the graphics state it changes is put back before the layer
            // is used again.
            cairo_save(cr);
            kPainters[r](cr);
            cairo_restore(cr);
            // The layers are later read through their raw memory, so Cairo has to finish pending
            // drawing here.
            cairo_surface_flush(l.layers.back().surface());
        }
        return l;
    }();
    return built;
}

/// A blurred copy of a coverage plane (three box passes).
std::vector<float> blurred(const std::vector<float>& src, int w, int h, int radius) {
    // Each pass averages along rows from a into b, then along columns from b back into a, so the
    // result ends up in a. Working in place would feed already averaged values into their
    // neighbours.
    std::vector<float> a = src, b(src.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                // The window is cut off at the map's edge and the sum divided by the number of
                // values really taken, so planes do not fade there: with radius 3, x = 0 averages
                // the four values 0 to 3. Over three passes a value spreads up to three times the
                // radius.
                for (int k = std::max(0, x - radius); k <= std::min(w - 1, x + radius); ++k, ++n) sum += a[size_t(y) * w + k];
                b[size_t(y) * w + x] = sum / n;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                int n = 0;
                for (int k = std::max(0, y - radius); k <= std::min(h - 1, y + radius); ++k, ++n) sum += b[size_t(k) * w + x];
                a[size_t(y) * w + x] = sum / n;
            }
    }
    return a;
}

struct Rgba {
    float r, g, b, a; // premultiplied, 0..1
};

Rgba readPixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Expects Cairo's 32-bit layout, with alpha in the top byte, then red, green and blue. Nothing
    // checks the coordinates, so callers keep x and y inside the surface.
    const uint32_t p = *reinterpret_cast<const uint32_t*>(data + size_t(y) * stride + size_t(x) * 4);
    return {float((p >> 16) & 0xFF) / 255, float((p >> 8) & 0xFF) / 255, float(p & 0xFF) / 255,
            float((p >> 24) & 0xFF) / 255};
}

void writePixel(unsigned char* data, int stride, int x, int y, Rgba c) {
    auto q = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    // Premultiplied colour must not exceed its alpha, so each channel is capped at it before
    // rounding to 0..255. The pixel is overwritten, not blended with what was there.
    const uint32_t p = (q(a) << 24) | (q(std::min(c.r, a)) << 16) | (q(std::min(c.g, a)) << 8) | q(std::min(c.b, a));
    *reinterpret_cast<uint32_t*>(data + size_t(y) * stride + size_t(x) * 4) = p;
}

/// Adds round puffs on a grid over every spot where `open` (one value a map pixel) is mostly
/// set, shifted by (dx, dy).
void puffsOver(cairo_t* cr, const std::vector<float>& open, double dx, double dy) {
    constexpr int step = 12;
    // The fixed seed makes two calls with the same plane give the same puffs, so the shadow in
    // drawLockedWorld matches the cloud above it.
    Rng rng(1002);
    cairo_new_path(cr);
    // Grid points are 12 px apart and the radius is at least 13, so puffs on neighbouring points
    // overlap without gaps. The path is left for the caller to fill.
    for (int y = step / 2; y < kMapH; y += step)
        for (int x = step / 2; x < kMapW; x += step) {
            // Drawn before the test so that every grid point uses up one number; a change in the
            // open area then leaves the sizes of the other puffs as they were.
            const double r = rng.range(13, 21);
            // The value moves in quarters, so at least three of the pixel's four samples must be
            // without a region; exactly half is not enough.
            if (open[size_t(y) * kMapW + x] > 0.5f) circlePath(cr, x + dx, y + dy, r);
        }
}

} // namespace

// Out-of-range numbers are pulled to the nearest region: 0 gives region 1 and 12 gives region 9.
// drawRegion does the same.
Box regionBox(int region) { return kBoxes[std::clamp(region, 1, kRegions) - 1]; }

// Pixel (0, 0) of the target is the top left corner of the region's box on the map. Pixels are
// written directly, so the context's transform and clip have no effect, and the target must be an
// image surface of at least w by h.
void drawRegion(cairo_t* cr, int w, int h, int region) {
    const Land& l = land();
    const int r = std::clamp(region, 1, kRegions) - 1;
    const Box box = kBoxes[r];
    const std::vector<float>& cov = l.coverage[r];
    // Blurred afresh on each call; with radius 3 it differs from the sharp plane only within 9 px
    // of a border.
    const std::vector<float> soft = blurred(cov, kMapW, kMapH, 3);
    cairo_surface_t* target = cairo_get_target(cr);
    // Pending Cairo drawing has to reach memory before the pixels are touched, and mark_dirty at
    // the end tells Cairo to drop whatever it holds of the old contents.
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    cairo_surface_t* layer = l.layers[r].surface();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int mx = box.x + x, my = box.y + y;
            // Boxes may stick out of the map: region 2 starts at x -5, so its first five columns
            // have no source pixel and keep what the target held.
            if (mx < 0 || my < 0 || mx >= kMapW || my >= kMapH) continue;
            const size_t i = size_t(my) * kMapW + mx;
            const float c = cov[i];
            if (c <= 0) continue;
            Rgba p = readPixel(layer, mx, my);
            // A light rim just inside the border makes the open land glow against the paper.
            const float rim = std::clamp((c - soft[i]) * 3.2f, 0.0f, 1.0f) * 0.6f;
            // In premultiplied colour, white is a channel equal to alpha, so moving towards p.a
            // lightens without touching the opacity.
            p.r += (p.a - p.r) * rim;
            p.g += (p.a - p.g) * rim;
            p.b += (p.a - p.b) * rim;
            // Colour and alpha are scaled together, which keeps the pixel premultiplied and gives
            // the cut-out a smooth edge.
            writePixel(data, stride, x, y, {p.r * c, p.g * c, p.b * c, p.a * c});
        }
    cairo_surface_mark_dirty(target);
}

void drawLockedWorld(cairo_t* cr, int w, int h) {
    const Land& l = land();
    // Where two regions meet, for the borders; where none paints, for the cloud banks.
    std::vector<float> edge(size_t(kMapW) * kMapH, 0.0f), open(edge.size(), 1.0f);
    for (const auto& cov : l.coverage)
        for (size_t i = 0; i < edge.size(); ++i) {
            // Zero for a share of 0 or 1 and highest at one half, so it marks borders alone. Two
            // regions at 0.5 each add up to 2, a quarter share gives 0.75.
            edge[i] += 4 * cov[i] * (1 - cov[i]);
            // Starts at 1 and loses each region's share, so what remains is the part of the pixel
            // that belongs to none.
            open[i] -= cov[i];
        }
    edge = blurred(edge, kMapW, kMapH, 1);
    // The wide blur makes the value grow with distance from the land, so it serves as a depth. The
    // sharp plane is kept as well, since it decides where cloud lies at all.
    const std::vector<float> cloudDepth = blurred(open, kMapW, kMapH, 6);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const Color dark = hex(0xB4927A), light = hex(0xFFF6E2), ink = hex(0x9A7062);
    for (int y = 0; y < std::min(h, kMapH); ++y)
        for (int x = 0; x < std::min(w, kMapW); ++x) {
            const size_t i = size_t(y) * kMapW + x;
            Rgba c{0, 0, 0, 0};
            // Adds up the layers weighted by their shares, so a pixel on a border blends its
            // regions. Where no region paints, the sum stays zero.
            for (int r = 0; r < kRegions; ++r) {
                const float k = l.coverage[r][i];
                if (k <= 0) continue;
                const Rgba p = readPixel(l.layers[r].surface(), x, y);
                c = {c.r + p.r * k, c.g + p.g * k, c.b + p.b * k, c.a + p.a * k};
            }
            // The land faded to old paper: its light and shade kept, a hint of its colour left.
            const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            // An exponent below 1 lifts the middle tones: 0.5 becomes about 0.57, so the faded
            // land does not turn muddy.
            const float t = std::pow(std::clamp(lum, 0.0f, 1.0f), 0.8f);
            const Color paper = mix(mix(dark, light, t), Color{c.r, c.g, c.b, 1}, 0.2);
            // The border line reaches at most 0.55 of the ink colour, so the land still shows
            // through it.
            const float e = std::clamp(edge[i] * 0.9f, 0.0f, 1.0f) * 0.55f;
            Color out = mix(paper, ink, e);
            // Cloud: white in its depth, a lilac shade towards its rim.
            const float bank = std::clamp(open[i], 0.0f, 1.0f);
            if (bank > 0) {
                // The shade turns from lilac at a depth of 0.19 or less to pure white from about
                // 0.81 on.
                const Color cloud = mix(hex(0xE6DAF0), hex(0xFFFFFF), std::clamp(cloudDepth[i] * 1.6f - 0.3f, 0.0f, 1.0f));
                out = mix(out, cloud, bank);
            }
            // Written fully opaque, replacing whatever the target held, so this pass has to come
            // before the puffs and the mist.
            writePixel(data, stride, x, y, {float(out.r), float(out.g), float(out.b), 1});
        }
    // Needed at this point because ordinary Cairo drawing on the same surface follows.
    cairo_surface_mark_dirty(target);
    // Where no region reaches, puffs of cloud spill a little over the land around.
    drawBlurred(cr, w, h, 5, [&](cairo_t* c) {
        puffsOver(c, open, 3, 4);
        setColor(c, hex(0xA888B8, 0.5));
        cairo_fill(c);
    });
    puffsOver(cr, open, 0, 0);
    fillVertical(cr, 0, h, hex(0xFFFFFF), hex(0xF6EEF8));
    // A soft veil of mist over the unknown lands.
    Rng rng(1001);
    // Twelve large clouds at a tenth of full white, spread over the whole picture without regard
    // to the regions; where they overlap the veil gets a little denser.
    for (int i = 0; i < 12; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h), cw = rng.range(120, 220);
        cloudPath(cr, x, y, cw, cw * 0.42);
        setColor(cr, alpha(kWhite, 0.1));
        cairo_fill(cr);
    }
}

} // namespace cg::worldmap
