/*
 * Shades a ball in separate cairo passes that share nothing but the centre, radius and colours
 * passed to each. Highlights are placed by fractions of r and scale with the ball, while the
 * shadow's blur and the rim's width are fixed in pixels.
 */
#include "Gem.h"

#include <cmath>

namespace cg {

void orbShadow(cairo_t* cr, int w, int h, double cx, double cy, double r, Color dark) {
    drawBlurred(cr, w, h, 2.2, [&](cairo_t* c) {
        // With r = 40 the ellipse reaches 3.4 + 38.5 = 41.9 px below the centre, so about 2 px
        // show under the orb before blurring.
        ellipsePath(c, cx, cy + r * 0.085, r - 0.5, r - 1.5);
        setColor(c, alpha(darken(dark, 0.45), 0.5));
        cairo_fill(c);
    });
}

void orbBody(cairo_t* cr, double cx, double cy, double r, const OrbStyle& s) {
    circlePath(cr, cx, cy, r);
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.38, r * 0.05, cx, cy, r * 1.02);
    addStop(body, 0.0, s.light);
    addStop(body, 0.42, s.base);
    addStop(body, 0.86, mix(s.base, s.dark, 0.7));
    addStop(body, 1.0, s.dark);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    // Keeps the bounce light a pixel inside the edge, as cairo_paint fills the whole clip.
    circlePath(cr, cx, cy, r - 1);
    cairo_clip(cr);
    cairo_pattern_t* bounce = cairo_pattern_create_radial(cx, cy + r * 0.95, r * 0.1, cx, cy + r * 0.95, r * 0.75);
    addStop(bounce, 0, alpha(mix(s.light, kWhite, 0.3), 0.7));
    addStop(bounce, 1, alpha(s.light, 0));
    cairo_set_source(cr, bounce);
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    cairo_restore(cr);
}

void orbGloss(cairo_t* cr, double cx, double cy, double r, const OrbStyle& s) {
    ellipsePath(cr, cx, cy - r * 0.5, r * 0.68, r * 0.4);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - r * 0.9, 0, cy - r * 0.1);
    addStop(gloss, 0, alpha(kWhite, 0.75));
    addStop(gloss, 1, alpha(kWhite, 0.02));
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    sparklePath(cr, cx - r * 0.48, cy - r * 0.5, r * 0.145, 0.2);
    setColor(cr, alpha(kWhite, 0.95));
    cairo_fill(cr);
    circlePath(cr, cx - r * 0.28, cy - r * 0.66, r * 0.047);
    cairo_fill(cr);
    // Half of the 1.5 px line lies outside this circle, so the rim ends exactly at r.
    circlePath(cr, cx, cy, r - 0.75);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, alpha(darken(s.dark, 0.15), 0.7));
    cairo_stroke(cr);
}

void orbHalo(cairo_t* cr, double cx, double cy, double r, Color c, double strength) {
    if (strength <= 0) return;
    // Inside 0.8r the gradient keeps its first colour, so the centre is tinted too.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r * 1.16);
    addStop(g, 0, alpha(c, 0.85 * strength));
    addStop(g, 1, alpha(c, 0));
    cairo_set_source(cr, g);
    circlePath(cr, cx, cy, r * 1.16);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace cg
