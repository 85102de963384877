// The sleeping-chibi revive: the dreamy backdrop "UI/revive/revive_bg.png", the title panel
// "title_panel.png" ("Wake up!" on a ribbon, a paper slip under it for the instruction line), the
// ring "revive_11.png" behind the potion, the potion "potion_all.png" and the "WAKE UP" button
// "btn_wakeup_1/2/3.png" (normal, pressed, disabled grey).
// The scene centres the ring on the screen, the potion a quarter of its height above, the title
// panel 2.75 heights above the centre and the button 2.75 heights under it; the nine portraits
// (UI/chibis/chibi_btn_*, drawn with the chibi selection) stand in a ring around the potion.
#include <algorithm>
#include <cmath>

#include "Content.h"
#include "Gfx.h"
#include "Scenery.h"
#include "SettingsArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

/// Lavender dusk with a big soft moon, clouds and stars; light enough for the brown text.
void backdrop(cairo_t* cr, int w, int h) {
    pastelBackdrop(cr, w, h, hex(0xDCD4FA), hex(0xFFE2F0), hex(0xB89AF0), 8801);
    sun(cr, 96, 120, 44, hex(0xFFF6C8), hex(0xFFFBE8));
    circlePath(cr, 116, 106, 38);
    setColor(cr, hex(0xDCD4FA, 0.9));
    cairo_fill(cr);
    Rng rng(8802);
    for (int i = 0; i < 22; ++i) twinkle(cr, rng.range(20, w - 20), rng.range(20, h * 0.45), rng.range(3, 7), hex(0xFFF6C0), 0.8);
    cloud(cr, 520, 200, 190, 60, hex(0xFFFFFF, 0.85), hex(0xE8DCFA, 0.85));
    cloud(cr, 120, 860, 240, 70, hex(0xFFFFFF, 0.8), hex(0xF0DCF4, 0.8));
    cloud(cr, 540, 900, 220, 66, hex(0xFFFFFF, 0.8), hex(0xF0DCF4, 0.8));
    // A soft halo where the ring and the portraits sit.
    glowDisc(cr, w / 2.0, h / 2.0, 330, hex(0xFFFFFF, 0.55));
}

const CandyLook kTitleLook{hex(0xD8C8FF), hex(0x8A6AE0), hex(0x3A2478), kWhite, hex(0xF0E8FF)};

/// 460 x 90: the ribbon on the upper 56 rows, a pale slip under it where the game writes its line.
void titlePanel(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    addStop(p, 0, hex(0xFFFFFF, 0));
    addStop(p, 0.15, hex(0xFFFFFF, 0.85));
    addStop(p, 0.85, hex(0xFFFFFF, 0.85));
    addStop(p, 1, hex(0xFFFFFF, 0));
    roundedRectPath(cr, 0, 46, w, h - 48, 18);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double bandH = 48;
    titleRibbon(cr, w / 2.0, 2, w - 2 * bandH * 0.75 - 40, bandH, kTitleLook, "Wake up!", 38);
}

