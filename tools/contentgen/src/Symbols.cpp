/*
 * Builds the bead emblems as Cairo vector paths and paints them. Outlines are defined in a unit
 * space of roughly -1..1, and the two public functions translate, rotate and scale that space onto
 * the canvas. One adds just a silhouette to the current path, while the other paints outline,
 * white body and inner detail in that order, each layer covering part of the one before. Scaling
 * is undone before stroking or filling, so pen widths and gradients stay in canvas units instead
 * of growing with the symbol.
 */
#include "Symbols.h"

#include <cmath>

namespace cg {

namespace {

// Unit shapes: about -1..1 in both axes, y down.
void dropUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -1.0);
    cairo_curve_to(cr, 0.2, -0.66, 0.66, -0.22, 0.66, 0.3);
    cairo_curve_to(cr, 0.66, 0.68, 0.36, 0.96, 0, 0.96);
    cairo_curve_to(cr, -0.36, 0.96, -0.66, 0.68, -0.66, 0.3);
    cairo_curve_to(cr, -0.66, -0.22, -0.2, -0.66, 0, -1.0);
    cairo_close_path(cr);
}

// The blade ends at 0.8, leaving room for the vein in drawSymbol to run on to 0.98 as a stem.
void leafUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -1.0);
    cairo_curve_to(cr, 0.78, -0.62, 0.8, 0.42, 0, 0.8);
    cairo_curve_to(cr, -0.8, 0.42, -0.78, -0.62, 0, -1.0);
    cairo_close_path(cr);
}

void flameUnit(cairo_t* cr) {
    cairo_move_to(cr, 0.1, -1.0);
    cairo_curve_to(cr, 0.3, -0.6, 0.74, -0.36, 0.74, 0.3);
    cairo_curve_to(cr, 0.74, 0.72, 0.42, 0.98, 0, 0.98);
    cairo_curve_to(cr, -0.42, 0.98, -0.74, 0.72, -0.74, 0.3);
    cairo_curve_to(cr, -0.74, -0.04, -0.56, -0.3, -0.42, -0.52);
    cairo_curve_to(cr, -0.34, -0.24, -0.26, -0.12, -0.14, -0.1);
    cairo_curve_to(cr, -0.22, -0.5, -0.1, -0.8, 0.1, -1.0);
    cairo_close_path(cr);
}

void innerFlameUnit(cairo_t* cr) {
    cairo_move_to(cr, 0.02, -0.02);
    cairo_curve_to(cr, 0.1, 0.2, 0.36, 0.36, 0.36, 0.6);
    cairo_curve_to(cr, 0.36, 0.8, 0.2, 0.9, 0, 0.9);
    cairo_curve_to(cr, -0.2, 0.9, -0.36, 0.8, -0.36, 0.6);
    cairo_curve_to(cr, -0.36, 0.36, -0.1, 0.22, 0.02, -0.02);
    cairo_close_path(cr);
}

void starUnit(cairo_t* cr) { starPath(cr, 0, 0.06, 5, 1.04, 0.5); }

void heartUnit(cairo_t* cr) { heartPath(cr, 0, 0.02, 0.98); }

// The snowflake is strokes: six arms, each with a pair of branches.
void snowflakeStrokes(cairo_t* cr) {
    // The first arm points straight up, since y runs down, and the rest follow at 60 degree steps.
    // Branches leave each arm at 0.5 and turn 0.8 radians (about 46 degrees) to either side. These
    // are open lines with no area, so they must be stroked, not filled.
    for (int i = 0; i < 6; ++i) {
        double a = -M_PI / 2 + i * M_PI / 3;
        double ux = std::cos(a), uy = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, ux * 0.92, uy * 0.92);
        for (int side = -1; side <= 1; side += 2) {
            double b = a + side * 0.8;
            double bx = ux * 0.5, by = uy * 0.5;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + std::cos(b) * 0.34, by + std::sin(b) * 0.34);
        }
    }
}

void unitPath(cairo_t* cr, Symbol s) {
    switch (s) {
    case Symbol::Drop: dropUnit(cr); break;
    case Symbol::Leaf: leafUnit(cr); break;
    case Symbol::Flame: flameUnit(cr); break;
    case Symbol::Heart: heartUnit(cr); break;
    case Symbol::Star: starUnit(cr); break;
    case Symbol::Snowflake: snowflakeStrokes(cr); break;
    }
}

// Leaf drawn tilted; everything else upright.
double tilt(Symbol s) { return s == Symbol::Leaf ? 0.62 : 0.0; }

// The gradient runs from -size to size around the origin, so call this with the symbol centred
// there and the unit scale already undone. It consumes the current path. Cairo keeps its own
// reference to the source, which is why the pattern can be destroyed here.
void fillWhite(cairo_t* cr, double size) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -size, 0, size);
    addStop(p, 0, hex(0xFFFFFF));
    addStop(p, 1, hex(0xFFF6EC));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

