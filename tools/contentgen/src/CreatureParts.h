// Inside the creature drawing: the body archetypes draw in body units (centre (0, 0), feet on
// y = 1, facing right) and report where the face and the top of the head are.
#pragma once

#include "Creatures.h"

namespace cg {

struct Anatomy {
    Pt face{0.2, 0};     ///< centre between the eyes
    double faceSize = 1; ///< scale of eyes and mouth
    Pt headTop{0, -0.9}; ///< where a crown sits
    double lift = 0;     ///< how far a floating body hovers (the shadow shrinks)
    bool mouth = true;   ///< false for beaks
};

/// Colours of one species, with its outline.
struct Palette3 {
    Color main, second, accent, line;
};
Palette3 paletteOf(const Species& s);

/// Draws the whole body (features, marks and rarity decorations, no face) in body units.
/// `lw` is the outline width in body units.
Anatomy drawCreatureBody(cairo_t* cr, const Species& s, int tier, double lw);

/// Draws the face of `e` at the anatomy's face position (body units).
void drawCreatureFace(cairo_t* cr, const Species& s, const Anatomy& a, Expr e, double lw);

} // namespace cg
