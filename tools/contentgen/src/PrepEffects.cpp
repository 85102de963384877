// The preparation's light effects under "UI/effects/": the rarity glows behind the monster
// "effects_uncommon.png", "effects_rare.png", "effects_superrare.png" (400 x 300, centred on the
// monster) and their bubbles "effects_<rarity>_bubbles.png"; the rotating light rays behind the
// chibi and the pet "sunburst_m.png" (300) and "sunburst_s.png" (180); the tap area over the chibi
// and the pet "spotlight_yellow.png" (a soft light cone, shown nearly transparent).
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "Toon.h"

namespace cg {

namespace {

struct Rarity {
    const char* name;
    Color core, rim; ///< the glow's centre and its outer colour
    int rays;        ///< 0 for none
    bool rainbow;
    uint64_t seed;
};

const Rarity kRarities[] = {
    {"uncommon", hex(0xE8FFD0), hex(0x66D86A), 0, false, 8501},
    {"rare", hex(0xE4F2FF), hex(0x5A9CFF), 12, false, 8502},
    {"superrare", hex(0xFFF8D0), hex(0xFF9A2A), 16, true, 8503},
};

/// A wide soft oval of light; the rarer ones add faint rays.
void rarityGlow(cairo_t* cr, int w, int h, const Rarity& r) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, double(h) / w);
    if (r.rays > 0) {
        for (int k = 0; k < r.rays; ++k) {
            const double a = k * kTwoPi / r.rays, half = kTwoPi / r.rays * 0.22;
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, w / 2.0, a - half, a + half);
            cairo_close_path(cr);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, w / 2.0);
        addStop(p, 0, alpha(r.core, 0.7));
        addStop(p, 0.5, alpha(r.rim, 0.3));
        addStop(p, 1, alpha(r.rim, 0));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    if (r.rainbow) { // the rarest: a faint rainbow halo
        const uint32_t bands[] = {0xFF6A8A, 0xFFB03A, 0xFFE45A, 0x6ADC7A, 0x5AB8FF, 0xB07AF0};
        for (int k = 0; k < 6; ++k) {
            circlePath(cr, 0, 0, w * 0.36 - k * 5);
            setColor(cr, hex(bands[k], 0.22));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, w / 2.0);
    addStop(g, 0, alpha(r.core, 0.95));
    addStop(g, 0.3, alpha(r.rim, 0.6));
    addStop(g, 0.65, alpha(r.rim, 0.22));
    addStop(g, 1, alpha(r.rim, 0));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

/// Bubbles and twinkles rising around the monster in the rarity's colour.
void rarityBubbles(cairo_t* cr, int w, int h, const Rarity& r) {
    Rng rng(r.seed);
    for (int i = 0; i < 26; ++i) {
        const double a = rng.range(0, kTwoPi), d = rng.range(0.45, 1.0);
        const double x = w / 2.0 + std::cos(a) * d * (w / 2.0 - 24), y = h / 2.0 + std::sin(a) * d * (h / 2.0 - 20);
        const double rad = rng.range(5, 15);
        circlePath(cr, x, y, rad);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - rad * 0.3, y - rad * 0.35, rad * 0.1, x, y, rad);
        addStop(p, 0, alpha(kWhite, 0.85));
        addStop(p, 0.6, alpha(lighten(r.rim, 0.4), 0.35));
        addStop(p, 1, alpha(r.rim, 0.7));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, alpha(kWhite, 0.8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 10; ++i)
        twinkle(cr, rng.range(20, w - 20), rng.range(16, h - 16), rng.range(5, 10), lighten(r.rim, 0.3));
}

/// Light rays fanning out of the centre, brightest near it; rotated by the game.
void sunburst(cairo_t* cr, int w, int h, int rays) {
    const double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) / 2.0;
    for (int k = 0; k < rays; ++k) {
        const double a = k * kTwoPi / rays, half = kTwoPi / rays * 0.27;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, radius, a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(p, 0, hex(0xFFFFF0, 0.95));
    addStop(p, 0.35, hex(0xFFF2A0, 0.6));
    addStop(p, 1, hex(0xFFE070, 0));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    glowDisc(cr, cx, cy, radius * 0.45, hex(0xFFFFF4, 0.8));
}

/// A soft cone of yellow light, narrow at the top and pooling on the ground at the bottom.
void spotlight(cairo_t* cr, int w, int h) {
    cairo_move_to(cr, w * 0.36, 0);
    cairo_line_to(cr, w * 0.64, 0);
    cairo_line_to(cr, w, h * 0.92);
    cairo_line_to(cr, 0, h * 0.92);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, hex(0xFFF8C0, 0.1));
    addStop(p, 0.7, hex(0xFFEE80, 0.7));
    addStop(p, 1, hex(0xFFE060, 0.9));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ellipsePath(cr, w / 2.0, h * 0.92, w / 2.0, h * 0.08);
    setColor(cr, hex(0xFFF4A0, 0.95));
    cairo_fill(cr);
}

} // namespace

void addPrepEffects(ContentSet& set) {
    for (const Rarity& r : kRarities) {
        const std::string stem = std::string("UI/effects/effects_") + r.name;
        set.add(Picture{stem + ".png", 400, 300, [&r](cairo_t* cr, int w, int h) { rarityGlow(cr, w, h, r); }});
        set.add(Picture{stem + "_bubbles.png", 400, 300, [&r](cairo_t* cr, int w, int h) { rarityBubbles(cr, w, h, r); }});
    }
    set.add(Picture{"UI/effects/sunburst_m.png", 300, 300, [](cairo_t* cr, int w, int h) { sunburst(cr, w, h, 16); }});
    set.add(Picture{"UI/effects/sunburst_s.png", 180, 180, [](cairo_t* cr, int w, int h) { sunburst(cr, w, h, 12); }});
    set.add(Picture{"UI/effects/spotlight_yellow.png", 180, 260, spotlight});
}

} // namespace cg