// Cairo transforms points as they are added and does not save the path with the graphics state, so
// the shape stays in place after the restore. The snowflake is replaced by a disc because its
// strokes enclose nothing to fill.
void symbolShapePath(cairo_t* cr, Symbol symbol, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt(symbol));
    cairo_scale(cr, size, size);
    if (symbol == Symbol::Snowflake) circlePath(cr, 0, 0, 0.95);
    else unitPath(cr, symbol);
    cairo_restore(cr);
}

// Start with an empty current path: the symbol's points are appended to it and would be painted
// together with whatever was there.
void drawSymbol(cairo_t* cr, Symbol symbol, double cx, double cy, double size, Color outline, Color inner) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt(symbol));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double outlineWidth = 3.2; // px

    if (symbol == Symbol::Snowflake) {
        cairo_save(cr);
        cairo_scale(cr, size, size);
        snowflakeStrokes(cr);
        cairo_restore(cr);
        setColor(cr, outline);
        // The wider pass goes first and the white one covers its middle, so the extra 3.2 px shows
        // as a 1.6 px rim on each side.
        cairo_set_line_width(cr, size * 0.24 + outlineWidth);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFFDF8));
        cairo_set_line_width(cr, size * 0.24);
        cairo_stroke(cr);
        circlePath(cr, 0, 0, size * 0.2);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        circlePath(cr, 0, 0, size * 0.08);
        setColor(cr, inner);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }

    cairo_save(cr);
    cairo_scale(cr, size, size);
    unitPath(cr, symbol);
    cairo_restore(cr);
    setColor(cr, outline);
    // The star's points get rounded by a thicker outline stroke of the fill colour below.
    cairo_set_line_width(cr, outlineWidth * 2 + (symbol == Symbol::Star ? size * 0.16 : 0));
    // Half of a centred stroke falls inside the shape and is hidden by the fill, hence the doubled
    // width. For a star of size 20 the pen is 6.4 + 3.2 = 9.6 px, reaching 4.8 px outwards; the
    // white stroke then covers 1.6 px, leaving the usual 3.2 px rim.
    cairo_stroke_preserve(cr);
    if (symbol == Symbol::Star) {
        setColor(cr, hex(0xFFFFFF));
        cairo_set_line_width(cr, size * 0.16);
        cairo_stroke_preserve(cr);
    }
    fillWhite(cr, size);

    // Inner details in the bead's colour.
    cairo_save(cr);
    // Each case has to undo this scale itself, after building its path and before painting, or its
    // line width would be multiplied by size.
    cairo_scale(cr, size, size);
    switch (symbol) {
    case Symbol::Leaf: {
        cairo_move_to(cr, 0, 0.98);
        cairo_line_to(cr, 0, -0.62);
        for (int i = 0; i < 2; ++i) {
            double y = -0.18 + i * 0.42;
            cairo_move_to(cr, 0, y + 0.14);
            cairo_line_to(cr, 0.34, y - 0.12);
            cairo_move_to(cr, 0, y + 0.14);
            cairo_line_to(cr, -0.34, y - 0.12);
        }
        cairo_restore(cr);
        setColor(cr, inner);
        cairo_set_line_width(cr, size * 0.11);
        cairo_stroke(cr);
        break;
    }
    case Symbol::Flame:
        innerFlameUnit(cr);
        cairo_restore(cr);
        setColor(cr, inner);
        cairo_fill(cr);
        break;
    case Symbol::Drop:
        cairo_new_sub_path(cr);
        // With y down, angles grow clockwise, so this arc is a glint along the lower left of the
        // drop.
        cairo_arc(cr, 0, 0.3, 0.42, M_PI * 0.62, M_PI * 1.02);
        cairo_restore(cr);
        setColor(cr, inner);
        cairo_set_line_width(cr, size * 0.13);
        cairo_stroke(cr);
        break;
    case Symbol::Heart:
        ellipsePath(cr, -0.46, -0.36, 0.2, 0.13);
        cairo_restore(cr);
        setColor(cr, alpha(inner, 0.8));
        cairo_fill(cr);
        break;
    case Symbol::Star:
        circlePath(cr, -0.2, -0.12, 0.1);
        circlePath(cr, 0.2, -0.12, 0.1);
        cairo_restore(cr);
        setColor(cr, inner);
        cairo_fill(cr);
        // A tiny smile.
        cairo_save(cr);
        cairo_scale(cr, size, size);
        cairo_new_sub_path(cr);
        // The sweep from 0.2 to 0.8 pi passes through the bottom of the circle, which curves the
        // mouth upwards at its ends. The colour set for the eyes is still active.
        cairo_arc(cr, 0, 0.08, 0.16, M_PI * 0.2, M_PI * 0.8);
        cairo_restore(cr);
        cairo_set_line_width(cr, size * 0.07);
        cairo_stroke(cr);
        break;
    case Symbol::Snowflake: cairo_restore(cr); break;
    }
    cairo_restore(cr);
}

} // namespace cg
