// The tutorial pages "UI/tutorial/<file>" of every named set and the gameplay set's hand
// "UI/tutorial/ingame_1.png". A page is a pastel card with a small drawing, a title and a few
// lines in the house text colour; some carry a pointer (a speech tail or a curved arrow) to what
// they explain. Each page is sized for the point where the game centres it on the 640 x 960
// screen; pointers are aimed in screen points (y up) and turned into the picture's pixels here.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Content.h"
#include "Gem.h"
#include "Gfx.h"
#include "Palette.h"
#include "SettingsArt.h"
#include "Symbols.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

/// The card's border and paper; the title is drawn in the border's colours.
struct CardLook {
    // rimTop and rimBottom shade the border, outline strokes the card and the title, and the paper
    // pair shades the inside. The looks below fill these five by position, so their order must not
    // change. rimTop also tints the paper dots and the disc behind the drawing; rimBottom also
    // colours the curved arrow's head.
    Color rimTop, rimBottom, outline, paperTop, paperBottom;
};
const CardLook kPink{hex(0xFFB8D8), hex(0xF083B8), hex(0xB0507E), hex(0xFFFDF8), hex(0xFFEEF4)};
const CardLook kMint{hex(0xB4F0D8), hex(0x6ACFAA), hex(0x2E8A6A), hex(0xFBFFFC), hex(0xE8FAF1)};
const CardLook kLilac{hex(0xD8C8F8), hex(0xA890E0), hex(0x5E4A9A), hex(0xFEFCFF), hex(0xF1ECFC)};
const CardLook kPeach{hex(0xFFD8B0), hex(0xF8A870), hex(0xA85A2A), hex(0xFFFDF8), hex(0xFFF1E4)};
const CardLook kSky{hex(0xC4E4FF), hex(0x80B8F0), hex(0x3A6AA8), hex(0xFCFEFF), hex(0xEAF4FE)};

/// Draws a small picture centred on (x, y), about 2r across.
using IconFn = void (*)(cairo_t* cr, double x, double y, double r);

/// A pointer from the card to a point of the screen.
enum class Pointer { None, Tail, Arrow };

// One page as data, which drawPage turns into pixels. pages() fills it by position, so a new field
// belongs at the end with a default, or the rows there would shift. The strings are bare pointers
// and must outlive the struct, which holds for the string literals used here.
struct PageArt {
    const char* file;
    int w, h;               ///< picture size in pixels (= points)
    double cx, cy;          ///< where the game centres the page, screen points (y up)
    CardLook look;
    IconFn icon;            ///< the small drawing on the card's left
    const char* title;
    // One entry per drawn line: drawPage does not wrap text, and a line that is too wide makes the
    // whole block smaller.
    std::vector<const char*> lines;
    Pointer pointer = Pointer::None;
    double tx = 0, ty = 0;  ///< the pointer's target, screen points
    double cardH = 0;       ///< card height when the picture is taller than its card (0: the whole picture)
};

// ---- the small drawings (IconFn) ----------------------------------------------------------

void bead(cairo_t* cr, double x, double y, double r, int colour) {
    // `colour` indexes beadStyles() without a check, so it must be a valid position; the callers
    // here pass 0 to 4.
    const BeadStyle& st = beadStyles()[size_t(colour)];
    const OrbStyle orb{st.base, st.light, st.dark};
    // The order matters: a dark disc set 0.12 r lower shows as a shadow below the bead, the body
    // covers the rest of it, and the gloss comes last so that it also lies over the symbol.
    circlePath(cr, x, y + r * 0.12, r);
    setColor(cr, alpha(darken(st.dark, 0.4), 0.3));
    cairo_fill(cr);
    orbBody(cr, x, y, r, orb);
    drawSymbol(cr, st.symbol, x, y + r * 0.05, r * 0.5, darken(st.dark, 0.1), st.base);
    orbGloss(cr, x, y, r, orb);
}

// Builds and strokes the same segment twice, since a stroke uses up the path: a wide pass at 35 %
// opacity for the glow, then a pale core. A width of 10 gives a 22 px glow, 6 px past the core on
// either side.
void glowLink(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, alpha(c, 0.35));
    cairo_set_line_width(cr, width * 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, lighten(c, 0.55));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Offsets are fractions of r with y down, so the middle bead sits highest. For r = 100 the beads
// have radius 34 and lie at (-62, 45), (0, -10) and (62, 45) from the centre. The links come first
// so that the beads hide their ends.
void chain(cairo_t* cr, double x, double y, double r) {
    const double br = r * 0.34;
    const double pts[][2] = {{-0.62, 0.45}, {0.0, -0.1}, {0.62, 0.45}};
    for (int i = 0; i < 2; ++i)
        glowLink(cr, x + pts[i][0] * r, y + pts[i][1] * r, x + pts[i + 1][0] * r, y + pts[i + 1][1] * r, br * 0.45,
                 beadStyles()[3].base);
    for (const auto& p : pts) bead(cr, x + p[0] * r, y + p[1] * r, br, 3);
    twinkle(cr, x + r * 0.7, y - r * 0.55, r * 0.14, hex(0xFFD23A));
}

// (x, y) is not the tip: the head is built along +x and turned by `angle` radians about that
// point. Size 18 puts the tip 18 px ahead of it and the back edge, 27 px wide, 10.8 px behind.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.75);
    cairo_line_to(cr, -size * 0.6, size * 0.75);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void eightWays(cairo_t* cr, double x, double y, double r) {
    const Color c = hex(0xF06AA8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees. The shaft runs from 0.42 r to 0.82 r, clear of the 0.32 r bead in
        // the middle, and the head's tip ends at 0.82 r + 0.13 r = 0.95 r, still inside the icon.
        const double a = i * M_PI / 4, r0 = r * 0.42, r1 = r * 0.82;
        cairo_move_to(cr, x + std::cos(a) * r0, y + std::sin(a) * r0);
        cairo_line_to(cr, x + std::cos(a) * r1, y + std::sin(a) * r1);
        setColor(cr, c);
        cairo_set_line_width(cr, r * 0.1);
        cairo_stroke(cr);
        arrowHead(cr, x + std::cos(a) * r1, y + std::sin(a) * r1, a, r * 0.13, c);
    }
    bead(cr, x, y, r * 0.32, 3);
}

