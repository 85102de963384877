// The nine region pictures of the level maps. Each is a storybook map seen from above: the
// region's sky and far scenery along the top, its ground below, a path that winds from the
// bottom edge through the ten level spots up to the horizon, a pad under every spot, and
// scenery scattered clear of the path and the pins.
#include "RegionMapArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Gfx.h"
#include "Scenery.h"
#include "Synth.h"
#include "Toon.h"
#include "progression/LevelMapLayout.h"

namespace cg {

namespace {

namespace LM = LevelMapLayout;

// Every coordinate in the region functions is a pixel of this fixed 640 by 960 canvas, with row 0
// at the top and rows growing downwards. The scenery positions are written out as numbers, so a
// change of size means going through them all.
constexpr int kW = 640, kH = 960;
// The path's exit, the depth scale and the ground fill all hang on this row. The far scenery,
// though, mixes it with fixed rows such as 150 or 68, so moving the horizon alone would pull the
// two apart.
constexpr double kHorizon = 176; ///< canvas row where the ground meets the far scenery

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Does not limit t; the depth scales below stay in range because nearness() has already clamped
// it.
double lerp(double a, double b, double t) { return a + (b - a) * t; }
/// How near the viewer a canvas row is: 0 at the horizon, 1 at the bottom edge.
double nearness(double row) { return clamp01((row - kHorizon) / (kH - kHorizon)); }
/// Half the path's width at a row: narrower towards the horizon.
double pathHalf(double row) { return lerp(8, 20, nearness(row)); }

/// Where the tip of pin `pin` of `region` touches the ground, in canvas pixels.
Pt pinTip(int region, int pin) {
    // The layout measures y upwards from the bottom, hence the final kH - y. The first two terms
    // give the middle of the pin, and kTipDrop goes down from there to its tip. clearOfPins()
    // rebuilds the pin's box from the tip with the same constants.
    const LM::PinSpot s = LM::pinSpot(region, pin);
    const double y = LM::kPinsMidY + s.ky * LM::kPinHeight - LM::kTipDrop;
    return {LM::kScreenMidX + s.kx * LM::kPinWidth, kH - y};
}

// ---- the path -------------------------------------------------------------------------------

struct MapPath {
    // Regions and pins are both counted from 1 in this code.
    int region = 1;
    std::vector<Pt> knots; ///< entry below the picture, the ten tips, the exit at the horizon
    std::vector<Pt> line;  ///< the curve through the knots, sampled densely, bottom to top

    // Needs no offset, because the entry knot takes index 0 and so pin 1 sits at index 1. Index 0
    // would give the entry and kPins + 1 the exit, neither of which is a pin.
    Pt tip(int pin) const { return knots[pin]; }
    // Shortest distance from a point to the middle line of the path, found by trying every
    // segment. The path's width is not taken off, so callers compare the result with pathHalf()
    // plus their own margin. A line of fewer than two points gives 1e9, which reads as far away
    // from everything.
    double distance(Pt p) const {
        double best = 1e9;
        for (size_t i = 1; i < line.size(); ++i) {
            const Pt a = line[i - 1], b = line[i];
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            // Projects the point on the segment and clamps it to the segment's ends; without the
            // clamp the endless line through a and b would be measured. A segment of no length
            // counts as the single point a, which avoids a division by zero.
            const double t = len2 > 0 ? clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2) : 0;
            best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
        }
        return best;
    }
};

// Builds the knots from the pin layout and then samples the curve through them. Drawing, scatter
// and land all work from the same sampled line, so they agree on where the path runs.
MapPath mapPath(int region) {
    MapPath p;
    p.region = region;
    // The first two and last two pins give the directions in which the path enters and leaves.
    // Pins 9 and 10 are written out while the loop below runs to LM::kPins, so the two must agree.
    const Pt first = pinTip(region, 1), second = pinTip(region, 2);
    const Pt last = pinTip(region, 10), before = pinTip(region, 9);
    // Carries on the sideways step from pin 2 to pin 1 by half: with pin 1 at x 300 and pin 2 at x
    // 400 the entry lies at x 250. At row 1000 it is 40 px below the canvas, so the start of the
    // band stays out of sight.
    p.knots.push_back({std::clamp(first.x + (first.x - second.x) * 0.5, 60.0, 580.0), kH + 40});
    for (int pin = 1; pin <= LM::kPins; ++pin) p.knots.push_back(pinTip(region, pin));
    // Leaves in the direction of the last step, and ends 4 px above the horizon. The clamp to
    // 90..550 matters to others too: the frozen waterfall and the volcano are centred on this
    // knot's x.
    p.knots.push_back({std::clamp(last.x + (last.x - before.x) * 0.6, 90.0, 550.0), kHorizon - 4});
    // Catmull-Rom through the knots, as cubic pieces.
    const auto& k = p.knots;
    // With ten pins there are 12 knots and so 11 pieces. Each piece runs from knot i to knot i +
    // 1.
    const size_t n = k.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The first and last pieces have no neighbour on one side, so the end knot is used twice
        // in its place.
        const Pt p0 = k[i == 0 ? 0 : i - 1], p1 = k[i], p2 = k[i + 1], p3 = k[std::min(n - 1, i + 2)];
        // A Catmull-Rom tangent is half the step between the neighbouring knots, and a cubic's
        // control point lies a third of the tangent away, which gives the division by 6.
        // Neighbouring pieces share the tangent at their common knot, so the path has no kinks at
        // the pins.
        const Pt c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
        const Pt c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
        constexpr int kSteps = 28;
        // Only the first piece includes its starting point, since the others would repeat the last
        // point of the piece before. With 12 knots this makes 11 * 28 + 1 = 309 points.
        for (int s = (i == 0 ? 0 : 1); s <= kSteps; ++s) {
            const double t = double(s) / kSteps, u = 1 - t;
            p.line.push_back({u * u * u * p1.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p2.x,
                              u * u * u * p1.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p2.y});
        }
    }
    return p;
}

/// The band along the path, `extra` px wider than the path on each side, as a closed path.
void bandPath(cairo_t* cr, const MapPath& p, double extra) {
    const auto& l = p.line;
    std::vector<Pt> left, right;
    for (size_t i = 0; i < l.size(); ++i) {
        // The direction at a point is taken from its two neighbours, which smooths the sides. At
        // either end the point itself stands in for the missing neighbour.
        const Pt a = l[i == 0 ? 0 : i - 1], b = l[std::min(l.size() - 1, i + 1)];
        double tx = b.x - a.x, ty = b.y - a.y;
        // The lower limit keeps the division defined if both neighbours fall on the same spot.
        const double len = std::max(1e-6, std::hypot(tx, ty));
        tx /= len;
        ty /= len;
        const double half = pathHalf(l[i].y) + extra;
        // The sides are offset at right angles to the direction. As rows grow downwards, a path
        // running straight up (tx 0, ty -1) has `left` at x + half and `right` at x - half.
        left.push_back({l[i].x - ty * half, l[i].y + tx * half});
        right.push_back({l[i].x + ty * half, l[i].y - tx * half});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const Pt& q : left) cairo_line_to(cr, q.x, q.y);
    // A rounded end at the horizon.
    const Pt end = l.back();
    const double r = pathHalf(end.y) + extra;
    // The angle must decrease from `left` to `right`: for a path going straight up it passes from
    // 0 through -90 degrees, which is up on the canvas, so the end bulges away from the viewer.
    // The other direction would cut back into the band.
    cairo_arc_negative(cr, end.x, end.y, r, std::atan2(left.back().y - end.y, left.back().x - end.x),
                       std::atan2(right.back().y - end.y, right.back().x - end.x));
    // The second side is walked backwards so that the outline runs on from the end of the arc
    // without crossing itself. The test decrements i before the body uses it, which lets an
    // unsigned index reach 0 and stop.
    for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
}

// Leaves the line as the current path, and the caller sets width and colour and strokes it. The
// line needs at least one point.
void polyline(cairo_t* cr, const std::vector<Pt>& line) {
    cairo_new_path(cr);
    cairo_move_to(cr, line[0].x, line[0].y);
    for (const Pt& q : line) cairo_line_to(cr, q.x, q.y);
}

// Road and Planks share drawRoad() and differ in what lies on the surface, while Stones has no
// continuous band at all.
enum class PathKind { Road, Planks, Stones };

// Colours of one region's path. `edge` is the road's rim, the gaps between planks and the outline
// of a stone; `dashes` is the trail on a road and the highlight on a stone. The two pad colours
// apply to all kinds.
struct PathLook {
    PathKind kind;
    Color fill, edge, dashes;
    Color padTop, padRim;
};

