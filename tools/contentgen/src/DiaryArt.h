// Pieces shared by the diary book's pictures: the sizes the book's layout fits (its tabs on the
// spine, the content background on the right page, the 3 x 4 slot grid, the detail panels) and
// the index tab, so every tab of the book, the shop's too, has the same shape.
#pragma once

#include <string>

#include "Content.h"
#include "Gfx.h"

namespace cg {

void addDiaryPetsArt(ContentSet& set);   // pet thumbnails, their waiting versions, the large pets
void addDiaryPlacesArt(ContentSet& set); // place buttons, place pictures, the unknown-monster mark

namespace diary {

/// A tab, placed at x 0 over the spine, the tabs 110 points apart from y 295 up.
constexpr int kTabW = 120, kTabH = 100;
/// The content background at (125, 165) on the right page: the page's writing area from the
/// slot grid's bottom edge up to just under the title.
constexpr int kContentW = 440, kContentH = 540;
/// A slot of the grid (columns 140 points apart from x 136, rows 100 apart from y 165).
constexpr int kSlotW = 132, kSlotH = 96;
/// The visible tile of a slot: the picture's box minus a margin, so neighbours keep a gap.
constexpr double kTileX = 4, kTileY = 3, kTileW = kSlotW - 8, kTileH = kSlotH - 10;
/// A picture centred in a slot (a pet thumbnail, a place button).
constexpr int kThumbW = 112, kThumbH = 80;
/// The detail panels at (21, 138), under the close button at (483, 650).
constexpr int kPanelW = 598, kPanelH = 612;

enum class TabState { Normal, Pressed, Current };

/// The tab's colours: the body's gradient and rim, and the caption's gradient.
struct TabLook {
    Color top, bottom, outline;
    Color textTop, textBottom;
};

/// Draws the glyph of a tab centred on (cx, cy), about 2s across, in the tab's colours.
using TabGlyph = void (*)(cairo_t* cr, double cx, double cy, double s, const TabLook& look);

/// An index tab glued to the book's spine: flat on the left, rounded on the right, a glyph over a
/// one-word caption. The current tab is brighter and reaches further onto the page.
void indexTab(cairo_t* cr, int w, int h, const TabLook& look, TabState state, TabGlyph glyph, const std::string& text);

/// The pale sheet a content page is drawn on: rounded, fading to `bottom` at its foot, rimmed in
/// the tab's colours with a dashed inner edge whose opacity is `dashAlpha`.
void pageSheet(cairo_t* cr, int w, int h, const TabLook& look, Color bottom, double dashAlpha);

/// How a note is ruled: corner radius, first rule below the top, the rules' spacing, their
/// margin from the sides, and the space the last rule keeps above the bottom edge.
struct NoteRules {
    double radius, firstLine, step, margin, bottomGap;
};

/// The lined note a detail panel writes its description on: a white rounded card from `top`
/// down to `bottom` (y down), ruled as `rules` says.
void linedNote(cairo_t* cr, double x, double top, double w, double bottom, const NoteRules& rules);

} // namespace diary

} // namespace cg
