// Beads: glossy round gems with a white symbol, in three frames each: plain, light glow and
// full glow (selected). Sheet "beads.plist"; frames 88 x 88 with a 76 px body in the middle.
#include <cmath>

#include "Content.h"
#include "Gfx.h"
#include "Palette.h"
#include "Symbols.h"

namespace cg {

namespace {

constexpr int kFrame = 88;
constexpr double kRadius = 38; // body radius (76 px diameter)

void drawBead(cairo_t* cr, int w, int h, const BeadStyle& st, int glow) {
    const double cx = w / 2.0, cy = h / 2.0, r = kRadius;
    // Selected beads are a little brighter.
    const double lift = glow == 0 ? 0 : (glow == 1 ? 0.12 : 0.26);
    Color base = lighten(st.base, lift), light = lighten(st.light, lift * 0.5), dark = lighten(st.dark, lift * 0.6);

    // Drop shadow (plain) or halo (glow frames), in the 6 px margin around the body.
    if (glow == 0) {
        drawBlurred(cr, w, h, 2.2, [&](cairo_t* c) {
            ellipsePath(c, cx, cy + 3.2, r - 0.5, r - 1.5);
            setColor(c, alpha(darken(st.dark, 0.45), 0.5));
            cairo_fill(c);
        });
    } else {
        // A coloured halo reads on light and dark trays alike; the selected one adds white.
        double spread = glow == 1 ? 3.0 : 5.0;
        drawBlurred(cr, w, h, glow == 1 ? 2.4 : 2.8, [&](cairo_t* c) {
            circlePath(c, cx, cy, r + spread);
            setColor(c, glow == 1 ? alpha(mix(st.base, st.light, 0.5), 0.9) : alpha(lighten(st.base, 0.15), 1.0));
            cairo_fill(c);
        });
        if (glow == 2) {
            drawBlurred(cr, w, h, 1.4, [&](cairo_t* c) {
                circlePath(c, cx, cy, r + 2.2);
                setColor(c, alpha(kWhite, 1.0));
                cairo_fill(c);
            });
        }
    }

    // Body: a radial gradient lit from the top left.
    circlePath(cr, cx, cy, r);
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.38, r * 0.05, cx, cy, r * 1.02);
    addStop(body, 0.0, light);
    addStop(body, 0.42, base);
    addStop(body, 0.86, mix(base, dark, 0.7));
    addStop(body, 1.0, dark);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Bounce light along the bottom, inside the body.
    cairo_save(cr);
    circlePath(cr, cx, cy, r - 1);
    cairo_clip(cr);
    cairo_pattern_t* bounce = cairo_pattern_create_radial(cx, cy + r * 0.95, r * 0.1, cx, cy + r * 0.95, r * 0.75);
    addStop(bounce, 0, alpha(mix(st.light, kWhite, 0.3), 0.75));
    addStop(bounce, 1, alpha(st.light, 0));
    cairo_set_source(cr, bounce);
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);

    // Symbol, with a soft shadow under it.
    const double sy = cy + 2.5, size = 20.5;
    drawBlurred(cr, w, h, 1.6, [&](cairo_t* c) {
        symbolShapePath(c, st.symbol, cx, sy + 1.8, size + 1.5);
        setColor(c, alpha(darken(st.dark, 0.3), 0.45));
        cairo_fill(c);
    });
    drawSymbol(cr, st.symbol, cx, sy, size, alpha(mix(st.dark, base, 0.25), 0.85), mix(st.base, st.dark, 0.15));

    // Glossy cap on the upper half.
    cairo_save(cr);
    ellipsePath(cr, cx, cy - r * 0.5, r * 0.68, r * 0.4);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - r * 0.9, 0, cy - r * 0.1);
    addStop(gloss, 0, alpha(kWhite, 0.78));
    addStop(gloss, 1, alpha(kWhite, 0.02));
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);

    // Sparkle highlight.
    sparklePath(cr, cx - r * 0.48, cy - r * 0.5, 5.5, 0.2);
    setColor(cr, alpha(kWhite, 0.95));
    cairo_fill(cr);
    circlePath(cr, cx - r * 0.28, cy - r * 0.66, 1.8);
    cairo_fill(cr);

    // Rim: dark when plain, white when lit.
    circlePath(cr, cx, cy, r - 0.75);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, glow == 0 ? alpha(darken(st.dark, 0.15), 0.7) : alpha(mix(st.dark, st.base, 0.3), 0.5));
    cairo_stroke(cr);

    if (glow == 2) {
        // Selected: a bright white ring and two twinkles on the rim.
        circlePath(cr, cx, cy, r - 1.6);
        cairo_set_line_width(cr, 3.2);
        setColor(cr, alpha(kWhite, 0.95));
        cairo_stroke(cr);
        for (double a : {-0.7, 2.45}) {
            double x = cx + std::cos(a) * (r - 1), y = cy + std::sin(a) * (r - 1);
            drawBlurred(cr, w, h, 1.5, [&](cairo_t* c) {
                circlePath(c, x, y, 4);
                setColor(c, alpha(kWhite, 0.9));
                cairo_fill(c);
            });
            sparklePath(cr, x, y, a < 0 ? 7.5 : 5.5, 0.16);
            setColor(cr, kWhite);
            cairo_fill(cr);
        }
    } else if (glow == 1) {
        circlePath(cr, cx, cy, r - 1.8);
        cairo_set_line_width(cr, 1.6);
        setColor(cr, alpha(kWhite, 0.55));
        cairo_stroke(cr);
    }
}

} // namespace

void addBeads(ContentSet& set) {
    Sheet sheet{"beads.plist", "beads.png", {}};
    for (const BeadStyle& st : beadStyles())
        addFrameSeries(sheet, std::string(st.stem) + "_", 0, 2, ".png", kFrame, kFrame,
                       [&st](cairo_t* cr, int w, int h, int glow) { drawBead(cr, w, h, st, glow); });
    set.add(std::move(sheet));
}

} // namespace cg
