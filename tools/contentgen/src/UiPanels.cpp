// UI panels of the match screen: the monster's hit-point bar (frame and fill), the power-up and
// score panels, and the plain dimmers ("UI/details_bg.png", "Default.png", "white.png").
#include "Content.h"
#include "Gfx.h"

namespace cg {

namespace {

const Color kPlum = hex(0x6A3468); // outlines

/// A soft shadow of a rounded rectangle, offset down by `dy`.
void panelShadow(cairo_t* cr, int w, int h, double x, double y, double pw, double ph, double r, double dy) {
    drawBlurred(cr, w, h, 2.5, [&](cairo_t* c) {
        roundedRectPath(c, x, y + dy, pw, ph, r);
        setColor(c, hex(0x2A1030, 0.35));
        cairo_fill(c);
    });
}

/// A glossy white band over the top part of a rounded rectangle.
void panelGloss(cairo_t* cr, double x, double y, double pw, double ph, double r, double opacity) {
    cairo_save(cr);
    roundedRectPath(cr, x, y, pw, ph, r);
    cairo_clip(cr);
    roundedRectPath(cr, x + pw * 0.06, y + 2, pw * 0.88, ph * 0.42, r * 0.8);
    fillVertical(cr, y, y + ph * 0.45, alpha(kWhite, opacity), alpha(kWhite, 0.0));
    cairo_restore(cr);
}

void monsterBarFrame(cairo_t* cr, int w, int h) {
    // The fill (12 wide, anchored at its bottom centre at (10, 10)) sits in the well.
    const double x = 1, y = 1, fw = w - 2, fh = h - 2, r = fw / 2;
    roundedRectPath(cr, x, y, fw, fh, r);
    cairo_pattern_t* body = cairo_pattern_create_linear(x, 0, x + fw, 0);
    addStop(body, 0, hex(0xFFFFFF));
    addStop(body, 0.5, hex(0xFFE4F0));
    addStop(body, 1, hex(0xF2B8D2));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The well: 14 wide around the fill, from 9 above the bottom to 9 below the top.
    const double wx = w / 2.0 - 7, wy = 9, ww = 14, wh = h - 18;
    roundedRectPath(cr, wx, wy, ww, wh, 7);
    fillVertical(cr, wy, wy + wh, hex(0x4A1E44), hex(0x6A2E5C));
    cairo_save(cr);
    roundedRectPath(cr, wx, wy, ww, wh, 7);
    cairo_clip(cr);
    roundedRectPath(cr, wx - 3, wy - 3, ww + 6, wh + 6, 9);
    setColor(cr, hex(0x200818, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Gloss dots on the frame's top and bottom caps.
    circlePath(cr, w / 2.0 - 2, 4.5, 1.6);
    circlePath(cr, w / 2.0 - 2, h - 5, 1.4);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_fill(cr);
}

void monsterBarFill(cairo_t* cr, int w, int h) {
    roundedRectPath(cr, 0, 0, w, h, w / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, hex(0xFF9CC4));
    addStop(p, 0.45, hex(0xFF5C8A));
    addStop(p, 1, hex(0xD8283E));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Rounded shading across the bar: lit left, darker right edge.
    roundedRectPath(cr, 0, 0, w, h, w / 2.0);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, 0, w, 0);
    addStop(s, 0, alpha(kWhite, 0.2));
    addStop(s, 0.5, alpha(kWhite, 0.0));
    addStop(s, 1, hex(0x6A0A20, 0.3));
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    roundedRectPath(cr, 2.5, 4, 2.6, h - 8, 1.3);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
}

void powerupPanel(cairo_t* cr, int w, int h) {
    // A tab rising from the bottom edge of the screen: rounded on top, running off the bottom.
    const double x = 3, y = 3, pw = w - 6, ph = h + 30, r = 24;
    drawBlurred(cr, w, h, 2.5, [&](cairo_t* c) {
        roundedRectPath(c, x - 1, y + 2, pw + 2, ph, r);
        setColor(c, hex(0x2A1030, 0.35));
        cairo_fill(c);
    });
    roundedRectPath(cr, x, y, pw, ph, r);
    fillVertical(cr, y, h, hex(0xFFFFFF), hex(0xF1DDF6), true);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 5, y + 5, pw - 10, ph, r - 5);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The inset well where the power-up's icon sits (the icon's centre is 13 below the middle).
    const double wx = x + 12, wy = y + 12, ww = pw - 24;
    roundedRectPath(cr, wx, wy, ww, ph, r - 9);
    fillVertical(cr, wy, h, hex(0xE2C8EE), hex(0xF6EAFA), true);
    setColor(cr, hex(0xC8A0D8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    panelGloss(cr, x, y, pw, 70, r, 0.7);
    sparklePath(cr, x + pw - 14, y + 13, 5.5, 0.2);
    setColor(cr, hex(0xFFD84A));
    cairo_fill(cr);
}

void scorePanel(cairo_t* cr, int w, int h) {
    const double x = 3, y = 2, pw = w - 6, ph = h - 8, r = ph / 2;
    panelShadow(cr, w, h, x, y, pw, ph, r, 4);
    roundedRectPath(cr, x, y, pw, ph, r);
    fillVertical(cr, y, y + ph, hex(0xFFFFFF), hex(0xFFE6C8), true);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The number's window: a deep berry pill.
    const double ix = x + 8, iy = y + 8, iw = pw - 16, ih = ph - 16;
    roundedRectPath(cr, ix, iy, iw, ih, ih / 2);
    fillVertical(cr, iy, iy + ih, hex(0x7A3CA8), hex(0xA45CD0), true);
    setColor(cr, hex(0x4A1E6A));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRectPath(cr, ix, iy, iw, ih, ih / 2);
    cairo_clip(cr);
    roundedRectPath(cr, ix - 4, iy - 4, iw + 8, ih + 8, ih / 2 + 4);
    setColor(cr, hex(0x2A0A40, 0.4));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    roundedRectPath(cr, ix + ih * 0.4, iy + ih * 0.55, iw - ih * 0.8, ih * 0.35, ih * 0.17);
    setColor(cr, hex(0xFFFFFF, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    panelGloss(cr, x, y, pw, ph, r, 0.55);
    // Little stars at the ends.
    for (double sx : {x + r * 0.55, x + pw - r * 0.55}) {
        starPath(cr, sx, y + ph / 2, 5, 7, 3.4);
        setColor(cr, hex(0xFFD23A));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xC88A10));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void dimmer(cairo_t* cr, int w, int h) {
    // Translucent dark veil, a little heavier towards the edges.
    setColor(cr, hex(0x140A24, 0.66));
    cairo_paint(cr);
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.25, w / 2.0, h / 2.0, h * 0.7);
    addStop(v, 0, hex(0x140A24, 0));
    addStop(v, 1, hex(0x140A24, 0.3));
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

void solid(cairo_t* cr, Color c) {
    setColor(cr, c);
    cairo_paint(cr);
}

} // namespace

void addUiPanels(ContentSet& set) {
    set.add(Picture{"UI/gamefield/battle_panel_monsterbar.png", 20, 108, monsterBarFrame});
    set.add(Picture{"UI/gamefield/battle_monsterbar.png", 12, 88, monsterBarFill});
    set.add(Picture{"UI/gamefield/battle_panel_powerup.png", 130, 98, powerupPanel});
    set.add(Picture{"UI/gamefield/score_panel.png", 220, 70, scorePanel});
    set.add(Picture{"UI/details_bg.png", 640, 960, dimmer});
    set.add(Picture{"Default.png", 80, 80, [](cairo_t* cr, int, int) { solid(cr, kBlack); }});
    set.add(Picture{"white.png", 16, 16, [](cairo_t* cr, int, int) { solid(cr, kWhite); }});
}

} // namespace cg