// Layers go from widest to narrowest, each covering the middle of the one before, so the rim is
// simply what the surface leaves showing.
void drawRoad(cairo_t* cr, const MapPath& p, const PathLook& look) {
    // A soft shadow, the rim, the surface, a lighter middle and a dashed trail down the centre.
    cairo_save(cr);
    // Only the shadow is shifted down; the restore takes the shift back before the rim is drawn.
    // The band is 4 px wider than the path, so the shadow shows along the lower side of the rim.
    cairo_translate(cr, 0, 4);
    bandPath(cr, p, 4);
    setColor(cr, alpha(darken(look.edge, 0.3), 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    bandPath(cr, p, 3.5);
    setColor(cr, look.edge);
    cairo_fill(cr);
    bandPath(cr, p, 0);
    setColor(cr, look.fill);
    cairo_fill(cr);
    // pathHalf(kH) is 20, so this band is 9 px narrower on each side at every row: 11 px of half
    // width remain at the bottom edge and 5 px at row 568, where the path's half width is 14.
    bandPath(cr, p, -pathHalf(kH) * 0.45);
    setColor(cr, alpha(lighten(look.fill, 0.35), 0.55));
    cairo_fill(cr);
    if (look.kind == PathKind::Planks) {
        // Boards across the walk, every few pixels along it.
        double run = 0;
        for (size_t i = 1; i < p.line.size(); ++i) {
            const Pt a = p.line[i - 1], b = p.line[i];
            run += std::hypot(b.x - a.x, b.y - a.y);
            // Boards lie closer together with distance: at least 6.6 px apart at the horizon, 8.8
            // px at row 568 and 11 px at the bottom. A board can only fall on a sampled point, so
            // the real gap is rounded up to the next one.
            if (run < 11 * (0.6 + 0.4 * nearness(b.y))) continue;
            run = 0;
            const double tx = b.x - a.x, ty = b.y - a.y, len = std::max(1e-6, std::hypot(tx, ty));
            const double half = pathHalf(b.y);
            // Each board is a line straight across the walk, from side to side. All of them
            // collect in one path and are stroked together after the loop.
            cairo_move_to(cr, b.x - ty / len * half, b.y + tx / len * half);
            cairo_line_to(cr, b.x + ty / len * half, b.y - tx / len * half);
        }
        setColor(cr, alpha(look.edge, 0.8));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        return;
    }
    polyline(cr, p.line);
    // 7 px on and 11 px off along the line. The round caps add 1.6 px at each end of a dash, so it
    // looks about 10 px long with a gap of about 8.
    const double dash[] = {7, 11};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.2);
    setColor(cr, look.dashes);
    cairo_stroke(cr);
    // The dash pattern stays in the cairo state until it is changed. Without this reset the rims
    // of the pads, stroked next, would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Draws separate stones spaced by the path's own width, so both their size and their distance
// shrink towards the horizon.
void drawStones(cairo_t* cr, const MapPath& p, const PathLook& look) {
    // Flat stepping stones along the way, a little to either side of its middle.
    double run = 0;
    int n = 0;
    for (size_t i = 1; i < p.line.size(); ++i) {
        const Pt a = p.line[i - 1], b = p.line[i];
        run += std::hypot(b.x - a.x, b.y - a.y);
        const double half = pathHalf(b.y);
        // At row 568 the half width is 14, so the next stone comes after at least 26.6 px; it is
        // 28 px wide and about 17 px tall.
        if (run < half * 1.9) continue;
        run = 0;
        const double tx = b.x - a.x, ty = b.y - a.y, len = std::max(1e-6, std::hypot(tx, ty));
        // Stones alternate between the two sides, 22% of the half width off the middle: about 3 px
        // at row 568. The count goes up only when a stone is drawn, so the alternation holds
        // however the samples fall.
        const double side = (n++ % 2 ? 1 : -1) * half * 0.22;
        const double x = b.x - ty / len * side, y = b.y + tx / len * side;
        ellipsePath(cr, x, y + 3, half * 1.0, half * 0.62);
        setColor(cr, alpha(kBlack, 0.25));
        cairo_fill(cr);
        ellipsePath(cr, x, y, half * 1.0, half * 0.62);
        // The last argument keeps the ellipse as the current path, which the outline stroke below
        // needs.
        fillVertical(cr, y - half * 0.62, y + half * 0.62, lighten(look.fill, 0.2), look.fill, true);
        setColor(cr, look.edge);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipsePath(cr, x - half * 0.25, y - half * 0.22, half * 0.4, half * 0.16);
        setColor(cr, alpha(look.dashes, 0.7));
        cairo_fill(cr);
    }
}

// Every pad has the same size whatever its row, unlike the path and the scenery, which shrink with
// distance. It is centred on the tip of the pin, so the pin appears to stand on it.
void drawPads(cairo_t* cr, const MapPath& p, const PathLook& look) {
    for (int pin = 1; pin <= LM::kPins; ++pin) {
        const Pt t = p.tip(pin);
        const double rx = 27, ry = 12;
        ellipsePath(cr, t.x, t.y + 4, rx + 2, ry + 2);
        setColor(cr, alpha(kBlack, 0.18));
        cairo_fill(cr);
        ellipsePath(cr, t.x, t.y, rx, ry);
        fillVertical(cr, t.y - ry, t.y + ry, lighten(look.padTop, 0.3), look.padTop, true);
        setColor(cr, look.padRim);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ellipsePath(cr, t.x, t.y, rx * 0.55, ry * 0.5);
        setColor(cr, alpha(look.padRim, 0.35));
        cairo_fill(cr);
    }
}

// ---- scenery scattered over the ground --------------------------------------------------------

/// One kind of scenery piece, drawn standing on (x, ground) at depth scale s.
struct Prop {
    double radius;    ///< half its width at scale 1
    double height;    ///< how far it reaches up at scale 1
    // Relative to the sum of the weights in the same list; they need not add up to anything. Large
    // pieces are turned down more often, so fewer of them may end up in the picture than their
    // weight suggests.
    double weight;    ///< how often it is picked
    // Read only when the Scatter carries a land; without one the flag has no effect.
    bool water;       ///< stands in the water around the land (regions with a shore)
    // Gets a random source of its own for each piece, for variations in colour, size or lean.
    std::function<void(cairo_t*, double x, double ground, double s, Rng& rng)> draw;
};

// A piece that has passed all placing tests. `kind` is an index into the same list of props that
// scatter() was given, so that list must be used again for drawing.
struct Placed {
    double x, ground, s;
    size_t kind;
    // Lets the drawing make its random choices later, independently of the other pieces.
    uint64_t seed;
};

// Declared early because Scatter points to it and scatter() tests against it, while the definition
// comes further down with the other shore code.
struct Land;

struct Scatter {
    int count; ///< pieces to place
    uint64_t seed;
    // Not owned. The region functions pass the address of a local, which is enough because the
    // pointer is used only during the drawScatter() call.
    const Land* land = nullptr; ///< set: land pieces on it, water pieces off it
};

// Tests the piece's box against a box round each pin. Boxes that only touch count as clear.
bool clearOfPins(const MapPath& p, double x0, double x1, double top, double bottom) {
    for (int pin = 1; pin <= LM::kPins; ++pin) {
        const Pt t = p.tip(pin);
        const double px0 = t.x - LM::kPinWidth / 2 - 6, px1 = t.x + LM::kPinWidth / 2 + 6;
        // The pin's middle is kTipDrop above the tip and its top half a pin height above that; 6
        // px of margin are added there and on both sides. Below the tip 16 px are kept free, so a
        // piece behind or beside the pad does not crowd it.
        const double ptop = t.y - (LM::kPinHeight / 2 + LM::kTipDrop) - 6, pbottom = t.y + 16;
        if (x1 > px0 && x0 < px1 && bottom > ptop && top < pbottom) return false;
    }
    return true;
}

bool onRightGround(const Land& land, bool water, Pt at, double r);

// Throws random candidates and keeps those that pass every test. The list of kinds must not be
// empty. The result can hold fewer pieces than asked for, since the tries end at 40 per wanted
// piece, however full the picture is.
std::vector<Placed> scatter(const MapPath& p, const std::vector<Prop>& kinds, const Scatter& how) {
    double total = 0;
    for (const Prop& k : kinds) total += k.weight;
    Rng rng(how.seed);
    std::vector<Placed> placed;
    for (int attempt = 0; attempt < how.count * 40 && int(placed.size()) < how.count; ++attempt) {
        // Weighted choice: the number walks along the weights, taking off each one it passes. With
        // weights 4, 2, 3, 0.5, 0.4 the total is 9.9; a draw of 0.5 gives 4.95, passes the 4,
        // leaves 0.95 and stops at the second kind. The walk never goes beyond the last kind, even
        // if rounding leaves a little over.
        double pick = rng.uniform() * total;
        size_t kind = 0;
        while (kind + 1 < kinds.size() && pick >= kinds[kind].weight) pick -= kinds[kind++].weight;
        const Prop& k = kinds[kind];
        // The piece's foot lies between rows 188 and 900, so its base stays below the horizon line
        // and above the bottom strip.
        const double x = rng.range(-10, kW + 10), ground = rng.range(kHorizon + 12, 900);
        // At row 568, halfway down the ground, the scale is 1.05: a tree of radius 22 and height
        // 58 then takes up 23.1 px to each side and about 61 px upwards.
        const double s = lerp(0.75, 1.35, nearness(ground));
        const double r = k.radius * s, top = ground - k.height * s;
        // Drawn before any test can reject the candidate. Each try therefore uses the same draws
        // from the generator, and changing a test does not shift the positions tried afterwards.
        const uint64_t seed = rng.next();
        if (x - r < 150 && top < 120) continue;                    // under the back button
        // A piece may hang over the side of the canvas, but its middle goes at most 40% of its
        // radius outside.
        if (x < -r * 0.4 || x > kW + r * 0.4) continue;
        if (!clearOfPins(p, x - r, x + r, top, ground + 4)) continue;
        const double d = p.distance({x, ground});
        // A tall piece can stand beside the path and still hide a bend further up, so its middle
        // and its top are measured as well as its foot.
        const double reach = std::min(p.distance({x, (ground + top) / 2}), p.distance({x, top}));
        // At row 568 a tree with r = 23.1 needs its foot at least 14 + 23.1 + 6 = 43.1 px from the
        // middle of the path. The upper points get a slightly smaller margin.
        if (d < pathHalf(ground) + r + 6 || reach < pathHalf(top) + r * 0.8 + 4) continue;
        if (how.land && !onRightGround(*how.land, k.water, {x, ground}, r)) continue;
        bool crowded = false;
        for (const Placed& o : placed) {
            const double ro = kinds[o.kind].radius * o.s;
            // Two pieces crowd each other only if they are close both sideways and in depth. For
            // two trees with r = 23.1 that means less than about 39 px across and less than about
            // 28 px between their rows, so a piece may partly cover one standing well behind it.
            if (std::abs(o.x - x) < (r + ro) * 0.85 && std::abs(o.ground - ground) < (r + ro) * 0.6) crowded = true;
        }
        if (!crowded) placed.push_back({x, ground, s, kind, seed});
    }
    // Farthest first, so that nearer pieces are painted over those behind them.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.ground < b.ground; });
    return placed;
}

void drawScatter(cairo_t* cr, const MapPath& p, const std::vector<Prop>& kinds, const Scatter& how) {
    for (const Placed& o : scatter(p, kinds, how)) {
        // A fresh generator for each piece: a drawing that asks for more or fewer random numbers
        // changes only itself.
        Rng rng(o.seed);
        kinds[o.kind].draw(cr, o.x, o.ground, o.s, rng);
    }
}

/// Small marks over the whole ground (tufts, pebbles, ripples), drawn before the path.
void speckle(int count, uint64_t seed, const std::function<void(double x, double row, double s, Rng&)>& mark) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, kW), row = rng.range(kHorizon + 6, kH);
        mark(x, row, lerp(0.6, 1.1, nearness(row)), rng);
    }
}

