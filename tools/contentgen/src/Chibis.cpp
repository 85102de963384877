// The nine heroines, "chibi/chibi<id>.plist": chibi<id>_idle0..1, _attack0..2, _win0..17 and
// _lose, 180 x 200 each, drawn on the shared skeleton (ChibiRig) in the look of their table row.
#include <cmath>
#include <string>

#include "ChibiLooks.h"
#include "ChibiRig.h"
#include "Content.h"
#include "Toon.h"

namespace cg {

namespace {

using namespace rig;

// These stand above kLooks because its rows copy them, and globals of one source file are
// initialised from top to bottom.
const Color kSkinFair = hex(0xFFE8DA), kSkinPeach = hex(0xFFDDC6), kSkinTan = hex(0xF4C8A4);

// id, skin, hair, shade, light, style, sweep, iris, outfit, shade, trim, ribbon, shoes, collar, accessory, accent
const ChibiLook kLooks[kChibiCount] = {
    {1, kSkinFair, hex(0xFF8DBA), hex(0xD0578A), hex(0xFFD3E6), HairStyle::TwinTails, 0.3, hex(0xD2407C),
     hex(0xFF7A8E), hex(0xD84A66), hex(0xFFFFFF), hex(0xFF3F6E), hex(0xB8324E), Collar::Round, Accessory::Bow, hex(0xFF3F6E)},
    {2, kSkinPeach, hex(0xFFD46A), hex(0xDCA236), hex(0xFFF4C2), HairStyle::LongStraight, 0.0, hex(0x3A8CE8),
     hex(0x68B6FF), hex(0x3A82D8), hex(0xFFFFFF), hex(0xFF8AB0), hex(0x2E4E9A), Collar::Sailor, Accessory::Flower, hex(0xFF8AB0)},
    {3, kSkinFair, hex(0xA8643C), hex(0x6E3A1E), hex(0xDCA070), HairStyle::Bob, -0.2, hex(0x3E9A46),
     hex(0x7CCB5C), hex(0x4A9A3A), hex(0xFFF6DA), hex(0xE8A030), hex(0x7A4A2A), Collar::Round, Accessory::GlassesBeret, hex(0x3E8A52)},
    {4, kSkinPeach, hex(0x5ED6C0), hex(0x2C9C8C), hex(0xBDF6EA), HairStyle::HighPonytail, 0.5, hex(0xE0941E),
     hex(0xFFD24A), hex(0xE8A220), hex(0xFFFFFF), hex(0xFF7A3A), hex(0xE06A2A), Collar::Frill, Accessory::StarClip, hex(0xFFC21E)},
    {5, kSkinFair, hex(0xC6E6FF), hex(0x7EA6DA), hex(0xF6FBFF), HairStyle::SidePonytail, 0.2, hex(0x2CB4E8),
     hex(0xEAF6FF), hex(0xA8CCEC), hex(0x48C0F0), hex(0x48C0F0), hex(0x3A7AC0), Collar::Sailor, Accessory::Snowflake, hex(0x5CCCF8)},
    {6, kSkinTan, hex(0x3E3856), hex(0x1E1A30), hex(0x7A74A0), HairStyle::Buns, 0.0, hex(0xB8443A),
     hex(0xFF9A3C), hex(0xDC6E1E), hex(0xFFD860), hex(0xE8323C), hex(0x8A2E2A), Collar::Round, Accessory::BunRibbons, hex(0xE8323C)},
    {7, kSkinPeach, hex(0xEC4450), hex(0xAE2232), hex(0xFFA2A2), HairStyle::Short, 0.6, hex(0xE8A820),
     hex(0xFFFFFF), hex(0xE6D4DC), hex(0xEC4450), hex(0xEC4450), hex(0xAE2232), Collar::Sailor, Accessory::CatEars, hex(0xEC4450)},
    {8, kSkinTan, hex(0xFFA04A), hex(0xD46A1C), hex(0xFFDAA4), HairStyle::Braid, -0.4, hex(0x24A49C),
     hex(0x4A5CC8), hex(0x2E3C96), hex(0xFFD24A), hex(0xFFD24A), hex(0x2A2E6A), Collar::Frill, Accessory::Tiara, hex(0xFFD24A)},
    {9, kSkinFair, hex(0xB48CF2), hex(0x7A52C2), hex(0xE8DAFF), HairStyle::LongWavy, 0.1, hex(0x8A46D8),
     hex(0x7E4ACC), hex(0x56309A), hex(0xE8D6FF), hex(0xFFD24A), hex(0x3E2272), Collar::Round, Accessory::WitchHat, hex(0x6A3AB8)},
};

// Outline colour for a fill: pulled a little towards plum, then darkened, so each outline keeps
// some hue of the part it surrounds.
Color lineOf(Color c) { return darken(mix(c, hex(0x5A2A4A), 0.25), 0.45); }

// ---- hair -----------------------------------------------------------------------------------

/// The hair over the top of the head, ending in a fringe across the forehead.
void hairCapPath(cairo_t* cr, const ChibiLook& lk, bool shortBack) {
    // A sweep of 0.6 moves the tips 3 units to the face side, -0.4 moves them 2 units back. The
    // ends of the cap at the temples stay put.
    const double sw = lk.fringeSweep * 5;
    // How far the cap reaches down behind the ear, y 8 or y 18.
    const double backLow = shortBack ? 8 : 18;
    cairo_new_path(cr);
    cairo_move_to(cr, -47, backLow);
    cairo_curve_to(cr, -54, -14, -38, -50, 0, -50);
    cairo_curve_to(cr, 36, -50, 52, -26, 48, 2);
    // Fringe: scallops from the face side to the back, tips lean by `sw`.
    const double tipsX[] = {42, 29, 15, 1, -13, -27, -40};
    // Paired with tipsX by index. A smaller y is higher on the forehead, so the uneven values keep
    // the fringe from looking combed flat.
    const double tipsY[] = {4, -6, -3, -8, -4, -7, 2};
    // Starts where the crown curve above ended, so the first scallop joins it without a gap.
    double px = 48, py = 2;
    for (int i = 0; i < 7; ++i) {
        const double tx = tipsX[i] + sw, ty = tipsY[i];
        // The notch between two tips lies halfway across and 10 units above the higher one.
        // Without sweep the first runs from (48, 2) to (42, 4) with its notch at (45, -8).
        const double vx = (px + tx) / 2, vy = std::min(py, ty) - 10;
        cairo_curve_to(cr, px - 2, py - 4, vx + 3, vy, vx, vy);
        cairo_curve_to(cr, vx - 2, vy + 4, tx + 2, ty - 3, tx, ty);
        px = tx;
        py = ty;
    }
    // Returns from the last tip to the starting point at the back, so its end must equal the first
    // move_to.
    cairo_curve_to(cr, -44, 2, -46, backLow - 6, -47, backLow);
    cairo_close_path(cr);
}

// Paints the current path and uses it up: a gradient from light at `top` to shade at `bottom`,
// then the outline. Both are y values in the current space, and beyond them the end colours simply
// continue.
void hairShade(cairo_t* cr, const ChibiLook& lk, double top, double bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(p, 0, mix(lk.hair, lk.hairLight, 0.35));
    addStop(p, 0.5, lk.hair);
    addStop(p, 1, mix(lk.hair, lk.hairShade, 0.55));
    cairo_set_source(cr, p);
    // The path is kept here because the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so giving up ours here does not free it
    // too early.
    cairo_pattern_destroy(p);
    setColor(cr, lineOf(lk.hairShade));
    cairo_set_line_width(cr, 1.7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

/// A lock of hair from `a` hanging to the tip `b`, bulging sideways by `bulge`, `w` thick.
void lockPath(cairo_t* cr, Pt a, Pt b, double bulge, double w) {
    // The bulge shifts the whole middle of the lock, not its ends. A twin tail from (-40, -28) to
    // (-54, 58) with bulge -17 has its middle at (-64, 15). The width shrinks along the curve to a
    // point at `b`.
    const double mx = (a.x + b.x) / 2 + bulge, my = (a.y + b.y) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, a.x - w / 2, a.y);
    cairo_curve_to(cr, mx - w * 0.7, my - 10, mx - w * 0.4, my + 10, b.x, b.y);
    cairo_curve_to(cr, mx + w * 0.4, my + 10, mx + w * 0.7, my - 10, a.x + w / 2, a.y);
    cairo_close_path(cr);
}

void hairTie(cairo_t* cr, double x, double y, Color c) {
    circlePath(cr, x, y, 4.2);
    toonFill(cr, c, x - 4, y - 4, 8, 8, lineOf(c), 1.3);
}

/// Hair behind the head and body (drawn first).
void backHair(cairo_t* cr, const ChibiLook& lk, const Pose& p) {
    // The lunge's lean of 0.2 swings the tips 6 units to her back; the top of the jump, dy -22,
    // adds 3.3 the other way. Only the lower parts use this, the roots stay fixed to the head.
    const double sway = -p.lean * 30 - p.dy * 0.15; // tails trail when she leans or jumps
    switch (lk.style) {
    case HairStyle::TwinTails:
        // lockPath starts a new path, so each tail has to be painted before the next one is laid
        // out.
        lockPath(cr, {-40, -28}, {-54 + sway, 58}, -17, 22);
        hairShade(cr, lk, -30, 60);
        lockPath(cr, {38, -30}, {52 + sway, 54}, 18, 20);
        hairShade(cr, lk, -30, 60);
        break;
    case HairStyle::LongStraight:
    case HairStyle::LongWavy: {
        const bool wavy = lk.style == HairStyle::LongWavy;
        const double hem = wavy ? 78 : 70;
        cairo_new_path(cr);
        cairo_move_to(cr, -46, -20);
        cairo_curve_to(cr, -58, 10, -56 + sway, 40, -52 + sway, hem);
        if (wavy) {
            for (int i = 0; i < 4; ++i) {
                // Left end of wave `i`. Four waves of 22 units take the hem from -52 to 36,
                // shifted by the sway.
                double x0 = -52 + sway + i * 22;
                cairo_curve_to(cr, x0 + 5, hem + 8, x0 + 15, hem + 8, x0 + 22, hem - 2);
            }
        } else {
            cairo_curve_to(cr, -30 + sway, hem + 6, 10 + sway, hem + 6, 34 + sway, hem - 4);
        }
        cairo_curve_to(cr, 44, 40, 50, 10, 44, -20);
        cairo_close_path(cr);
        hairShade(cr, lk, -20, hem);
        break;
    }
    case HairStyle::HighPonytail:
        // The root lies where frontHair later puts the hair tie; move both together. The same goes
        // for the side ponytail below.
        lockPath(cr, {-26, -46}, {-56 + sway, 38}, -18, 24);
        hairShade(cr, lk, -50, 40);
        break;
    case HairStyle::SidePonytail:
        lockPath(cr, {-42, -14}, {-55 + sway, 52}, -10, 21);
        hairShade(cr, lk, -14, 52);
        break;
    case HairStyle::Bob:
        // This shape and the short one at the end sit close to the head and take no sway.
        cairo_new_path(cr);
        cairo_move_to(cr, -44, -20);
        cairo_curve_to(cr, -58, 0, -56, 26, -44, 34);
        cairo_curve_to(cr, -20, 42, 30, 40, 46, 30);
        cairo_curve_to(cr, 56, 20, 56, -4, 44, -20);
        cairo_close_path(cr);
        hairShade(cr, lk, -20, 40);
        break;
    case HairStyle::Braid:
        // Drawn from the bottom up so that each bead overlaps the one below: they are 12 units
        // apart but 15 high. The lowest, at t = 1, is the narrowest and takes the full sway, the
        // top one none.
        for (int i = 5; i >= 0; --i) {
            const double t = i / 5.0;
            const double x = -40 - 8 * t + sway * t, y = 4 + 12 * i;
            ellipsePath(cr, x, y, 8.5 - 1.2 * t, 7.5);
            hairShade(cr, lk, y - 8, y + 8);
        }
        // Follows the lowest bead, 4 units below its centre at y 64, and is painted before the
        // back hair that comes next.
        hairTie(cr, -48 + sway, 68, lk.accent);
        // A braid also needs hair behind the head, and painting it after the beads covers the root
        // of the braid.
        [[fallthrough]];
    case HairStyle::Short:
    case HairStyle::Buns:
        cairo_new_path(cr);
        cairo_move_to(cr, -44, -20);
        cairo_curve_to(cr, -54, 0, -50, 18, -40, 24);
        cairo_curve_to(cr, -20, 28, 20, 24, 40, 16);
        cairo_curve_to(cr, 50, 6, 50, -10, 44, -20);
        cairo_close_path(cr);
        hairShade(cr, lk, -20, 26);
        break;
    }
}

/// Hair in front: the cap with its fringe, side locks, buns and the shine band.
void frontHair(cairo_t* cr, const ChibiLook& lk) {
    // Picks the higher back edge of the cap. The buns use the lower edge although their back hair
    // is the short shape.
    const bool shortBack = lk.style == HairStyle::Short || lk.style == HairStyle::Bob;
    if (lk.style == HairStyle::Buns) {
        // The buns reach from y -59 to -29 and are painted before the cap, which then covers their
        // lower halves and makes them sit behind the crown.
        for (double x : {-27.0, 25.0}) {
            circlePath(cr, x, -44, 15);
            hairShade(cr, lk, -60, -30);
            cairo_new_path(cr);
            // A curl line inside the bun. Angles between pi and two pi lie above the centre,
            // because y points down.
            cairo_arc(cr, x, -44, 9, M_PI * 1.1, M_PI * 1.7);
            setColor(cr, alpha(lk.hairShade, 0.6));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    // Side locks framing the face.
    if (lk.style != HairStyle::Short) {
        // Painted before the cap so that it hides the flat upper ends of the locks. The bob gets
        // longer ones, to y 30 and 32 instead of 24 and 28.
        lockPath(cr, {44, -10}, {47, lk.style == HairStyle::Bob ? 30.0 : 24.0}, 5, 12);
        hairShade(cr, lk, -10, 30);
        lockPath(cr, {-44, -6}, {-46, lk.style == HairStyle::Bob ? 32.0 : 28.0}, -5, 13);
        hairShade(cr, lk, -6, 30);
    }
    // Goes over the face, so the fringe overlaps the forehead; drawChibi has to call face first.
    hairCapPath(cr, lk, shortBack);
    hairShade(cr, lk, -50, 10);
    // Shine band across the crown.
    cairo_save(cr);
    // hairShade used up the cap's path, so it is built once more, this time as the clip that keeps
    // the shine inside the hair.
    hairCapPath(cr, lk, shortBack);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 2, -8, 36, M_PI * 1.12, M_PI * 1.62);
    setColor(cr, alpha(lk.hairLight, 0.75));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The stroke emptied the path, so this arc starts on its own and keeps the colour, width and
    // cap. About 9 units of arc lie between the two, and the round ends take 2.5 each, which
    // leaves a gap of 4.
    cairo_arc(cr, 2, -8, 36, M_PI * 1.7, M_PI * 1.8);
    cairo_stroke(cr);
    // Lifts the clip, which would otherwise cut off the cowlick and the parts of the hair ties
    // outside the cap.
    cairo_restore(cr);
    if (lk.style == HairStyle::Short) {
        // Cowlick on top.
        cairo_new_path(cr);
        cairo_move_to(cr, -2, -49);
        cairo_curve_to(cr, -6, -62, 8, -70, 14, -62);
        cairo_curve_to(cr, 6, -64, 2, -58, 4, -49);
        cairo_close_path(cr);
        hairShade(cr, lk, -70, -48);
    }
    // The ties go on last, over the cap, at or just above the roots used in backHair. The twin
    // tails start at y -28 and -30, their ties sit 2 units higher.
    if (lk.style == HairStyle::TwinTails) {
        hairTie(cr, -40, -30, lk.accent);
        hairTie(cr, 38, -32, lk.accent);
    }
    if (lk.style == HairStyle::HighPonytail) hairTie(cr, -26, -46, lk.accent);
    if (lk.style == HairStyle::SidePonytail) hairTie(cr, -42, -14, lk.accent);
}

// ---- face -----------------------------------------------------------------------------------

void openEye(cairo_t* cr, const ChibiLook& lk, double x, double y, double rx, double ry, bool fierce) {
    // Painted from back to front: iris and outline, pupil, two glints, lash line. The radii are
    // half the eye's width and height, and the inner parts are fractions of them, so a smaller eye
    // keeps its proportions.
    ellipsePath(cr, x, y, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ry, 0, y + ry);
    addStop(g, 0, darken(lk.iris, 0.55));
    addStop(g, 0.45, lk.iris);
    addStop(g, 1, lighten(lk.iris, 0.45));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, darken(lk.iris, 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The pupil sits 1 unit below the centre, under the darker top of the iris.
    ellipsePath(cr, x, y + 1, rx * 0.45, ry * 0.5);
    setColor(cr, alpha(darken(lk.iris, 0.7), 0.8));
    cairo_fill(cr);
    circlePath(cr, x - rx * 0.32, y - ry * 0.38, rx * 0.42);
    setColor(cr, kWhite);
    cairo_fill(cr);
    // Still white: filling clears the path but leaves the source colour set.
    circlePath(cr, x + rx * 0.35, y + ry * 0.42, rx * 0.2);
    cairo_fill(cr);
    // Upper lash line with a flick at the outer corner.
    cairo_new_path(cr);
    // The fierce lash is a straight line that falls towards the face side on both eyes, from 5.8
    // to 2.7 units above the centre when ry is 10.6.
    if (fierce) {
        cairo_move_to(cr, x - rx - 1, y - ry * 0.55);
        cairo_line_to(cr, x + rx + 1, y - ry * 0.25);
    } else {
        cairo_arc(cr, x, y + ry * 0.15, rx + 0.8, M_PI * 1.08, M_PI * 1.92);
    }
    setColor(cr, hex(0x3A1E2E));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void arcEye(cairo_t* cr, double x, double y, double w, double bulge) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y + bulge * 0.2);
    // The sign of the bulge sets the expression. With 7 the middle rises 4.9 above y and the ends
    // hang 1.4 below, a happy arch; with -5 the middle drops 3.5 and the ends rise by 1.
    cairo_curve_to(cr, x - w * 0.5, y - bulge, x + w * 0.5, y - bulge, x + w, y + bulge * 0.2);
    setColor(cr, hex(0x3A1E2E));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void starEye(cairo_t* cr, double x, double y, double r) {
    starPath(cr, x, y, 5, r, r * 0.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - r, 0, y + r);
    addStop(g, 0, hex(0xFFF4A0));
    addStop(g, 1, hex(0xFFB020));
    cairo_set_source(cr, g);
    // Kept for the outline that follows, since a plain fill would leave nothing to stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, hex(0xC87010));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circlePath(cr, x - r * 0.25, y - r * 0.25, r * 0.22);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void eyes(cairo_t* cr, const ChibiLook& lk, Eyes e) {
    // These come to -8 and 20, with their middle at 6, which is kFaceX. The round glasses in
    // accessory are placed on the same numbers by hand, so a change here must be made there too.
    const double lx = -8 + kFaceX - 6, rx = 20 + kFaceX - 6, y = 6;
    switch (e) {
    case Eyes::Open:
    case Eyes::Fierce:
        openEye(cr, lk, lx, y, 8.0, 10.6, e == Eyes::Fierce);
        // The eye on the far side is a little smaller because the face is turned to the right; the
        // other expressions shrink it as well.
        openEye(cr, lk, rx, y, 7.2, 10.4, e == Eyes::Fierce);
        break;
    case Eyes::Happy:
        arcEye(cr, lx, y + 2, 7, 7);
        arcEye(cr, rx, y + 2, 6.4, 7);
        break;
    case Eyes::Closed:
        arcEye(cr, lx, y + 2, 7, -4);
        arcEye(cr, rx, y + 2, 6.4, -4);
        break;
    case Eyes::Wink:
        // Only the eye on the face side closes, with the same arc as Happy.
        openEye(cr, lk, lx, y, 8.0, 10.6, false);
        arcEye(cr, rx, y + 2, 6.4, 7);
        break;
    case Eyes::Sad:
        // One unit lower and a little deeper than Closed, and the slanted brows below set it
        // further apart.
        arcEye(cr, lx, y + 3, 7, -5);
        arcEye(cr, rx, y + 3, 6.4, -5);
        break;
    case Eyes::Star:
        starEye(cr, lx, y, 9);
        starEye(cr, rx, y, 8.4);
        break;
    }
    // Brows for the strong expressions.
    if (e == Eyes::Fierce || e == Eyes::Sad) {
        // y points down, so 3 puts the inner ends at -5 and the outer ends at -11, a frown. For
        // Sad the sign flips and the inner ends rise.
        const double tilt = e == Eyes::Fierce ? 3 : -3;
        for (double x : {lx, rx}) {
            // Mirrors the brow. The left one runs from -14 to -3, the right one from 26 to 15,
            // both towards the nose.
            const double inner = x < (lx + rx) / 2 ? 1 : -1; // towards the nose
            cairo_new_path(cr);
            cairo_move_to(cr, x - 6 * inner, -8 - tilt);
            cairo_line_to(cr, x + 5 * inner, -8 + tilt);
            setColor(cr, lk.hairShade);
            cairo_set_line_width(cr, 2.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
}

void mouth(cairo_t* cr, Mouth m) {
    // Comes to x 8, slightly to the face side of the midpoint between the eyes.
    const double x = 6 + kFaceX - 4, y = 22;
    const Color line = hex(0x8A2E3A), inside = hex(0xC23A4E), tongue = hex(0xFF8A9A);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // `w` is half the width, while `h` only places the control points: the lip reaches three
    // quarters of `h` less a quarter unit, so the grin's 7 gives a depth of 5.
    auto openShape = [&](double w, double h) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, y - 1);
        cairo_curve_to(cr, x - w * 0.6, y + h, x + w * 0.6, y + h, x + w, y - 1);
        cairo_close_path(cr);
        setColor(cr, inside);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        ellipsePath(cr, x, y + h * 0.85, w * 0.6, h * 0.45);
        setColor(cr, tongue);
        cairo_fill(cr);
        cairo_restore(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    };
    switch (m) {
    case Mouth::Smile:
        cairo_new_path(cr);
        cairo_move_to(cr, x - 4, y);
        cairo_curve_to(cr, x - 2, y + 3.5, x + 2, y + 3.5, x + 4, y);
        setColor(cr, line);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        break;
    case Mouth::Grin: openShape(5.5, 7); break;
    case Mouth::Open: openShape(5, 9); break;
    case Mouth::Shout: openShape(6.5, 10); break;
    case Mouth::Oh:
        ellipsePath(cr, x, y + 2, 2.6, 3.2);
        setColor(cr, inside);
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        break;
    case Mouth::Wobble:
        cairo_new_path(cr);
        cairo_move_to(cr, x - 5, y + 3);
        cairo_curve_to(cr, x - 3, y - 1, x - 1, y - 1, x, y + 1.5);
        cairo_curve_to(cr, x + 1, y - 1, x + 3, y - 1, x + 5, y + 3);
        setColor(cr, line);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        break;
    }
}

void face(cairo_t* cr, const ChibiLook& lk, const Pose& p) {
    // Ear on the back side, then the face.
    ellipsePath(cr, -42, 8, 6, 8);
    toonFill(cr, lk.skin, -48, 0, 12, 16, lineOf(darken(lk.skin, 0.2)), 1.5);
    headPath(cr);
    // The highlight starts off centre towards the face side. The outer circle is wider than the
    // head, 52 against 45, so the rim stops short of the darkest tone and the shading stays soft.
    cairo_pattern_t* g = cairo_pattern_create_radial(8, -6, 6, 0, 4, 52);
    addStop(g, 0, lighten(lk.skin, 0.35));
    addStop(g, 0.7, lk.skin);
    addStop(g, 1, darken(lk.skin, 0.08));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, lineOf(darken(lk.skin, 0.25)));
    cairo_set_line_width(cr, 1.7);
    cairo_stroke(cr);
    // Cheeks.
    for (double x : {-16.0 + kFaceX - 6, 30.0 + kFaceX - 6}) {
        ellipsePath(cr, x, 17, 7, 4);
        // Only the sad face gets paler cheeks.
        setColor(cr, hex(0xFF7A9A, p.eyes == Eyes::Sad ? 0.25 : 0.42));
        cairo_fill(cr);
    }
    // The eyes go over the cheeks, which reach up to y 13 and would otherwise tint the lower lids.
    eyes(cr, lk, p.eyes);
    mouth(cr, p.mouth);
}

// ---- accessories ----------------------------------------------------------------------------

void bow(cairo_t* cr, double x, double y, double s, Color c) {
    // Loops, tails and knot are painted in this order, so the knot covers the point where they
    // meet. All sizes scale with `s`, and `side` mirrors each pair.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * 8 * s, y - 12 * s, x + side * 20 * s, y - 8 * s, x + side * 18 * s, y + 1 * s);
        cairo_curve_to(cr, x + side * 17 * s, y + 9 * s, x + side * 8 * s, y + 8 * s, x, y);
        cairo_close_path(cr);
        toonFill(cr, c, x - 20 * s, y - 12 * s, 40 * s, 22 * s, lineOf(c), 1.4);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // Each tail starts slightly on the opposite side, so the two cross under the knot.
        cairo_move_to(cr, x - 2 * s * side, y + 2 * s);
        cairo_line_to(cr, x + side * 7 * s, y + 14 * s);
        cairo_line_to(cr, x + side * 12 * s, y + 11 * s);
        cairo_close_path(cr);
        flatFill(cr, darken(c, 0.08), lineOf(c), 1.2);
    }
    circlePath(cr, x, y, 4.5 * s);
    toonFill(cr, c, x - 4 * s, y - 4 * s, 8 * s, 8 * s, lineOf(c), 1.3);
}

void flower(cairo_t* cr, double x, double y, double r, Color petal) {
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up and the others follow 72 degrees apart. Their centres
        // are 0.73 r from each other and their radius is 0.52 r, so neighbours overlap without
        // gaps.
        double a = i * kTwoPi / 5 - M_PI / 2;
        circlePath(cr, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.52);
        toonFill(cr, petal, x - r, y - r, 2 * r, 2 * r, lineOf(petal), 1.1);
    }
    // Wide enough at 0.38 r to cover the small opening the petals leave around the centre, 0.10 r
    // across.
    circlePath(cr, x, y, r * 0.38);
    toonFill(cr, hex(0xFFD84A), x - r * 0.4, y - r * 0.4, r * 0.8, r * 0.8, hex(0xC89010), 1.0);
}

void accessory(cairo_t* cr, const ChibiLook& lk) {
    // Positions are in head space and assume that the hair is already painted, since these pieces
    // lie on top of it.
    switch (lk.accessory) {
    case Accessory::Bow: bow(cr, -14, -46, 1.1, lk.accent); break;
    case Accessory::Flower:
        cairo_new_path(cr);
        cairo_arc(cr, 0, -4, 47, M_PI * 1.12, M_PI * 1.9);
        setColor(cr, lineOf(lk.accent));
        cairo_set_line_width(cr, 6.5);
        cairo_stroke(cr);
        // The stroke cleared the arc, so it is laid out again. White 4 wide over dark 6.5 wide
        // leaves a rim of 1.25 on either side.
        cairo_arc(cr, 0, -4, 47, M_PI * 1.12, M_PI * 1.9);
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        flower(cr, 30, -40, 11, lk.accent);
        flower(cr, 14, -50, 7, hex(0xFFFFFF));
        break;
    case Accessory::GlassesBeret: {
        // Beret tilted to the back, a stalk on top.
        cairo_save(cr);
        cairo_translate(cr, -6, -46);
        // A negative angle turns counter-clockwise on screen, so the back end of the beret sinks
        // by about 8.7 units. The move before it makes the beret's centre the pivot.
        cairo_rotate(cr, -0.22);
        ellipsePath(cr, 0, 0, 40, 13);
        toonFill(cr, lk.accent, -40, -13, 80, 26, lineOf(lk.accent), 1.6);
        roundedRectPath(cr, -2, -18, 5, 8, 2);
        flatFill(cr, darken(lk.accent, 0.2), lineOf(lk.accent), 1.0);
        cairo_restore(cr);
        // The lenses share the eyes' height and x positions, so each rim of 10.5 surrounds one
        // eye.
        const double y = 6;
        for (double x : {-8.0, 20.0}) {
            circlePath(cr, x, y, 10.5);
            setColor(cr, hex(0xFFFFFF, 0.18));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x8A3A2A));
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
        }
        // The bridge runs exactly from rim to rim: -8 + 10.5 is 2.5 and 20 - 10.5 is 9.5. It keeps
        // the rims' colour and width.
        cairo_move_to(cr, 2.5, y - 2);
        cairo_line_to(cr, 9.5, y - 2);
        cairo_stroke(cr);
        break;
    }
    case Accessory::StarClip:
        starPath(cr, 34, -34, 5, 10, 4.8, 0.2);
        toonFill(cr, lk.accent, 24, -44, 20, 20, hex(0xC07A10), 1.4);
        starPath(cr, 22, -44, 5, 5, 2.4, -0.2);
        toonFill(cr, hex(0xFF9A5A), 17, -49, 10, 10, hex(0xC05A20), 1.0);
        break;
    case Accessory::Snowflake:
        for (int i = 0; i < 6; ++i) {
            // All six arms, 60 degrees apart, go into one path, so the dark strokes lie together
            // under the light ones instead of crossing over them.
            double a = i * M_PI / 3;
            cairo_move_to(cr, -28, -38);
            cairo_line_to(cr, -28 + std::cos(a) * 10, -38 + std::sin(a) * 10);
        }
        setColor(cr, hex(0x2E7AB8));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Kept for the second, thinner stroke, which leaves a dark rim of 1.1 on either side.
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xE8FAFF));
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
        circlePath(cr, -28, -38, 3.4);
        flatFill(cr, lk.accent, hex(0x2E7AB8), 1.0);
        break;
    case Accessory::BunRibbons:
        // The x values repeat those of the buns in frontHair, and y -30 is close to the buns'
        // lower edge.
        bow(cr, -27, -30, 0.62, lk.accent);
        bow(cr, 25, -30, 0.62, lk.accent);
        break;
    case Accessory::CatEars:
        for (double x : {-24.0, 22.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 13, -42);
            // The tips lean outwards, from -24 to -30 at the back and from 22 to 24 in front. The
            // ears take the hair colour and not the accent.
            cairo_line_to(cr, x - 2 + (x > 0 ? 4 : -4), -64);
            cairo_line_to(cr, x + 13, -44);
            cairo_close_path(cr);
            toonFill(cr, lk.hair, x - 13, -64, 26, 22, lineOf(lk.hairShade), 1.6);
            cairo_move_to(cr, x - 7, -45);
            cairo_line_to(cr, x - 1 + (x > 0 ? 3 : -3), -58);
            cairo_line_to(cr, x + 7, -46);
            cairo_close_path(cr);
            setColor(cr, hex(0xFFB0C4));
            cairo_fill(cr);
        }
        break;
    case Accessory::Tiara: {
        cairo_new_path(cr);
        cairo_move_to(cr, -18, -44);
        const double pts[][2] = {{-14, -54}, {-8, -47}, {0, -60}, {8, -48}, {14, -55}, {18, -45}};
        // The shift of 6 centres the spikes on the turned face, so the tallest stands at x 6,
        // right above the gem.
        for (const auto& q : pts) cairo_line_to(cr, q[0] + 6, q[1]);
        cairo_curve_to(cr, 14, -41, -10, -40, -18, -44);
        cairo_close_path(cr);
        toonFill(cr, lk.accent, -18, -60, 42, 20, hex(0xB07A10), 1.4);
        circlePath(cr, 6, -50, 3.6);
        toonFill(cr, hex(0xFF5A8A), 2, -54, 8, 8, hex(0xA0204A), 1.0);
        break;
    }
    case Accessory::WitchHat:
        cairo_save(cr);
        // What follows is in the hat's own space, with its origin at the middle of the brim. The
        // scale comes last, so the hat is flattened before it is tilted and does not skew.
        cairo_translate(cr, -8, -44);
        cairo_rotate(cr, -0.28);
        cairo_scale(cr, 0.9, 0.78);
        ellipsePath(cr, 0, 0, 38, 9);
        toonFill(cr, lk.accent, -38, -9, 76, 18, lineOf(lk.accent), 1.6);
        cairo_new_path(cr);
        cairo_move_to(cr, -20, -2);
        cairo_curve_to(cr, -14, -22, -8, -40, 10, -50);
        cairo_curve_to(cr, 6, -36, 14, -18, 20, -2);
        cairo_close_path(cr);
        toonFill(cr, lk.accent, -20, -50, 40, 48, lineOf(lk.accent), 1.6);
        roundedRectPath(cr, -19, -9, 38, 6, 3);
        flatFill(cr, hex(0xFFD24A), hex(0xB08010), 1.0);
        // Crescent moon.
        cairo_new_path(cr);
        cairo_arc(cr, 0, -22, 7, 0, kTwoPi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 3, -24, 6, kTwoPi, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(cr, hex(0xFFE45A));
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
        break;
    }
}

// ---- body -----------------------------------------------------------------------------------

void armLimb(cairo_t* cr, const ChibiLook& lk, const ArmPts& a) {
    // The points are in torso space, so the context must be there too. Limb, hand and sleeve are
    // painted in this order; the sleeve hides the cut end of the limb at the shoulder.
    Pt pts[3] = {a.shoulder, a.elbow, a.hand};
    limb(cr, pts, 3, kArmWidth, lk.skin, lineOf(darken(lk.skin, 0.25)), 0.9);
    circlePath(cr, a.hand.x, a.hand.y, kHandR);
    toonFill(cr, lk.skin, a.hand.x - kHandR, a.hand.y - kHandR, 2 * kHandR, 2 * kHandR, lineOf(darken(lk.skin, 0.25)), 1.3);
    // Her own short puff sleeve.
    circlePath(cr, a.shoulder.x + (a.elbow.x - a.shoulder.x) * 0.25, a.shoulder.y + (a.elbow.y - a.shoulder.y) * 0.25 + 1, 7);
    // The puff is centred a quarter of the way down the upper arm, so it follows a raised arm and
    // leaves the lower part bare.
    toonFill(cr, lk.outfit, a.shoulder.x - 7, a.shoulder.y - 7, 14, 14, lineOf(lk.outfitShade), 1.5);
}

void leg(cairo_t* cr, const ChibiLook& lk, const LegPts& l) {
    // The points are in root space. The limb ends 3 units above the foot, close to the shoe's
    // centre, so the shoe covers the end.
    Pt pts[2] = {l.hip, {l.foot.x, l.foot.y - 3}};
    limb(cr, pts, 2, kLegWidth, lk.skin, lineOf(darken(lk.skin, 0.25)), 0.9);
    // Socks and shoes.
    Pt sock[2] = {lerpPt(l.hip, l.foot, 0.62), {l.foot.x, l.foot.y - 3}};
    // Same width as the leg, so it covers the skin exactly from 62 % of the way down. In the idle
    // pose the front sock starts near y -9.9.
    limb(cr, sock, 2, kLegWidth, hex(0xFFFFFF), lineOf(hex(0xC8B8C8)), 0.9);
    shoePath(cr, l.foot);
    toonFill(cr, lk.shoes, l.foot.x - 6, l.foot.y - 8, 16, 10, lineOf(lk.shoes), 1.4);
    ellipsePath(cr, l.foot.x + 3.5, l.foot.y - 5.2, 2.8, 1.3);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
}

void outfit(cairo_t* cr, const ChibiLook& lk) {
    // Skirt first, then the bodice over its top edge, then the band that covers the waist. Collar
    // and ribbon come last, on top of the bodice.
    skirtPath(cr, 1.0, 1.0);
    toonFill(cr, lk.outfit, -22, -14, 44, 26, lineOf(lk.outfitShade), 1.7);
    // Hem trim.
    cairo_save(cr);
    // The skirt path was used up by the fill and is needed again as a clip: the trim line runs out
    // to 26 on both sides, while the hem is only 21 wide there.
    skirtPath(cr, 1.0, 1.0);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -26, 7.5);
    cairo_curve_to(cr, -10, 11, 10, 11, 26, 7.5);
    setColor(cr, lk.trim);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Painted after the clip is lifted, otherwise nothing of it would show outside the skirt.
    bodicePath(cr);
    toonFill(cr, lk.outfit, -14, -36, 28, 28, lineOf(lk.outfitShade), 1.7);
    // Waist band.
    roundedRectPath(cr, -11.5, -14.5, 23, 4.5, 2);
    flatFill(cr, lk.trim, lineOf(lk.outfitShade), 1.0);
    // Collar.
    switch (lk.collar) {
    case Collar::Round:
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            // `side` mirrors the two halves, which meet at the centre line.
            cairo_move_to(cr, 0, -33);
            cairo_curve_to(cr, side * 6, -35, side * 12, -33, side * 11, -28);
            cairo_curve_to(cr, side * 9, -25, side * 3, -26, 0, -30);
            cairo_close_path(cr);
            flatFill(cr, lk.trim, lineOf(lk.outfitShade), 1.1);
        }
        break;
    case Collar::Sailor:
        cairo_new_path(cr);
        cairo_move_to(cr, -12, -32);
        cairo_line_to(cr, 12, -32);
        cairo_line_to(cr, 0, -20);
        cairo_close_path(cr);
        flatFill(cr, lk.trim, lineOf(lk.outfitShade), 1.1);
        // A smaller triangle inside the first, stroked in the outfit colour as a stripe along the
        // collar.
        cairo_move_to(cr, -9, -30);
        cairo_line_to(cr, 9, -30);
        cairo_line_to(cr, 0, -22.5);
        cairo_close_path(cr);
        setColor(cr, lk.outfit);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        break;
    case Collar::Frill:
        for (int i = -2; i <= 2; ++i) {
            // The circles are 4.6 apart with a radius of 3.4, so they overlap. Each step from the
            // middle sits 0.8 lower, which curves the frill around the neck.
            circlePath(cr, i * 4.6, -31 + std::abs(i) * 0.8, 3.4);
            flatFill(cr, lk.trim, lineOf(lk.outfitShade), 0.9);
        }
        break;
    }
    // Each look has this ribbon, whatever the collar, and it covers the collar's lower point.
    bow(cr, 0, -24, 0.42, lk.ribbon);
}

