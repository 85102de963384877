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
    // The fill (24 x 200) sits in the well: x 10..34, rows 10..210.
    const double x = 2, y = 1, fw = w - 4, fh = h - 4, r = fw / 2;
    panelShadow(cr, w, h, x, y, fw, fh, r, 1.5);
    roundedRectPath(cr, x, y, fw, fh, r);
    cairo_pattern_t* body = cairo_pattern_create_linear(x, 0, x + fw, 0);
    addStop(body, 0, hex(0xFFFFFF));
    addStop(body, 0.5, hex(0xFFE4F0));
    addStop(body, 1, hex(0xF2B8D2));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The well.
    roundedRectPath(cr, 9, 9, 26, 202, 13);
    fillVertical(cr, 9, 211, hex(0x4A1E44), hex(0x6A2E5C));
    cairo_save(cr);
    roundedRectPath(cr, 9, 9, 26, 202, 13);
    cairo_clip(cr);
    roundedRectPath(cr, 5, 5, 34, 206, 15);
    setColor(cr, hex(0x200818, 0.55));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Gloss stripe on the frame's left.
    roundedRectPath(cr, 4.5, 20, 3, fh - 40, 1.5);
    setColor(cr, alpha(kWhite, 0.8));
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
    roundedRectPath(cr, 4, 6, 5, h - 12, 2.5);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
}

void powerupPanel(cairo_t* cr, int w, int h) {
    const double x = 3, y = 2, pw = w - 6, ph = h - 8, r = 24;
    panelShadow(cr, w, h, x, y, pw, ph, r, 4);
    roundedRectPath(cr, x, y, pw, ph, r);
    fillVertical(cr, y, y + ph, hex(0xFFFFFF), hex(0xF1DDF6), true);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // An inner rim and the inset well where the power-up's icon sits.
    roundedRectPath(cr, x + 5, y + 5, pw - 10, ph - 10, r - 5);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 13, y + 13, pw - 26, ph - 26, r - 10);
    fillVertical(cr, y + 13, y + ph - 13, hex(0xE2C8EE), hex(0xF6EAFA), true);
    setColor(cr, hex(0xC8A0D8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    panelGloss(cr, x, y, pw, ph, r, 0.7);
    // Corner twinkles.
    sparklePath(cr, x + pw - 16, y + 14, 6, 0.2);
    setColor(cr, hex(0xFFD84A));
    cairo_fill(cr);
    circlePath(cr, x + 14, y + ph - 14, 2.5);
    setColor(cr, hex(0xFF9CC4));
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
    set.add(Picture{"UI/gamefield/battle_panel_monsterbar.png", 44, 220, monsterBarFrame});
    set.add(Picture{"UI/gamefield/battle_monsterbar.png", 24, 200, monsterBarFill});
    set.add(Picture{"UI/gamefield/battle_panel_powerup.png", 130, 120, powerupPanel});
    set.add(Picture{"UI/gamefield/score_panel.png", 220, 70, scorePanel});
    set.add(Picture{"UI/details_bg.png", 640, 960, dimmer});
    set.add(Picture{"Default.png", 80, 80, [](cairo_t* cr, int, int) { solid(cr, kBlack); }});
    set.add(Picture{"white.png", 16, 16, [](cairo_t* cr, int, int) { solid(cr, kWhite); }});
}

} // namespace cg
