// Pictures and sounds of the main menu, the login panel, the guest warning and the welcome
// panel: the scrolling sky "UI/main_menu/update_bg_loop.png" (seamless left to right) with its
// blossom tree "update_bg_filler.png", the falling hearts "updating/icon_valentine1..4.png",
// the Plumette logo and its light streak, the login panel and its buttons, the full menu's
// panel and six buttons, the guest warning and its confirm button, the welcome panel's stats
// panel, counter icons, coin panel and guest picture; the voice "sfx/vo_chibi_chibi.mp3".
// Sizes follow the game's layout (see the main menu and the welcome panel); every caption is
// drawn into its button, pressed variants sit lower and darker.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "Content.h"
#include "Gfx.h"
#include "Instruments.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

const Color kPlum = hex(0x6A3468);
// The wrapping and hill helpers repeat with these constants, not with the width and height handed
// to the drawing function, so the sky only tiles if it is registered at exactly this size.
constexpr int kSkyW = 640, kSkyH = 960;

using IconFn = std::function<void(cairo_t* cr, double cx, double cy, double r, bool pressed)>;

// ---- shared shapes ---------------------------------------------------------------------------

/// A soft paper card with a candy border and a blurred shadow, filling the picture.
void card(cairo_t* cr, int w, int h, double inset, double radius, Color frameTop, Color frameBottom, Color paperTop,
          Color paperBottom, Color outline) {
    // The shadow starts 6 px below the card's top and ends 8 px below its bottom. On the 520x304
    // login panel with inset 6 the shadow covers y 12 to 300 and the card y 6 to 292, which leaves
    // 4 px at the bottom for the blur to spread.
    drawBlurred(cr, w, h, 4, [&](cairo_t* c) {
        roundedRectPath(c, inset, inset + 6, w - 2 * inset, h - 2 * inset - 4, radius);
        setColor(c, hex(0x2A1030, 0.3));
        cairo_fill(c);
    });
    const double x = inset, y = inset, cw = w - 2 * inset, ch = h - 2 * inset - 6;
    roundedRectPath(cr, x, y, cw, ch, radius);
    fillVertical(cr, y, y + ch, frameTop, frameBottom, true);
    setColor(cr, outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 22, y + 3, cw - 44, 4, 2);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
    // The paper is inset by the border and its corner radius shrinks by the same amount, which
    // keeps both outlines concentric. The radius passed in must therefore be larger than 9; the
    // callers use 34 to 40.
    const double border = 9;
    roundedRectPath(cr, x + border, y + border, cw - 2 * border, ch - 2 * border, radius - border);
    fillVertical(cr, y + border, y + ch - border, paperTop, paperBottom, true);
    setColor(cr, darken(frameBottom, 0.12));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Faint dots on the paper.
    cairo_save(cr);
    // The stroke above consumed the path, so the paper's outline is built again to serve as the
    // clip that keeps the dots off the border.
    roundedRectPath(cr, x + border, y + border, cw - 2 * border, ch - 2 * border, radius - border);
    cairo_clip(cr);
    // The seed depends only on the picture's size and the generator is local, so the dots don't
    // depend on which other pictures were drawn before. The count follows the area: 520x304 gives
    // 158080 / 5000, so 31 dots.
    Rng rng(uint64_t(w) * 131 + uint64_t(h));
    for (int i = 0; i < w * h / 5000; ++i) {
        circlePath(cr, rng.range(x, x + cw), rng.range(y, y + ch), rng.range(2, 4.5));
        setColor(cr, alpha(frameTop, 0.2));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

/// A title ribbon centred on x = cx, its band from y to y + h.
void ribbon(cairo_t* cr, double cx, double y, double w, double h, const std::string& text, Color top, Color bottom,
            Color outline) {
    // The width covers the band alone. The tails reach 36 px further on each side and 6 px below
    // it, so a 300 px ribbon takes up 372 px plus its outline, and the caller has to leave that
    // room.
    const double x0 = cx - w / 2, x1 = cx + w / 2;
    for (int side : {-1, 1}) {
        const double edge = side < 0 ? x0 : x1;
        // Each tail starts 12 px inside the band, and the band is drawn afterwards to hide that
        // joint. The middle point lies at 24 px instead of 36, which cuts the notch into the
        // tail's end.
        cairo_move_to(cr, edge - side * 12, y + 12);
        cairo_line_to(cr, edge + side * 36, y + 12);
        cairo_line_to(cr, edge + side * 24, y + 12 + (h - 6) / 2);
        cairo_line_to(cr, edge + side * 36, y + h + 6);
        cairo_line_to(cr, edge - side * 12, y + h + 6);
        cairo_close_path(cr);
        setColor(cr, darken(bottom, 0.18));
        cairo_fill_preserve(cr);
        setColor(cr, outline);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    roundedRectPath(cr, x0, y, w, h, 14);
    fillVertical(cr, y, y + h, top, bottom, true);
    setColor(cr, outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x0 + 10, y + 5, w - 20, h * 0.36, 9);
    setColor(cr, alpha(kWhite, 0.35));
    cairo_fill(cr);
    // Text is only ever shrunk, never enlarged, to leave 18 px free at each end. The baseline
    // offset uses the shrunk size, so a long caption stays centred: at full size on a 52 px band
    // the size is 32.24 and the baseline falls about 37 px below the band's top.
    const double size = h * 0.62, s = std::min(1.0, (w - 36) / displayTextWidth(text, size));
    caption(cr, text, cx, y + h / 2 + size * s * 0.34, size * s, kWhite, lighten(top, 0.5), outline, 3.5);
}

// The outline colour also edges the button's caption. Pictures keep a pointer or reference to a
// look instead of a copy, so a look passed to addPill or addRound must live as long as the content
// set may draw.
struct ButtonLook {
    Color top, bottom, outline;
};

const ButtonLook kFacebookLook{hex(0x8CB4F4), hex(0x4A74D0), hex(0x22367A)};
const ButtonLook kGuestLook{hex(0xFFC4DA), hex(0xF27AA8), hex(0x7A2A52)};
const ButtonLook kPlayLook{hex(0x9AF2C6), hex(0x26B47E), hex(0x0E5A44)};
const ButtonLook kDiaryLook{hex(0xD8C4FA), hex(0x9A7AE0), hex(0x46307E)};
const ButtonLook kBoutiqueLook{hex(0xFFC0DC), hex(0xEE6AA4), hex(0x7A244E)};
const ButtonLook kCoinsLook{hex(0xFFE290), hex(0xF2A830), hex(0x7A4A10)};
const ButtonLook kGroupLook{hex(0xB0ECE0), hex(0x3EBCA8), hex(0x125A50)};
const ButtonLook kSettingsLook{hex(0xC4D8F4), hex(0x7A9AD0), hex(0x2E4074)};
const ButtonLook kConfirmLook{hex(0xA8F49A), hex(0x3EB85A), hex(0x1A5A2A)};

// Only the gradient darkens on a press, by 0.12; the outline and the caption colours stay the same
// in both states.
Color bodyTop(const ButtonLook& look, bool pressed) { return pressed ? darken(look.top, 0.12) : look.top; }
Color bodyBottom(const ButtonLook& look, bool pressed) { return pressed ? darken(look.bottom, 0.12) : look.bottom; }

/// A candy pill with an icon disc on the left and the caption in the rest; pressed sits lower.
void pillButton(cairo_t* cr, int w, int h, const ButtonLook& look, bool pressed, const std::string& text, double size,
                const IconFn& icon) {
    // The face moves by dy while the darker slab under it stays put, so a press looks like the
    // button sinking. With h = 86 the face is 72 px high and the slab spans y 12 to 84; the face
    // spans y 4 to 76 when released and 8 to 80 when pressed, so the visible edge shrinks from 8
    // px to 4.
    const double x = 5, y = 4, pw = w - 10, ph = h - 14, r = ph / 2, dy = pressed ? 4 : 0;
    roundedRectPath(cr, x, y + 8, pw, ph, r);
    setColor(cr, darken(look.bottom, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, x, y + dy, pw, ph, r);
    fillVertical(cr, y + dy, y + dy + ph, bodyTop(look, pressed), bodyBottom(look, pressed), true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 5, y + dy + 5, pw - 10, ph - 10, r - 5);
    setColor(cr, alpha(kWhite, 0.75));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The gloss is left out when pressed, which together with the darker body makes the face look
    // turned away from the light.
    if (!pressed) {
        roundedRectPath(cr, x + r * 0.8, y + 8, pw - r * 1.6, ph * 0.28, ph * 0.14);
        setColor(cr, alpha(kWhite, 0.38));
        cairo_fill(cr);
    }
    // The icon disc shares its centre with the pill's left round end and is 9 px smaller in
    // radius, so an even ring of the body colour shows around it.
    const double iconR = r - 9, iconX = x + r, iconY = y + dy + ph / 2;
    circlePath(cr, iconX, iconY, iconR);
    setColor(cr, alpha(kWhite, 0.94));
    cairo_fill(cr);
    // The fill above has emptied the current path, and the icons rely on that: several begin with
    // a bare move_to and would otherwise add to leftovers. The icons registered below ignore the
    // pressed flag and move only because the centre they are given has moved.
    icon(cr, iconX, iconY, iconR, pressed);
    // The caption gets what is left between the icon's round end and a margin of 0.6 r at the
    // right. For a 340x86 pill, r is 36, left is 77 and room is 236.4, so the caption is centred
    // at x 195.2 and shrinks only if it is wider than the room.
    const double left = x + 2 * r, room = pw - 2 * r - r * 0.6;
    const double s = std::min(1.0, room / displayTextWidth(text, size));
    caption(cr, text, left + room / 2, iconY + size * s * 0.34, size * s, kWhite, lighten(look.top, 0.55), look.outline, 3.5);
}

/// A round candy button with a white rim and `icon` in the middle.
void roundButton(cairo_t* cr, int w, int h, const ButtonLook& look, bool pressed, const IconFn& icon) {
    // The shadow stays fixed while the face drops 3 px. A 96 px button has r = 42, its shadow
    // centred at y 51 and its face at 46, or 49 when pressed, so the visible shadow shrinks from 5
    // px to 2. The 6 px margin holds the rim and the shadow.
    const double cx = w / 2.0, r = std::min(w, h) / 2.0 - 6, dy = pressed ? 3 : 0, cy = h / 2.0 - 2 + dy;
    circlePath(cr, cx, h / 2.0 + 3, r);
    setColor(cr, alpha(darken(look.bottom, 0.4), 0.55));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, bodyTop(look, pressed), bodyBottom(look, pressed), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 4);
    // The path is kept so that the thin outline runs along the middle of the white rim, leaving
    // white on both sides of it.
    cairo_stroke_preserve(cr);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    icon(cr, cx, cy, r, pressed);
    if (!pressed) {
        ellipsePath(cr, cx - r * 0.25, cy - r * 0.58, r * 0.34, r * 0.13);
        setColor(cr, alpha(kWhite, 0.45));
        cairo_fill(cr);
    }
}

// ---- icons -----------------------------------------------------------------------------------

void facebookF(cairo_t* cr, double cx, double cy, double r, Color c) {
    // The glyph is added to the current path, so anything left there would be filled along with
    // it. The baseline sits 0.36 of the text size below cy to centre the tall letter.
    cairo_new_path(cr);
    const double size = r * 1.5;
    displayTextPath(cr, "f", cx, cy + size * 0.36, size);
    setColor(cr, c);
    cairo_fill(cr);
}

void gearPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int teeth) {
    cairo_new_sub_path(cr);
    // Each tooth takes four points: inner, outer, outer, inner. With 8 teeth that makes 32 points
    // 11.25 degrees apart, so the tooth's top, its two flanks and the gap each take one equal
    // step. The half-step offset puts the first two points evenly on either side of angle 0.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * kTwoPi / (teeth * 4) - kTwoPi / (teeth * 8);
        const double rr = (i % 4 == 1 || i % 4 == 2) ? rOuter : rInner;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

void gear(cairo_t* cr, double cx, double cy, double r, Color c) {
    gearPath(cr, cx, cy, r * 0.72, r * 0.54, 8);
    // The new sub-path stops cairo from drawing a line from the rim to the hole. The hole runs
    // against the rim's direction, so under cairo's default winding rule the two cancel and the
    // middle stays empty; a plain cairo_arc here would fill it.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.22, kTwoPi, 0);
    setColor(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.08);
    // Filling and then stroking in the same colour with round joins softens the teeth's corners.
    // It also grows the shape by 0.04 r, so the gear reaches 0.76 r and the hole narrows to 0.18
    // r.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void playTriangle(cairo_t* cr, double cx, double cy, double r, Color c) {
    // The triangle's centroid lies 0.04 r left of cx, so the Play button passes a centre shifted
    // 0.08 r to the right. The round-joined stroke adds another 0.08 r all round and blunts the
    // corners.
    cairo_move_to(cr, cx - r * 0.32, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.52, cy);
    cairo_line_to(cr, cx - r * 0.32, cy + r * 0.5);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.16);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void book(cairo_t* cr, double cx, double cy, double r, Color c) {
    const double w = r * 0.62, h = r * 0.78;
    // Both pages come from the same curves mirrored by side and meet at the spine, where x is cx.
    // The right page is lighter so that the fold shows, and the heart is placed on it afterwards.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy - h * 0.42);
        cairo_curve_to(cr, cx + side * w * 0.4, cy - h * 0.62, cx + side * w * 0.8, cy - h * 0.6, cx + side * w, cy - h * 0.5);
        cairo_line_to(cr, cx + side * w, cy + h * 0.5);
        cairo_curve_to(cr, cx + side * w * 0.8, cy + h * 0.4, cx + side * w * 0.4, cy + h * 0.42, cx, cy + h * 0.6);
        cairo_close_path(cr);
        flatFill(cr, side < 0 ? c : lighten(c, 0.2), darken(c, 0.35), 2);
    }
    heartPath(cr, cx + w * 0.5, cy - h * 0.02, r * 0.16);
    setColor(cr, hex(0xFF8AB8));
    cairo_fill(cr);
}

void dressPath(cairo_t* cr, double cx, double cy, double r) {
    // The shape is laid out in units of 0.8 r: it runs from the left shoulder down to the hem,
    // across, up the right side, and back along a neckline that dips to about 0.66 s above the
    // centre.
    const double s = r * 0.8;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.22, cy - s * 0.78);
    cairo_line_to(cr, cx - s * 0.34, cy - s * 0.25);
    cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.2, cx - s * 0.8, cy + s * 0.6, cx - s * 0.82, cy + s * 0.78);
    cairo_line_to(cr, cx + s * 0.82, cy + s * 0.78);
    cairo_curve_to(cr, cx + s * 0.8, cy + s * 0.6, cx + s * 0.5, cy + s * 0.2, cx + s * 0.34, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.22, cy - s * 0.78);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.62, cx - s * 0.1, cy - s * 0.62, cx - s * 0.22, cy - s * 0.78);
    cairo_close_path(cr);
}