// ---- effects --------------------------------------------------------------------------------

void magic(cairo_t* cr, Pt at, bool big, int phase, double r) {
    // Works in frame pixels, so it must be called after the body's transforms are undone. `r` only
    // matters for the big burst; the small spark has fixed sizes.
    const Color gold = hex(0xFFD24A), pink = hex(0xFF8AC0);
    if (big) {
        glowDisc(cr, at.x, at.y, r * 1.3, hex(0xFFF2B0, 0.9));
        for (int i = 0; i < 8; ++i) {
            // Eight rays 45 degrees apart, turned by 0.3 radians per phase together with the star.
            // With r 20.8 in the lunge they run from 10.4 to 23.9 pixels out.
            double a = i * M_PI / 4 + phase * 0.3;
            cairo_move_to(cr, at.x + std::cos(a) * r * 0.5, at.y + std::sin(a) * r * 0.5);
            cairo_line_to(cr, at.x + std::cos(a) * r * 1.15, at.y + std::sin(a) * r * 1.15);
        }
        setColor(cr, hex(0xFFFFFF, 0.9));
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Painted after the rays so that it lies over their inner ends.
        starPath(cr, at.x, at.y, 5, r * 0.62, r * 0.3, phase * 0.3);
        toonFill(cr, gold, at.x - r * 0.6, at.y - r * 0.6, r * 1.2, r * 1.2, hex(0xD08A10), 1.4);
        twinkle(cr, at.x + r * 0.9, at.y - r * 0.8, 5, pink);
        twinkle(cr, at.x + r * 0.6, at.y + r * 0.9, 4, kWhite);
    } else {
        glowDisc(cr, at.x, at.y, 14, hex(0xFFF2B0, 0.9));
        twinkle(cr, at.x, at.y, 9, gold);
    }
}

