// The dress overlays as the match shows them, for pictures outside the dress sheets.
#pragma once

#include <cairo.h>

namespace cg {

namespace rig {
struct Pose;
}

/// Draws the overlay of dress `dress` (0..30; 0 and ids outside draw nothing) in pose `p`, in the
/// 180 x 200 px frame space of the sheets. The overlay cuts holes where the wearer's head and
/// front hand come in front of it, so draw it on a layer of its own (cairo_push_group) and lay
/// that over the wearer.
void drawDressOverlay(cairo_t* cr, int dress, const rig::Pose& p);

} // namespace cg
