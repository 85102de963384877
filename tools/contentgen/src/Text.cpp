/*
 * Lays out text in one FreeType-backed cairo face and turns it into paths, widths or a finished
 * layered caption. The face is loaded on first use and shared by the callers, so displayTextPath
 * and displayTextWidth hold one mutex while they use it. caption gets its outline from
 * displayTextPath and must not hold that mutex itself, because a std::mutex cannot be locked twice
 * by one thread.
 */
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>

#ifndef PLUMETTE_FONT_DISPLAY
#error "PLUMETTE_FONT_DISPLAY must name the display font file (set by CMake)"
#endif

namespace cg {

namespace {

std::mutex gFontLock; // FreeType faces are not safe to share between threads

// Callers hold gFontLock. The static is set by the first call that succeeds; if loading throws, it
// stays unset and the next call tries again.
cairo_font_face_t* displayFace() {
    static cairo_font_face_t* face = [] {
        FT_Library lib = nullptr;
        FT_Face ft = nullptr;
        if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, PLUMETTE_FONT_DISPLAY, 0, &ft) != 0)
            throw std::runtime_error(std::string("cannot load the display font ") + PLUMETTE_FONT_DISPLAY);
        return cairo_ft_font_face_create_for_ft_face(ft, 0); // kept for the life of the process
    }();
    return face;
}

} // namespace

double displayTextPath(cairo_t* cr, const std::string& text, double cx, double baseline, double size) {
    std::lock_guard<std::mutex> lock(gFontLock);
    cairo_set_font_face(cr, displayFace());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // An advance of 100 at cx = 320 starts the text at x = 270. Centring uses the advance, not the
    // inked box.
    cairo_move_to(cr, cx - ext.x_advance / 2, baseline);
    cairo_text_path(cr, text.c_str());
    return ext.x_advance;
}

double displayTextWidth(const std::string& text, double size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    double w = 0;
    {
        std::lock_guard<std::mutex> lock(gFontLock);
        cairo_set_font_face(cr, displayFace());
        cairo_set_font_size(cr, size);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text.c_str(), &ext);
        w = ext.x_advance;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return w;
}

void caption(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Color top, Color bottom,
             Color outline, double outlineWidth) {
    cairo_new_path(cr);
    displayTextPath(cr, text, cx, baseline, size);
    // Strokes and fills use up the path, so a copy is kept and appended again for the shadow, the
    // outline and the gloss.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Soft drop shadow, outline, fill, gloss.
    cairo_save(cr);
    cairo_translate(cr, 0, outlineWidth * 0.45);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColor(cr, alpha(darken(outline, 0.4), 0.5));
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColor(cr, outline);
    // A stroke is centred on the path, hence the doubling: the fill hides the inner half and
    // `outlineWidth` px remain outside.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
    addStop(g, 0, top);
    addStop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    // For size 40 and baseline 100 the gloss band runs from y = 60 to 76.8, clipped to the
    // letters.
    cairo_rectangle(cr, cx - 2000, baseline - size, 4000, size * 0.42);
    setColor(cr, alpha(kWhite, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(path);
}

} // namespace cg