// Draw the far scenery first: the wavy upper edge of the ground then covers the feet of hills,
// trees and peaks that reach below the horizon.
void groundFill(cairo_t* cr, Color far, Color nearColour, double amp, uint64_t seed) {
    ridge(cr, kHorizon, amp, 1.3, seed, far, nearColour, kH);
}

void tuft(cairo_t* cr, double x, double row, double s, Color c) {
    // Three blades: the middle one is upright and 6 px tall, the outer ones 4 px and leaning
    // outwards, all times s. They form one path and take one stroke.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, x + i * 2.5 * s, row);
        cairo_line_to(cr, x + i * 4.5 * s, row - (6 - std::abs(i) * 2) * s);
    }
    setColor(cr, c);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Radii are in pixels, so callers multiply by the depth scale themselves.
void blob(cairo_t* cr, double x, double row, double rx, double ry, Color c) {
    ellipsePath(cr, x, row, rx, ry);
    setColor(cr, c);
    cairo_fill(cr);
}

// A flat ellipse, 32% as high as it is wide. It goes before the piece itself, which then covers
// the part under its foot.
void shadowUnder(cairo_t* cr, double x, double ground, double r) { groundShadow(cr, x, ground, r, r * 0.32, 0.28); }

// The point (x, ground) is the middle of the base. Callers pass a larger s for bigger rocks, in
// which case the sizes in their Prop have to allow for it.
void rock(cairo_t* cr, double x, double ground, double s, Color c, bool snowCap = false) {
    shadowUnder(cr, x, ground, 16 * s);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 15 * s, ground);
    cairo_curve_to(cr, x - 16 * s, ground - 12 * s, x - 6 * s, ground - 19 * s, x + 2 * s, ground - 17 * s);
    cairo_curve_to(cr, x + 12 * s, ground - 15 * s, x + 17 * s, ground - 6 * s, x + 14 * s, ground);
    cairo_close_path(cr);
    toonFill(cr, c, x - 15 * s, ground - 19 * s, 30 * s, 19 * s, darken(c, 0.35), 1.6);
    // The cap is painted over the finished outline, so it hides the rim along the top of the rock.
    if (snowCap) {
        cairo_move_to(cr, x - 11 * s, ground - 12 * s);
        cairo_curve_to(cr, x - 6 * s, ground - 20 * s, x + 8 * s, ground - 19 * s, x + 12 * s, ground - 10 * s);
        cairo_curve_to(cr, x + 4 * s, ground - 13 * s, x - 4 * s, ground - 10 * s, x - 11 * s, ground - 12 * s);
        setColor(cr, hex(0xF8FCFF));
        cairo_fill(cr);
    }
}

// The three circles add up to one path and are filled together as one shape. The box given to
// toonFill matches them: 7 + 8 = 15 to each side and 12 + 9 = 21 upwards, times s.
void bush(cairo_t* cr, double x, double ground, double s, Color c, Color flower) {
    shadowUnder(cr, x, ground, 14 * s);
    circlePath(cr, x - 7 * s, ground - 7 * s, 8 * s);
    circlePath(cr, x + 7 * s, ground - 7 * s, 8 * s);
    circlePath(cr, x, ground - 12 * s, 9 * s);
    toonFill(cr, c, x - 15 * s, ground - 21 * s, 30 * s, 21 * s, darken(c, 0.3), 1.4);
    for (int i = 0; i < 3; ++i) {
        // The middle flower sits 15 px up and the two outer ones 9 px, times s, so they form a
        // small triangle.
        circlePath(cr, x + (i - 1) * 6 * s, ground - (9 + (i % 2) * 6) * s, 2.2 * s);
        setColor(cr, flower);
        cairo_fill(cr);
    }
}

void pond(cairo_t* cr, double x, double ground, double s, Color water, Color rim) {
    // The Prop entries for ponds follow from these numbers: 38 plus 4 of rim gives the radius 42,
    // and twice 15 the height 30. The water is centred ry above `ground`, so its near edge touches
    // that row.
    const double rx = 38 * s, ry = 15 * s;
    ellipsePath(cr, x, ground - ry, rx + 4 * s, ry + 3 * s);
    setColor(cr, rim);
    cairo_fill(cr);
    ellipsePath(cr, x, ground - ry, rx, ry);
    fillVertical(cr, ground - 2 * ry, ground, darken(water, 0.08), lighten(water, 0.25));
    ellipsePath(cr, x - rx * 0.3, ground - ry * 1.35, rx * 0.3, ry * 0.18);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
}

void flowerDot(cairo_t* cr, double x, double row, double s, Color petal) {
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart, each centred 2.2 * s from the middle. The yellow centre
        // comes afterwards and covers the place where they meet.
        const double a = i * kTwoPi / 5;
        circlePath(cr, x + std::cos(a) * 2.2 * s, row + std::sin(a) * 2.2 * s, 1.7 * s);
    }
    setColor(cr, petal);
    cairo_fill(cr);
    circlePath(cr, x, row, 1.3 * s);
    setColor(cr, hex(0xFFD65A));
    cairo_fill(cr);
}

