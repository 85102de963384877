// Pieces shared by the options, credits and groups pictures: a pastel backdrop, glossy candy
// buttons with their captions drawn in, a title ribbon and body text in the display font.
#pragma once

#include <string>

#include "Content.h"
#include "Gfx.h"

namespace cg {

void addOptionsArt(ContentSet& set);
void addCreditsArt(ContentSet& set);
void addGroupsArt(ContentSet& set);

/// The house text colour on pale paper.
inline const Color kPaperText = hex(0x976B72);

struct CandyLook {
    Color top, bottom, outline; ///< the body's gradient and rim
    Color textTop, textBottom;  ///< the caption's gradient (its outline is the rim colour)
};

/// A full picture of soft vertical gradient from `top` to `bottom` with faint dots, hearts and
/// twinkles scattered from `seed`.
void pastelBackdrop(cairo_t* cr, int w, int h, Color top, Color bottom, Color sprinkle, uint64_t seed);

/// A rounded candy button in the box (x, y, w, h), its drop shadow below the box; `pressed`
/// sinks and darkens it. `text` (may be empty) is centred at `size` px, shrunk to fit.
void candyButton(cairo_t* cr, double x, double y, double w, double h, const CandyLook& look, bool pressed,
                 const std::string& text, double size);

/// A title ribbon with folded tails, centred on x = cx, its band `w` x `h` from y = top.
void titleRibbon(cairo_t* cr, double cx, double top, double w, double h, const CandyLook& look, const std::string& text,
                 double size);

/// One line of plain text centred on x = cx, baseline at y, shrunk to `maxWidth`.
void paperText(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Color colour,
               double maxWidth);

/// A tray set into a settings panel's paper behind one switch row: the panel's width less its margins,
/// centred on y = cy (y down), `h` tall.
void rowTray(cairo_t* cr, double panelW, double cy, double h);

/// A dotted line across a settings panel at y = dy (y down), with a heart at its middle.
void heartRule(cairo_t* cr, int w, double dy);

} // namespace cg
