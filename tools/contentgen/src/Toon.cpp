/*
 * Draws small shaded shapes with plain cairo gradients and strokes. toonFill and flatFill work on
 * the path the caller has already built and leave it empty, while limb, groundShadow, glowDisc and
 * twinkle build their own. Colours and line settings made here stay on the context, except in
 * groundShadow, which saves and restores it.
 */
#include "Toon.h"

#include <algorithm>
#include <cmath>

namespace cg {

void toonFill(cairo_t* cr, Color base, double x, double y, double w, double h, Color outline, double lineWidth) {
    // For a 100 x 100 box r is 75, more than the 70.7 from centre to corner, so the gradient
    // reaches past the box. The highlight starts at (36, 28).
    const double r = std::max(w, h) * 0.75;
    cairo_pattern_t* p = cairo_pattern_create_radial(x + w * 0.36, y + h * 0.28, r * 0.04, x + w * 0.5, y + h * 0.5, r);
    addStop(p, 0, lighten(base, 0.38));
    addStop(p, 0.45, base);
    addStop(p, 1, darken(base, 0.2));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (lineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // Without a stroke the preserved path has to be dropped here, or it would join the
        // caller's next shape.
        cairo_new_path(cr);
    }
}

void flatFill(cairo_t* cr, Color fill, Color outline, double lineWidth) {
    setColor(cr, fill);
    if (lineWidth > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, outline);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void limb(cairo_t* cr, const Pt* pts, int n, double width, Color fill, Color outline, double rim) {
    // Rebuilds the polyline, since each stroke uses it up. pts[0] is read unconditionally, so n
    // must be at least 1.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    setColor(cr, outline);
    // With width 10 and rim 1.6 the under-stroke is 13.2 wide, leaving 1.6 on either side of the
    // fill.
    cairo_set_line_width(cr, width + 2 * rim);
    cairo_stroke(cr);
    path();
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double opacity) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling the unit circle turns the round gradient into an ellipse. rx and ry must not be
    // zero, as cairo rejects a matrix that has no inverse.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(p, 0, hex(0x2A1838, opacity));
    addStop(p, 0.6, hex(0x2A1838, opacity * 0.7));
    addStop(p, 1, hex(0x2A1838, 0));
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void glowDisc(cairo_t* cr, double x, double y, double r, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    addStop(p, 0, c);
    // Multiplying by c.a keeps the fall-off in step with the caller's own opacity: 0.85 becomes
    // 0.3825 at 40 % of r.
    addStop(p, 0.4, alpha(c, c.a * 0.45));
    addStop(p, 1, alpha(c, 0));
    cairo_set_source(cr, p);
    circlePath(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void twinkle(cairo_t* cr, double x, double y, double r, Color c, double opacity) {
    glowDisc(cr, x, y, r * 1.1, alpha(c, 0.45 * opacity));
    sparklePath(cr, x, y, r, 0.2);
    setColor(cr, alpha(lighten(c, 0.55), opacity));
    cairo_fill(cr);
    circlePath(cr, x, y, r * 0.2);
    setColor(cr, alpha(kWhite, opacity));
    cairo_fill(cr);
}

} // namespace cg