void sparkles(cairo_t* cr, int phase, bool hearts) {
    struct Spot {
        double x, y, r;
        bool pink;
    };
    // Fixed places in frame pixels around her, so the twinkles do not follow the body when she
    // jumps. The loop below counts to 6 and must match the number of spots.
    static const Spot kSpots[] = {{18, 40, 6, false}, {140, 50, 7, true}, {150, 110, 5, false},
                                  {10, 105, 5, true},  {128, 18, 5, false}, {40, 14, 4, true}};
    for (int i = 0; i < 6; ++i) {
        const Spot& s = kSpots[i];
        // Pulses between 0 and 1 with the phase; the 2.1 per spot keeps them from flashing
        // together. The radius then goes from 0.5 to 1.2 times the spot's own, and the height
        // drifts by up to 3 pixels.
        const double t = 0.5 + 0.5 * std::sin(phase * 1.3 + i * 2.1);
        twinkle(cr, s.x, s.y + std::sin(phase * 0.7 + i) * 3, s.r * (0.5 + 0.7 * t), s.pink ? hex(0xFF8AC0) : hex(0xFFD24A),
                0.5 + 0.5 * t);
    }
    if (hearts) {
        for (int i = 0; i < 3; ++i) {
            // The hearts start at (136, 88), (128, 66) and (160, 44). They rise 4 pixels per phase
            // and drop back every third one, which makes a short loop.
            const double x = 136 + i * 12 - (i == 1 ? 20 : 0), y = 88 - i * 22 - (phase % 3) * 4;
            heartPath(cr, x, y, 5.5 - i);
            flatFill(cr, hex(0xFF6A9A), hex(0xFFFFFF), 1.4);
        }
    }
}