/// A small faceted crystal with a cheap glow (no blur pass).
void gemCrystal(cairo_t* cr, double x, double ground, double s, Color c, double lean) {
    glowDisc(cr, x, ground - 14 * s, 30 * s, alpha(c, 0.45));
    const double parts[][3] = {{0, 30, 9}, {-9, 19, 7}, {9, 22, 7}}; // dx, height, width
    // Counts down so that the tall middle crystal, entry 0, is painted last and stands in front of
    // the side ones.
    for (int i = 2; i >= 0; --i) {
        cairo_save(cr);
        cairo_translate(cr, x + parts[i][0] * s, ground);
        // Each crystal turns about its own foot. The left one gets a negative angle and the right
        // one a positive one, so both spread outwards from the middle.
        cairo_rotate(cr, lean + (i == 1 ? -0.35 : i == 2 ? 0.3 : 0));
        const double hgt = parts[i][1] * s, w = parts[i][2] * s;
        cairo_new_path(cr);
        cairo_move_to(cr, -w / 2, 0);
        cairo_line_to(cr, -w / 2, -hgt * 0.72);
        cairo_line_to(cr, 0, -hgt);
        cairo_line_to(cr, w / 2, -hgt * 0.72);
        cairo_line_to(cr, w / 2, 0);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill_preserve(cr);
        setColor(cr, darken(c, 0.35));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // The left half of the same outline again in a lighter tint, which gives the crystal its
        // lit facet.
        cairo_move_to(cr, -w / 2, 0);
        cairo_line_to(cr, -w / 2, -hgt * 0.72);
        cairo_line_to(cr, 0, -hgt);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        setColor(cr, alpha(lighten(c, 0.6), 0.7));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void flame(cairo_t* cr, double x, double ground, double s) {
    glowDisc(cr, x, ground - 10 * s, 24 * s, hex(0xFF9A40, 0.5));
    // The inner layer is the same shape at 55%, standing on the same foot: the outer tip is 26 * s
    // high and the yellow one 14.3 * s.
    for (int layer = 0; layer < 2; ++layer) {
        const double k = layer ? 0.55 : 1.0;
        cairo_new_path(cr);
        cairo_move_to(cr, x, ground - 26 * s * k);
        cairo_curve_to(cr, x + 12 * s * k, ground - 14 * s * k, x + 10 * s * k, ground, x, ground);
        cairo_curve_to(cr, x - 10 * s * k, ground, x - 12 * s * k, ground - 12 * s * k, x, ground - 26 * s * k);
        setColor(cr, layer ? hex(0xFFE07A) : hex(0xFF6A3A));
        cairo_fill(cr);
    }
}

void snowman(cairo_t* cr, double x, double ground, double s) {
    shadowUnder(cr, x, ground, 13 * s);
    // The body reaches 22 * s up and the head starts at 19.5 * s, so they overlap a little. The
    // scarf at 21 * s is drawn after both and covers the joint.
    circlePath(cr, x, ground - 11 * s, 11 * s);
    toonFill(cr, hex(0xFFFFFF), x - 11 * s, ground - 22 * s, 22 * s, 22 * s, hex(0x9CB8D8), 1.4);
    circlePath(cr, x, ground - 27 * s, 7.5 * s);
    toonFill(cr, hex(0xFFFFFF), x - 7.5 * s, ground - 34.5 * s, 15 * s, 15 * s, hex(0x9CB8D8), 1.4);
    cairo_move_to(cr, x - 7 * s, ground - 21 * s);
    cairo_line_to(cr, x + 7 * s, ground - 21 * s);
    setColor(cr, hex(0xFF6A7A));
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
    circlePath(cr, x - 2.5 * s, ground - 28.5 * s, 1.1 * s);
    circlePath(cr, x + 2.5 * s, ground - 28.5 * s, 1.1 * s);
    setColor(cr, hex(0x3A2A3A));
    cairo_fill(cr);
    cairo_move_to(cr, x, ground - 26.5 * s);
    cairo_line_to(cr, x + 6 * s, ground - 25.5 * s);
    cairo_line_to(cr, x, ground - 25 * s);
    setColor(cr, hex(0xFF9A3A));
    cairo_fill(cr);
}

// Lies flat, so it has no ground shadow, unlike the standing pieces.
void starfish(cairo_t* cr, double x, double ground, double s, Color c) {
    starPath(cr, x, ground - 6 * s, 5, 8 * s, 3.6 * s, 0.3);
    flatFill(cr, c, darken(c, 0.3), 1.2);
}

// The right side mirrors the left. At 10 wide to each side and 38 tall it fits in the 11 by 40
// given in its Prop.
void stalagmite(cairo_t* cr, double x, double ground, double s, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 10 * s, ground);
    cairo_curve_to(cr, x - 6 * s, ground - 16 * s, x - 2 * s, ground - 30 * s, x, ground - 38 * s);
    cairo_curve_to(cr, x + 2 * s, ground - 30 * s, x + 6 * s, ground - 16 * s, x + 10 * s, ground);
    cairo_close_path(cr);
    toonFill(cr, c, x - 10 * s, ground - 38 * s, 20 * s, 38 * s, darken(c, 0.35), 1.4);
}

void waves(cairo_t* cr, int count, uint64_t seed, Color c) {
    speckle(count, seed, [&](double x, double row, double s, Rng&) {
        cairo_new_path(cr);
        // With rows growing downwards, angles between pi and 2 pi are the upper half of a circle,
        // so each arc is a small hump. cairo joins the end of the first to the start of the second
        // with a tiny straight line.
        cairo_arc(cr, x - 5 * s, row, 5 * s, M_PI * 1.1, M_PI * 1.9);
        cairo_arc(cr, x + 5 * s, row, 5 * s, M_PI * 1.1, M_PI * 1.9);
        setColor(cr, c);
        cairo_set_line_width(cr, 1.6 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
}

/// The land along the path in a region with water around it: a chain of overlapping discs
/// of wobbling size, so the shore winds like a coast rather than following the path exactly.
struct Land {
    // Parallel to `radii`: both lists have the same length, and index i describes one disc.
    std::vector<Pt> centres;
    std::vector<double> radii;
    /// How far inside the land a point is (negative: out in the water).
    double depth(Pt p) const {
        // The largest value of radius minus distance over all discs: 50 px from the centre of a
        // disc of radius 70 gives 20, and 90 px away gives -20 if no other disc is nearer. With no
        // discs at all everything counts as water.
        double best = -1e9;
        for (size_t i = 0; i < centres.size(); ++i)
            best = std::max(best, radii[i] - std::hypot(p.x - centres[i].x, p.y - centres[i].y));
        return best;
    }
};

Land landAlong(const MapPath& p, double half, uint64_t seed) {
    Land land;
    Rng rng(seed);
    // Random phases for the two wobbles, so each seed gives a different coast.
    const double ph1 = rng.range(0, kTwoPi), ph2 = rng.range(0, kTwoPi);
    double run = 0;
    for (size_t i = 1; i < p.line.size(); ++i) {
        run += std::hypot(p.line[i].x - p.line[i - 1].x, p.line[i].y - p.line[i - 1].y);
        // One disc for about every 10 px of path, close enough that the discs overlap heavily and
        // their edge reads as a smooth line.
        if (run < 10) continue;
        run = 0;
        const double t = double(i);
        land.centres.push_back(p.line[i]);
        // The base width narrows to 75% at the horizon, and the two waves add at most 31 px either
        // way. With `half` at 74 the radius stays between 24.5 at the far end and 105 at the near
        // end, so the path keeps land under it all the way.
        land.radii.push_back(half * lerp(0.75, 1.0, nearness(p.line[i].y)) + 20 * std::sin(t * 0.05 + ph1) + 11 * std::sin(t * 0.13 + ph2));
    }
    return land;
}

// All discs go into one path and are filled once. Filled one by one, the half-transparent foam
// would build up wherever they overlap. Discs that a negative `grow` shrinks to nothing are left
// out.
void fillLand(cairo_t* cr, const Land& land, double grow, Color c) {
    cairo_new_path(cr);
    for (size_t i = 0; i < land.centres.size(); ++i)
        if (land.radii[i] + grow > 0) circlePath(cr, land.centres[i].x, land.centres[i].y, land.radii[i] + grow);
    setColor(cr, c);
    cairo_fill(cr);
}

/// A foam line, the beach and, with `inner` set, a grassy middle.
void shore(cairo_t* cr, const Land& land, Color foam, Color sand, const Color* inner) {
    // From the widest to the narrowest: faint foam out to 14 px, full foam to 7 px, then sand up
    // to the shore itself. Grass starts 24 px inland. The numbers are tied to depth(), which the
    // speckles and onRightGround() compare with.
    fillLand(cr, land, 14, alpha(foam, 0.35));
    fillLand(cr, land, 7, foam);
    fillLand(cr, land, 0, sand);
    if (inner) fillLand(cr, land, -24, *inner);
}

bool onRightGround(const Land& land, bool water, Pt at, double r) {
    const double depth = land.depth(at);
    // For r = 20 a water piece must be more than 34 px offshore, which clears the faint foam, and
    // a land piece more than 16 px inland. Places in between suit neither.
    return water ? depth < -(r + 14) : depth > r * 0.6 + 4;
}

// Pads come last, as they have to cover the path that runs through their middle. Call this after
// the ground and its speckles and before drawScatter().
void finishPath(cairo_t* cr, const MapPath& p, const PathLook& look) {
    if (look.kind == PathKind::Stones) drawStones(cr, p, look);
    else drawRoad(cr, p, look);
    drawPads(cr, p, look);
}

void sparkles(cairo_t* cr, int count, uint64_t seed, Color c, double opacity) {
    Rng rng(seed);
    // The lowest 130 rows stay free of sparkles.
    for (int i = 0; i < count; ++i) twinkle(cr, rng.range(10, kW - 10), rng.range(10, kH - 130), rng.range(2.5, 5.5), c, opacity);
}

// ---- 1 Chibi Village: meadows, cottages and a windmill ------------------------------------
void village(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0x78CCFF), hex(0xB8E6FF), hex(0xE6F8FF), 0.6, kHorizon + 10);
    sun(cr, 566, 58, 26, hex(0xFFE98A), hex(0xFFF6C8));
    cloud(cr, 300, 70, 130, 42, kWhite, hex(0xDCEEFF));
    cloud(cr, 470, 118, 90, 30, hex(0xFFFFFF, 0.92), hex(0xDCEEFF));
    // The windmill and the cottages find their footing by giving ridgeAt() the same 150, 14, 1.5
    // and 21, so a change to this hill has to be made in all four calls.
    ridge(cr, 150, 14, 1.5, 21, hex(0xC2EBA0), hex(0xA8DE86), kHorizon + 30);
    windmill(cr, 520, ridgeAt(520, 150, 14, 1.5, 21) + 6, 52, 0.4);
    house(cr, 250, ridgeAt(250, 150, 14, 1.5, 21) + 4, 30, 22, hex(0xFFF3DC), hex(0xF0625A));
    house(cr, 300, ridgeAt(300, 150, 14, 1.5, 21) + 4, 26, 20, hex(0xFFF0D0), hex(0x5C9EEA));
    groundFill(cr, hex(0xB4E690), hex(0x78C656), 8, 5);
    // Large pale patches go down first, so the flowers and tufts of the next pass stand on top of
    // them.
    speckle(90, 101, [&](double x, double row, double s, Rng& rng) {
        blob(cr, x, row, rng.range(20, 46) * s, rng.range(7, 14) * s, hex(0xD8F5A8, 0.28));
    });
    speckle(260, 102, [&](double x, double row, double s, Rng& rng) {
        // Three marks in ten are flowers, half of them white and half pink; the others are grass.
        if (rng.uniform() < 0.3) flowerDot(cr, x, row, s, rng.uniform() < 0.5 ? hex(0xFFFFFF) : hex(0xFFC4DE));
        else tuft(cr, x, row, s, hex(0x4E9E3A, 0.7));
    });
    const PathLook look{PathKind::Road, hex(0xF8E4B6), hex(0xD6AE76), hex(0xFFFFFF, 0.75), hex(0xFFF2D0), hex(0xD09A62)};
    finishPath(cr, p, look);
    // Each entry gives radius, height, weight and the water flag, then the drawing. The weights
    // add up to 9.9, so about 40% of the picks are trees and about 4% windmills.
    const std::vector<Prop> props = {
        {22, 58, 4, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 22 * s);
             roundTree(cr, x, g, 40 * s, r.uniform() < 0.5 ? hex(0x62C050) : hex(0x7ACC58), hex(0x8A5A3C));
         }},
        {26, 50, 2, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             const Color roofs[] = {hex(0xF0625A), hex(0xFF9A40), hex(0x5C9EEA), hex(0xC078E0)};
             shadowUnder(cr, x, g, 26 * s);
             house(cr, x, g, 44 * s, 32 * s, hex(0xFFF4E0), roofs[r.below(4)]);
         }},
        {16, 22, 3, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             const Color fl[] = {hex(0xFF8AB8), hex(0xFFFFFF), hex(0xFFE06A)};
             bush(cr, x, g, s, hex(0x5DB848), fl[r.below(3)]);
         }},
        {42, 30, 0.5, false, [](cairo_t* cr, double x, double g, double s, Rng&) { pond(cr, x, g, s, hex(0x7CCBFF), hex(0xB8E48A)); }},
        {20, 84, 0.4, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 18 * s);
             windmill(cr, x, g, 70 * s, r.range(0, 1));
         }},
    };
    // Up to 50 pieces with seed 11, and no land, so only pins, path and neighbours limit where
    // they go.
    drawScatter(cr, p, props, {50, 11});
}