void bomb(cairo_t* cr, double x, double y, double r) {
    const OrbStyle navy{hex(0x40448A), hex(0x9AA4F0), hex(0x1C1C48)};
    const double br = r * 0.62, by = y + r * 0.18;
    // The fuse starts inside the ball, about 0.92 br from its centre, so drawing it first lets the
    // ball hide its lower end.
    cairo_move_to(cr, x + br * 0.45, by - br * 0.8);
    cairo_curve_to(cr, x + br * 0.7, by - br * 1.35, x + br * 1.15, by - br * 1.1, x + br * 1.05, by - br * 1.5);
    setColor(cr, hex(0x8A5A3A));
    cairo_set_line_width(cr, r * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    orbBody(cr, x, by, br, navy);
    roundedRectPath(cr, x + br * 0.2, by - br * 1.0, br * 0.5, br * 0.32, 3);
    setColor(cr, hex(0x6A6AA8));
    cairo_fill(cr);
    heartPath(cr, x, by + br * 0.05, br * 0.3);
    setColor(cr, hex(0xFF8AC0));
    cairo_fill(cr);
    orbGloss(cr, x, by, br, navy);
    sparklePath(cr, x + br * 1.05, by - br * 1.55, r * 0.22);
    setColor(cr, hex(0xFFD23A));
    cairo_fill(cr);
    twinkle(cr, x + br * 1.05, by - br * 1.55, r * 0.12, kWhite);
}

void happyTime(cairo_t* cr, double x, double y, double r) {
    // A rainbow over a smiling sun, "x2" on it.
    const Color bands[] = {hex(0xFF8AB8), hex(0xFFC060), hex(0xFFE870), hex(0x8AE0A0), hex(0x80C0F8)};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles from 1.05 pi to 1.95 pi are the upper half when y points down, with 9 degrees cut off
    // at either end. The radii fall from 0.95 r to 0.55 r in steps equal to the line width of 0.1
    // r, so neighbouring bands touch without a gap.
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, x, y + r * 0.35, r * (0.95 - i * 0.1), M_PI * 1.05, M_PI * 1.95);
        setColor(cr, bands[i]);
        cairo_set_line_width(cr, r * 0.1);
        cairo_stroke(cr);
    }
    // The twelve rays reach 0.5 r and dip to 0.4 r; the 0.38 r disc drawn next covers their middle
    // and leaves the points showing.
    starPath(cr, x, y + r * 0.3, 12, r * 0.5, r * 0.4);
    setColor(cr, hex(0xFFC430));
    cairo_fill(cr);
    circlePath(cr, x, y + r * 0.3, r * 0.38);
    fillVertical(cr, y, y + r * 0.7, hex(0xFFF2A0), hex(0xFFC430), true);
    setColor(cr, hex(0xC8800C));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    caption(cr, "x2", x, y + r * 0.45, r * 0.42, hex(0xFFFFFF), hex(0xFFE0F0), hex(0xC8508A), 2.5);
}

void hourglass(cairo_t* cr, double x, double y, double r) {
    const double w = r * 0.55, h = r * 0.8;
    for (double dy : {-h, h}) {
        // Both bars sit outside the glass: the upper one is moved up by its own 8 px height, and
        // the lower one starts right at y + h.
        roundedRectPath(cr, x - w - 6, y + dy - (dy < 0 ? 8 : 0), 2 * w + 12, 8, 4);
        setColor(cr, hex(0xB07A4A));
        cairo_fill(cr);
    }
    cairo_move_to(cr, x - w, y - h);
    cairo_line_to(cr, x + w, y - h);
    // h and w are half sizes here. The right side narrows to 0.12 w at the middle and widens
    // again, and the left side mirrors it on the way back up.
    cairo_curve_to(cr, x + w, y - h * 0.3, x + w * 0.12, y - h * 0.15, x + w * 0.12, y);
    cairo_curve_to(cr, x + w * 0.12, y + h * 0.15, x + w, y + h * 0.3, x + w, y + h);
    cairo_line_to(cr, x - w, y + h);
    cairo_curve_to(cr, x - w, y + h * 0.3, x - w * 0.12, y + h * 0.15, x - w * 0.12, y);
    cairo_curve_to(cr, x - w * 0.12, y - h * 0.15, x - w, y - h * 0.3, x - w, y - h);
    cairo_close_path(cr);
    setColor(cr, hex(0xE8F6FF, 0.9));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6A8AB8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Sand: a little left on top, a heap below.
    cairo_move_to(cr, x - w * 0.5, y - h * 0.35);
    cairo_line_to(cr, x + w * 0.5, y - h * 0.35);
    cairo_line_to(cr, x, y - h * 0.05);
    cairo_close_path(cr);
    cairo_move_to(cr, x - w * 0.85, y + h - 2);
    cairo_curve_to(cr, x - w * 0.5, y + h * 0.45, x + w * 0.5, y + h * 0.45, x + w * 0.85, y + h - 2);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFC860));
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + h * 0.6);
    setColor(cr, hex(0xFFC860));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

