// Pictures and sounds of the splash and the version check: the logo "splash/splash_logo.png"
// (shown on white), its jingle "sfx/logo_intro_3.mp3", and the updating screen: the full
// background "updating/update_bg.png", the bottom panel "updating/update_panel.png" (placed
// with its bottom-left corner at (0, 40); the status line sits on it at y = 150 and the
// chibis stand on its floor at y = 90), the nine mini chibis "updating/minichibi_1..9.png"
// and the four balloons "updating/icon_balloon1..4.png" that blink over their heads.
#include <cmath>
#include <iterator>
#include <string>

#include "ChibiLooks.h"
#include "ChibiRig.h"
#include "Content.h"
#include "Gem.h"
#include "Gfx.h"
#include "Instruments.h"
#include "Palette.h"
#include "Symbols.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr double kPi = 3.14159265358979;
const Color kPlum = hex(0x976B72); // the game's text colour (151, 107, 114)
const Color kDeepPlum = hex(0x6A3468);

// ---- the logo ----------------------------------------------------------------------------------

/// A soft curled feather (the "plume" of the name), quill at (x, y), leaning by `tilt` radians.
void feather(cairo_t* cr, double x, double y, double length, double tilt, Color vane, Color edge) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    const double w = length * 0.2;
    // The vane: two curved sides meeting at the tip, a little bent like a breeze took it.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -w * 1.3, -length * 0.25, -w * 1.1, -length * 0.75, length * 0.08, -length);
    cairo_curve_to(cr, w * 1.2, -length * 0.72, w * 1.0, -length * 0.3, 0, 0);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-w, 0, w, -length);
    addStop(g, 0, lighten(vane, 0.55));
    addStop(g, 0.6, vane);
    addStop(g, 1, darken(vane, 0.08));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Notches in the vane and the barbs.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2);
    setColor(cr, alpha(edge, 0.6));
    for (int k = 1; k <= 5; ++k) {
        const double t = k / 6.5;
        const double sy = -length * t, sx = length * 0.08 * t * t;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx - w * 0.8 * (1 - t * 0.6), sy + length * 0.09);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + w * 0.75 * (1 - t * 0.6), sy + length * 0.08);
    }
    cairo_stroke(cr);
    // The quill.
    cairo_move_to(cr, 0, length * 0.12);
    cairo_curve_to(cr, 0, -length * 0.3, length * 0.02, -length * 0.7, length * 0.08, -length);
    setColor(cr, edge);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void splashLogo(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    // A soft pink glow behind the word, so it sits on the white page (kept inside the
    // picture, so no edge shows).
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.55);
    cairo_scale(cr, 1.0, 0.5);
    glowDisc(cr, 0, 0, w * 0.48, hex(0xFFE0EE, 0.9));
    cairo_restore(cr);
    // Two feathers drifting out of the word's ends.
    feather(cr, cx + 200, 150, 130, 0.55, hex(0xFFB0D2), hex(0xC8508E));
    feather(cr, cx - 222, 140, 95, -0.62, hex(0xC6B4F4), hex(0x7A5EC0));
    const double size = 128;
    caption(cr, "Plumette", cx, 205, size, hex(0xFF9CC8), hex(0xE0508E), kDeepPlum, 9);
    // Little beads under the word in the six colours, like a string of pearls.
    const auto& styles = beadStyles();
    for (int i = 0; i < 6; ++i) {
        const double x = cx - 125 + i * 50, y = 250;
        const OrbStyle orb{styles[size_t(i)].base, styles[size_t(i)].light, styles[size_t(i)].dark};
        orbBody(cr, x, y, 16, orb);
        drawSymbol(cr, styles[size_t(i)].symbol, x, y, 8, styles[size_t(i)].dark, styles[size_t(i)].base);
        orbGloss(cr, x, y, 16, orb);
    }
    twinkle(cr, cx - 150, 70, 14, hex(0xFFD23A));
    twinkle(cr, cx + 90, 40, 10, hex(0xFF8AB8));
    twinkle(cr, cx + 215, 236, 12, hex(0xB89AE8));
    twinkle(cr, cx - 232, 242, 9, hex(0x7ACCF8));
}

// ---- the updating screen ------------------------------------------------------------------------

