// Line segments drawn under the beads between two neighbouring cells: a bold glowing rounded
// stroke with a lighter core, one picture per colour and direction ("blue_line_horizontal.png").
#include <cmath>

#include "Content.h"
#include "Gfx.h"
#include "Palette.h"

namespace cg {

namespace {

struct Direction {
    const char* name;
    int w, h;
    double x0, y0, x1, y1; // stroke ends in pixels (the cell centres are a little further out)
};

// Horizontal/vertical: centres 80 px apart on an 84 px picture; diagonals corner to corner of 92.
const Direction kDirections[] = {
    {"horizontal", 84, 28, 9, 14, 75, 14},
    {"vertical", 28, 84, 14, 9, 14, 75},
    {"diagonal_1", 92, 92, 12, 12, 80, 80}, // "\": top-left to bottom-right
    {"diagonal_2", 92, 92, 12, 80, 80, 12}, // "/": bottom-left to top-right
};

void drawSegment(cairo_t* cr, int w, int h, const BeadStyle& st, const Direction& d) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto stroke = [&](cairo_t* c, double width) {
        cairo_move_to(c, d.x0, d.y0);
        cairo_line_to(c, d.x1, d.y1);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(c, width);
        cairo_stroke(c);
    };
    // Outer glow, fading out before the picture's edge (28 px across for straight segments).
    drawBlurred(cr, w, h, 2.4, [&](cairo_t* c) {
        setColor(c, alpha(mix(st.base, st.light, 0.3), 0.9));
        stroke(c, 17);
    });
    // Body, shaded across the stroke: darker edge below, lighter above.
    double len = std::hypot(d.x1 - d.x0, d.y1 - d.y0);
    double nx = -(d.y1 - d.y0) / len, ny = (d.x1 - d.x0) / len; // unit normal
    if (ny < 0 || (ny == 0 && nx < 0)) {
        nx = -nx;
        ny = -ny;
    }
    double mx = (d.x0 + d.x1) / 2, my = (d.y0 + d.y1) / 2, half = 7;
    cairo_pattern_t* p = cairo_pattern_create_linear(mx - nx * half, my - ny * half, mx + nx * half, my + ny * half);
    addStop(p, 0, st.light);
    addStop(p, 0.45, st.base);
    addStop(p, 1, st.dark);
    cairo_set_source(cr, p);
    stroke(cr, 14);
    cairo_pattern_destroy(p);
    // Bright core, slightly above the middle.
    cairo_save(cr);
    cairo_translate(cr, -nx * 1.6, -ny * 1.6);
    setColor(cr, alpha(mix(st.light, kWhite, 0.6), 0.95));
    stroke(cr, 5);
    cairo_restore(cr);
}

} // namespace

void addLines(ContentSet& set) {
    for (const BeadStyle& st : beadStyles()) {
        for (const Direction& d : kDirections) {
            set.add(Picture{std::string(st.line) + "_line_" + d.name + ".png", d.w, d.h,
                            [&st, &d](cairo_t* cr, int w, int h) { drawSegment(cr, w, h, st, d); }});
        }
    }
}

} // namespace cg
