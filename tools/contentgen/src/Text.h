// Text outlines in the game's display font (the bubbly face copied to "fonts/"), for captions
// drawn into pictures. Safe to call from several threads.
#pragma once

#include <string>

#include "Gfx.h"

namespace cg {

/// Adds `text` at `size` px to the current path, centred on x = cx with its baseline at y.
/// Returns the text's width in px.
double displayTextPath(cairo_t* cr, const std::string& text, double cx, double baseline, double size);

/// The advance width of `text` at `size` px.
double displayTextWidth(const std::string& text, double size);

/// A chunky caption: a dark outline `outline` px thick, a vertical gradient fill from `top` to
/// `bottom` and a white gloss on the upper half of the letters.
void caption(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Color top, Color bottom,
             Color outline, double outlineWidth);

} // namespace cg