void speedLines(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        // Lines at y 96, 118 and 140, each starting 4 pixels further right and 3 shorter than the
        // one above, in the free strip at the left edge.
        const double y = 96 + i * 22, x0 = 6 + i * 4;
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x0 + 20 - i * 3, y);
    }
    setColor(cr, hex(0xFFFFFF, 0.85));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void dust(cairo_t* cr) {
    for (double x : {28.0, 118.0}) {
        for (int i = 0; i < 3; ++i) {
            // Each cloud spreads outwards from its first puff: the left one runs from x 28 to 14,
            // the right one from 118 to 132, while the radius shrinks from 6 to 3.6.
            circlePath(cr, x + (x < 60 ? -i * 7 : i * 7), 192 - i * 2, 6 - i * 1.2);
            flatFill(cr, hex(0xFFFFFF, 0.85), hex(0xD8C8D8, 0.8), 1.0);
        }
    }
}

void tearsAndGloom(cairo_t* cr, const ChibiLook& lk, unsigned fx) {
    // Called in head space, unlike the other effects, so tears and gloom tilt with the drooping
    // head.
    if (fx & kFxTears) {
        for (double x : {-10.0 + kFaceX - 6, 22.0 + kFaceX - 6}) {
            cairo_new_path(cr);
            // The streaks start at -10 and 22, 2 units outside the eye centres, and have to be
            // painted after the face.
            cairo_move_to(cr, x, 10);
            cairo_curve_to(cr, x - 2, 18, x + 1, 26, x - 1, 34);
            setColor(cr, hex(0x7CCBFF, 0.85));
            cairo_set_line_width(cr, 3.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 36, 18);
        cairo_curve_to(cr, 41, 24, 41, 29, 37, 30);
        cairo_curve_to(cr, 33, 30, 33, 24, 36, 18);
        flatFill(cr, hex(0xA8E0FF), hex(0x4A9AD8), 1.2);
    }
    if (fx & kFxGloom) {
        cairo_save(cr);
        // The clip holds the lines to the hair above the fringe tips. `false` serves all looks,
        // because it only changes the back edge near x -47 and the lines stay between -20 and 16.
        hairCapPath(cr, lk, false);
        cairo_clip(cr);
        for (int i = 0; i < 5; ++i) {
            const double x = -20 + i * 9;
            // Every second line starts 5 units lower, which makes the upper ends uneven.
            cairo_move_to(cr, x, -36 + (i % 2) * 5);
            cairo_line_to(cr, x, -6);
        }
        setColor(cr, hex(0x4A3A9A, 0.45));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Big sweat drop beside the head.
        cairo_new_path(cr);
        cairo_move_to(cr, 52, -30);
        cairo_curve_to(cr, 60, -18, 60, -10, 53, -8);
        cairo_curve_to(cr, 46, -8, 46, -18, 52, -30);
        flatFill(cr, hex(0xC8ECFF), hex(0x4A9AD8), 1.4);
    }
}

// ---- a whole frame --------------------------------------------------------------------------

void drawChibi(cairo_t* cr, const ChibiLook& lk, const Pose& p) {
    // Shadow on the ground, smaller while she is in the air.
    const double air = std::min(1.0, -p.dy / 30.0);
    // The shadow follows half of dx and stays on the ground. At the top of the jump, dy -22 gives
    // an air value of 0.73, so the half width falls from 40 to about 29.7 and the opacity from 0.3
    // to 0.21.
    groundShadow(cr, 75 + p.dx * 0.5, 196, 40 * (1 - 0.35 * air), 6 * (1 - 0.3 * air), 0.3 * (1 - 0.4 * air));

    // Parts are painted from back to front: back hair, back arm, legs, clothes, front arm, head.
    // Each save and restore pair returns to the space the next part needs.
    cairo_save(cr);
    toRoot(cr, p);
    cairo_save(cr);
    toTorso(cr, p);
    cairo_save(cr);
    toHead(cr, p);
    backHair(cr, lk, p);
    cairo_restore(cr);
    // A lowered back arm goes under the legs and clothes; a raised one waits until the head is
    // done.
    if (!armOverHead(p, false)) armLimb(cr, lk, armPoints(p, false));
    // Back to root space, since the leg points already include the lean at the hips and would
    // otherwise be turned twice.
    cairo_restore(cr);
    leg(cr, lk, legPoints(p, false));
    leg(cr, lk, legPoints(p, true));
    // Enters torso space a second time without a save of its own; the last restore undoes it
    // together with the root transform.
    toTorso(cr, p);
    outfit(cr, lk);
    // Over the clothes but before the head, so the head covers the shoulder.
    if (!armOverHead(p, true)) armLimb(cr, lk, armPoints(p, true));
    cairo_save(cr);
    toHead(cr, p);
    // The order matters: the fringe overlaps the face, the accessory sits on the hair, and tears
    // and gloom go over both.
    face(cr, lk, p);
    frontHair(cr, lk);
    accessory(cr, lk);
    tearsAndGloom(cr, lk, p.fx);
    cairo_restore(cr);
    // The head space was just restored, so this is torso space again, as armPoints needs. Back arm
    // first, so the front one wins where they cross.
    for (bool front : {false, true})
        if (armOverHead(p, front)) armLimb(cr, lk, armPoints(p, front));
    cairo_restore(cr);

    // All transforms are undone here; the remaining effects use frame pixels and lie over the
    // finished figure.
    if (p.fx & kFxSpeed) speedLines(cr);
    if (p.fx & kFxDust) dust(cr);
    // Hearts come only with sparkles: kFxHearts alone draws nothing.
    if (p.fx & kFxSparkles) sparkles(cr, p.phase, (p.fx & kFxHearts) != 0);
    if (p.fx & (kFxMagicSmall | kFxMagicBig)) {
        // Phase 2 uses the full radius of 26 and the lunge before it 20.8, so the burst grows
        // between the two frames although the hand stays still.
        magic(cr, magicCentre(p), (p.fx & kFxMagicBig) != 0, p.phase, magicRadius(p) * (p.phase == 2 ? 1.0 : 0.8));
    }
}

} // namespace

