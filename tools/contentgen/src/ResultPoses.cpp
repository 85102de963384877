// Decorations of the final poses on the battle stage: the win's sunbursts
// "UI/result/result_sunburst2_m.png" / "_s.png" and sparkle particle "effect_sparkle_01.png"
// (also the time bar's end marker); the loss's gloom "result_effect_sweatleft.png" /
// "sweatright.png" (corners), "result_effect_depression.png" (hanging from the panel's top) and
// "result_effect_spotlight_2.png" (a cone of light rising from the feet).
#include <cmath>

#include "Content.h"
#include "Gfx.h"
#include "Toon.h"

namespace cg {

namespace {

// Builds the rays as separate triangles from the centre, each filling half of its angular slot,
// and fills them all at once with one radial gradient. With 16 rays a slot is 22.5 degrees, so
// 11.25 degrees are lit and 11.25 stay clear. Centre and radius both come from the width, so the
// picture has to be square.
void sunburst(cairo_t* cr, int w, int h, Color a, Color b, int rays) {
    const double c = w / 2.0, r = w / 2.0;
    for (int i = 0; i < rays; ++i) {
        const double a0 = i * kTwoPi / rays, a1 = a0 + kTwoPi / rays * 0.5;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(a0) * r, c + std::sin(a0) * r);
        cairo_line_to(cr, c + std::cos(a1) * r, c + std::sin(a1) * r);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, r * 0.1, c, c, r);
    // The gradient begins at a tenth of the radius, and cairo pads inward with this first stop.
    // The last stop has zero alpha at the full radius, so the ray tips fade out before the
    // picture's edge.
    addStop(g, 0, alpha(a, 0.85));
    addStop(g, 0.55, alpha(b, 0.45));
    addStop(g, 1, alpha(b, 0));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glowDisc(cr, c, c, r * 0.55, alpha(kWhite, 0.7));
    (void)h;
}

void sparkleParticle(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    glowDisc(cr, c, c, c, hex(0xFFFFFF, 0.7));
    sparklePath(cr, c, c, c * 0.95, 0.14);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    sparklePath(cr, c, c, c * 0.45, 0.2, M_PI / 4);
    setColor(cr, hex(0xFFF4C0));
    cairo_fill(cr);
    (void)h;
}

/// Gloom in a top corner: slanted blue-violet lines and falling sweat drops; `left` mirrors.
void gloomCorner(cairo_t* cr, int w, int h, bool left) {
    cairo_save(cr);
    if (!left) {
        // The lines and drops are laid out for the left corner; the right corner maps x to w - x,
        // so x = 12 lands at 118 in a 130 wide picture. The translate must come before the flip,
        // or everything would fall outside the picture.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    for (int i = 0; i < 6; ++i) {
        // Lines get shorter away from the corner: at h = 170 the first is 144.5 long and the sixth
        // 51. Each needs its own gradient so that it fades out exactly at its own tip.
        const double x = 12 + i * 16, len = h * (0.85 - i * 0.11);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, len);
        addStop(g, 0, hex(0x4A3A9A, 0.6));
        addStop(g, 1, hex(0x4A3A9A, 0));
        cairo_set_source(cr, g);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 6, 0);
        cairo_line_to(cr, x + 6 + len * 0.12, len);
        cairo_line_to(cr, x + len * 0.12, len);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Each drop is centre x, centre y and radius in fixed pixels, so unlike the lines the drops do
    // not scale with the picture. The pointed tip sits 1.8 radii above the centre.
    const double drops[][3] = {{30, 60, 9}, {66, 104, 7}, {44, 136, 6}};
    for (const auto& d : drops) {
        cairo_move_to(cr, d[0], d[1] - d[2] * 1.8);
        cairo_curve_to(cr, d[0] + d[2], d[1] - d[2] * 0.4, d[0] + d[2], d[1] + d[2], d[0], d[1] + d[2]);
        cairo_curve_to(cr, d[0] - d[2], d[1] + d[2], d[0] - d[2], d[1] - d[2] * 0.4, d[0], d[1] - d[2] * 1.8);
        flatFill(cr, hex(0xC8ECFF, 0.9), hex(0x4A8AD8), 1.5);
        circlePath(cr, d[0] - d[2] * 0.35, d[1], d[2] * 0.25);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void depression(cairo_t* cr, int w, int h) {
    // Vertical gloom lines hanging from the top, darker in the middle.
    Rng rng(91);
    for (double x = 10; x < w - 10; x += 14) {
        // Runs from near 0 at the sides to 1 in the middle and drives both length and opacity: the
        // top alpha goes from 0.25 to 0.6, the length from 35% to 90% of the height before the
        // random shortening.
        const double mid = 1 - std::abs(x - w / 2.0) / (w / 2.0);
        const double len = h * (0.35 + 0.55 * mid) * rng.range(0.8, 1.0);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, len);
        addStop(g, 0, hex(0x2A1E6A, 0.25 + 0.35 * mid));
        addStop(g, 1, hex(0x2A1E6A, 0));
        cairo_set_source(cr, g);
        cairo_rectangle(cr, x, 0, 4.5, len);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // A faint veil over the whole width ties the separate lines together.
    cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(v, 0, hex(0x1A1040, 0.35));
    addStop(v, 1, hex(0x1A1040, 0));
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// The beam is 44 wide at the top and spreads to 6 pixels from each side at row h - 14, growing
// more opaque on the way down.
void spotlight(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    cairo_move_to(cr, c - 22, 0);
    cairo_line_to(cr, c + 22, 0);
    cairo_line_to(cr, w - 6, h - 14);
    cairo_line_to(cr, 6, h - 14);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, hex(0xFFFFFF, 0));
    addStop(g, 0.7, hex(0xF0F0FF, 0.28));
    addStop(g, 1, hex(0xFFFFFF, 0.42));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // The pool of light is a disc squashed to a fifth of its height. Moving to its centre before
    // scaling keeps the row h - 14 itself from being squashed.
    cairo_translate(cr, c, h - 14);
    cairo_scale(cr, 1, 0.2);
    glowDisc(cr, 0, 0, c - 4, hex(0xFFFFFF, 0.6));
    cairo_restore(cr);
}

} // namespace

void addResultPoses(ContentSet& set) {
    set.add(Picture{"UI/result/result_sunburst2_m.png", 220, 220,
                    [](cairo_t* cr, int w, int h) { sunburst(cr, w, h, hex(0xFFF4A0), hex(0xFFB0D8), 16); }});
    set.add(Picture{"UI/result/result_sunburst2_s.png", 130, 130,
                    [](cairo_t* cr, int w, int h) { sunburst(cr, w, h, hex(0xFFFFFF), hex(0xB8E8FF), 12); }});
    set.add(Picture{"UI/result/effect_sparkle_01.png", 32, 32, sparkleParticle});
    // Both corners share one size and one painter, which keeps them exact mirror images.
    set.add(Picture{"UI/result/result_effect_sweatleft.png", 130, 170, [](cairo_t* cr, int w, int h) { gloomCorner(cr, w, h, true); }});
    set.add(Picture{"UI/result/result_effect_sweatright.png", 130, 170, [](cairo_t* cr, int w, int h) { gloomCorner(cr, w, h, false); }});
    set.add(Picture{"UI/result/result_effect_depression.png", 560, 220, depression});
    set.add(Picture{"UI/result/result_effect_spotlight_2.png", 190, 230, spotlight});
}

} // namespace cg