// ---- 2 Velvet Forest: pines, round trees and mushrooms in soft green light -------------------
void forest(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0xA4E6C8), hex(0xD2F6E2), hex(0xF0FFF4), 0.6, kHorizon + 10);
    // Shafts of light that widen and drift to the right on their way down: the first goes from x
    // 80..140 at the top to 120..200 at the horizon. cairo_fill closes each shape itself.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 80 + i * 120, 0);
        cairo_line_to(cr, 140 + i * 120, 0);
        cairo_line_to(cr, 40 + i * 120 + 160, kHorizon);
        cairo_line_to(cr, i * 120 + 120, kHorizon);
        setColor(cr, hex(0xFFFFFF, 0.16));
        cairo_fill(cr);
    }
    // The back row is taller and paler than the next one, which makes it look farther off. Both
    // rows have their feet below the horizon, where the ground fill then hides them.
    for (int i = 0; i < 16; ++i) pineTree(cr, 10 + i * 42, kHorizon + 8 - (i % 3) * 6, 70 + (i % 4) * 12, hex(0x9AD8B0), false);
    for (int i = 0; i < 13; ++i) pineTree(cr, 30 + i * 50, kHorizon + 14, 52 + (i % 3) * 10, hex(0x6EC292), false);
    groundFill(cr, hex(0x8ED8A0), hex(0x4FA86E), 6, 7);
    speckle(80, 201, [&](double x, double row, double s, Rng& rng) {
        blob(cr, x, row, rng.range(18, 40) * s, rng.range(6, 12) * s, hex(0x3E9060, 0.22));
    });
    speckle(220, 202, [&](double x, double row, double s, Rng& rng) {
        if (rng.uniform() < 0.15) flowerDot(cr, x, row, s, hex(0xFFF2A0));
        else tuft(cr, x, row, s, hex(0x2E7E4E, 0.65));
    });
    const PathLook look{PathKind::Road, hex(0xEACB9A), hex(0xB48656), hex(0xFFF8E8, 0.7), hex(0xFFEACC), hex(0xA87848)};
    finishPath(cr, p, look);
    const std::vector<Prop> props = {
        {17, 76, 5, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 18 * s);
             pineTree(cr, x, g, (64 + r.range(0, 18)) * s, r.uniform() < 0.5 ? hex(0x3E9E6A) : hex(0x4FB07A), false);
         }},
        {24, 62, 3, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 24 * s);
             roundTree(cr, x, g, 42 * s, r.uniform() < 0.5 ? hex(0x48A862) : hex(0x7CC26A), hex(0x7A4E36));
         }},
        {11, 18, 2.5, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 10 * s);
             mushroom(cr, x, g, 13 * s, r.uniform() < 0.6 ? hex(0xF0505A) : hex(0xC878E8), hex(0xFFFFFF));
         }},
        {15, 20, 2, false, [](cairo_t* cr, double x, double g, double s, Rng&) { bush(cr, x, g, s, hex(0x3E9A5A), hex(0xFFD6F0)); }},
    };
    drawScatter(cr, p, props, {56, 21});
    // Fireflies.
    Rng rng(203);
    for (int i = 0; i < 26; ++i) glowDisc(cr, rng.range(0, kW), rng.range(kHorizon, kH - 120), rng.range(4, 8), hex(0xFFF6A0, 0.8));
}

// ---- 3 Dreary Dune: rippled sand, cacti, an oasis and the pyramids ----------------------------
void dune(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0xFFB07E), hex(0xFFD8A4), hex(0xFFF2D0), 0.55, kHorizon + 10);
    sun(cr, 120, 70, 30, hex(0xFFF3B0), hex(0xFFE2A0));
    // Each row holds the x and the row of the tip, then half the width of the base. The bases end
    // at row 180, behind the sand ridge drawn next.
    const double pyr[][3] = {{430, 96, 60}, {520, 118, 44}, {350, 128, 34}};
    for (const auto& q : pyr) {
        cairo_move_to(cr, q[0], q[1]);
        cairo_line_to(cr, q[0] + q[2], kHorizon + 4);
        cairo_line_to(cr, q[0] - q[2], kHorizon + 4);
        cairo_close_path(cr);
        setColor(cr, hex(0xF0B878));
        cairo_fill(cr);
        // The shaded side. The sun stands at x 120, to the left of all three pyramids, so the dark
        // face is on the right: on the first it covers x 439 to 490 of a base from 370 to 490.
        cairo_move_to(cr, q[0], q[1]);
        cairo_line_to(cr, q[0] + q[2], kHorizon + 4);
        cairo_line_to(cr, q[0] + q[2] * 0.15, kHorizon + 4);
        cairo_close_path(cr);
        setColor(cr, hex(0xD8965E));
        cairo_fill(cr);
    }
    ridge(cr, kHorizon - 12, 12, 1.2, 31, hex(0xFFDFA8), hex(0xF8CC8A), kHorizon + 30);
    groundFill(cr, hex(0xFDE6B0), hex(0xF0BC78), 10, 9);
    // Ripples blown across the sand.
    Rng rng(301);
    for (int i = 0; i < 46; ++i) {
        const double row = rng.range(kHorizon + 10, kH), x = rng.range(-40, kW), s = lerp(0.6, 1.1, nearness(row));
        const double len = rng.range(60, 140) * s;
        cairo_move_to(cr, x, row);
        // One control point is above the row and the other below it, which bends each ripple into
        // a shallow S. Light and dark ripples take turns.
        cairo_curve_to(cr, x + len * 0.3, row - 7 * s, x + len * 0.7, row + 7 * s, x + len, row);
        setColor(cr, i % 2 ? hex(0xFFF6DA, 0.7) : hex(0xD89A5A, 0.35));
        cairo_set_line_width(cr, 2.2 * s);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    const PathLook look{PathKind::Road, hex(0xFFF0D0), hex(0xD89858), hex(0xE8B070, 0.8), hex(0xFFF8E4), hex(0xC88448)};
    finishPath(cr, p, look);
    const std::vector<Prop> props = {
        {13, 50, 4, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 12 * s);
             cactus(cr, x, g, (38 + r.range(0, 12)) * s);
         }},
        {24, 84, 1.2, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 22 * s);
             palm(cr, x, g, 70 * s, r.range(-0.25, 0.25));
         }},
        {16, 20, 2.5, false, [](cairo_t* cr, double x, double g, double s, Rng&) { rock(cr, x, g, s, hex(0xE0A46E)); }},
        {42, 30, 0.6, false, [](cairo_t* cr, double x, double g, double s, Rng&) { pond(cr, x, g, s, hex(0x5CCBE8), hex(0x9AD66A)); }},
    };
    drawScatter(cr, p, props, {44, 31});
}

