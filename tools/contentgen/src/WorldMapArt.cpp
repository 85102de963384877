// Pictures of the world map, and the pictures both maps share: the torn-paper strip along the
// bottom of the screen "UI/maps/map_tornpaper.png" and the back button
// "UI/maps/btn_mapback_1/2.png" (normal, pressed).
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "SettingsArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kStripW = 640, kStripH = 120;
constexpr int kBackSize = 104;

const Color kPaper = hex(0xFFF6E4), kPaperShade = hex(0xF2DEC0), kPaperRim = hex(0xC89A78);
const CandyLook kMapBackLook{hex(0xFFB4D4), hex(0xE8649E), hex(0x7A2E52), hex(0xFFFFFF), hex(0xFFE8F4)};

// ---- the torn-paper strip -----------------------------------------------------------------------

/// The strip's torn top edge: a ragged line from x = 0 to x = w near y = top, drawn as a closed
/// path down to the bottom of the picture.
void tornPaperPath(cairo_t* cr, int w, int h, double top, uint64_t seed) {
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    double y = top;
    cairo_line_to(cr, 0, y);
    for (double x = 0; x < w;) {
        const double step = rng.range(7, 16);
        x = std::min<double>(w, x + step);
        // A gentle wave with small tooth-like tears on top of it.
        const double wave = std::sin(x / w * kTwoPi * 2.0 + 0.7) * 5 + std::sin(x / w * kTwoPi * 5.0) * 2.5;
        y = top + wave + rng.range(-5, 5);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

void tornPaper(cairo_t* cr, int w, int h) {
    const double top = 28;
    // A soft shadow the strip throws onto the map above it.
    drawBlurred(cr, w, h, 6, [&](cairo_t* c) {
        tornPaperPath(c, w, h, top - 5, 4401);
        setColor(c, hex(0x6A3A30, 0.45));
        cairo_fill(c);
    });
    // The ragged white fibres of the tear, then the paper itself a little lower.
    tornPaperPath(cr, w, h, top - 2, 4402);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    tornPaperPath(cr, w, h, top + 2, 4401);
    fillVertical(cr, top - 10, h, kPaper, kPaperShade);
    cairo_save(cr);
    tornPaperPath(cr, w, h, top + 2, 4401);
    cairo_clip(cr);
    // Warm age spots and fine fibres.
    Rng rng(4403);
    for (int i = 0; i < 40; ++i) {
        circlePath(cr, rng.range(0, w), rng.range(top, h), rng.range(6, 22));
        setColor(cr, hex(0xE8C898, rng.range(0.06, 0.14)));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.range(0, w), y = rng.range(top, h), a = rng.range(-0.4, 0.4), l = rng.range(6, 16);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        setColor(cr, hex(0xD8B890, 0.25));
        cairo_stroke(cr);
    }
    // A thin rim under the tear and a dashed stitch along it.
    tornPaperPath(cr, w, h, top + 2, 4401);
    setColor(cr, alpha(kPaperRim, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 0, top + 22);
    cairo_line_to(cr, w, top + 22);
    setColor(cr, hex(0xE8A8B8, 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);
}

// ---- the maps' back button ----------------------------------------------------------------------

void mapBackButton(cairo_t* cr, int w, int h, bool pressed) {
    const double cx = w / 2.0, r = w / 2.0 - 7, dy = pressed ? 3 : 0, cy = h / 2.0 - 3 + dy;
    circlePath(cr, cx, h / 2.0 + 2, r); // drop shadow
    setColor(cr, alpha(darken(kMapBackLook.bottom, 0.4), 0.5));
    cairo_fill(cr);
    const Color top = pressed ? darken(kMapBackLook.top, 0.12) : kMapBackLook.top;
    const Color bottom = pressed ? darken(kMapBackLook.bottom, 0.12) : kMapBackLook.bottom;
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, top, bottom, true);
    setColor(cr, kMapBackLook.outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r - 5);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (!pressed) {
        ellipsePath(cr, cx - r * 0.12, cy - r * 0.55, r * 0.55, r * 0.24);
        setColor(cr, alpha(kWhite, 0.38));
        cairo_fill(cr);
    }
    // A fat rounded arrow pointing left, white over a dark rim.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double s = r * 0.42;
    cairo_move_to(cr, cx + s * 1.05, cy);
    cairo_line_to(cr, cx - s, cy);
    cairo_move_to(cr, cx - s * 0.1, cy - s * 0.85);
    cairo_line_to(cr, cx - s * 1.05, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.85);
    setColor(cr, kMapBackLook.outline);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    twinkle(cr, cx + r * 0.62, cy - r * 0.62, 6, kWhite, pressed ? 0.5 : 0.9);
}

} // namespace

void addWorldMapArt(ContentSet& set) {
    set.add(Picture{"UI/maps/map_tornpaper.png", kStripW, kStripH, tornPaper});
    for (int state : {1, 2}) {
        set.add(Picture{"UI/maps/btn_mapback_" + std::to_string(state) + ".png", kBackSize, kBackSize,
                        [state](cairo_t* cr, int w, int h) { mapBackButton(cr, w, h, state == 2); }});
    }
}

} // namespace cg
