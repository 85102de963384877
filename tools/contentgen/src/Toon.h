// Cartoon drawing helpers shared by the characters, creatures and icons: outlined shaded fills,
// limbs, soft ground shadows and twinkles. Coordinates are the caller's user space.
#pragma once

#include "Gfx.h"

namespace cg {

struct Pt {
    double x = 0, y = 0;
};

/// Fills the current path with `base` lit from the top left of the box (x, y, w, h), then strokes
/// it with `outline` (`lineWidth` 0 strokes nothing). The path is consumed.
void toonFill(cairo_t* cr, Color base, double x, double y, double w, double h, Color outline, double lineWidth);
/// Same with a flat fill.
void flatFill(cairo_t* cr, Color fill, Color outline, double lineWidth);
/// A limb: a round-capped polyline `width` px thick with an `outline` rim.
void limb(cairo_t* cr, const Pt* pts, int n, double width, Color fill, Color outline, double rim = 1.6);
/// A soft elliptic shadow on the ground (radial gradient, no blur pass).
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double opacity);
/// A four-pointed twinkle with a small glow, `r` px tip radius.
void twinkle(cairo_t* cr, double x, double y, double r, Color c, double opacity = 1.0);
/// A soft glow disc fading from `c` at the centre to transparent at `r`.
void glowDisc(cairo_t* cr, double x, double y, double r, Color c);

inline Pt lerpPt(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

} // namespace cg