// Ids wrap around the table: 1 gives index 0, 10 gives 0 again and 0 gives 8, the ninth look.
// Below -8 the remainder would turn negative and leave the table.
const ChibiLook& chibiLook(int id) { return kLooks[(id - 1 + kChibiCount) % kChibiCount]; }

// This pose has no effects, so it leaves just the figure and her ground shadow, at whatever scale
// the caller has set.
void drawChibiStanding(cairo_t* cr, int id) { drawChibi(cr, chibiLook(id), idlePose(0)); }

void addChibis(ContentSet& set) {
    // The reference points into the static table, so the drawing functions can keep it after this
    // loop has ended.
    for (const ChibiLook& lk : kLooks) {
        const std::string stem = "chibi" + std::to_string(lk.id);
        Sheet sheet{"chibi/" + stem + ".plist", stem + ".png", {}, {}};
        auto series = [&](const std::string& action, int count, const Pose& (*pose)(int)) {
            // The last index is inclusive, hence count - 1. `pose` is captured by copy because it
            // is a parameter that is gone once `series` returns, while `lk` can stay a reference.
            addFrameSeries(sheet, stem + "_" + action, 0, count - 1, ".png", kFrameW, kFrameH,
                           [&lk, pose](cairo_t* cr, int, int, int i) { drawChibi(cr, lk, pose(i)); });
        };
        series("idle", kIdleFrames, idlePose);
        series("attack", kAttackFrames, attackPose);
        series("win", kWinFrames, winPose);
        // The losing pose is a single frame without a number in its name, so it skips the series.
        // Together a sheet has 2 + 3 + 18 + 1 = 24 frames.
        sheet.frames.push_back({stem + "_lose.png", kFrameW, kFrameH, [&lk](cairo_t* cr, int, int) { drawChibi(cr, lk, losePose()); }});
        // The sheet is handed over complete, after its last frame was added; the next round starts
        // with a new one.
        set.add(std::move(sheet));
    }
}

} // namespace cg