// ---- 4 Neptune's Nook: a sandy spit through a sunset sea -----------------------------------
void seaNook(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0xF49AC0), hex(0xFFC2B4), hex(0xFFE6C6), 0.6, kHorizon);
    cloud(cr, 180, 60, 120, 34, hex(0xFFE6F0), hex(0xF8B8D0));
    cloud(cr, 420, 96, 90, 26, hex(0xFFE6F0), hex(0xF8B8D0));
    sun(cr, 300, kHorizon - 8, 34, hex(0xFFF0B0), hex(0xFFD0A0));
    // The sea to the horizon.
    cairo_rectangle(cr, 0, kHorizon - 14, kW, kH);
    fillVertical(cr, kHorizon - 14, kH, hex(0xC4B0EC), hex(0x6E86D6));
    for (int i = 0; i < 8; ++i) {
        // The sun's reflection. Each bar moves 7 px in and loses 14 px of width, so all stay
        // centred on x 300 under the sun: 120 px wide at the top and 22 px at the eighth.
        cairo_rectangle(cr, 300 - 60 + i * 7, kHorizon - 6 + i * 10, 120 - i * 14, 3);
        setColor(cr, hex(0xFFF0C0, 0.5));
        cairo_fill(cr);
    }
    // A lighthouse on its cliff at the top right.
    cairo_move_to(cr, 500, kHorizon + 10);
    // Runs on to x 660, so the outline on that side falls outside the canvas.
    cairo_curve_to(cr, 510, 120, 560, 104, 660, 100);
    cairo_line_to(cr, 660, kHorizon + 30);
    cairo_close_path(cr);
    toonFill(cr, hex(0x9A7AB8), 500, 100, 160, 100, hex(0x6A4A8A), 1.6);
    roundedRectPath(cr, 580, 48, 20, 58, 4);
    fillVertical(cr, 48, 106, hex(0xFFFFFF), hex(0xE8E0F0));
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 580, 58 + i * 16, 20, 7);
        setColor(cr, hex(0xF0625A));
        cairo_fill(cr);
    }
    glowDisc(cr, 590, 44, 22, hex(0xFFF2A0, 0.8));
    waves(cr, 110, 401, hex(0xFFFFFF, 0.45));
    // Made once and shared by the shore, the sand grains and the scatter, so all three keep to the
    // same coast. The waves come before it and are covered wherever there is land.
    const Land land = landAlong(p, 74, 403);
    shore(cr, land, hex(0xFFF6FA), hex(0xFFDCC0), nullptr);
    speckle(260, 402, [&](double x, double row, double s, Rng& rng) {
        // Grains only from 6 px inland, which keeps them off the foam and the water's edge.
        if (land.depth({x, row}) > 6) blob(cr, x, row, rng.range(1.5, 3) * s, rng.range(1, 2) * s, hex(0xE0A88A, 0.6));
    });
    const PathLook look{PathKind::Planks, hex(0xDCA878), hex(0x9A6A4A), hex(0xFFFFFF), hex(0xFFF0E0), hex(0xB07A58)};
    finishPath(cr, p, look);
    // The last two kinds have the water flag set and so land in the sea, while rocks and starfish
    // stay on the spit.
    const std::vector<Prop> props = {
        {16, 20, 3, false, [](cairo_t* cr, double x, double g, double s, Rng&) { rock(cr, x, g, s, hex(0xA688C8)); }},
        {9, 12, 3, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             starfish(cr, x, g, s, r.uniform() < 0.5 ? hex(0xFF8A7A) : hex(0xFFB85A));
         }},
        {26, 30, 2, true, [](cairo_t* cr, double x, double g, double s, Rng&) {
             ellipsePath(cr, x, g - 2 * s, 28 * s, 7 * s);
             setColor(cr, hex(0xFFFFFF, 0.5));
             cairo_fill(cr);
             // Drawn 1.5 times larger than a plain rock, hence the larger radius and height in its
             // entry. The white ellipse before it is the surf round its foot.
             rock(cr, x, g, 1.5 * s, hex(0x8E70B4));
         }},
        {12, 28, 2, true, [](cairo_t* cr, double x, double g, double s, Rng&) {
             // A buoy bobbing in the water.
             ellipsePath(cr, x, g, 14 * s, 4 * s);
             setColor(cr, hex(0xFFFFFF, 0.5));
             cairo_fill(cr);
             circlePath(cr, x, g - 9 * s, 9 * s);
             toonFill(cr, hex(0xFF6A6A), x - 9 * s, g - 18 * s, 18 * s, 18 * s, hex(0xB83A4A), 1.4);
             cairo_rectangle(cr, x - 9 * s, g - 11 * s, 18 * s, 4 * s);
             setColor(cr, hex(0xFFFFFF));
             cairo_fill(cr);
         }},
    };
    drawScatter(cr, p, props, {40, 41, &land});
}

// ---- 5 Very Lost Island: a green island in a turquoise sea ------------------------------------
void island(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0x34C0F4), hex(0x94E2FF), hex(0xDAF6FF), 0.6, kHorizon);
    cloud(cr, 200, 74, 150, 46, kWhite, hex(0xD6F0FF));
    cloud(cr, 470, 52, 100, 32, kWhite, hex(0xD6F0FF));
    cairo_rectangle(cr, 0, kHorizon - 16, kW, kH);
    fillVertical(cr, kHorizon - 16, kH, hex(0x7EE6F0), hex(0x20A8D8));
    // A far islet with one palm.
    ellipsePath(cr, 520, kHorizon - 12, 50, 10);
    setColor(cr, hex(0x7CCB5A));
    cairo_fill(cr);
    palm(cr, 520, kHorizon - 16, 40, 0.15);
    waves(cr, 120, 501, hex(0xFFFFFF, 0.5));
    const Color grass = hex(0x8AD86A);
    // A larger half width than the spit of the sea region, which leaves room for a strip of grass
    // inside the beach.
    const Land land = landAlong(p, 92, 503);
    shore(cr, land, hex(0xFFFFFF), hex(0xFFECB8), &grass);
    speckle(400, 502, [&](double x, double row, double s, Rng& rng) {
        const double depth = land.depth({x, row});
        // Grass begins at a depth of 24, so tufts from 30 on keep a little inside its edge. Closer
        // to the water, from 4 on, half of the marks become specks of sand and the rest are left
        // out.
        if (depth > 30) tuft(cr, x, row, s, hex(0x4E9E3A, 0.7));
        else if (depth > 4 && rng.uniform() < 0.5) blob(cr, x, row, 2 * s, 1.2 * s, hex(0xE8C890));
    });
    const PathLook look{PathKind::Road, hex(0xFFF4D6), hex(0xDCB878), hex(0xFFFFFF, 0.8), hex(0xFFFBEA), hex(0xD0A060)};
    finishPath(cr, p, look);
    const std::vector<Prop> props = {
        {24, 84, 3, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 20 * s);
             palm(cr, x, g, 68 * s, r.range(-0.3, 0.3));
         }},
        {15, 20, 3, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             const Color fl[] = {hex(0xFF5A8A), hex(0xFFE05A), hex(0xFF9A40)};
             bush(cr, x, g, s, hex(0x3EB058), fl[r.below(3)]);
         }},
        {24, 26, 2, true, [](cairo_t* cr, double x, double g, double s, Rng&) {
             ellipsePath(cr, x, g - 2 * s, 26 * s, 7 * s);
             setColor(cr, hex(0xFFFFFF, 0.55));
             cairo_fill(cr);
             rock(cr, x, g, 1.3 * s, hex(0x9AA8B8));
         }},
        {14, 10, 2, true, [](cairo_t* cr, double x, double g, double s, Rng&) {
             // A little fish jumping.
             ellipsePath(cr, x, g - 6 * s, 8 * s, 4.5 * s);
             flatFill(cr, hex(0xFFB04A), hex(0xC06A2A), 1.2);
             // The tail begins 7 px left of the middle, inside the body's half length of 8, so no
             // gap shows between them. The fish therefore faces right.
             cairo_move_to(cr, x - 7 * s, g - 6 * s);
             cairo_line_to(cr, x - 13 * s, g - 11 * s);
             cairo_line_to(cr, x - 13 * s, g - 1 * s);
             cairo_close_path(cr);
             flatFill(cr, hex(0xFFB04A), hex(0xC06A2A), 1.2);
         }},
    };
    drawScatter(cr, p, props, {44, 51, &land});
}