/// 420 x 420: a magic circle of dots and stars with a soft glow in the middle.
void ring(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 12;
    glowDisc(cr, cx, cy, r, hex(0xFFF0FA, 0.9));
    circlePath(cr, cx, cy, r - 6);
    setColor(cr, hex(0xC8A8F4, 0.8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r - 30);
    const double dash[] = {3, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xFFB6DA, 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int k = 0; k < 9; ++k) { // one star per chibi around the rim
        const double a = -M_PI / 2 + k * kTwoPi / 9;
        starPath(cr, cx + std::cos(a) * (r - 6), cy + std::sin(a) * (r - 6), 5, 12, 5.5, a + M_PI / 2);
        flatFill(cr, hex(0xFFE27A), hex(0xB87A1A), 1.6);
    }
    twinkle(cr, cx - r * 0.55, cy - r * 0.5, 9, kWhite);
    twinkle(cr, cx + r * 0.6, cy + r * 0.45, 8, hex(0xFFF6C0));
}

/// 160 x 220: a round flask of pink-violet wake-up potion with a cork, a heart label and bubbles.
void potion(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, bodyR = 66, bodyY = h - bodyR - 10, neckW = 44, neckTop = 42;
    ellipsePath(cr, cx, h - 8, 60, 7);
    setColor(cr, hex(0x4A2A6A, 0.25));
    cairo_fill(cr);
    auto flask = [&](cairo_t* c) {
        cairo_new_path(c);
        const double a = std::asin(neckW / 2 / bodyR);
        cairo_arc(c, cx, bodyY, bodyR, -M_PI / 2 + a, 3 * M_PI / 2 - a);
        cairo_line_to(c, cx - neckW / 2, neckTop);
        cairo_line_to(c, cx + neckW / 2, neckTop);
        cairo_close_path(c);
    };
    flask(cr);
    setColor(cr, hex(0xF4F0FF, 0.6));
    cairo_fill(cr);
    // The liquid: the lower two thirds of the body, with a wavy top.
    cairo_save(cr);
    flask(cr);
    cairo_clip(cr);
    const double level = bodyY - bodyR * 0.35;
    cairo_move_to(cr, 0, level);
    for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, level + std::sin(x / 14) * 3);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, level, h, hex(0xFF9AD8), hex(0xA44AE0));
    Rng rng(8803);
    for (int i = 0; i < 9; ++i) {
        circlePath(cr, rng.range(cx - 45, cx + 45), rng.range(level + 10, h - 24), rng.range(3, 7));
        setColor(cr, alpha(kWhite, 0.55));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    flask(cr);
    setColor(cr, hex(0x4A2A7A));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Glass shine, the rim, the cork and a heart label.
    ellipsePath(cr, cx - 34, bodyY - 16, 10, 26);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
    roundedRectPath(cr, cx - neckW / 2 - 6, neckTop - 8, neckW + 12, 12, 6);
    flatFill(cr, hex(0xEDE4FF), hex(0x4A2A7A), 2.5);
    roundedRectPath(cr, cx - neckW / 2 + 4, 8, neckW - 8, neckTop - 14, 7);
    toonFill(cr, hex(0xD89A5A), cx - neckW / 2 + 4, 8, neckW - 8, neckTop - 14, hex(0x6A3A1A), 2.5);
    roundedRectPath(cr, cx - 26, bodyY + 2, 52, 38, 10);
    flatFill(cr, hex(0xFFF8E8), hex(0x4A2A7A), 2);
    heartPath(cr, cx, bodyY + 21, 11);
    flatFill(cr, hex(0xFF4E86), hex(0x9A1A4A), 1.4);
    twinkle(cr, cx + 44, 52, 8, hex(0xFFF6C0));
    twinkle(cr, cx - 50, 78, 6, kWhite);
}

const CandyLook kWakeLook{hex(0xFFD88A), hex(0xF29A3A), hex(0x7A3E10), kWhite, hex(0xFFF2D8)};

void wakeButton(cairo_t* cr, int w, int h, bool pressed) {
    candyButton(cr, 3, 2, w - 6, h - 10, kWakeLook, pressed, "WAKE UP", 42);
}

} // namespace

void addReviveArt(ContentSet& set) {
    set.add(Picture{"UI/revive/revive_bg.png", 640, 960, backdrop});
    set.add(Picture{"UI/revive/title_panel.png", 460, 90, titlePanel});
    set.add(Picture{"UI/revive/revive_11.png", 420, 420, ring});
    set.add(Picture{"UI/revive/potion_all.png", 160, 220, potion});
    set.add(Picture{"UI/revive/btn_wakeup_1.png", 240, 80, [](cairo_t* cr, int w, int h) { wakeButton(cr, w, h, false); }});
    set.add(Picture{"UI/revive/btn_wakeup_2.png", 240, 80, [](cairo_t* cr, int w, int h) { wakeButton(cr, w, h, true); }});
    set.add(Picture{"UI/revive/btn_wakeup_3.png", 240, 80, [](cairo_t* cr, int w, int h) {
                        drawGreyed(cr, w, h, 1.0, 0.1, [&](cairo_t* c) { wakeButton(c, w, h, false); });
                    }});
}

} // namespace cg
