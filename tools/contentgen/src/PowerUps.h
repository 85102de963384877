// What the power-up art shares with other icon sets drawn the same way (the offer's rescues).
#pragma once

#include <cairo.h>

namespace cg {

/// Icons are drawn on an 88 px grid.
constexpr int kPowerUpDrawSize = 88;

/// A power-up icon: `draw` (on the 88 px grid) scaled to w x h; off fades it, on adds a warm halo.
void powerUpIcon(cairo_t* cr, int w, int h, void (*draw)(cairo_t*, int, int), bool on);

} // namespace cg
