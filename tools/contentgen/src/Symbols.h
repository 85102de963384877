// The bead symbols (drop, leaf, flame, heart, snowflake, star): white-ish emblems with a soft
// coloured outline, so each colour can also be told apart by its shape.
#pragma once

#include "Palette.h"

namespace cg {

/// Draws `symbol` centred on (cx, cy), about 2 * `size` px tall, filled with a soft white
/// gradient, outlined in `outline`, with `inner` for its inner details (vein, inner flame...).
void drawSymbol(cairo_t* cr, Symbol symbol, double cx, double cy, double size, Color outline, Color inner);

/// Adds the symbol's filled outline shape to the current path (the snowflake as a hexagon-ish
/// blob); used for shadows and glows.
void symbolShapePath(cairo_t* cr, Symbol symbol, double cx, double cy, double size);

} // namespace cg