void dress(cairo_t* cr, double cx, double cy, double r, Color c) {
    dressPath(cr, cx, cy, r);
    toonFill(cr, c, cx - r, cy - r, 2 * r, 2 * r, darken(c, 0.4), 2);
    const double s = r * 0.8;
    // The sash is 0.72 s wide against a waist of 0.68 s, so it covers the seam between bodice and
    // skirt from edge to edge.
    roundedRectPath(cr, cx - s * 0.36, cy - s * 0.3, s * 0.72, s * 0.14, s * 0.07);
    setColor(cr, alpha(kWhite, 0.85));
    cairo_fill(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xFFE680), hex(0xE89A1A), true);
    setColor(cr, hex(0x8A4A10));
    // The minimum widths keep the lines visible on small coins. In a 340x86 pill each coin has a
    // radius of 13.5, where 0.1 r would give 1.35 and the line is held at 1.5; the 54 px coin has
    // a radius of 22 and gets 2.2.
    cairo_set_line_width(cr, std::max(1.5, r * 0.1));
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r * 0.72);
    // This gradient runs dark to light, opposite to the rim's, so the middle looks pressed in. It
    // spans the whole coin rather than the smaller disc, so the disc shows only the middle part of
    // the two colours.
    fillVertical(cr, cy - r, cy + r, hex(0xF0A828), hex(0xFFE070), true);
    setColor(cr, hex(0xB8701A));
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    starPath(cr, cx, cy + r * 0.03, 5, r * 0.44, r * 0.19);
    fillVertical(cr, cy - r * 0.5, cy + r * 0.5, hex(0xFFFBE0), hex(0xFFD24A), true);
    setColor(cr, hex(0xB8701A));
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);
    // A cairo clip can only be narrowed until it is restored. Without the save and restore, the
    // second coin drawn by coins() would be cut to the outline of the first.
    cairo_save(cr);
    circlePath(cr, cx, cy, r);
    cairo_clip(cr);
    ellipsePath(cr, cx - r * 0.35, cy - r * 0.55, r * 0.45, r * 0.2);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
}