/// A fingertip touching a ring: tap here.
void tap(cairo_t* cr, double x, double y, double r) {
    // The outer ring is fainter (0.3) than the inner one (0.6), so the rings seem to fade
    // outwards.
    for (double k : {0.55, 0.38}) {
        circlePath(cr, x - r * 0.2, y - r * 0.25, r * k);
        setColor(cr, hex(0xF06AA8, k < 0.5 ? 0.6 : 0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    const double fx = x - r * 0.2, fy = y - r * 0.25; // fingertip
    roundedRectPath(cr, fx - r * 0.14, fy - r * 0.08, r * 0.28, r * 0.75, r * 0.14);
    flatFill(cr, hex(0xFFFFFF), hex(0x976B72), 2.5);
    // Drawn second, the hand covers the finger's lower end: the finger reaches 0.67 r below the
    // fingertip point, while the hand begins at 0.35 r.
    roundedRectPath(cr, fx - r * 0.16, fy + r * 0.35, r * 0.78, r * 0.6, r * 0.2);
    flatFill(cr, hex(0xFFFFFF), hex(0x976B72), 2.5);
}

void island(cairo_t* cr, double x, double y, double r) {
    ellipsePath(cr, x, y + r * 0.35, r * 0.85, r * 0.32);
    fillVertical(cr, y, y + r * 0.7, hex(0x9AE88A), hex(0x4AB85A), true);
    setColor(cr, hex(0x2E7A3A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A little castle with a pink roof.
    roundedRectPath(cr, x - r * 0.2, y - r * 0.25, r * 0.4, r * 0.5, 3);
    flatFill(cr, hex(0xFFF4E8), hex(0x976B72), 2);
    // The roof's base lies 0.03 r below the top of the walls, which closes the seam, and juts out
    // 0.1 r on either side.
    cairo_move_to(cr, x - r * 0.3, y - r * 0.22);
    cairo_line_to(cr, x, y - r * 0.62);
    cairo_line_to(cr, x + r * 0.3, y - r * 0.22);
    cairo_close_path(cr);
    flatFill(cr, hex(0xFF8AB8), hex(0x976B72), 2);
    cloudPath(cr, x + r * 0.55, y - r * 0.35, r * 0.55, r * 0.3);
    setColor(cr, alpha(kWhite, 0.95));
    cairo_fill(cr);
}

void pin(cairo_t* cr, double x, double y, double r) {
    const double py = y - r * 0.25, pr = r * 0.42;
    ellipsePath(cr, x, y + r * 0.72, r * 0.35, r * 0.1);
    setColor(cr, hex(0x976B72, 0.3));
    cairo_fill(cr);
    // One closed outline: from the tip up the left side, over the head with the arc from pi to 2
    // pi (the upper half, as y points down), then down the right side as a mirror image.
    cairo_move_to(cr, x, y + r * 0.7);
    cairo_curve_to(cr, x - pr * 0.6, py + pr * 1.1, x - pr * 1.05, py + pr * 0.5, x - pr, py);
    cairo_arc(cr, x, py, pr, M_PI, 2 * M_PI);
    cairo_curve_to(cr, x + pr * 1.05, py + pr * 0.5, x + pr * 0.6, py + pr * 1.1, x, y + r * 0.7);
    cairo_close_path(cr);
    fillVertical(cr, py - pr, y + r * 0.7, hex(0xFF9AC8), hex(0xE0508A), true);
    setColor(cr, hex(0x8A2A5A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    starPath(cr, x, py + 1, 5, pr * 0.5, pr * 0.22);
    setColor(cr, hex(0xFFF2A0));
    cairo_fill(cr);
}

void coin(cairo_t* cr, double x, double y, double r) {
    const double cr0 = r * 0.55;
    for (double dx : {-r * 0.3, r * 0.25}) {
        // The sign of dx also picks the height: the left coin sits 0.15 r low, the right one 0.1 r
        // high. The right coin is drawn second and overlaps the left.
        const double cx = x + dx, cy = y + (dx < 0 ? r * 0.15 : -r * 0.1);
        circlePath(cr, cx, cy, cr0);
        fillVertical(cr, cy - cr0, cy + cr0, hex(0xFFE680), hex(0xE89A1A), true);
        setColor(cr, hex(0x8A4A10));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        starPath(cr, cx, cy + 1, 5, cr0 * 0.5, cr0 * 0.22);
        setColor(cr, hex(0xFFFBE0));
        cairo_fill(cr);
    }
    twinkle(cr, x + r * 0.6, y - r * 0.6, r * 0.14, kWhite);
}

void paw(cairo_t* cr, double x, double y, double r) {
    const Color fill = hex(0xFFB0D0), line = hex(0xB0507E);
    ellipsePath(cr, x, y + r * 0.22, r * 0.36, r * 0.3);
    flatFill(cr, fill, line, 2.5);
    const double toes[][2] = {{-0.42, -0.18}, {-0.15, -0.42}, {0.15, -0.42}, {0.42, -0.18}};
    for (const auto& t : toes) {
        ellipsePath(cr, x + t[0] * r, y + t[1] * r, r * 0.14, r * 0.17);
        flatFill(cr, fill, line, 2.5);
    }
}

void face(cairo_t* cr, double x, double y, double r, Color skin, Color hair) {
    circlePath(cr, x, y + r * 0.1, r * 0.55);
    flatFill(cr, skin, hex(0x976B72), 2.5);
    // Bangs and two buns.
    for (int side : {-1, 1}) {
        circlePath(cr, x + side * r * 0.5, y - r * 0.4, r * 0.2);
        flatFill(cr, hair, darken(hair, 0.35), 2.5);
    }
    // The arc covers the top of the head with radius 0.57 r, a little more than the face's 0.55 r,
    // so that the hair hides the face's edge. The two curves then lead back to the left end and
    // meet at y - 0.05 r, which forms the fringe.
    cairo_arc(cr, x, y + r * 0.05, r * 0.57, M_PI * 1.0, M_PI * 2.0);
    cairo_curve_to(cr, x + r * 0.4, y - r * 0.05, x + r * 0.1, y - r * 0.15, x, y - r * 0.05);
    cairo_curve_to(cr, x - r * 0.1, y - r * 0.15, x - r * 0.4, y - r * 0.05, x - r * 0.57, y + r * 0.05);
    cairo_close_path(cr);
    flatFill(cr, hair, darken(hair, 0.35), 2.5);
    for (int side : {-1, 1}) {
        ellipsePath(cr, x + side * r * 0.2, y + r * 0.18, r * 0.06, r * 0.09);
        setColor(cr, hex(0x4A2A3A));
        cairo_fill(cr);
        ellipsePath(cr, x + side * r * 0.33, y + r * 0.33, r * 0.08, r * 0.045);
        setColor(cr, hex(0xFF8AB0, 0.6));
        cairo_fill(cr);
    }
    // With y down, angles between 0 and pi bend below the centre, which makes a smile; monster()
    // does the same.
    cairo_arc(cr, x, y + r * 0.32, r * 0.08, 0.15 * M_PI, 0.85 * M_PI);
    setColor(cr, hex(0x8A3A4A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Fixes skin and hair so that face() fits the IconFn signature.
void chibi(cairo_t* cr, double x, double y, double r) { face(cr, x, y, r, hex(0xFFE4D4), hex(0xFF9AC0)); }

void monster(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x - r * 0.6, y + r * 0.55);
    cairo_curve_to(cr, x - r * 0.75, y - r * 0.2, x - r * 0.35, y - r * 0.6, x, y - r * 0.6);
    cairo_curve_to(cr, x + r * 0.35, y - r * 0.6, x + r * 0.75, y - r * 0.2, x + r * 0.6, y + r * 0.55);
    cairo_close_path(cr);
    // toonFill places its light by the box passed here, not by the path, so the box has to follow
    // the body's outline if that changes.
    toonFill(cr, hex(0xB88AE8), x - r * 0.7, y - r * 0.6, r * 1.4, r * 1.15, hex(0x5E34B8), 2.5);
    for (int side : {-1, 1}) {
        // The horn is left open: the fill closes it by itself, but the stroke leaves out the base,
        // so no line crosses the head there.
        cairo_move_to(cr, x + side * r * 0.25, y - r * 0.52);
        cairo_line_to(cr, x + side * r * 0.38, y - r * 0.85);
        cairo_line_to(cr, x + side * r * 0.45, y - r * 0.45);
        flatFill(cr, hex(0xFFE8A0), hex(0x5E34B8), 2);
        circlePath(cr, x + side * r * 0.22, y - r * 0.1, r * 0.13);
        flatFill(cr, kWhite, hex(0x3A2060), 2);
        circlePath(cr, x + side * r * 0.2, y - r * 0.08, r * 0.06);
        setColor(cr, hex(0x3A2060));
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y + r * 0.15, r * 0.18, 0.1 * M_PI, 0.9 * M_PI);
    setColor(cr, hex(0x3A2060));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void snowflake(cairo_t* cr, double x, double y, double r) {
    const OrbStyle ice{hex(0x7CC8F8), hex(0xDDF4FF), hex(0x2A6AC0)};
    orbBody(cr, x, y, r * 0.6, ice);
    drawSymbol(cr, Symbol::Snowflake, x, y, r * 0.34, hex(0x2A5AA8), hex(0x80C8FF));
    orbGloss(cr, x, y, r * 0.6, ice);
}

void fiveColours(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and steps 72 degrees clockwise. Neighbouring centres are 2 * 0.5 r *
        // sin 36 = 0.59 r apart, more than the 0.5 r that two beads need, so they do not touch. i
        // is also the colour, so beadStyles() needs at least five entries.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        bead(cr, x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5, r * 0.25, i);
    }
}

void booster(cairo_t* cr, double x, double y, double r) {
    starPath(cr, x, y + r * 0.08, 5, r * 0.68, r * 0.3);
    fillVertical(cr, y - r * 0.6, y + r * 0.7, hex(0xFFF2A0), hex(0xFFA830), true);
    setColor(cr, hex(0xB86A0C));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The plus is text, so it is placed by its baseline, 0.3 r below the centre, and not by its
    // middle.
    caption(cr, "+", x, y + r * 0.3, r * 0.6, hex(0xFFFFFF), hex(0xFFE0F0), hex(0xC8508A), 2);
}

void clockFace(cairo_t* cr, double x, double y, double r) {
    circlePath(cr, x, y, r * 0.6);
    fillVertical(cr, y - r * 0.6, y + r * 0.6, hex(0xFFFFFF), hex(0xDDEFFF), true);
    setColor(cr, hex(0x3A6AA8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - r * 0.4);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r * 0.28, y + r * 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void addTime(cairo_t* cr, double x, double y, double r) {
    clockFace(cr, x - r * 0.1, y + r * 0.05, r);
    circlePath(cr, x + r * 0.5, y - r * 0.45, r * 0.27);
    flatFill(cr, hex(0x6AD88A), hex(0x1E7A3A), 2);
    caption(cr, "+", x + r * 0.5, y - r * 0.3, r * 0.42, kWhite, hex(0xE0FFE8), hex(0x1E7A3A), 1.5);
}

void friends(cairo_t* cr, double x, double y, double r) {
    // The right-hand friend is drawn first, so the left one overlaps it and stands in front.
    face(cr, x + r * 0.32, y + r * 0.08, r * 0.7, hex(0xFFE4D4), hex(0x8A5A3A));
    face(cr, x - r * 0.32, y + r * 0.02, r * 0.7, hex(0xFFE4D4), hex(0xFFC850));
    heartPath(cr, x, y - r * 0.62, r * 0.16);
    setColor(cr, hex(0xFF6AA8));
    cairo_fill(cr);
}

// Shared base of back() and play(), which then draw a white sign on it. The disc has radius 0.6 r,
// and its shadow is the same disc 3 px lower, so it shows just below the rim.
void roundButton(cairo_t* cr, double x, double y, double r, Color top, Color bottom) {
    circlePath(cr, x, y + 3, r * 0.6);
    setColor(cr, alpha(darken(bottom, 0.4), 0.4));
    cairo_fill(cr);
    circlePath(cr, x, y, r * 0.6);
    fillVertical(cr, y - r * 0.6, y + r * 0.6, top, bottom, true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void back(cairo_t* cr, double x, double y, double r) {
    roundButton(cr, x, y, r, hex(0xFFA0CC), hex(0xE0609A));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x + r * 0.25, y);
    cairo_line_to(cr, x - r * 0.25, y);
    cairo_move_to(cr, x - r * 0.02, y - r * 0.22);
    cairo_line_to(cr, x - r * 0.26, y);
    cairo_line_to(cr, x - r * 0.02, y + r * 0.22);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
}

void play(cairo_t* cr, double x, double y, double r) {
    roundButton(cr, x, y, r, hex(0x8AF0C8), hex(0x22B488));
    // The triangle runs from -0.16 r to 0.28 r, which puts its centre of mass at about x - 0.013
    // r, so it looks centred although its box is not.
    cairo_move_to(cr, x - r * 0.16, y - r * 0.26);
    cairo_line_to(cr, x + r * 0.28, y);
    cairo_line_to(cr, x - r * 0.16, y + r * 0.26);
    cairo_close_path(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void moon(cairo_t* cr, double x, double y, double r) {
    // A crescent moon and a trail of Z's.
    const double mx = x - r * 0.15, my = y + r * 0.1, mr = r * 0.55;
    cairo_save(cr);
    // The crescent is the part of this disc outside a second, offset disc. Even-odd filling drops
    // the overlap but would also fill the part of the second disc that sticks out, so the clip to
    // the first disc removes that. Clip and fill rule both end with the restore, before the
    // letters are drawn.
    circlePath(cr, mx, my, mr);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circlePath(cr, mx, my, mr);
    circlePath(cr, mx + mr * 0.5, my - mr * 0.35, mr * 0.85);
    fillVertical(cr, my - mr, my + mr, hex(0xFFF2A0), hex(0xFFC430));
    cairo_restore(cr);
    caption(cr, "z", x + r * 0.45, y - r * 0.02, r * 0.34, hex(0xFFFFFF), hex(0xD8C8F8), hex(0x5E4A9A), 2);
    caption(cr, "Z", x + r * 0.66, y - r * 0.4, r * 0.46, hex(0xFFFFFF), hex(0xD8C8F8), hex(0x5E4A9A), 2.5);
}

void potion(cairo_t* cr, double x, double y, double r) {
    roundedRectPath(cr, x - r * 0.12, y - r * 0.72, r * 0.24, r * 0.3, 3);
    flatFill(cr, hex(0xC89A6A), hex(0x7A4A2A), 2);
    cairo_move_to(cr, x - r * 0.12, y - r * 0.45);
    cairo_curve_to(cr, x - r * 0.12, y - r * 0.25, x - r * 0.55, y - r * 0.15, x - r * 0.55, y + r * 0.22);
    // Going from pi down to 0 passes through the bottom when y points down; plain cairo_arc would
    // go over the top instead and cut across the neck.
    cairo_arc_negative(cr, x, y + r * 0.22, r * 0.55, M_PI, 0);
    cairo_curve_to(cr, x + r * 0.55, y - r * 0.15, x + r * 0.12, y - r * 0.25, x + r * 0.12, y - r * 0.45);
    cairo_close_path(cr);
    fillVertical(cr, y - r * 0.4, y + r * 0.75, hex(0xFFC0E0), hex(0xE04A9A), true);
    setColor(cr, hex(0x8A2A5A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    heartPath(cr, x, y + r * 0.25, r * 0.18);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_fill(cr);
    twinkle(cr, x + r * 0.45, y - r * 0.3, r * 0.12, kWhite);
}

void book(cairo_t* cr, double x, double y, double r) {
    // side is -1 or 1 and mirrors the page about the spine at x, so both halves share one set of
    // formulas and meet at the spine.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x, y - r * 0.38);
        cairo_curve_to(cr, x + side * r * 0.3, y - r * 0.52, x + side * r * 0.6, y - r * 0.48, x + side * r * 0.75,
                       y - r * 0.42);
        cairo_line_to(cr, x + side * r * 0.75, y + r * 0.48);
        cairo_curve_to(cr, x + side * r * 0.6, y + r * 0.42, x + side * r * 0.3, y + r * 0.42, x, y + r * 0.55);
        cairo_close_path(cr);
        flatFill(cr, hex(0xFFF4DC), hex(0x976B72), 2.5);
        for (int l = 0; l < 3; ++l) {
            cairo_move_to(cr, x + side * r * 0.15, y - r * 0.2 + l * r * 0.2);
            cairo_line_to(cr, x + side * r * 0.6, y - r * 0.22 + l * r * 0.2);
            setColor(cr, hex(0xD8B8A8));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    heartPath(cr, x + r * 0.38, y - r * 0.62, r * 0.14);
    setColor(cr, hex(0xFF6AA8));
    cairo_fill(cr);
}

void dress(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x - r * 0.18, y - r * 0.65);
    cairo_line_to(cr, x + r * 0.18, y - r * 0.65);
    cairo_line_to(cr, x + r * 0.22, y - r * 0.15);
    cairo_curve_to(cr, x + r * 0.45, y + r * 0.2, x + r * 0.6, y + r * 0.5, x + r * 0.62, y + r * 0.7);
    cairo_curve_to(cr, x + r * 0.2, y + r * 0.8, x - r * 0.2, y + r * 0.8, x - r * 0.62, y + r * 0.7);
    cairo_curve_to(cr, x - r * 0.6, y + r * 0.5, x - r * 0.45, y + r * 0.2, x - r * 0.22, y - r * 0.15);
    cairo_close_path(cr);
    toonFill(cr, hex(0xFF9AC8), x - r * 0.6, y - r * 0.65, r * 1.2, r * 1.45, hex(0xB0507E), 2.5);
    // The belt spans y - 0.2 r to y - 0.08 r and so covers the corners where bodice and skirt meet
    // at y - 0.15 r.
    roundedRectPath(cr, x - r * 0.25, y - r * 0.2, r * 0.5, r * 0.12, 3);
    setColor(cr, hex(0xFFF2A0));
    cairo_fill(cr);
    for (double dx : {-0.3, 0.0, 0.3}) {
        circlePath(cr, x + dx * r, y + r * 0.45, r * 0.05);
        setColor(cr, alpha(kWhite, 0.9));
        cairo_fill(cr);
    }
}

void hanger(cairo_t* cr, double x, double y, double r) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // One stroke draws the whole hanger: the hook runs over the top from the left to 54 degrees
    // past the right side, then the line drops to the neck, goes round the triangle and ends at
    // the neck again.
    cairo_arc(cr, x, y - r * 0.45, r * 0.15, M_PI, 2.3 * M_PI);
    cairo_line_to(cr, x, y - r * 0.15);
    cairo_line_to(cr, x + r * 0.7, y + r * 0.35);
    cairo_line_to(cr, x - r * 0.7, y + r * 0.35);
    cairo_line_to(cr, x, y - r * 0.15);
    setColor(cr, hex(0x976B72));
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    heartPath(cr, x, y + r * 0.62, r * 0.18);
    setColor(cr, hex(0xFF6AA8));
    cairo_fill(cr);
}

void bigStar(cairo_t* cr, double x, double y, double r) {
    starPath(cr, x, y + r * 0.06, 5, r * 0.7, r * 0.32);
    fillVertical(cr, y - r * 0.7, y + r * 0.7, hex(0xFFF2A0), hex(0xFFB830), true);
    setColor(cr, hex(0xB86A0C));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    twinkle(cr, x + r * 0.65, y - r * 0.6, r * 0.13, kWhite);
}

// ---- the card ------------------------------------------------------------------------------

constexpr double kShadowRoom = 8; // below the card, inside the picture
// Free space around the card; the outer half of the 3.5 px outline falls into it.
constexpr double kMargin = 4;
// Taken off the card's height when a tail has to fit below it.
constexpr double kTailLength = 30;
// The paper uses kRadius - kRim = 23 for its corners, so they run parallel to the card's.
constexpr double kRadius = 30, kRim = 7;

struct Box {
    double x, y, w, h;
};

/// The card's box in the picture: the whole picture, or its top `cardH` pixels.
Box cardBox(const PageArt& p) {
    // A set cardH is taken as it is; otherwise the shadow room and a margin come off. A tail page
    // 196 px high gives 196 - 12 = 184, then 154 after the tail's 30, so its card ends at y = 158.
    const double h = p.cardH > 0 ? p.cardH : p.h - kShadowRoom - kMargin;
    const bool tailBelow = p.pointer == Pointer::Tail && p.cardH == 0;
    return {kMargin, kMargin, p.w - 2 * kMargin, tailBelow ? h - kTailLength : h};
}

/// The target in picture pixels.
Pt target(const PageArt& p) { return {p.tx - p.cx + p.w / 2.0, p.h / 2.0 - (p.ty - p.cy)}; }

/// The card outline with a speech tail on its bottom edge reaching `tip`.
void cardPath(cairo_t* cr, const Box& b, const PageArt& p) {
    roundedRectPath(cr, b.x, b.y, b.w, b.h, kRadius);
    if (p.pointer != Pointer::Tail) return;
    const Pt tip = target(p);
    // The tail's base is centred at least 48 px from either side while the tip goes wherever the
    // target is, so the tail leans when the target is far out. clamp needs a lower bound that is
    // not above the upper one, so a tail card must be at least 96 px wide.
    const double base = std::clamp(tip.x, b.x + kRadius + 18, b.x + b.w - kRadius - 18);
    cairo_move_to(cr, base - 20, b.y + b.h - 2);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, base + 20, b.y + b.h - 2);
    cairo_close_path(cr);
}

void paperDots(cairo_t* cr, const Box& in, Color c, uint64_t seed) {
    cairo_save(cr);
    roundedRectPath(cr, in.x, in.y, in.w, in.h, kRadius - kRim);
    cairo_clip(cr);
    Rng rng(seed);
    // One dot per 2500 square pixels, rounded down: a 398 x 204 paper gets 32. The clip cuts off
    // dots that would spill over the rim.
    for (int i = 0; i < int(in.w * in.h / 2500); ++i) {
        circlePath(cr, rng.range(in.x, in.x + in.w), rng.range(in.y, in.y + in.h), rng.range(2, 4));
        setColor(cr, alpha(c, 0.2));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

/// A dotted curve from the card's bottom to the target, with a head.
void curvedArrow(cairo_t* cr, const Box& b, const PageArt& p) {
    // Screen y goes up and picture y goes down, hence the sign change in target(). For result_1 it
    // gives x = 222 - 180 + 170 = 212 and y = 410 - 15 = 395.
    const Pt tip = target(p);
    // Starts 30 px left of the tip, kept 40 px inside the card's sides, and 6 px below the card:
    // (182, 180) for result_1, whose card ends at y = 174.
    const Pt from{std::clamp(tip.x - 30, b.x + 40, b.x + b.w - 40), b.y + b.h + 6};
    const Pt c1{from.x + 40, from.y + (tip.y - from.y) * 0.45};
    const Pt c2{tip.x + 10, tip.y - 60};
    const Color c = p.look.rimBottom;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A dash of 0.1 with round caps shows as a dot as wide as the line, and the dots repeat every
    // 14.1 px.
    const double dash[] = {0.1, 14};
    // The first pass draws 13 px dots and the second 8 px white ones at the same dash phase,
    // leaving a 2.5 px ring of outline colour.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, from.x, from.y);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, tip.x, tip.y - 14);
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, pass == 0 ? p.look.outline : kWhite);
        cairo_set_line_width(cr, pass == 0 ? 13 : 8);
        cairo_stroke(cr);
    }
    // Dashes stay on the context, so without this reset the later strokes of the page would be
    // dotted too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A cubic curve ends in the direction from its second control point to its end, so the head
    // lines up with the curve. For result_1 this is atan2(46, -10), about 102 degrees: down and
    // slightly left.
    const double angle = std::atan2(tip.y - 14 - c2.y, tip.x - c2.x);
    arrowHead(cr, tip.x, tip.y - 8, angle, 18, p.look.outline);
    // The smaller head is pulled back 2 px along the arrow, which leaves a dark edge of 8 px at
    // the tip and 1.6 px at the back.
    arrowHead(cr, tip.x - std::cos(angle) * 2, tip.y - 8 - std::sin(angle) * 2, angle, 12, c);
}

// Paints from back to front: blurred shadow, rim, paper with dots, arrow, drawing, text and
// twinkles. Sizes follow from the page's own box, so changing a page's w, h or cardH lays it out
// anew.
void drawPage(cairo_t* cr, const PageArt& p) {
    const Box b = cardBox(p);
    drawBlurred(cr, p.w, p.h, 4, [&](cairo_t* c) {
        cairo_translate(c, 0, 5);
        cardPath(c, b, p);
        setColor(c, hex(0x5A2E4A, 0.3));
        cairo_fill(c);
    });
    cardPath(cr, b, p);
    fillVertical(cr, b.y, b.y + b.h, p.look.rimTop, p.look.rimBottom, true);
    setColor(cr, p.look.outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, b.x + 22, b.y + 2.5, b.w - 44, 4, 2);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
    const Box in{b.x + kRim, b.y + kRim, b.w - 2 * kRim, b.h - 2 * kRim};
    roundedRectPath(cr, in.x, in.y, in.w, in.h, kRadius - kRim);
    fillVertical(cr, in.y, in.y + in.h, p.look.paperTop, p.look.paperBottom, true);
    setColor(cr, darken(p.look.rimBottom, 0.1));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // p.file becomes a std::string first, so the text is hashed and not the pointer. The dot
    // pattern follows the file name, not the page's place in the list.
    paperDots(cr, in, p.look.rimTop, std::hash<std::string>{}(p.file));
    if (p.pointer == Pointer::Arrow) curvedArrow(cr, b, p);

    // The drawing in a soft disc on the left, the words on the right.
    const double iconR = std::min({in.h * 0.4, in.w * 0.14, 66.0});
    const double iconX = in.x + 14 + iconR, iconY = in.y + in.h / 2;
    // Used when a page has no drawing; otherwise the text starts 12 px to the right of iconX +
    // iconR.
    double textLeft = in.x + 20;
    if (p.icon) {
        glowDisc(cr, iconX, iconY, iconR * 1.2, alpha(p.look.rimTop, 0.75));
        p.icon(cr, iconX, iconY, iconR * 1.15);
        textLeft = iconX + iconR + 12;
    }
    const double textRight = in.x + in.w - 16, textW = textRight - textLeft, textCx = (textLeft + textRight) / 2;
    // Starting sizes, capped at 44 and 30 px. With in.h = 204 the caps apply, as the fractions
    // give about 49 and 33.7.
    double titleSize = std::min(44.0, in.h * 0.24), lineSize = std::min(30.0, in.h * 0.165);
    // Text width grows in step with size, so one scaling is enough: a title 300 px wide in 240 px
    // of room goes from 44 down to 35.2. The min with 1 stops short titles from being enlarged.
    titleSize *= std::min(1.0, textW / displayTextWidth(p.title, titleSize));
    // Each line is measured at the size left by the lines before it, so the size can only fall and
    // ends up fitting the widest one.
    for (const char* line : p.lines) lineSize *= std::min(1.0, textW / displayTextWidth(line, lineSize)); // one size for all
    const double lineGap = lineSize * 1.2;
    // Title and lines are centred on iconY as one block. With sizes 44 and 30 and three lines it
    // is 46.2 + 108 = 154.2 high; for iconY = 113 the title's baseline is 113 - 77.1 + 35.2 =
    // 71.1.
    const double block = titleSize * 1.05 + lineGap * double(p.lines.size());
    double baseline = iconY - block / 2 + titleSize * 0.8;
    caption(cr, p.title, textCx, baseline, titleSize, kWhite, lighten(p.look.rimTop, 0.4), p.look.outline, 3.5);
    // The first line lands a quarter of the title size plus one gap lower: 71.1 + 11 + 36 = 118.1,
    // then 154.1 and 190.1.
    baseline += titleSize * 0.25 + lineGap;
    for (const char* line : p.lines) {
        paperText(cr, line, textCx, baseline, lineSize, kPaperText, textW + 1);
        baseline += lineGap;
    }
    twinkle(cr, b.x + b.w - 20, b.y + 20, 7, hex(0xFFD23A));
    twinkle(cr, b.x + 18, b.y + b.h - 18, 5, kWhite);
}

/// The hand's outline pieces in its own space: the fingertip at the origin, the hand along +x.
void handPieces(cairo_t* cr, bool withFinger) {
    // Adds the pieces to the current path without clearing or painting it, so the caller decides
    // between fill and stroke. Along x the pieces overlap (finger to 72, fist 44 to 114, cuff from
    // 106), which leaves no gap between them.
    roundedRectPath(cr, 44, -18, 70, 70, 26);         // the fist
    roundedRectPath(cr, 106, -24, 22, 82, 8);         // the cuff
    if (withFinger) roundedRectPath(cr, -2, -12, 74, 24, 12); // the pointing finger
}

/// The pointing hand: its fingertip at the picture's left middle, the hand below and right of it.
void hand(cairo_t* cr, int w, int h) {
    const Color glove = hex(0xFFFFFF), line = hex(0x6A3468);
    (void)w;
    // The shape is scaled first, then turned by 0.6 rad (about 34 degrees clockwise) and last
    // moved, so its origin lands at (7, 110) in the 120 x 220 picture. The far corners of the
    // cuff's box then fall near (105, 153) and (67, 209), just inside.
    cairo_translate(cr, 7, h / 2.0);
    cairo_rotate(cr, 0.6); // the finger points up and to the left
    cairo_scale(cr, 0.82, 0.82);
    // A soft shadow, the outline all round, then the white pieces and their inner lines.
    cairo_save(cr);
    // The offset is in the turned space: (5, 8) times 0.82, rotated by 0.6 rad, comes to about
    // (-0.3, 7.7) px, so the shadow falls almost straight down.
    cairo_translate(cr, 5, 8);
    handPieces(cr, true);
    setColor(cr, hex(0x3A1A2A, 0.28));
    cairo_fill(cr);
    cairo_restore(cr);
    // The pieces are stroked together first, 9 units wide. The fills that follow hide the inner
    // half and the lines where pieces overlap, leaving 4.5 units around the whole hand.
    handPieces(cr, true);
    setColor(cr, line);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The finger is left out here and filled last with its own gradient, so that it lies on top of
    // the fist.
    handPieces(cr, false);
    fillVertical(cr, -20, 60, glove, hex(0xF4E8F0));
    roundedRectPath(cr, 106, -24, 22, 82, 8);
    fillVertical(cr, -24, 58, hex(0xFFB0D4), hex(0xE86AA8));
    roundedRectPath(cr, -2, -12, 74, 24, 12);
    fillVertical(cr, -12, 12, glove, hex(0xF8EEF4));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, line);
    cairo_set_line_width(cr, 3);
    for (double y : {22.0, 38.0}) { // the folded fingers
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, 82, y);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 58, -16); // the thumb over the fist
    cairo_curve_to(cr, 72, -4, 90, -4, 100, -10);
    cairo_stroke(cr);
    ellipsePath(cr, 8, -4, 6, 3.5); // a shine on the nail
    setColor(cr, hex(0xFFC8E0));
    cairo_fill(cr);
}

// ---- the pages ------------------------------------------------------------------------------

/// The first area bomb of the tutorial board: its chain ends at cell (4, 0), centre (400, 142),
/// and the game shows the bomb's pages 140 above it.
constexpr double kBombX = 400, kBombY = 142, kBombPageY = kBombY + 140;

// Rows follow the field order of PageArt. A page without a pointer stops after its lines; a Tail
// row adds the target; an Arrow row also gives cardH = 170, so that its card takes just the top of
// the 820 px picture and the arrow has the rest. The texts quote game rules such as 1000 coins or
// ten more seconds as plain words, so they need changing by hand when a rule does.
std::vector<PageArt> pages() {
    return {
        // The match: over the battle stage, above the time bar.
        {"choosechibi_4.png", 420, 230, 420, 820, kPink, chain, "Link beads!",
         {"Drag over 3 or more", "beads of one colour", "to attack!"}},
        {"choosechibi_5.png", 420, 230, 420, 820, kMint, eightWays, "Any way",
         {"Up, down, sideways", "or diagonal: chains", "go all 8 ways."}},
        {"choosechibi_6.png", 420, 230, 420, 820, kLilac, bomb, "Long chains",
         {"6 beads or more", "leave a special", "bead behind!"}},
        {"choosechibi_7.png", 600, 220, 320, 810, kPeach, happyTime, "Happy Time!",
         {"Every 4th long chain stops the clock", "for a while and your attacks", "count double."}},
        {"choosechibi_8.png", 600, 220, 320, 810, kSky, hourglass, "Beat the clock",
         {"Defeat the monster before the time", "bar runs out. Now watch the hand", "and draw the pink hearts!"}},
        {"choosechibi_9.png", 360, 196, kBombX, kBombPageY, kLilac, bomb, "A bomb!",
         {"Your long chain", "made a bomb!"}, Pointer::Tail, kBombX, kBombY + 40},
        {"choosechibi_10.png", 360, 196, kBombX, kBombPageY, kPink, tap, "Tap it!",
         {"Tap the bomb to", "blast its neighbours."}, Pointer::Tail, kBombX, kBombY + 40},
        {"choosechibi_11.png", 360, 196, kBombX, kBombPageY, kMint, bigStar, "Combos",
         {"A blast sets off", "the bombs it hits."}, Pointer::Tail, kBombX, kBombY + 40},
        // The result screen: the card above the win panel, pointing at the pet, then the coins.
        {"result_1.png", 340, 820, 180, 530, kMint, paw, "New pet!",
         {"A beaten monster", "joins you", "as a pet!"}, Pointer::Arrow, 222, 545, 170},
        {"result_2.png", 340, 820, 180, 530, kPeach, coin, "Coins",
         {"Each win earns", "coins for new", "dresses."}, Pointer::Arrow, 322, 352, 170},
        // The maps.
        {"worldmap_1.png", 520, 220, 340, 520, kSky, island, "The world",
         {"Nine regions wait for you.", "Tap an open region", "to visit it."}},
        {"worldmap_2.png", 500, 220, 380, 475, kMint, bigStar, "New regions",
         {"Clear all ten levels of", "a region and the next", "one opens."}},
        {"regionmap_1.png", 500, 220, 380, 350, kPink, pin, "Levels",
         {"Each pin is a level.", "Tap a pin to get", "ready for its battle."}},
        {"regionmap_2.png", 330, 240, 465, 350, kPeach, monster, "Monsters",
         {"Win a level to", "capture its", "monster as a pet."}},
        // The preparation.
        {"prepscreen_1.png", 600, 200, 320, 810, kPink, bigStar, "Get ready!",
         {"Here you prepare", "for the next battle."}},
        {"prepscreen_3.png", 600, 200, 320, 810, kPink, chibi, "Your chibi",
         {"She fights the monster.", "Tap her to pick another chibi."}},
        {"prepscreen_4.png", 560, 220, 340, 760, kMint, paw, "Your pet",
         {"Pets make your attacks", "stronger. Tap the pet", "to bring another one."}},
        {"prepscreen_5.png", 600, 200, 320, 810, kLilac, monster, "The monster",
         {"Every level has a monster", "to defeat and capture."}},
        {"prepscreen_6.png", 600, 200, 320, 810, kPeach, coin, "Power-ups",
         {"Spend coins on help", "for this match only."}},
        {"prepscreen_7.png", 560, 220, 315, 725, kSky, snowflake, "Freeze",
         {"Stops the clock", "for a few seconds."}},
        {"prepscreen_8.png", 600, 200, 320, 810, kLilac, fiveColours, "Remove token",
         {"Plays with five colours,", "so long chains come easier."}},
        {"prepscreen_9.png", 560, 200, 340, 850, kPeach, booster, "Score booster",
         {"Makes your attacks", "hit harder."}},
        {"prepscreen_10.png", 560, 200, 340, 850, kMint, addTime, "Add time",
         {"Gives you ten more", "seconds, once."}},
        {"prepscreen_11.png", 400, 220, 430, 800, kPeach, coin, "Coins",
         {"Tap + for more", "coins in the store."}},
        {"prepscreen_12.png", 400, 220, 430, 800, kSky, friends, "Friends",
         {"See how your friends", "did on this level."}},
        {"prepscreen_13.png", 560, 220, 310, 740, kPink, back, "Not now?",
         {"The back button takes", "you to the map."}},
        {"prepscreen_14.png", 560, 200, 320, 360, kMint, play, "Play!",
         {"Tap Play to start", "the battle."}},
        // The chibi selection and the sleeping chibis.
        {"choosechibi_2.png", 520, 220, 340, 450, kPink, chibi, "Nine chibis",
         {"Each chibi has her own", "power. Tap one to", "see what she can do."}},
        {"choosechibi_3.png", 560, 200, 320, 260, kMint, dress, "Her outfit",
         {"Dresses add powers too.", "Change hers in the", "dressing room."}},
        {"revive_1.png", 360, 220, 450, 360, kLilac, moon, "Sleepy",
         {"A chibi who lost", "a battle needs", "some rest."}},
        {"revive_2.png", 520, 200, 290, 240, kSky, hourglass, "Wake-up time",
         {"The timer shows when", "she is ready again."}},
        {"revive_3.png", 480, 200, 250, 180, kPink, potion, "Can't wait?",
         {"Wake her now", "with a potion."}},
        {"revive_4.png", 560, 240, 320, 480, kPink, moon, "Sleeping chibis",
         {"Tap the chibis you", "want to wake up."}},
        {"revive_5.png", 560, 220, 320, 500, kPeach, coin, "1000 coins",
         {"Waking one chibi costs", "1000 coins."}},
        {"revive_6.png", 560, 200, 320, 260, kMint, potion, "Wake up!",
         {"Tap the potion to wake", "them all at once."}},
        // The diary.
        {"diaries_1.png", 560, 220, 320, 610, kPink, book, "Your diary",
         {"Everything you collect", "is kept in this book."}},
        {"diaries_2.png", 560, 220, 320, 790, kMint, paw, "Tabs",
         {"Switch between outfits,", "pets and places."}},
        {"diaries_3.png", 540, 220, 300, 450, kLilac, monster, "Pets",
         {"Every monster you beat", "appears here as a pet."}},
        {"diaries_4.png", 540, 220, 300, 340, kSky, island, "Places",
         {"The regions you have", "visited are drawn here."}},
        {"diaries_5.png", 560, 200, 320, 160, kPeach, bigStar, "Pages",
         {"Turn the pages to", "see more."}},
        {"diaries_6.png", 560, 240, 310, 480, kPink, hanger, "Wardrobe",
         {"Tap a dress you own", "to put it on."}},
        {"diaries_7.png", 560, 240, 310, 480, kPeach, dress, "Boutique",
         {"Buy new dresses", "with your coins."}},
    };
}

} // namespace

void addTutorialArt(ContentSet& set) {
    for (PageArt& p : pages()) {
        const std::string path = std::string("UI/tutorial/") + p.file;
        const int w = p.w, h = p.h;
        // p is captured by copy because the vector it refers to is gone once the loop ends, and a
        // reference would dangle in a callback run later. The callback ignores its size arguments,
        // as the page carries its own w and h.
        set.add(Picture{path, w, h, [p](cairo_t* cr, int, int) { drawPage(cr, p); }});
    }
    set.add(Picture{"UI/tutorial/ingame_1.png", 120, 220, hand});
}

} // namespace cg
