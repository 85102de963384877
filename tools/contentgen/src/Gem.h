// A glossy orb in the style of the beads (radial body lit from the top left, bounce light,
// glossy cap, sparkle and rim), shared by the special beads and the power-up icons.
#pragma once

#include "Gfx.h"

namespace cg {

struct OrbStyle {
    Color base, light, dark;
};

/// The orb's drop shadow (soft, below it).
void orbShadow(cairo_t* cr, int w, int h, double cx, double cy, double r, Color dark);
/// The body and bounce light; the symbol goes on top of this.
void orbBody(cairo_t* cr, double cx, double cy, double r, const OrbStyle& s);
/// The glossy cap, sparkle and rim, drawn over the symbol.
void orbGloss(cairo_t* cr, double cx, double cy, double r, const OrbStyle& s);
/// A soft halo around the orb, `strength` 0..1.
void orbHalo(cairo_t* cr, double cx, double cy, double r, Color c, double strength);

} // namespace cg