void coins(cairo_t* cr, double cx, double cy, double r) {
    // The lower left coin goes first so that the upper right one overlaps it. Together they reach
    // 0.72 r to each side, which keeps them inside the icon disc.
    coin(cr, cx - r * 0.22, cy + r * 0.12, r * 0.5);
    coin(cr, cx + r * 0.22, cy - r * 0.1, r * 0.5);
}

void person(cairo_t* cr, double cx, double cy, double s, Color c) {
    // The head ends 0.06 s above cy, while the shoulder curve peaks about 0.12 s below it, so a
    // gap of roughly 0.18 s, less the outlines, separates the two parts.
    circlePath(cr, cx, cy - s * 0.42, s * 0.36);
    flatFill(cr, c, darken(c, 0.35), 2);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.62, cy + s * 0.62);
    cairo_curve_to(cr, cx - s * 0.62, cy - s * 0.05, cx + s * 0.62, cy - s * 0.05, cx + s * 0.62, cy + s * 0.62);
    cairo_close_path(cr);
    flatFill(cr, c, darken(c, 0.35), 2);
}

void group(cairo_t* cr, double cx, double cy, double r, Color c) {
    // The two lighter figures are drawn first and the larger one last, so the middle person stands
    // in front.
    person(cr, cx - r * 0.32, cy + r * 0.08, r * 0.56, lighten(c, 0.25));
    person(cr, cx + r * 0.32, cy + r * 0.08, r * 0.56, lighten(c, 0.25));
    person(cr, cx, cy - r * 0.02, r * 0.66, c);
}

void checkMark(cairo_t* cr, double cx, double cy, double r, Color c) {
    cairo_move_to(cr, cx - r * 0.48, cy + r * 0.02);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.36);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.36);
    // One path is stroked twice, wide and dark and then narrower and white, which leaves an edge
    // of 0.07 r on each side. The colour passed in only tints that edge; the mark itself is white.
    // On the 80 px confirm button r is 34 and the edge is about 2.4 px.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, darken(c, 0.5));
    cairo_set_line_width(cr, r * 0.36);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
}