// ---- 6 Misty Mountains: cool meadows under snowy peaks, mist drifting through ----------------
void mountains(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0x78B2FF), hex(0xB6D8FF), hex(0xE8F2FF), 0.6, kHorizon + 10);
    mountain(cr, 160, 30, 170, kHorizon + 20, hex(0xB8C4E8), hex(0x8A98C8), true);
    mountain(cr, 460, 8, 200, kHorizon + 20, hex(0xC4CEF0), hex(0x96A2D4), true);
    // The lowest peak is drawn last and stands between and in front of the two high ones.
    mountain(cr, 330, 74, 130, kHorizon + 20, hex(0xA8B6E0), hex(0x7C8ABE), true);
    groundFill(cr, hex(0xB8E4C4), hex(0x6EB08C), 10, 13);
    speckle(80, 601, [&](double x, double row, double s, Rng& rng) {
        blob(cr, x, row, rng.range(18, 40) * s, rng.range(6, 12) * s, hex(0xE4FFF0, 0.22));
    });
    speckle(200, 602, [&](double x, double row, double s, Rng& rng) {
        if (rng.uniform() < 0.2) flowerDot(cr, x, row, s, hex(0xD8D0FF));
        else tuft(cr, x, row, s, hex(0x3E8A66, 0.6));
    });
    const PathLook look{PathKind::Road, hex(0xE6E6F2), hex(0xA4A4C0), hex(0xFFFFFF, 0.8), hex(0xF4F4FC), hex(0x9898B8)};
    finishPath(cr, p, look);
    const std::vector<Prop> props = {
        {17, 76, 5, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 16 * s);
             // About three pines in ten carry snow here, whereas in the winter region all of them
             // do.
             pineTree(cr, x, g, (60 + r.range(0, 20)) * s, r.uniform() < 0.5 ? hex(0x3E8E76) : hex(0x4E9E84), r.uniform() < 0.3);
         }},
        {16, 20, 3, false, [](cairo_t* cr, double x, double g, double s, Rng& r) { rock(cr, x, g, s * r.range(0.8, 1.2), hex(0xA8AEC8)); }},
        {48, 60, 0.6, false, [](cairo_t* cr, double x, double g, double s, Rng&) {
             // The tip is 60 * s above the ground and the foot 48 * s to each side, the same
             // numbers as in the entry's height and radius.
             mountain(cr, x, g - 60 * s, 48 * s, g, hex(0x9CC8A8), hex(0x78A888), false);
         }},
    };
    drawScatter(cr, p, props, {48, 61});
    // Mist over the valley.
    Rng rng(603);
    for (int i = 0; i < 9; ++i) {
        const double row = rng.range(kHorizon + 30, kH - 160);
        cloudPath(cr, rng.range(-40, kW + 40), row, rng.range(160, 260), 26);
        setColor(cr, hex(0xFFFFFF, 0.4));
        cairo_fill(cr);
    }
}

// ---- 7 Winter Falls: a snowfield below a frozen waterfall ------------------------------------
void winterFalls(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0xA4D4FF), hex(0xD4EEFF), hex(0xF4FBFF), 0.55, kHorizon);
    // The icy cliffs and their frozen fall, where the path leads.
    ridge(cr, 92, 16, 1.4, 73, hex(0xD2E4F8), hex(0xA8C4EA), kHorizon + 10);
    Rng ice(704);
    // Steps of 16 to 30 px against icicles 8 px wide, so they never touch one another.
    for (double x = 0; x < kW; x += ice.range(16, 30)) {
        const double row = ridgeAt(x, 92, 16, 1.4, 73) + 2, len = ice.range(8, 20);
        cairo_move_to(cr, x - 4, row);
        cairo_line_to(cr, x, row + len);
        cairo_line_to(cr, x + 4, row);
        setColor(cr, hex(0xF4FAFF));
        cairo_fill(cr);
    }
    // The fall stands where the path ends. That x lies between 90 and 550, so even the pool, 70 px
    // to each side, stays on the canvas.
    const double fx = p.knots.back().x, fallTop = ridgeAt(fx, 92, 16, 1.4, 73);
    roundedRectPath(cr, fx - 44, fallTop - 4, 88, kHorizon - fallTop + 8, 10);
    fillVertical(cr, fallTop, kHorizon + 8, hex(0xF0FAFF), hex(0x9CD6F8));
    // Seven streaks from 38 px left to 38 px right of the middle, inside the 88 px of the fall.
    // Every other one starts 6 px lower.
    for (int i = 0; i < 7; ++i) {
        cairo_rectangle(cr, fx - 38 + i * 12, fallTop + 4 + (i % 2) * 6, 4, kHorizon - fallTop - 10);
        setColor(cr, hex(0xFFFFFF, 0.65));
        cairo_fill(cr);
    }
    ellipsePath(cr, fx, kHorizon + 6, 70, 12);
    setColor(cr, hex(0xBFE6FC));
    cairo_fill(cr);
    // Trees stand 70 px apart, and the extra 60 after the fourth opens a gap from x 230 to 360.
    for (int i = 0; i < 9; ++i) pineTree(cr, 20 + i * 70 + (i > 3 ? 60 : 0), kHorizon + 4, 40, hex(0x8CB8B0), true);
    groundFill(cr, hex(0xF4FAFF), hex(0xD2E4F8), 8, 17);
    speckle(90, 701, [&](double x, double row, double s, Rng& rng) {
        blob(cr, x, row, rng.range(20, 48) * s, rng.range(6, 12) * s, hex(0xB8D2F0, 0.3));
    });
    const PathLook look{PathKind::Road, hex(0xD6E8FA), hex(0x94B8E0), hex(0xFFFFFF, 0.9), hex(0xFFFFFF), hex(0x88AEDA)};
    finishPath(cr, p, look);
    const std::vector<Prop> props = {
        {17, 74, 5, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             shadowUnder(cr, x, g, 16 * s);
             pineTree(cr, x, g, (58 + r.range(0, 18)) * s, r.uniform() < 0.5 ? hex(0x3E8E7E) : hex(0x4E9A8E), true);
         }},
        {13, 38, 1.5, false, [](cairo_t* cr, double x, double g, double s, Rng&) { snowman(cr, x, g, s); }},
        {16, 20, 2.5, false, [](cairo_t* cr, double x, double g, double s, Rng&) { rock(cr, x, g, s, hex(0x9CAEC8), true); }},
        {42, 30, 0.7, false, [](cairo_t* cr, double x, double g, double s, Rng&) { pond(cr, x, g, s, hex(0xB4E0FA), hex(0xFFFFFF)); }},
        {12, 30, 1.2, false, [](cairo_t* cr, double x, double g, double s, Rng&) { gemCrystal(cr, x, g, 0.8 * s, hex(0xA8E4FF), 0); }},
    };
    drawScatter(cr, p, props, {48, 71});
    // Falling snow.
    Rng rng(702);
    for (int i = 0; i < 120; ++i) {
        circlePath(cr, rng.range(0, kW), rng.range(0, kH - 120), rng.range(1.2, 3.2));
        setColor(cr, hex(0xFFFFFF, rng.range(0.5, 0.95)));
        cairo_fill(cr);
    }
}

