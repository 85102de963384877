// Fonts: copied from the build machine's font packages (found by CMake at configure time).
#include "Content.h"

#ifndef PLUMETTE_FONT_DISPLAY
#error "PLUMETTE_FONT_DISPLAY must name the display font file (set by CMake)"
#endif
#ifndef PLUMETTE_FONT_LICENCE
#error "PLUMETTE_FONT_LICENCE must name the fonts' licence text (set by CMake)"
#endif
#ifndef PLUMETTE_FONT_NUMBERS
#error "PLUMETTE_FONT_NUMBERS must name the numbers font file (set by CMake)"
#endif

namespace cg {

void addFonts(ContentSet& set) {
    // Rounded, bubbly display face for names and messages.
    set.add(CopiedFile{"fonts/Cutie Patootie.ttf", PLUMETTE_FONT_DISPLAY});
    // Heavy, clear face for scores and counters.
    set.add(CopiedFile{"fonts/aklatan.ttf", PLUMETTE_FONT_NUMBERS});
    // Their copyright notices and the Open Font License, which travel with the fonts.
    set.add(CopiedFile{"fonts/OFL.txt", PLUMETTE_FONT_LICENCE});
}

} // namespace cg