void paw(cairo_t* cr, double cx, double cy, double r, Color c) {
    // The pad and the four toes are gathered in one path and painted by a single call. Only the
    // first toe offset spells out its type; the other braces take theirs from it.
    ellipsePath(cr, cx, cy + r * 0.22, r * 0.42, r * 0.34);
    for (const auto& [dx, dy] : {std::pair{-0.52, -0.18}, {-0.2, -0.52}, {0.2, -0.52}, {0.52, -0.18}})
        ellipsePath(cr, cx + dx * r, cy + dy * r, r * 0.17, r * 0.21);
    flatFill(cr, c, darken(c, 0.4), 2);
}

// ---- the sky ---------------------------------------------------------------------------------

/// Calls `draw(x)` at x and at its copies one picture width left and right, so shapes that
/// cross an edge come back in at the other: the picture tiles seamlessly side by side.
void wrapped(double x, const std::function<void(double)>& draw) {
    // The callback must place its shape by the x it receives and must give the same shape each
    // time, so random values have to be drawn before this call. A flower at x 638 reaches to
    // 645.2; its copy at -2 supplies the missing 5.2 px at the left edge.
    for (double dx : {-double(kSkyW), 0.0, double(kSkyW)}) draw(x + dx);
}

/// A hill line that repeats every picture width: base height plus two whole-period waves.
double hillY(double x, double base, double a1, int k1, double p1, double a2, int k2, double p2) {
    // k1 and k2 must be whole numbers, or the heights at x = 0 and x = kSkyW would differ and show
    // a step at the seam. The result stays within a1 + a2 of base: with 890, 16 and 8 it lies
    // between 866 and 914.
    return base - a1 * std::sin(kTwoPi * k1 * x / kSkyW + p1) - a2 * std::sin(kTwoPi * k2 * x / kSkyW + p2);
}

void hill(cairo_t* cr, double base, double a1, int k1, double p1, double a2, int k2, double p2, Color top, Color bottom) {
    cairo_move_to(cr, 0, kSkyH);
    // The 4 px step divides 640 evenly, so the last point lands exactly on the right edge and has
    // the same height as the first.
    for (int x = 0; x <= kSkyW; x += 4) cairo_line_to(cr, x, hillY(x, base, a1, k1, p1, a2, k2, p2));
    cairo_line_to(cr, kSkyW, kSkyH);
    cairo_close_path(cr);
    // The gradient starts at the highest level the two waves could reach together, 732 for the
    // farthest hill, so no crest rises above its first colour.
    fillVertical(cr, base - a1 - a2, kSkyH, top, bottom);
}

// Everything here has to match at the left and right edges. The backdrop changes only vertically,
// the glow is centred so that both edges lie equally far from it, the hills are periodic, and the
// scattered shapes go through wrapped().
void skyLoop(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0xFFDDEE), hex(0xDCE6FF));
    // Soft light in the upper sky.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.5, 120, 20, w * 0.5, 120, 520);
    addStop(glow, 0, hex(0xFFF6FA, 0.7));
    addStop(glow, 1, hex(0xFFF6FA, 0));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);

    // One generator serves both the sparkles and the flowers further down, and each sparkle takes
    // four values from it. Changing the sparkle count or the draws inside the loop therefore also
    // rearranges the flowers.
    Rng rng(4201);
    for (int i = 0; i < 46; ++i) { // faint sparkles and dots
        const double x = rng.range(0, w), y = rng.range(20, 640), r = rng.range(3, 8);
        // About two in five become stars; the rest are dots. The choice is made once, outside the
        // callback, so that a shape and its wrapped copies agree.
        const bool star = rng.uniform() < 0.4;
        wrapped(x, [&](double at) {
            if (star) {
                sparklePath(cr, at, y, r * 1.4);
                setColor(cr, hex(0xFFFFFF, 0.75));
            } else {
                circlePath(cr, at, y, r * 0.5);
                setColor(cr, hex(0xFFFFFF, 0.5));
            }
            cairo_fill(cr);
        });
    }
    struct Cloud {
        double x, y, w, h, a;
    };
    // Each row holds x, y, width, height and opacity. The last value also scales the pink shadow,
    // so fainter clouds cast fainter shadows.
    const Cloud clouds[] = {{90, 150, 210, 90, 0.95},  {420, 90, 170, 70, 0.85}, {560, 300, 230, 96, 0.9},
                            {250, 400, 180, 76, 0.8},  {30, 560, 200, 84, 0.75}, {420, 640, 240, 96, 0.7}};
    for (const Cloud& c : clouds) {
        wrapped(c.x, [&](double at) {
            // The same cloud is drawn 6 px lower first, and what the white one doesn't cover
            // remains as its shaded underside.
            cloudPath(cr, at, c.y + 6, c.w, c.h);
            setColor(cr, hex(0xE8B8D8, 0.35 * c.a));
            cairo_fill(cr);
            cloudPath(cr, at, c.y, c.w, c.h);
            fillVertical(cr, c.y - c.h * 1.2, c.y, hex(0xFFFFFF, c.a), hex(0xF6EEFF, c.a));
        });
    }
    // Three rows of rolling hills, far to near.
    hill(cr, 770, 26, 2, 0.4, 12, 3, 1.9, hex(0xE4D4F8), hex(0xD6C8F2));
    // Each hill is filled down to the bottom of the picture, so the nearer ones must come later to
    // cover the feet of those behind.
    hill(cr, 832, 22, 1, 2.2, 14, 4, 0.3, hex(0xC8EEDA), hex(0xA8E0C4));
    hill(cr, 890, 16, 3, 1.1, 8, 5, 2.6, hex(0xB2E6C4), hex(0x92D6AE));
    // Little flowers in the front grass.
    for (int i = 0; i < 34; ++i) {
        const double x = rng.range(0, w);
        // These wave numbers must stay equal to those of the front hill above, or the flowers
        // would float off the grass. Starting 14 px under the ridge keeps the whole blossom, 7.2
        // px in radius, on the hill. The ridge repeats every picture width, so this y also fits
        // the wrapped copies.
        const double y = hillY(x, 890, 16, 3, 1.1, 8, 5, 2.6) + rng.range(14, 60);
        const Color petal = i % 3 == 0 ? hex(0xFFFFFF) : i % 3 == 1 ? hex(0xFFB4D2) : hex(0xFFE38A);
        wrapped(x, [&](double at) {
            for (int p = 0; p < 5; ++p) {
                const double a = p * kTwoPi / 5;
                circlePath(cr, at + std::cos(a) * 4, y + std::sin(a) * 4, 3.2);
            }
            setColor(cr, petal);
            cairo_fill(cr);
            circlePath(cr, at, y, 2.2);
            setColor(cr, hex(0xF2A040));
            cairo_fill(cr);
        });
    }
}