// ---- 8 Creepy Cavern: stepping stones among glowing crystals and mushrooms --------------------
void cavern(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0x1E1640), hex(0x2C2058), hex(0x3A2C6E), 0.6, kHorizon + 10);
    // Stalactites hanging from the ceiling.
    Rng top(801);
    // Starts and ends a little outside the canvas so that the row of stalactites does not stop
    // short at either side. Lengths run from 40 to 146 px, so the tips stay above the horizon.
    for (double x = -10; x < kW + 10; x += top.range(22, 44)) {
        const double len = top.range(40, kHorizon - 30), w = top.range(10, 22);
        cairo_move_to(cr, x - w, 0);
        cairo_curve_to(cr, x - w * 0.5, len * 0.5, x - 2, len * 0.9, x, len);
        cairo_curve_to(cr, x + 2, len * 0.9, x + w * 0.5, len * 0.5, x + w, 0);
        cairo_close_path(cr);
        setColor(cr, hex(0x4A3A80));
        cairo_fill(cr);
    }
    ridge(cr, kHorizon - 16, 14, 2.2, 41, hex(0x3A2C66), hex(0x32265A), kHorizon + 30);
    groundFill(cr, hex(0x5A4892), hex(0x34285E), 8, 19);
    speckle(70, 802, [&](double x, double row, double s, Rng& rng) {
        blob(cr, x, row, rng.range(18, 40) * s, rng.range(6, 12) * s, hex(0x8A78D0, 0.16));
    });
    speckle(120, 803, [&](double x, double row, double s, Rng& rng) {
        blob(cr, x, row, rng.range(1.5, 3.5) * s, rng.range(1, 2) * s, hex(0x2A2050, 0.7));
    });
    const PathLook look{PathKind::Stones, hex(0x9A88D4), hex(0x5A4898), hex(0xE4DAFF), hex(0xB4A4F0), hex(0x6A58B0)};
    // A faint glow along the way, then the stones.
    polyline(cr, p.line);
    cairo_set_line_width(cr, 44);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0x8A7AE0, 0.16));
    cairo_stroke(cr);
    finishPath(cr, p, look);
    const std::vector<Prop> props = {
        {18, 34, 4, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             const Color c[] = {hex(0x7AE8FF), hex(0xFF8AE0), hex(0xB89AFF)};
             gemCrystal(cr, x, g, s, c[r.below(3)], r.range(-0.2, 0.2));
         }},
        {12, 20, 3, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             // Picked once and used for both the glow and the cap, so the light always matches the
             // mushroom.
             const Color cap = r.uniform() < 0.5 ? hex(0x5AF0D0) : hex(0xFF7AC8);
             glowDisc(cr, x, g - 14 * s, 22 * s, alpha(cap, 0.4));
             mushroom(cr, x, g, 13 * s, cap, hex(0xFFFFFF));
         }},
        {11, 40, 2.5, false, [](cairo_t* cr, double x, double g, double s, Rng&) { stalagmite(cr, x, g, s, hex(0x6A58A8)); }},
        {16, 20, 2, false, [](cairo_t* cr, double x, double g, double s, Rng&) { rock(cr, x, g, s, hex(0x5E4C96)); }},
    };
    drawScatter(cr, p, props, {48, 81});
    // On top of the scenery, as the last layer.
    sparkles(cr, 30, 804, hex(0xE8DCFF), 0.7);
}

// ---- 9 Flaming Pit of Doom: dark rock, lava and the volcano -----------------------------------
void volcano(cairo_t* cr, const MapPath& p) {
    skyGradient(cr, hex(0x3A1A40), hex(0x8C3452), hex(0xF08A56), 0.6, kHorizon + 10);
    // Smoke and the volcano at the path's end.
    const double vx = p.knots.back().x;
    for (int i = 0; i < 4; ++i) {
        // Each puff is further right, higher and larger than the one before: from radius 22 at row
        // 36 to radius 37 at row 18.
        circlePath(cr, vx - 10 + i * 14, 36 - i * 6, 22 + i * 5);
        setColor(cr, hex(0x6A4A5A, 0.55));
        cairo_fill(cr);
    }
    glowDisc(cr, vx, 70, 70, hex(0xFFB050, 0.5));
    cairo_move_to(cr, vx - 210, kHorizon + 14);
    cairo_curve_to(cr, vx - 120, 120, vx - 60, 80, vx - 34, 68);
    cairo_line_to(cr, vx + 34, 68);
    cairo_curve_to(cr, vx + 60, 80, vx + 120, 120, vx + 210, kHorizon + 14);
    cairo_close_path(cr);
    toonFill(cr, hex(0x7A3A48), vx - 210, 68, 420, kHorizon - 54, hex(0x4A1E2C), 1.6);
    // As wide as the cut-off top of the cone, 34 px to each side at row 68, so the two must change
    // together.
    ellipsePath(cr, vx, 68, 34, 7);
    setColor(cr, hex(0xFFB040));
    cairo_fill(cr);
    // The same lava stream twice, mirrored by the sign of `side`. Their lower ends are covered by
    // the ground drawn next.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, vx + side * 14, 70);
        cairo_curve_to(cr, vx + side * 30, 100, vx + side * 18, 130, vx + side * 44, kHorizon);
        setColor(cr, hex(0xFF8A30));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    groundFill(cr, hex(0x6A3848), hex(0x3A1E2C), 8, 23);
    // Glowing cracks.
    Rng rng(901);
    for (int i = 0; i < 34; ++i) {
        const double row = rng.range(kHorizon + 20, kH), x = rng.range(0, kW), s = lerp(0.6, 1.1, nearness(row));
        // Tests the point where a crack starts, with a margin that shrinks with distance. A
        // rejected crack is dropped and not tried again, so fewer than 34 may appear.
        if (p.distance({x, row}) < pathHalf(row) + 30 * s) continue;
        cairo_move_to(cr, x, row);
        // Three short pieces, each going to the right and a little up or down, from wherever the
        // last one ended.
        for (int k = 0; k < 3; ++k) cairo_rel_line_to(cr, rng.range(8, 18) * s, rng.range(-6, 6) * s);
        setColor(cr, hex(0xFF7A30, 0.75));
        cairo_set_line_width(cr, 2 * s);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    const PathLook look{PathKind::Stones, hex(0x9A7A7E), hex(0x4A2A34), hex(0xFFD0A0), hex(0xC8A0A0), hex(0x6A3A44)};
    // The same glow under the stones as in the cavern, here in orange and a little fainter.
    polyline(cr, p.line);
    cairo_set_line_width(cr, 44);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0xFF8A40, 0.14));
    cairo_stroke(cr);
    finishPath(cr, p, look);
    const std::vector<Prop> props = {
        {40, 28, 1, false, [](cairo_t* cr, double x, double g, double s, Rng&) {
             // A lava pool.
             glowDisc(cr, x, g - 12 * s, 52 * s, hex(0xFF8A30, 0.45));
             ellipsePath(cr, x, g - 12 * s, 40 * s, 14 * s);
             setColor(cr, hex(0x3A1A22));
             cairo_fill(cr);
             ellipsePath(cr, x, g - 12 * s, 35 * s, 11 * s);
             // The molten part spans 11 * s above and below its middle at g - 12 * s, which is
             // exactly the range of this gradient. The dark ellipse before it shows as a crust
             // round the edge.
             fillVertical(cr, g - 23 * s, g - 1 * s, hex(0xFFE07A), hex(0xFF6A2A));
         }},
        {16, 20, 3, false, [](cairo_t* cr, double x, double g, double s, Rng&) { rock(cr, x, g, s, hex(0x5A3444)); }},
        {12, 26, 2, false, [](cairo_t* cr, double x, double g, double s, Rng&) { flame(cr, x, g, s); }},
        {18, 34, 2, false, [](cairo_t* cr, double x, double g, double s, Rng& r) {
             gemCrystal(cr, x, g, s, r.uniform() < 0.5 ? hex(0xFF6A4A) : hex(0xFFB040), r.range(-0.2, 0.2));
         }},
    };
    drawScatter(cr, p, props, {44, 91});
    // Embers rising.
    for (int i = 0; i < 40; ++i) {
        circlePath(cr, rng.range(0, kW), rng.range(0, kH - 120), rng.range(1.2, 2.6));
        setColor(cr, hex(0xFFB060, rng.range(0.5, 0.9)));
        cairo_fill(cr);
    }
}

using RegionDraw = void (*)(cairo_t*, const MapPath&);
// In region order, as region n is looked up at index n - 1. If LM::kRegions grew without a new
// function here, the added entry would be a null pointer and its picture would crash when drawn.
const RegionDraw kRegions[LM::kRegions] = {village, forest, dune, seaNook, island, mountains, winterFalls, cavern, volcano};

} // namespace

// Registers one picture per region; region 3 becomes "UI/maps/region/reg_3/regmap_3.png". The path
// is worked out inside the drawing function, so nothing is computed until that runs.
void addRegionMaps(ContentSet& set) {
    for (int region = 1; region <= LM::kRegions; ++region) {
        const std::string name = "UI/maps/region/reg_" + std::to_string(region) + "/regmap_" + std::to_string(region) + ".png";
        // `region` is captured by value because the loop variable is gone by the time the drawing
        // may run. The size arguments are ignored, as all drawing here assumes kW by kH.
        set.add(Picture{name, kW, kH, [region](cairo_t* cr, int, int) { kRegions[region - 1](cr, mapPath(region)); }});
    }
}

} // namespace cg
