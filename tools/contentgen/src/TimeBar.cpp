// The match clock's pictures: the track "battle_bg_timebar.png" (568 x 32), the bar
// "UI/gamefield/battle_timebar.png" and the refill bar "battle_timebar_2.png" (488 x 20, shown
// from the left by a progress timer), the hourglass "UI/gamefield/icon_hourglass.png" and the
// refill spark "UI/gamefield/spark_time_1..3.png". The bar is a warm yellow so that the last-ten-
// seconds tint (green and blue taken away) pulses it to a clear red.
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "Toon.h"

namespace cg {

namespace {

void track(cairo_t* cr, int w, int h) {
    // At h = 32 the radius is 15, half of the 30 px inset height, which gives fully round ends.
    // The 1 px inset keeps the 2 px stroke inside the picture.
    const double r = h / 2.0 - 1;
    roundedRectPath(cr, 1, 1, w - 2, h - 2, r);
    fillVertical(cr, 1, h - 1, hex(0x4A1E52), hex(0x7A3A7E), true);
    setColor(cr, hex(0x2E0E34));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Inner shadow along the top.
    cairo_save(cr);
    roundedRectPath(cr, 1, 1, w - 2, h - 2, r);
    cairo_clip(cr);
    roundedRectPath(cr, -2, -2, w + 4, h + 1, r + 2);
    setColor(cr, hex(0x1A0620, 0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void bar(cairo_t* cr, int w, int h, Color top, Color mid, Color bottom) {
    const double r = h / 2.0;
    roundedRectPath(cr, 0, 0, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, top);
    addStop(p, 0.5, mid);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // For h = 20 the highlight is a strip 6.4 px high with radius 3.2, so its ends are round too.
    roundedRectPath(cr, 6, 3, w - 12, h * 0.32, h * 0.16);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
    // Diagonal candy stripes.
    cairo_save(cr);
    roundedRectPath(cr, 0, 0, w, h, r);
    cairo_clip(cr);
    // A stripe is 10 px wide and shifts right by h over the height h, so it leans 45 degrees, with
    // 12 px between stripes. Starting at -h puts the top of the first one at x = 0. For w = 488
    // and h = 20 they start at -20, 2 and so on up to 486; they do not overlap, so one fill gives
    // an even tint.
    for (double x = -h; x < w + h; x += 22) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 10, h);
        cairo_line_to(cr, x + 10 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    setColor(cr, alpha(kWhite, 0.16));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The shapes use fixed pixel offsets that suit the 40 x 40 picture. w only centres them and h only
// places the shadow, so another size would not scale the drawing.
void hourglass(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    groundShadow(cr, cx, h - 4, 14, 3, 0.25);
    // Glass bulbs with sand.
    cairo_move_to(cr, cx - 11, 8);
    cairo_curve_to(cr, cx - 11, 16, cx - 3, 18, cx - 2, 20);
    cairo_curve_to(cr, cx - 3, 22, cx - 11, 24, cx - 11, 32);
    cairo_line_to(cr, cx + 11, 32);
    cairo_curve_to(cr, cx + 11, 24, cx + 3, 22, cx + 2, 20);
    cairo_curve_to(cr, cx + 3, 18, cx + 11, 16, cx + 11, 8);
    cairo_close_path(cr);
    setColor(cr, hex(0xE8F8FF, 0.9));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3A6A9A));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Both heaps of sand are closed subpaths of one path and share a single fill; the line from y
    // = 19 to 26 then joins them through the neck.
    cairo_move_to(cr, cx - 8, 12);
    cairo_curve_to(cr, cx - 6, 16, cx - 2, 18, cx, 19);
    cairo_curve_to(cr, cx + 2, 18, cx + 6, 16, cx + 8, 12);
    cairo_close_path(cr);
    cairo_move_to(cr, cx - 10, 31);
    cairo_curve_to(cr, cx - 8, 26, cx - 3, 25, cx, 25);
    cairo_curve_to(cr, cx + 3, 25, cx + 8, 26, cx + 10, 31);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFC83A));
    cairo_fill(cr);
    cairo_move_to(cr, cx, 19);
    cairo_line_to(cr, cx, 26);
    setColor(cr, hex(0xFFC83A));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Drawn after the glass, the two caps cover its ends at y = 8 and y = 32.
    for (double y : {4.0, 32.0}) {
        roundedRectPath(cr, cx - 14, y, 28, 5, 2.5);
        toonFill(cr, hex(0xE05A8A), cx - 14, y, 28, 5, hex(0x7A2048), 1.2);
    }
    ellipsePath(cr, cx - 5, 13, 1.5, 3);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_fill(cr);
}

void spark(cairo_t* cr, int w, int h, int frame) {
    // `frame` runs from 0 to 2, so t is 0, 0.5 and 1: the white sparkle grows through 13, 15.5 and
    // 18 while the yellow one shrinks through 10, 9 and 8. The yellow one is turned a further
    // quarter pi, which sets its points between the white ones.
    const double c = w / 2.0, t = frame / 2.0;
    glowDisc(cr, c, c, 20, hex(0xFFF2A0, 0.85));
    sparklePath(cr, c, c, 13 + 5 * t, 0.16, frame * 0.35);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    sparklePath(cr, c, c, 8 + 2 * (1 - t), 0.2, M_PI / 4 + frame * 0.35);
    setColor(cr, hex(0xFFE46A));
    cairo_fill(cr);
    twinkle(cr, c + 12 - frame * 4, c - 10 + frame * 3, 3 + frame, hex(0x8AF0FF));
    (void)h;
}

} // namespace

void addTimeBar(ContentSet& set) {
    set.add(Picture{"battle_bg_timebar.png", 568, 32, track});
    set.add(Picture{"UI/gamefield/battle_timebar.png", 488, 20,
                    [](cairo_t* cr, int w, int h) { bar(cr, w, h, hex(0xFFF6A0), hex(0xFFD23A), hex(0xF0A020)); }});
    set.add(Picture{"UI/gamefield/battle_timebar_2.png", 488, 20,
                    [](cairo_t* cr, int w, int h) { bar(cr, w, h, hex(0xD8FFE0), hex(0x6AE8A0), hex(0x2AB870)); }});
    set.add(Picture{"UI/gamefield/icon_hourglass.png", 40, 40, hourglass});
    // File numbers 1 to 3 become frames 0 to 2; i is captured by value so that each callback keeps
    // its own number.
    for (int i = 1; i <= 3; ++i)
        set.add(Picture{"UI/gamefield/spark_time_" + std::to_string(i) + ".png", 44, 44,
                        [i](cairo_t* cr, int w, int h) { spark(cr, w, h, i - 1); }});
}

} // namespace cg