void hills(cairo_t* cr, int w, double base, double amplitude, double phase, Color top, Color bottom, double h) {
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8) {
        const double y = base - amplitude * (0.6 * std::sin(x / 130.0 + phase) + 0.4 * std::sin(x / 57.0 + phase * 2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillVertical(cr, base - amplitude, h, top, bottom);
}

void updateBackground(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(sky, 0, hex(0xCFE6FF));
    addStop(sky, 0.45, hex(0xFCE2F0));
    addStop(sky, 1, hex(0xFFF1E2));
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    glowDisc(cr, 500, 150, 220, hex(0xFFF6D8, 0.9));

    // Clouds drifting across the sky.
    struct Cloud {
        double x, y, w, h, a;
    } const clouds[] = {{120, 170, 220, 90, 0.95}, {520, 300, 260, 100, 0.9}, {90, 470, 200, 80, 0.8},
                        {450, 560, 180, 70, 0.75}};
    for (const Cloud& c : clouds) {
        cloudPath(cr, c.x, c.y + 6, c.w, c.h);
        setColor(cr, hex(0xD8C8EC, 0.35 * c.a));
        cairo_fill(cr);
        cloudPath(cr, c.x, c.y, c.w, c.h);
        fillVertical(cr, c.y - c.h, c.y, hex(0xFFFFFF, c.a), hex(0xF4ECFC, c.a));
    }

    // Beads floating up like bubbles, the near ones bigger and clearer.
    const auto& styles = beadStyles();
    struct Bubble {
        double x, y, r;
    } const bubbles[] = {{70, 610, 28},  {190, 540, 18}, {300, 640, 24}, {420, 560, 16}, {560, 620, 27},
                         {110, 420, 15}, {250, 400, 21}, {380, 450, 26}, {520, 380, 17}, {600, 470, 14},
                         {40, 330, 12},  {330, 350, 13}, {470, 660, 13}, {160, 670, 12}};
    for (size_t i = 0; i < std::size(bubbles); ++i) {
        const BeadStyle& st = styles[i % 6];
        const double x = bubbles[i].x, y = bubbles[i].y, r = bubbles[i].r;
        const OrbStyle orb{st.base, st.light, st.dark};
        cairo_push_group(cr);
        orbBody(cr, x, y, r, orb);
        drawSymbol(cr, st.symbol, x, y, r * 0.5, st.dark, st.base);
        orbGloss(cr, x, y, r, orb);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55 + 0.35 * (r - 14) / 16);
    }
    Rng rng(4101);
    for (int i = 0; i < 16; ++i)
        twinkle(cr, rng.range(20, w - 20), rng.range(40, 640), rng.range(4, 9), i % 2 ? hex(0xFFFFFF) : hex(0xFFE07A), 0.8);

    // The name in the sky.
    caption(cr, "Plumette", w / 2.0, 290, 112, hex(0xFF9CC8), hex(0xE0508E), kDeepPlum, 8);
    feather(cr, w / 2.0 + 262, 210, 105, 0.5, hex(0xFFB0D2), hex(0xC8508E));
    feather(cr, w / 2.0 - 262, 200, 80, -0.55, hex(0xC6B4F4), hex(0x7A5EC0));

    // Rolling hills behind the panel.
    hills(cr, w, 700, 40, 0.4, hex(0xD6F2C8), hex(0xB4E2A8), h);
    hills(cr, w, 760, 34, 2.1, hex(0xC2EAB4), hex(0x98D490), h);
    Rng flowers(4102);
    for (int i = 0; i < 18; ++i) {
        const double x = flowers.range(10, w - 10), y = flowers.range(740, 800);
        const Color petal = i % 3 == 0 ? hex(0xFFB4D4) : i % 3 == 1 ? hex(0xFFFFFF) : hex(0xFFE89A);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            circlePath(cr, x + 4.5 * std::cos(a), y + 4.5 * std::sin(a), 3.6);
        }
        setColor(cr, petal);
        cairo_fill(cr);
        circlePath(cr, x, y, 2.6);
        setColor(cr, hex(0xFFB03A));
        cairo_fill(cr);
    }
}

