// The connection-error picture ("UI/notif/nointernet_bg.png") and the round back button
// ("UI/btn_back_01.png", pressed "UI/btn_back_02.png") that sits on it at (80, 110).
#include "Content.h"
#include "Gfx.h"
#include "Text.h"

namespace cg {
namespace {

// Only the backdrop and the horizontal centre follow w and h. The card's top, its size and
// everything hung from `top` are fixed pixels, so at 640 x 960 the card spans x 60 to 580 and y
// 250 to 670.
void noInternet(cairo_t* cr, int w, int h) {
    fillVertical(cr, 0, h, hex(0xFCE4F0), hex(0xD9E8FF));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // A soft card in the middle.
    const double cx = w / 2.0, top = 250, cw = 520, ch = 420;
    // The shadow goes first, 8 px lower, so the card painted next leaves just its bottom rim
    // showing.
    roundedRectPath(cr, cx - cw / 2, top + 8, cw, ch, 40);
    setColor(cr, hex(0x5A2E7A, 0.18));
    cairo_fill(cr);
    roundedRectPath(cr, cx - cw / 2, top, cw, ch, 40);
    // The final `true` keeps the path, which the border stroke below still needs.
    fillVertical(cr, top, top + ch, hex(0xFFFFFF), hex(0xFFF0F7), true);
    setColor(cr, hex(0xC48AD8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A sleepy cloud with a cut cable: no connection.
    // Outline first, then the fill over it, so the bumps' inner edges do not show.
    const double cloudBottom = top + 170;
    cloudPath(cr, cx, cloudBottom, 260, 130);
    setColor(cr, hex(0x8C7AB8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The stroke used up the path, so it is built again. The fill hides the inner half of the 8 px
    // line and leaves about 4 px outside.
    cloudPath(cr, cx, cloudBottom, 260, 130);
    fillVertical(cr, cloudBottom - 160, cloudBottom, hex(0xFFFFFF), hex(0xDDE6F8));
    for (double ex : {cx - 40, cx + 40}) { // closed eyes
        // With y pointing down, 27 to 153 degrees is the lower part of the circle, so each lid
        // sags.
        cairo_arc(cr, ex, top + 125, 12, 0.15 * 3.14159, 0.85 * 3.14159);
        setColor(cr, hex(0x5A4A80));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xF28AB2));
    // The halves stop at cx - 18 and cx + 18. Round caps of 3.5 px each narrow that 36 px gap to
    // about 29, where the sparkle sits.
    cairo_move_to(cr, cx - 120, top + 230);
    cairo_curve_to(cr, cx - 80, top + 200, cx - 40, top + 260, cx - 18, top + 225);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 120, top + 230);
    cairo_curve_to(cr, cx + 80, top + 260, cx + 40, top + 200, cx + 18, top + 225);
    cairo_stroke(cr);
    sparklePath(cr, cx, top + 222, 12);
    setColor(cr, hex(0xFFD23A));
    cairo_fill(cr);
    caption(cr, "No connection", cx, top + 320, 52, hex(0xFF8AB8), hex(0xD0508A), hex(0x5A2E7A), 6);
    caption(cr, "Tap back to try again", cx, top + 385, 30, hex(0xB89AE8), hex(0x8A64C8), hex(0x3A2060), 4);
}

void backButton(cairo_t* cr, int w, int h, bool pressed) {
    // At 110 px wide r is 49, so the shadow's lowest point is 55 + 4 + 49 = 108, just inside the
    // picture. The radius ignores h, so keep h at least equal to w.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 6;
    circlePath(cr, cx, cy + 4, r);
    setColor(cr, hex(0x5A2E7A, 0.3));
    cairo_fill(cr);
    // Pressing shrinks just the disc, to 46; shadow and arrow keep using r, so more shadow shows
    // around it.
    circlePath(cr, cx, cy, pressed ? r - 3 : r);
    fillVertical(cr, cy - r, cy + r, pressed ? hex(0xD86AA0) : hex(0xFFA0CC), pressed ? hex(0xA8407A) : hex(0xE0609A), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The arrow pointing left.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 11);
    setColor(cr, kWhite);
    cairo_move_to(cr, cx + r * 0.4, cy);
    cairo_line_to(cr, cx - r * 0.4, cy);
    // The head is a second subpath in the same stroke, its tip slightly past the shaft's end.
    cairo_move_to(cr, cx - r * 0.05, cy - r * 0.38);
    cairo_line_to(cr, cx - r * 0.42, cy);
    cairo_line_to(cr, cx - r * 0.05, cy + r * 0.38);
    cairo_stroke(cr);
    if (!pressed) {
        ellipsePath(cr, cx - r * 0.25, cy - r * 0.55, r * 0.35, r * 0.15);
        setColor(cr, hex(0xFFFFFF, 0.45));
        cairo_fill(cr);
    }
}

} // namespace

void addNotices(ContentSet& set) {
    set.add(Picture{"UI/notif/nointernet_bg.png", 640, 960, noInternet});
    // Both states share one size, so swapping them does not shift the button.
    set.add(Picture{"UI/btn_back_01.png", 110, 110, [](cairo_t* cr, int w, int h) { backButton(cr, w, h, false); }});
    set.add(Picture{"UI/btn_back_02.png", 110, 110, [](cairo_t* cr, int w, int h) { backButton(cr, w, h, true); }});
}

} // namespace cg