void blossomTree(cairo_t* cr, int w, int h) {
    // Everything is measured up from the ground line. At 200x250 the ground is at y 244, the
    // trunk's top at 124 and the crown's centre at 84; the lowest puffs reach y 136 and so hide
    // the trunk's cut end.
    const double cx = w / 2.0, ground = h - 6;
    groundShadow(cr, cx, ground - 2, 56, 9, 0.25);
    // Trunk with two branches.
    cairo_move_to(cr, cx - 12, ground);
    cairo_curve_to(cr, cx - 8, ground - 50, cx - 14, ground - 90, cx - 6, ground - 120);
    cairo_line_to(cr, cx + 8, ground - 120);
    cairo_curve_to(cr, cx + 12, ground - 90, cx + 8, ground - 50, cx + 14, ground);
    cairo_close_path(cr);
    toonFill(cr, hex(0xB8876A), cx - 16, ground - 120, 32, 120, hex(0x6A4434), 2.5);
    const Pt left[] = {{cx - 4, ground - 92}, {cx - 26, ground - 116}, {cx - 40, ground - 128}};
    const Pt right[] = {{cx + 4, ground - 100}, {cx + 28, ground - 122}, {cx + 38, ground - 138}};
    limb(cr, left, 3, 9, hex(0xB8876A), hex(0x6A4434));
    limb(cr, right, 3, 9, hex(0xB8876A), hex(0x6A4434));
    // A round crown of blossom puffs.
    const double crownY = ground - 160;
    const double puffs[][3] = {{-52, 14, 34}, {50, 16, 36}, {-30, -22, 38}, {28, -26, 40}, {0, 8, 44}, {0, -44, 32}};
    // All puffs are first filled 3 px larger in the dark colour, and the pink ones then cover the
    // inside, so only the outer contour of the whole crown remains as an outline. At 200x250 this
    // reaches from x 11 to 189 and up to y 5, so larger puffs would soon touch the edge.
    for (const auto& p : puffs) circlePath(cr, cx + p[0], crownY + p[1], p[2] + 3);
    setColor(cr, hex(0xB8507E));
    cairo_fill(cr);
    for (const auto& p : puffs) {
        circlePath(cr, cx + p[0], crownY + p[1], p[2]);
        fillVertical(cr, crownY + p[1] - p[2], crownY + p[1] + p[2], hex(0xFFD4E6), hex(0xF49AC2));
    }
    Rng rng(77);
    for (int i = 0; i < 16; ++i) {
        // Distances are drawn evenly along the radius, so the hearts sit denser near the middle;
        // the factor 0.75 flattens the spread to fit the crown, which is wider than it is high.
        const double a = rng.range(0, kTwoPi), d = rng.range(0, 62);
        heartPath(cr, cx + std::cos(a) * d, crownY + std::sin(a) * d * 0.75, rng.range(3, 5.5));
        setColor(cr, i % 2 ? hex(0xFFFFFF, 0.85) : hex(0xFF6FA8, 0.8));
        cairo_fill(cr);
    }
    twinkle(cr, cx + 58, crownY - 40, 7, hex(0xFFFFFF));
}

// ---- hearts, logo, light ------------------------------------------------------------------------