void updatePanel(cairo_t* cr, int w, int h) {
    const double top = 14, r = 44;
    // Shadow, then the card with rounded top corners running off the bottom edge.
    auto card = [&](double y0) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h + 10);
        cairo_line_to(cr, 0, y0 + r);
        cairo_arc(cr, r, y0 + r, r, kPi, 1.5 * kPi);
        cairo_line_to(cr, w - r, y0);
        cairo_arc(cr, w - r, y0 + r, r, 1.5 * kPi, 2 * kPi);
        cairo_line_to(cr, w, h + 10);
        cairo_close_path(cr);
    };
    card(top - 6);
    setColor(cr, hex(0x976B72, 0.16));
    cairo_fill(cr);
    card(top);
    fillVertical(cr, top, h, hex(0xFFFDF8, 0.96), hex(0xFFEFF5, 0.96), true);
    setColor(cr, hex(0xF2A6C6));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // A stitched seam inside the border.
    card(top + 11);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, hex(0xF7C4DA));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The floor the chibis stand on: a soft mint rug along the bottom.
    roundedRectPath(cr, 22, h - 52, w - 44, 40, 20);
    fillVertical(cr, h - 52, h - 12, hex(0xE4F6E6), hex(0xCDEBD6));
    roundedRectPath(cr, 22, h - 52, w - 44, 40, 20);
    setColor(cr, hex(0xB8DEC4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Hearts in the top corners.
    for (double x : {40.0, w - 40.0}) {
        heartPath(cr, x, top + 34, 9);
        setColor(cr, hex(0xFF9CC8));
        cairo_fill(cr);
    }
}

constexpr int kMiniW = 56, kMiniH = 64;

void miniChibi(cairo_t* cr, int w, int h, int id) {
    // Her sheet frame is 180 x 200 with the heroine in its left ~150 px, feet on the bottom.
    const double s = 0.37;
    cairo_save(cr);
    cairo_translate(cr, (w - 150 * s) / 2, h - rig::kFrameH * s);
    cairo_scale(cr, s, s);
    drawChibiFrame(cr, id, rig::idlePose(0));
    cairo_restore(cr);
}

constexpr int kBalloonW = 28, kBalloonH = 40;

void balloon(cairo_t* cr, int w, int h, Color body) {
    const double cx = w / 2.0, cy = 13, rx = 11, ry = 12.5;
    // The string, curling down to the bottom edge.
    cairo_move_to(cr, cx, cy + ry + 2);
    cairo_curve_to(cr, cx - 5, cy + ry + 8, cx + 5, cy + ry + 14, cx, h - 1);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The knot and the body.
    cairo_move_to(cr, cx - 3, cy + ry + 3);
    cairo_line_to(cr, cx + 3, cy + ry + 3);
    cairo_line_to(cr, cx, cy + ry - 1);
    cairo_close_path(cr);
    setColor(cr, darken(body, 0.15));
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    toonFill(cr, body, cx - rx, cy - ry, 2 * rx, 2 * ry, darken(body, 0.35), 1.6);
    ellipsePath(cr, cx - 4, cy - 5, 3, 4.5);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_fill(cr);
}

// ---- the jingle -------------------------------------------------------------------------------

Signal logoJingle(int rate) {
    Signal s = blank(rate, 2.4);
    // A bright rising arpeggio of bells, C E G C E, then a shimmering chord.
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) addBell(s, rate, 0.05 + i * 0.11, midiHz(notes[i]), 0.38, 0.35, 2.0, 1.4);
    for (int midi : {72, 76, 79, 84}) addBell(s, rate, 0.64, midiHz(midi), 0.22, 0.9, 3.0, 0.9);
    const int sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) addChip(s, rate, 0.7 + i * 0.07, midiHz(sparkle[i]), 0.08, 0.06);
    addBubble(s, rate, 0.0, 520, 0.35, 0.06);
    addReverb(s, rate, 0.32, 0.6, 0.5);
    trimTo(s, rate, 2.4);
    finish(s, rate, -3.0, 0.002, 0.4);
    return s;
}

} // namespace

void addStartupArt(ContentSet& set) {
    set.add(Picture{"splash/splash_logo.png", 560, 300, splashLogo});
    set.add(Sound{"sfx/logo_intro_3.mp3", 44100, 96, logoJingle});
    set.add(Picture{"updating/update_bg.png", 640, 960, updateBackground});
    set.add(Picture{"updating/update_panel.png", 640, 262, updatePanel});
    for (int id = 1; id <= kChibiCount; ++id)
        set.add(Picture{"updating/minichibi_" + std::to_string(id) + ".png", kMiniW, kMiniH,
                        [id](cairo_t* cr, int w, int h) { miniChibi(cr, w, h, id); }});
    const Color balloons[] = {hex(0xFF8AB8), hex(0x7ACCF8), hex(0xFFD23A), hex(0x8EDCA8)};
    for (int b = 1; b <= 4; ++b)
        set.add(Picture{"updating/icon_balloon" + std::to_string(b) + ".png", kBalloonW, kBalloonH,
                        [c = balloons[b - 1]](cairo_t* cr, int w, int h) { balloon(cr, w, h, c); }});
}

} // namespace cg
