// The battle stage's region panels "UI/gamefield/battle<n>.png" (600 x 234): a soft themed frame
// around the stage with a see-through window onto the region background, a tab at the top for
// the score panel and a socket on the right for the hit-point bar; and the tray of the time bar
// "UI/gamefield/battle_panel_timebar.png" along the panel's bottom edge.
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "Symbols.h"
#include "Toon.h"

namespace cg {

namespace {

// Drawing coordinates come from these constants, while the w and h passed to drawPanel just reach
// drawBlurred. A change of size therefore has to be made here, and the literal positions in
// ornaments do not follow it.
constexpr int kW = 600, kH = 234;
// With the 2 px margin, the frame's material lies between 2 and 2 + 9 = 11 on each side. The
// window's corner radius is kRadius - kBorder = 17, which keeps its corners concentric with the
// outer ones, so kBorder has to stay below kRadius.
constexpr double kBorder = 9, kRadius = 26;
// The tab is centred: (600 - 262) / 2 puts its ends at x = 169 and 431. It reaches 24 px below the
// window's top edge, from y = 11 to y = 35.
constexpr double kTabW = 262, kTabH = 24; // under the score panel (220 x 70 centred 46 from the top)

// Each value has its own case in ornaments. That switch has no default, so a new value without a
// case would draw a bare frame.
enum class Ornament { Flowers, Leaves, Gems, Shells, Hibiscus, Edelweiss, Snow, Crystals, Embers };

// One row of kPanels, filled by position, so reordering these fields means reordering the values
// in each row as well.
struct PanelStyle {
    // Goes straight into the picture's file name, so it must be unique in the table.
    int region;
    // The frame's gradient runs from a lightened light at the top, through light halfway down, to
    // dark at the bottom. The socket uses the same pair from left to right.
    Color light, dark, outline; ///< frame material
    Color tint;                 ///< a faint wash over the window's edges
    Ornament ornament;
    // Their roles depend on the ornament: Flowers uses both for petals, Hibiscus and Edelweiss
    // take b for leaves, Snow takes a for the snow and b for the icicles, and Embers fades from a
    // at a flame's base to b at its tip.
    Color a, b;                 ///< ornament colours
};

// addBattlePanels makes one picture per row, and its drawing callbacks keep references to these
// rows. The table therefore has to outlive them, which its namespace scope ensures.
const PanelStyle kPanels[] = {
    {1, hex(0xF4C890), hex(0xC07E48), hex(0x6A3A22), hex(0xFFF4D8), Ornament::Flowers, hex(0xFF8AB0), hex(0xFFFFFF)},
    {2, hex(0xB8905A), hex(0x7A5232), hex(0x3E2614), hex(0xE0FFE0), Ornament::Leaves, hex(0x6ACB5A), hex(0x3E9A46)},
    {3, hex(0xFFE2A8), hex(0xD8A258), hex(0x7A4A1E), hex(0xFFF0D0), Ornament::Gems, hex(0x3AC8C8), hex(0xFF7A5A)},
    {4, hex(0xFFF0E6), hex(0xF0B8B0), hex(0x8A4A5A), hex(0xFFE8F0), Ornament::Shells, hex(0xFF9A8A), hex(0xFFC860)},
    {5, hex(0xF0DC8A), hex(0xC8A848), hex(0x6A5A1E), hex(0xE8FFF8), Ornament::Hibiscus, hex(0xFF4A6A), hex(0x4AC86A)},
    {6, hex(0xD4DCEA), hex(0x8C98B0), hex(0x3E4660), hex(0xF0F6FF), Ornament::Edelweiss, hex(0xFFFFFF), hex(0x8AC86A)},
    {7, hex(0xE8F8FF), hex(0x8ACBF0), hex(0x2E6AA8), hex(0xE8F6FF), Ornament::Snow, hex(0xFFFFFF), hex(0xC8ECFF)},
    {8, hex(0x8A74C8), hex(0x4A3A86), hex(0x1E1440), hex(0x2A1E50), Ornament::Crystals, hex(0x8AF0FF), hex(0xE08AFF)},
    {9, hex(0x7A5A60), hex(0x3E2A30), hex(0x180C10), hex(0x3A1810), Ornament::Embers, hex(0xFF8A2A), hex(0xFFD24A)},
};

/// The frame's outer shape: a rounded rectangle with the score tab hanging from the top.
void outerPath(cairo_t* cr, double inset) {
    // The inset comes off the radius as well as the sides, so an inset outline runs parallel to
    // the edge round the corners. An inset of 3 gives a rectangle from 5 to 595 across with radius
    // 23. The tab does not come from here but from the dip in windowPath.
    roundedRectPath(cr, 2 + inset, 2 + inset, kW - 4 - 2 * inset, kH - 4 - 2 * inset, kRadius - inset);
}

// Traces the opening clockwise from its top left corner. It spans x 11..589 and y 11..223, except
// that the top edge drops to y = 35 in the middle; the material left above that dip is the score
// tab. It adds to the current path rather than clearing it, so frameBody and drawPanel can combine
// it with outerPath.
void windowPath(cairo_t* cr) {
    const double x = 2 + kBorder, y = 2 + kBorder, w = kW - 4 - 2 * kBorder, h = kH - 4 - 2 * kBorder, r = kRadius - kBorder;
    const double tx0 = (kW - kTabW) / 2, tx1 = tx0 + kTabW, ty = y + kTabH;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + r, y);
    cairo_line_to(cr, tx0 - 14, y);
    // An S-curve instead of a square step: it leaves the top edge at x = 155 and arrives level on
    // the tab's lower edge at x = 185. The curve two lines down mirrors it, from 415 to 445.
    cairo_curve_to(cr, tx0 - 2, y, tx0 + 2, ty, tx0 + 16, ty);
    cairo_line_to(cr, tx1 - 16, ty);
    cairo_curve_to(cr, tx1 - 2, ty, tx1 + 2, y, tx1 + 14, y);
    cairo_line_to(cr, x + w - r, y);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_line_to(cr, x + w, y + h - r);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_line_to(cr, x + r, y + h);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_line_to(cr, x, y + r);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Paints the material with a hole for the stage, then strokes thin lines over it for the bevel.
// The window's pixels are left untouched, so what windowWash drew there stays visible.
void frameBody(cairo_t* cr, const PanelStyle& s) {
    // Material: outer shape minus the window, shaded top to bottom, with a bevel.
    outerPath(cr, 0);
    windowPath(cr);
    // Points in the window lie inside both outlines, and even-odd counts two crossings as outside,
    // so the window stays open whichever way the two outlines run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kH);
    addStop(g, 0, lighten(s.light, 0.25));
    addStop(g, 0.5, s.light);
    addStop(g, 1, s.dark);
    cairo_set_source(cr, g);
    // Keeping the path lets the stroke below outline the outer edge and the window's rim in one
    // go.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, s.outline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The fill rule is part of the context's state and would carry over to the ornaments. Shapes
    // made of overlapping circles, such as flowerAt's petals, would get holes where they overlap
    // under even-odd.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Highlight along the frame's top, shade along the window's rim.
    outerPath(cr, 3);
    // This white line follows the whole outline 3 px in from the outer edge, not just its top.
    setColor(cr, alpha(kWhite, 0.55));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    windowPath(cr);
    setColor(cr, alpha(s.outline, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Four strokes step inwards and fade as they go. The clip to windowPath keeps them off the frame
// and the score tab, and the save and restore pair lifts that clip again so that frameBody can
// paint outside the window.
void windowWash(cairo_t* cr, const PanelStyle& s) {
    // A faint vignette inside the window so the frame reads as a frame; the middle stays clear.
    cairo_save(cr);
    windowPath(cr);
    cairo_clip(cr);
    for (int k = 0; k < 4; ++k) {
        // d is taken off the full width, so each ring sits d / 2 inside the window: 1.5, 4, 6.5
        // and 9 px. Steps of 2.5 px under a 5 px line make neighbouring rings overlap by half,
        // which softens the fade. The last ring ends 11.5 px in.
        const double d = 3 + k * 5;
        roundedRectPath(cr, 2 + kBorder + d / 2, 2 + kBorder + d / 2, kW - 4 - 2 * kBorder - d, kH - 4 - 2 * kBorder - d, kRadius - kBorder);
        // The opacity falls from 0.16 through 0.125 and 0.09 to 0.055. A fifth ring would still be
        // positive at 0.02, but a sixth would go below zero.
        setColor(cr, alpha(s.tint, 0.16 - k * 0.035));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

/// The socket on the right end where the hit-point bar stands (rows 7..117, x 590..610).
void barSocket(cairo_t* cr, const PanelStyle& s) {
    // Covers x 578..598 and y 4..122. The radius of 10 is half the width, so both ends are half
    // circles. Because it reaches 11 px into the window, it has to be drawn after frameBody to
    // hide the rim there.
    roundedRectPath(cr, kW - 22, 4, 20, 118, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(kW - 22, 0, kW - 2, 0);
    addStop(g, 0, s.light);
    addStop(g, 1, s.dark);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, s.outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- ornaments ------------------------------------------------------------------------------

void flowerAt(cairo_t* cr, double x, double y, double r, Color petal, Color centre) {
    // Five circles of radius 0.5 r sit 0.6 r from the centre, the first straight up. Neighbouring
    // centres are about 0.7 r apart, so the petals merge into one outline that is filled once.
    // They reach 1.1 r from the centre: about 12 px for r = 11.
    for (int i = 0; i < 5; ++i) {
        const double a = i * kTwoPi / 5 - M_PI / 2;
        circlePath(cr, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6, r * 0.5);
    }
    toonFill(cr, petal, x - r, y - r, 2 * r, 2 * r, darken(petal, 0.4), 1.2);
    // The petals stop 0.1 r short of the middle, and this disc of 0.34 r covers the gap.
    circlePath(cr, x, y, r * 0.34);
    toonFill(cr, centre, x - r * 0.34, y - r * 0.34, r * 0.68, r * 0.68, darken(centre, 0.4), 1);
}

// The leaf grows from its base at (x, y) along the turned x axis. With y pointing down, positive
// angles turn clockwise on screen: 0.4 points right and slightly down, 2.7 left and slightly down,
// and -0.6 up to the right.
void leafAt(cairo_t* cr, double x, double y, double len, double angle, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.32, len * 0.75, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.32, 0, 0);
    cairo_close_path(cr);
    toonFill(cr, c, 0, -len * 0.3, len, len * 0.6, darken(c, 0.45), 1.2);
    cairo_move_to(cr, len * 0.1, 0);
    cairo_line_to(cr, len * 0.85, 0);
    setColor(cr, alpha(darken(c, 0.4), 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A diamond 1.6 r wide and 2 r high, with a faint white cross joining opposite corners as its
// facets.
void gemAt(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.8, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.8, y);
    cairo_close_path(cr);
    toonFill(cr, c, x - r, y - r, 2 * r, 2 * r, darken(c, 0.45), 1.3);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x, y + r);
    cairo_move_to(cr, x - r * 0.8, y);
    cairo_line_to(cr, x + r * 0.8, y);
    setColor(cr, alpha(kWhite, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void shellAt(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_move_to(cr, x, y + r * 0.7);
    // The arc runs over the top from 189 to 351 degrees. cairo_arc first draws a line from the
    // current point, the hinge at the bottom, to the arc's start, and closing the path adds the
    // matching side.
    cairo_arc(cr, x, y + r * 0.2, r, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    toonFill(cr, c, x - r, y - r, 2 * r, 2 * r, darken(c, 0.45), 1.2);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x, y + r * 0.6);
        // Ribs fan out from near the hinge. The outer ones end lower so that they stay under the
        // curved edge: for r = 13 the middle rib ends 7.15 px above y and the outermost ones 3.25
        // px above it.
        cairo_line_to(cr, x + i * r * 0.38, y - r * 0.55 + std::abs(i) * r * 0.15);
    }
    setColor(cr, alpha(darken(c, 0.35), 0.6));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// The foot stands at (x, y) and the point is h above it before turning, so a negative angle leans
// the crystal left and a positive one right. The glow goes down first to lie behind the body, and
// it turns with it.
void crystalAt(cairo_t* cr, double x, double y, double h, double angle, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    glowDisc(cr, 0, -h * 0.5, h * 0.8, alpha(c, 0.35));
    cairo_move_to(cr, -h * 0.22, 0);
    cairo_line_to(cr, -h * 0.24, -h * 0.7);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, h * 0.24, -h * 0.7);
    cairo_line_to(cr, h * 0.22, 0);
    cairo_close_path(cr);
    toonFill(cr, c, -h * 0.25, -h, h * 0.5, h, darken(c, 0.5), 1.2);
    cairo_move_to(cr, 0, -h);
    cairo_line_to(cr, 0, 0);
    setColor(cr, alpha(kWhite, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The flame rises 1.3 s from its base at (x, y), with uneven control points that make it lean. The
// gradient uses absolute y positions, so it is built afresh for each flame, with b at the tip and
// a at the base.
void emberAt(cairo_t* cr, double x, double y, double s, Color a, Color b) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.7, y - s * 0.2, x - s * 0.4, y - s * 0.8, x + s * 0.05, y - s * 1.3);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.8, x + s * 0.7, y - s * 0.5, x, y);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - s * 1.3, 0, y);
    addStop(g, 0, b);
    addStop(g, 1, a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

/// Decorations at the two top corners, the tab's ends and the bottom corners.
void ornaments(cairo_t* cr, const PanelStyle& s) {
    // The same tab ends as in windowPath, 169 and 431; both places have to change together.
    const double tx0 = (kW - kTabW) / 2, tx1 = tx0 + kTabW;
    switch (s.ornament) {
    case Ornament::Flowers:
        // The right-hand flower stands at 560 rather than the mirrored 578, where the bar socket
        // begins. Tests of x < 300 in this function tell the left half from the right, to mirror
        // angles and offsets.
        for (double x : {22.0, 560.0}) {
            // The leaf comes before the flower, whose petals then cover its base.
            leafAt(cr, x, 14, 20, x < 300 ? 0.4 : 2.7, hex(0x6ACB5A));
            flowerAt(cr, x, 14, 11, s.a, hex(0xFFE05A));
            flowerAt(cr, x + (x < 300 ? 20 : -20), 8, 7, s.b, hex(0xFFC83A));
        }
        flowerAt(cr, tx0 + 4, 12, 8, s.b, hex(0xFFC83A));
        flowerAt(cr, tx1 - 4, 12, 8, s.a, hex(0xFFE05A));
        break;
    case Ornament::Leaves:
        for (int i = 0; i < 6; ++i) {
            const double x = 16 + i * 14;
            // The leaves turn from nearly level at 0.2 to nearly straight down at 1.45 as i grows,
            // and the right-hand row mirrors them from 2.9 to 1.65. Alternate leaves sit 4 px
            // lower, and the two rows swap colours.
            leafAt(cr, x, 8 + (i % 2) * 4, 18, 0.2 + i * 0.25, i % 2 ? s.a : s.b);
            leafAt(cr, kW - 40 - i * 14, 8 + (i % 2) * 4, 18, 2.9 - i * 0.25, i % 2 ? s.b : s.a);
        }
        leafAt(cr, 8, 200, 22, -0.6, s.a);
        break;
    case Ornament::Gems:
        gemAt(cr, 20, 16, 11, s.a);
        gemAt(cr, 566, 16, 11, s.a);
        gemAt(cr, tx0 + 6, 12, 7, s.b);
        gemAt(cr, tx1 - 6, 12, 7, s.b);
        for (double x : {60.0, 100.0, 500.0, 540.0}) {
            circlePath(cr, x, 7, 2.5);
            setColor(cr, hex(0xFFF4D0));
            cairo_fill(cr);
        }
        break;
    case Ornament::Shells:
        shellAt(cr, 24, 14, 13, s.a);
        shellAt(cr, 562, 14, 13, s.b);
        starPath(cr, tx0 + 6, 12, 5, 10, 5, 0.2);
        // The shading box is a square round the star's centre: 175 less and plus 10 gives x
        // 165..185, and y runs 2..22. It has to move along with the star.
        toonFill(cr, s.b, tx0 - 4, 2, 20, 20, darken(s.b, 0.45), 1.2);
        starPath(cr, tx1 - 6, 12, 5, 9, 4.5, -0.3);
        toonFill(cr, s.a, tx1 - 15, 3, 18, 18, darken(s.a, 0.45), 1.2);
        break;
    case Ornament::Hibiscus:
        for (double x : {24.0, 562.0}) {
            // k fans three leaves 0.5 radians apart: -0.3, 0.2 and 0.7 on the left, and 2.4, 2.9
            // and 3.4 on the right.
            for (int k = 0; k < 3; ++k) leafAt(cr, x, 14, 26, (x < 300 ? 0.2 : 2.9) + (k - 1) * 0.5, s.b);
            flowerAt(cr, x, 14, 13, s.a, hex(0xFFE05A));
        }
        flowerAt(cr, tx0 + 4, 12, 8, hex(0xFF9AC0), hex(0xFFE05A));
        flowerAt(cr, tx1 - 4, 12, 8, hex(0xFF9AC0), hex(0xFFE05A));
        break;
    case Ornament::Edelweiss:
        for (double x : {22.0, 564.0}) {
            leafAt(cr, x, 14, 16, x < 300 ? 0.8 : 2.3, s.b);
            flowerAt(cr, x, 12, 10, s.a, hex(0xFFE05A));
        }
        for (double x : {tx0 + 4, tx1 - 4}) flowerAt(cr, x, 12, 7, s.a, hex(0xFFE05A));
        break;
    case Ornament::Snow:
        // Snow lying along the top edge, icicles hanging into the window.
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 10);
        // Each curve starts where the last one ended, so the step must equal the 24 px width of a
        // bump. The bumps rise from y = 10 to 2.5, and the last starts at 566 and ends at 590.
        for (double x = 14; x <= kW - 14; x += 24) cairo_curve_to(cr, x + 4, 0, x + 20, 0, x + 24, 10);
        cairo_line_to(cr, kW - 14, 14);
        cairo_line_to(cr, 14, 14);
        cairo_close_path(cr);
        flatFill(cr, s.a, hex(0xA8D0F0), 1.2);
        for (double x : {40.0, 70.0, 120.0, 480.0, 530.0, 560.0}) {
            // The remainder varies the lengths without random numbers, so each run draws the same
            // picture: x = 40 gives 280 mod 9 = 1 and a length of 13, and x = 560 gives 17. The
            // tips hang past the window's edge at y = 11.
            const double h = 12 + std::fmod(x * 7.0, 9.0);
            cairo_move_to(cr, x - 4, 12);
            cairo_line_to(cr, x, 12 + h);
            cairo_line_to(cr, x + 4, 12);
            cairo_close_path(cr);
            flatFill(cr, alpha(s.b, 0.95), hex(0x7AB8E8), 1);
        }
        break;
    case Ornament::Crystals:
        crystalAt(cr, 18, 30, 26, -0.4, s.a);
        crystalAt(cr, 30, 26, 18, 0.2, s.b);
        crystalAt(cr, 582, 30, 26, 0.4, s.a);
        crystalAt(cr, 570, 26, 18, -0.2, s.b);
        crystalAt(cr, tx0 + 6, 18, 14, -0.3, s.b);
        crystalAt(cr, tx1 - 6, 18, 14, 0.3, s.a);
        break;
    case Ornament::Embers:
        // Glowing cracks in the rock and little flames at the corners.
        cairo_new_path(cr);
        // The four cracks gather in one path and share the stroke below. Their y range of 3..10
        // keeps them on the 9 px strip of frame.
        for (double x : {50.0, 140.0, 460.0, 540.0}) {
            cairo_move_to(cr, x, 3);
            cairo_line_to(cr, x + 5, 7);
            cairo_line_to(cr, x + 2, 10);
        }
        setColor(cr, s.a);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        // The outer flame of each pair, at 20 and 580, has size 14, and the inner one has size 10.
        for (double x : {20.0, 34.0, 566.0, 580.0}) emberAt(cr, x, 16, x < 300 ? (x < 25 ? 14 : 10) : (x > 575 ? 14 : 10), s.a, s.b);
        emberAt(cr, tx0 + 5, 16, 10, s.a, s.b);
        emberAt(cr, tx1 - 5, 16, 10, s.a, s.b);
        break;
    }
}

// Layers from back to front: a blurred shadow in the frame's own shape, the wash, the frame, the
// socket and the ornaments. The frame follows the wash so that its rim covers the wash's clipped
// edge, and the ornaments come last because they overlap both frame and window.
void drawPanel(cairo_t* cr, int w, int h, const PanelStyle& s) {
    drawBlurred(cr, w, h, 3, [&](cairo_t* c) {
        outerPath(c, 0);
        windowPath(c);
        // As in frameBody, this keeps the window out of the shadow's shape, so the region
        // background is not darkened right across.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(c, hex(0x1A0A20, 0.35));
        cairo_fill(c);
    });
    windowWash(cr, s);
    frameBody(cr, s);
    barSocket(cr, s);
    ornaments(cr, s);
}

// ---- the time bar's tray --------------------------------------------------------------------

void timebarTray(cairo_t* cr, int w, int h) {
    // At 600 x 40 the body is 596 x 33 from y = 3 to 36, with fully round ends of radius 16.5. The
    // shadow sits 3 px lower and ends at 39, which is why 4 rows are left below the body.
    const double x = 2, y = 3, tw = w - 4, th = h - 7, r = th / 2;
    drawBlurred(cr, w, h, 2.5, [&](cairo_t* c) {
        roundedRectPath(c, x, y + 3, tw, th, r);
        setColor(c, hex(0x1A0A20, 0.4));
        cairo_fill(c);
    });
    roundedRectPath(cr, x, y, tw, th, r);
    // The outline stroke that follows builds no path of its own, so this fill must leave the path
    // in place.
    fillVertical(cr, y, y + th, hex(0xFFFFFF), hex(0xF0D4EC), true);
    setColor(cr, hex(0x6A3468));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 4, y + 3, tw - 8, th * 0.4, r * 0.6);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_fill(cr);
}

} // namespace

// Registers a picture for each row of kPanels, battle1 to battle9, plus the time bar's tray, whose
// function already has the callback's signature. The lambda holds a reference to the table row
// rather than to a loop copy, so it stays valid after this function returns. Looping by value
// would leave it dangling.
void addBattlePanels(ContentSet& set) {
    for (const PanelStyle& s : kPanels)
        set.add(Picture{"UI/gamefield/battle" + std::to_string(s.region) + ".png", kW, kH,
                        [&s](cairo_t* cr, int w, int h) { drawPanel(cr, w, h, s); }});
    set.add(Picture{"UI/gamefield/battle_panel_timebar.png", 600, 40, timebarTray});
}

} // namespace cg