void valentine(cairo_t* cr, int w, int h, int which) {
    const Color colours[] = {hex(0xFF7AAE), hex(0xF0506A), hex(0xC49AF4), hex(0xFFC850)};
    // which must be 1 to 4, since it indexes the table directly. Number 4, the golden heart, also
    // gets a twinkle at the end.
    const Color c = colours[which - 1];
    const double cx = w / 2.0, cy = h / 2.0 + 1, s = w * 0.4;
    heartPath(cr, cx, cy + 2, s);
    setColor(cr, alpha(darken(c, 0.5), 0.3));
    cairo_fill(cr);
    heartPath(cr, cx, cy, s);
    fillVertical(cr, cy - s, cy + s, lighten(c, 0.35), c, true);
    setColor(cr, darken(c, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipsePath(cr, cx - s * 0.45, cy - s * 0.42, s * 0.22, s * 0.13);
    setColor(cr, alpha(kWhite, 0.75));
    cairo_fill(cr);
    if (which == 4) twinkle(cr, cx + s * 0.6, cy - s * 0.7, 4, kWhite);
}

void logo(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    // A glow behind the title.
    drawBlurred(cr, w, h, 14, [&](cairo_t* c) {
        ellipsePath(c, cx, 130, w * 0.44, 86);
        setColor(c, hex(0xFFFFFF, 0.75));
        cairo_fill(c);
    });
    // Hearts and a plum hanging over the title.
    heartPath(cr, cx - 232, 58, 22);
    flatFill(cr, hex(0xFF8AB8), hex(0xB8407A), 2.5);
    heartPath(cr, cx + 236, 66, 17);
    flatFill(cr, hex(0xC49AF4), hex(0x6A46A8), 2.5);
    // The stem starts at y 34, just inside the fruit whose top is at 32, so it has to be drawn
    // before the fruit for its lower end to be hidden.
    const Pt stem[] = {{cx + 2, 34}, {cx + 6, 18}, {cx + 16, 8}};
    limb(cr, stem, 3, 6, hex(0x8A6A3A), hex(0x4A3418));
    ellipsePath(cr, cx + 30, 16, 16, 7);
    flatFill(cr, hex(0x8EDC8A), hex(0x2E7A3A), 2);
    circlePath(cr, cx, 56, 24);
    toonFill(cr, hex(0x9A5ACB), cx - 24, 32, 48, 48, kPlum, 3);
    ellipsePath(cr, cx - 8, 46, 7, 4);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_fill(cr);
    // The title.
    const std::string title = "Plumette";
    // The title shrinks to leave 20 px on each side but keeps its baseline at 178. The ribbon's
    // place is fixed too: its band starts 22 px below that baseline and its tails end at y 258 of
    // the 270.
    const double size = 138, s = std::min(1.0, (w - 40) / displayTextWidth(title, size));
    caption(cr, title, cx, 178, size * s, hex(0xFFB4D6), hex(0xE85A9C), kPlum, 8);
    // The subtitle on a ribbon.
    ribbon(cr, cx, 200, 300, 52, "Puzzle Battle", hex(0xC8B4F4), hex(0x9A7AE0), hex(0x46307E));
    for (const auto& [x, y, r] : {std::tuple{cx - 268.0, 150.0, 9.0}, {cx + 262.0, 130.0, 11.0}, {cx - 190.0, 24.0, 7.0},
                                  {cx + 180.0, 30.0, 8.0}})
        twinkle(cr, x, y, r, hex(0xFFD23A));
}

void flash(cairo_t* cr, int w, int h) {
    // A slanted streak of light, brightest along its middle, fading at the ends.
    cairo_save(cr);
    // Moving the origin to the centre first makes the rotation, about 20 degrees, turn the streak
    // around the picture's middle instead of its corner.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, 0.35);
    cairo_pattern_t* across = cairo_pattern_create_linear(-w * 0.3, 0, w * 0.3, 0);
    addStop(across, 0, hex(0xFFFFFF, 0));
    addStop(across, 0.35, hex(0xFFFFFF, 0.55));
    addStop(across, 0.5, hex(0xFFFFFF, 0.85));
    addStop(across, 0.65, hex(0xFFFFFF, 0.55));
    addStop(across, 1, hex(0xFFFFFF, 0));
    cairo_rectangle(cr, -w * 0.3, -h * 0.48, w * 0.6, h * 0.96);
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
    // The rotation ends here so that the fade below runs straight down the picture, not along the
    // slanted streak.
    cairo_restore(cr);
    // Fade the ends.
    cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(along, 0, hex(0x000000, 1));
    addStop(along, 0.2, hex(0x000000, 0));
    addStop(along, 0.8, hex(0x000000, 0));
    addStop(along, 1, hex(0x000000, 1));
    // This operator erases what is already drawn in proportion to the source's opacity, so the
    // black itself never shows. With a height of 330 the streak fades over the first and last 66
    // px, which hides the rectangle's hard ends.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, along);
    cairo_fill(cr);
    cairo_pattern_destroy(along);
    // The operator stays set on the context, so it is put back to normal; otherwise later drawing
    // on it would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// ---- panels ---------------------------------------------------------------------------------------

void loginPanel(cairo_t* cr, int w, int h) {
    card(cr, w, h, 6, 36, hex(0xFFB4D4), hex(0xE884B4), hex(0xFFFFFF), hex(0xFFF0F6), kPlum);
    caption(cr, "How would you like to play?", w / 2.0, 46, 30, hex(0xB28AE0), hex(0x8A64C8), hex(0x3A2060), 3);
    twinkle(cr, 30, 36, 7, hex(0xFFD23A));
    twinkle(cr, w - 30, 40, 8, hex(0xFFD23A));
}

void guestPanel(cairo_t* cr, int w, int h) {
    card(cr, w, h, 6, 40, hex(0xC8B4F0), hex(0x9E86D6), hex(0xFFFFFF), hex(0xF6F0FF), hex(0x46307E));
    ribbon(cr, w / 2.0, 2, 280, 42, "Playing as a guest?", hex(0xFFC0DC), hex(0xEE6AA4), hex(0x7A244E));
    // A soft band behind the confirm row: the game anchors the panel at 30 % of its height and
    // puts the row 40..120 points under that point, right of the middle.
    const double row = h * 0.7;
    roundedRectPath(cr, 150, row + 30, 352, 100, 40);
    fillVertical(cr, row + 30, row + 130, hex(0xF2FFF0), hex(0xDCF6D8), true);
    setColor(cr, hex(0xA8D8A0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void homePanel(cairo_t* cr, int w, int h) {
    // A card behind the five small buttons (points 30..565 from the bottom).
    const double x = 122, top = h - 568, cw = w - 244, ch = 538;
    drawBlurred(cr, w, h, 5, [&](cairo_t* c) {
        roundedRectPath(c, x, top + 8, cw, ch, 44);
        setColor(c, hex(0x2A1030, 0.28));
        cairo_fill(c);
    });
    roundedRectPath(cr, x, top, cw, ch, 44);
    fillVertical(cr, top, top + ch, hex(0xFFFFFF, 0.92), hex(0xFBEFFA, 0.92), true);
    setColor(cr, hex(0xD8A8D8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 8, top + 8, cw - 16, ch - 16, 36);
    setColor(cr, hex(0xF2D2EA));
    cairo_set_line_width(cr, 2);
    const double dashes[] = {8, 7};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is cleared, so without this any stroke made
    // after it would come out broken.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const auto& [tx, ty, r] : {std::tuple{x + 6.0, top + 10.0, 10.0}, {x + cw - 8, top + 18, 8.0}, {x + 4, top + ch - 30, 7.0}})
        twinkle(cr, tx, ty, r, hex(0xFFD23A));
}

void statsPanel(cairo_t* cr, int w, int h) {
    card(cr, w, h, 4, 34, hex(0xFFC8DC), hex(0xF2A0C0), hex(0xFFFFFF), hex(0xFFF4F8), kPlum);
    // The counters' band: the game centres the panel at 835 points and the counters at 815.
    const double band = h / 2.0 + 20, bh = 50;
    roundedRectPath(cr, 18, band - bh / 2, w - 36, bh, bh / 2);
    fillVertical(cr, band - bh / 2, band + bh / 2, hex(0xFFEFE6), hex(0xFFE2D6), true);
    setColor(cr, hex(0xF4B8A8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The two dots split the band into three fields, one per counter; on the 620 px panel they
    // land at about x 212 and 424.
    for (double x : {w * 0.333, w * 0.675}) {
        circlePath(cr, x + 6, band, 3);
        setColor(cr, hex(0xF4B8A8));
        cairo_fill(cr);
    }
}

void coinPanel(cairo_t* cr, int w, int h) {
    const double x = 4, y = 4, pw = w - 8, ph = h - 10, r = ph / 2;
    roundedRectPath(cr, x, y + 3, pw, ph, r);
    setColor(cr, hex(0x7A4A10, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, pw, ph, r);
    fillVertical(cr, y, y + ph, hex(0xFFFBEA), hex(0xFFEBB8), true);
    setColor(cr, hex(0xD8A040));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gloss starts and ends where the round ends begin, so it stays on the straight part of
    // the pill: 140 px long on the 190 px picture.
    roundedRectPath(cr, x + r, y + 4, pw - 2 * r, ph * 0.28, ph * 0.14);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
}

void coinWithShadow(cairo_t* cr, int w, int h) {
    // The 5 px margin makes room for the shadow, which is shifted right by 2 and down by 4. On the
    // 54 px picture r is 22 and the shadow ends just before y 52.
    const double r = std::min(w, h) / 2.0 - 5;
    ellipsePath(cr, w / 2.0 + 2, h / 2.0 + 4, r, r * 0.95);
    setColor(cr, hex(0x6A3A10, 0.35));
    cairo_fill(cr);
    coin(cr, w / 2.0, h / 2.0, r);
    twinkle(cr, w / 2.0 + r * 0.65, h / 2.0 - r * 0.7, 5, kWhite);
}

void levelIcon(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 1, r = std::min(w, h) / 2.0 - 3;
    starPath(cr, cx, cy + 2, 5, r, r * 0.5);
    setColor(cr, hex(0x8A4A10, 0.3));
    cairo_fill(cr);
    starPath(cr, cx, cy, 5, r, r * 0.5);
    fillVertical(cr, cy - r, cy + r, hex(0xFFE680), hex(0xF29A2A), true);
    setColor(cr, hex(0x9A5A14));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.2, cy - r * 0.3, r * 0.2, r * 0.1);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_fill(cr);
}

void petIcon(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xFFE0D4), hex(0xFFC2AE), true);
    setColor(cr, hex(0xD8846A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    paw(cr, cx, cy + r * 0.05, r * 0.82, hex(0xF17C62));
}

void dressIcon(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 3;
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xFFE4F0), hex(0xFFC8DE), true);
    setColor(cr, hex(0xE07AA8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    dress(cr, cx, cy + r * 0.04, r * 0.8, hex(0xF27AAE));
}

void guestIcon(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 4;
    circlePath(cr, cx, cy + 2, r);
    setColor(cr, hex(0x46307E, 0.3));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xE8DEFF), hex(0xC8B4F4), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // The rim's 4 px stroke covers r - 2 to r + 2, so clipping at r - 2 keeps the silhouette
    // inside it. The shoulders run down to cy + r on purpose of this clip, which rounds them off
    // along the disc.
    circlePath(cr, cx, cy, r - 2);
    cairo_clip(cr);
    // A little heroine's silhouette: bun, head, shoulders.
    const Color body = hex(0x9A7AE0);
    circlePath(cr, cx, cy - r * 0.62, r * 0.2);
    circlePath(cr, cx, cy - r * 0.2, r * 0.38);
    setColor(cr, body);
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.72, cy + r);
    cairo_curve_to(cr, cx - r * 0.72, cy + r * 0.2, cx + r * 0.72, cy + r * 0.2, cx + r * 0.72, cy + r);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // Restoring the context brings back the clip and colour but not the path, so the path is
    // cleared separately. The clip has to be gone before the question mark, which reaches past the
    // disc's edge.
    cairo_new_path(cr);
    caption(cr, "?", cx + r * 0.62, cy - r * 0.35, r * 0.7, hex(0xFFFFFF), hex(0xFFE0F0), hex(0xB8407A), 2.5);
}

// ---- buttons ------------------------------------------------------------------------------------

IconFn facebookIcon(Color c) {
    // The colour is captured by value because the returned function is used after this call has
    // ended. The small shift to the right balances the letter's shape within its disc.
    return [c](cairo_t* cr, double cx, double cy, double r, bool) { facebookF(cr, cx + r * 0.05, cy, r, c); };
}

// Both file names are written out because the endings differ: the coins and settings pills use _1
// and _2, the others _01 and _02.
struct MenuButton {
    const char* normal;
    const char* pressed;
    int w, h;
    const ButtonLook* look;
    const char* text;
    double size;
    IconFn icon;
};

void addPill(ContentSet& set, const MenuButton& b) {
    for (bool pressed : {false, true}) {
        // The whole description is copied into the drawing function, since callers pass a
        // temporary that is gone once addPill returns. Only the look remains a pointer, which
        // holds because the looks are constants at namespace scope.
        set.add(Picture{pressed ? b.pressed : b.normal, b.w, b.h, [b, pressed](cairo_t* cr, int w, int h) {
                            pillButton(cr, w, h, *b.look, pressed, b.text, b.size, b.icon);
                        }});
    }
}

void addRound(ContentSet& set, const char* normal, const char* pressedName, int size, const ButtonLook& look,
              const IconFn& icon) {
    for (bool pressed : {false, true}) {
        // The icon is copied because it is usually a temporary, while the look is captured by
        // reference and so must be one of the lasting constants, never a look built in the call.
        set.add(Picture{pressed ? pressedName : normal, size, size, [&look, icon, pressed](cairo_t* cr, int w, int h) {
                            roundButton(cr, w, h, look, pressed, icon);
                        }});
    }
}

// ---- sound ----------------------------------------------------------------------------------------

Signal chibiChibiVoice(int rate) {
    // "Chi-bi chi-bi!": two bright pairs of syllables, the second pair higher.
    constexpr Formants kEe{300, 2800, 3400}, kIh{420, 2200, 3000};
    Signal s = blank(rate, 1.2);
    double at = 0.02;
    for (int pair = 0; pair < 2; ++pair) {
        // The second pair is sung 1.18 times higher. Its opening syllable glides from about 968 to
        // 1062 Hz, where the first pair's goes from 820 to 900.
        const double lift = pair == 0 ? 1.0 : 1.18;
        addWhoosh(s, rate, at, 0.06, 3500, 6500, 1.0, 0.55, 301 + pair); // "ch"
        // The syllable starts 0.02 s before the "ch" noise ends, so the two blend into one sound.
        // Its breath is 0 because the noise burst already supplies the onset. The seeds differ for
        // each pair and part.
        addSyllable(s, rate, at + 0.04, 0.16, 820 * lift, 900 * lift, kIh, kEe, 0.0, 1.0, 311 + pair);
        addWhoosh(s, rate, at + 0.22, 0.02, 900, 1500, 1.0, 0.5, 321 + pair); // "b"
        // The first pair ends short and falling, 760 to 700 Hz; the second is held for 0.3 s and
        // rises from about 897 to 1180, which makes the call end on a cheerful lift.
        addSyllable(s, rate, at + 0.23, pair == 0 ? 0.16 : 0.3, 760 * lift, (pair == 0 ? 700 : 1000) * lift, kIh, kEe, 0.0,
                    1.0, 331 + pair);
        // The first pair ends at 0.41 s and the next one starts at 0.48, a rest of 0.07 s. The
        // last syllable stops at 1.01 s, so the echo has about 0.24 s before the cut at 1.25.
        at += 0.46;
    }
    addReverb(s, rate, 0.14, 0.3, 0.1);
    trimTo(s, rate, 1.25);
    finish(s, rate, -3.0, 0.002, 0.06);
    return s;
}

} // namespace

// Each entry pairs a file name and size with a function that draws it later, so nothing is painted
// here and whatever the functions capture must outlive this call. The drawing code contains fixed
// pixel positions, so changing a size here means checking its function as well.
void addMenuArt(ContentSet& set) {
    set.add(Picture{"UI/main_menu/update_bg_loop.png", kSkyW, kSkyH, skyLoop});
    set.add(Picture{"UI/main_menu/update_bg_filler.png", 200, 250, blossomTree});
    for (int i = 1; i <= 4; ++i)
        set.add(Picture{"updating/icon_valentine" + std::to_string(i) + ".png", 44, 44,
                        [i](cairo_t* cr, int w, int h) { valentine(cr, w, h, i); }});
    set.add(Picture{"UI/updating/update_logo_tqz.png", 580, 270, logo});
    set.add(Picture{"UI/vfx/flash_01.png", 140, 330, flash});

    // The login panel and its buttons.
    set.add(Picture{"UI/login/login_panel.png", 520, 304, loginPanel});
    addPill(set, {"UI/login/login_btn_fb_01.png", "UI/login/login_btn_fb_02.png", 400, 92, &kFacebookLook,
                  "Log in with Facebook", 32, facebookIcon(hex(0x3A5CB8))});
    addPill(set, {"UI/login/login_btn_guest_01.png", "UI/login/login_btn_guest_02.png", 400, 92, &kGuestLook,
                  "Play as guest", 34, [](cairo_t* cr, double cx, double cy, double r, bool) {
                      person(cr, cx, cy + r * 0.08, r * 0.78, hex(0xF27AA8));
                  }});
    addRound(set, "UI/main_menu/main_btn_fb_01.png", "UI/main_menu/main_btn_fb_02.png", 96, kFacebookLook, facebookIcon(kWhite));
    addRound(set, "UI/main_menu/main_btn_settings_01.png", "UI/main_menu/main_btn_settings_02.png", 96, kSettingsLook,
             [](cairo_t* cr, double cx, double cy, double r, bool) { gear(cr, cx, cy, r, kWhite); });

    // The full menu.
    set.add(Picture{"UI/main_menu/home_panel_3.png", 640, 580, homePanel});
    addPill(set, {"updating/main_btn_play_01.png", "updating/main_btn_play_02.png", 330, 136, &kPlayLook, "Play", 64,
                  [](cairo_t* cr, double cx, double cy, double r, bool) { playTriangle(cr, cx + r * 0.08, cy, r, hex(0x26B47E)); }});
    addPill(set, {"UI/main_menu/home_btn_diary_01.png", "UI/main_menu/home_btn_diary_02.png", 340, 86, &kDiaryLook, "Diary",
                  38, [](cairo_t* cr, double cx, double cy, double r, bool) { book(cr, cx, cy, r, hex(0xB89AF0)); }});
    addPill(set, {"UI/main_menu/home_btn_boutique_01.png", "UI/main_menu/home_btn_boutique_02.png", 340, 86, &kBoutiqueLook,
                  "Boutique", 38, [](cairo_t* cr, double cx, double cy, double r, bool) { dress(cr, cx, cy, r, hex(0xF27AAE)); }});
    addPill(set, {"UI/main_menu/home_btn_coins_1.png", "UI/main_menu/home_btn_coins_2.png", 340, 86, &kCoinsLook, "Coins", 38,
                  [](cairo_t* cr, double cx, double cy, double r, bool) { coins(cr, cx, cy, r); }});
    addPill(set, {"UI/main_menu/home_btn_group_01.png", "UI/main_menu/home_btn_group_02.png", 340, 86, &kGroupLook, "Groups",
                  38, [](cairo_t* cr, double cx, double cy, double r, bool) { group(cr, cx, cy, r, hex(0x3EBCA8)); }});
    addPill(set, {"UI/main_menu/home_btn_settings_1.png", "UI/main_menu/home_btn_settings_2.png", 340, 86, &kSettingsLook,
                  "Settings", 38, [](cairo_t* cr, double cx, double cy, double r, bool) { gear(cr, cx, cy, r, hex(0x7A9AD0)); }});

    // The guest warning.
    set.add(Picture{"UI/notif/notif_guest_panel.png", 560, 600, guestPanel});
    addRound(set, "UI/btn_confirmed_01.png", "UI/btn_confirmed_02.png", 80, kConfirmLook,
             [](cairo_t* cr, double cx, double cy, double r, bool) { checkMark(cr, cx, cy, r, hex(0x3EB85A)); });

    // The welcome panel.
    set.add(Picture{"UI/main_menu/stats_panel.png", 620, 160, statsPanel});
    set.add(Picture{"UI/home/stat_icon_level.png", 48, 48, levelIcon});
    set.add(Picture{"UI/home/stat_icon_pet.png", 48, 48, petIcon});
    set.add(Picture{"UI/home/stat_icon_dress.png", 48, 48, dressIcon});
    set.add(Picture{"UI/level_match/levelmatch_coin_panel_2.png", 190, 52, coinPanel});
    set.add(Picture{"UI/level_match/levelmatch_icon_coin_shadow.png", 54, 54, coinWithShadow});
    set.add(Picture{"UI/main_menu/icon_guestuser.png", 80, 80, guestIcon});

    set.add(Sound{"sfx/vo_chibi_chibi.mp3", 44100, 96, chibiChibiVoice});
}

} // namespace cg
