// Pieces shared by the coin store and the Vorrel Pay screens: a candy-framed paper panel and
// the gold coin.
#pragma once

#include "Gfx.h"

namespace cg {

struct FramedLook {
    Color frameTop, frameBottom, outline; ///< the candy frame's gradient and rim
    Color paperTop, paperBottom, paperEdge; ///< the paper inside it and its inner line
    Color dots; ///< faint polka dots on the paper
};

/// A panel in the box (x, y, w, h): a blurred shadow, a candy frame `border` px wide and the
/// paper inside it, dotted from `seed`.
void framedPanel(cairo_t* cr, int canvasW, int canvasH, double x, double y, double w, double h, double r,
                 double border, const FramedLook& look, uint64_t seed);

/// A gold coin with a star, lit from the top left.
void goldCoin(cairo_t* cr, double cx, double cy, double r);

} // namespace cg
