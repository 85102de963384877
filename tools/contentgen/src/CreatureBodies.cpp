// Creature body archetypes (slime, critter, bird, ghost, golem, jelly, crab, bug, mushroom,
// cactus, dragon, fish, snowman, turtle), head features, marks and rarity decorations.
#include <cmath>

#include "CreatureParts.h"

namespace cg {

namespace {

// Bundles what the drawing helpers need so they can share one argument. The species is held by
// reference and must outlive the context; the palette is computed once and copied in. The line
// width is in the same units as the shape coordinates, so outlines scale with the drawing.
struct Ctx {
    cairo_t* cr;
    const Species& s;
    Palette3 p;
    double lw;
    int tier;
};

// Paints the current path with the palette's outline colour. The four numbers describe the box
// around the shape, not a shape to draw: a circle at (0, 0.08) with radius 0.92 passes -0.92,
// -0.84, 1.84, 1.84. When a shape's points change, its box has to be changed by hand.
void fill(Ctx& c, Color col, double x, double y, double w, double h) { toonFill(c.cr, col, x, y, w, h, c.p.line, c.lw); }
// Uses an outline at 0.8 of the normal width and needs no box, because the colour is passed on
// without one.
void flat(Ctx& c, Color col) { flatFill(c.cr, col, c.p.line, c.lw * 0.8); }

/// A thick outlined stroke along the current path (tails, arms, tentacles).
void thick(Ctx& c, double width, Color col) {
    // Stroking consumes the path in cairo, yet two passes are needed, so the path is copied first.
    // The copy is owned here and must be destroyed at the end.
    cairo_path_t* path = cairo_copy_path(c.cr);
    // Round caps carry the outline around the open ends of the stroke. Cap and join are graphics
    // state that is not put back here, so they stay in force for the caller's later strokes until
    // something changes them or a restore undoes them.
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    setColor(c.cr, c.p.line);
    // The wide pass leaves a rim of one line width on each side. With width 0.2 and a line width
    // of 0.04, a 0.28 stroke goes down first and a 0.2 stroke covers its middle.
    cairo_set_line_width(c.cr, width + 2 * c.lw);
    cairo_stroke(c.cr);
    // The copy holds user-space coordinates, so the transform must be the same here as when the
    // path was copied, or the two strokes would not line up.
    cairo_append_path(c.cr, path);
    setColor(c.cr, col);
    cairo_set_line_width(c.cr, width);
    cairo_stroke(c.cr);
    cairo_path_destroy(path);
}

void gloss(Ctx& c, double x, double y, double rx, double ry, double angle) {
    cairo_save(c.cr);
    // Moving to the centre before rotating makes the ellipse turn about its own middle. In the
    // opposite order it would swing around the origin.
    cairo_translate(c.cr, x, y);
    cairo_rotate(c.cr, angle);
    ellipsePath(c.cr, 0, 0, rx, ry);
    setColor(c.cr, alpha(kWhite, 0.6));
    cairo_fill(c.cr);
    cairo_restore(c.cr);
    // The second highlight is placed after the restore, so the angle does not affect it. For the
    // blob's values (-0.45, -0.25, 0.14, 0.24) it lands at (-0.324, 0.086) with radius 0.049.
    circlePath(c.cr, x + rx * 0.9, y + ry * 1.4, rx * 0.35);
    setColor(c.cr, alpha(kWhite, 0.55));
    cairo_fill(c.cr);
}

/// Applies the species' body mark inside the current clip.
void marks(Ctx& c, double cx, double cy, double rx, double ry) {
    cairo_t* cr = c.cr;
    // Callers set the clip first, since several marks run past the given area and the glow has no
    // edge of its own. Belly, Patch, Scarf and Shell have no case here and draw nothing; the
    // bodies that support them paint them themselves.
    switch (c.s.mark) {
    case Mark::Spots:
        for (int i = 0; i < 5; ++i) {
            // Angles run from -2.4 to 1.2 in steps of 0.9, and the distance alternates between
            // 0.55 and 0.7 of the area. Centres scale with the area but the radii (0.13, 0.17,
            // 0.21, then repeating) do not, so a small body gets relatively large spots.
            const double a = -2.4 + i * 0.9, d = 0.55 + 0.15 * (i % 2);
            circlePath(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, 0.13 + 0.04 * (i % 3));
        }
        setColor(cr, alpha(c.p.second, 0.9));
        // All the circles are filled as one path, so overlapping spots blend with the body once
        // and do not turn darker where they meet.
        cairo_fill(cr);
        break;
    case Mark::Stripes:
        for (int i = -2; i <= 2; ++i) {
            // Five S-shaped lines, 0.42 of the half-width apart: with rx 0.9 they sit at -0.756,
            // -0.378, 0, 0.378 and 0.756. They start and end at 1.2 times the half-height so that
            // the clip, not the line ends, forms their edge.
            cairo_move_to(cr, cx + i * rx * 0.42 - 0.1, cy - ry * 1.2);
            cairo_curve_to(cr, cx + i * rx * 0.42 + 0.12, cy - ry * 0.3, cx + i * rx * 0.42 - 0.12, cy + ry * 0.3,
                           cx + i * rx * 0.42 + 0.1, cy + ry * 1.2);
        }
        setColor(cr, alpha(c.p.second, 0.85));
        cairo_set_line_width(cr, 0.17);
        cairo_stroke(cr);
        break;
    case Mark::Glow: {
        // The bright point sits slightly right of and below the centre, while the fade ends on a
        // circle around the centre with the larger of the two radii. The last stop is fully
        // transparent, so nothing shows beyond that circle.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx + rx * 0.1, cy + ry * 0.2, 0, cx, cy, std::max(rx, ry));
        addStop(g, 0, alpha(c.p.second, 0.85));
        addStop(g, 1, alpha(c.p.second, 0));
        cairo_set_source(cr, g);
        // Paint covers the whole clip region. Without a clip the gradient would be laid over the
        // entire surface wherever it is not transparent.
        cairo_paint(cr);
        // The context keeps its own reference to the source pattern, so this only gives up the
        // local one.
        cairo_pattern_destroy(g);
        break;
    }
    case Mark::Cracks:
        for (int i = 0; i < 3; ++i) {
            // The middle crack is dropped by half the half-height to break up the row. For the
            // golem (centre 0, 0 and radii 0.8, 0.7) the cracks start at (-0.48, -0.21), (-0.04,
            // 0.14) and (0.4, -0.21).
            const double x = cx - rx * 0.6 + i * rx * 0.55, y = cy - ry * 0.3 + (i % 2) * ry * 0.5;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 0.12, y + 0.14);
            cairo_line_to(cr, x + 0.02, y + 0.26);
            cairo_line_to(cr, x + 0.16, y + 0.4);
        }
        // Two exact accent values make the cracks glow in the opaque accent colour; other species
        // get a translucent darkened body colour. The match is on the full number, so nudging such
        // an accent in the species data silently switches its cracks to the dark look.
        setColor(cr, c.s.accent == 0xFF8A2A || c.s.accent == 0xFF7A2A ? hex(c.s.accent) : alpha(darken(c.p.main, 0.35), 0.8));
        cairo_set_line_width(cr, 0.06);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        break;
    case Mark::Pebbles:
        for (int i = 0; i < 6; ++i) {
            // Angles go from 0.4 to 5.9 radians, just short of a full turn, so no pebble lands on
            // the first one. The distance cycles through 0.35, 0.45 and 0.55, and the later 0.15
            // offset moves the group downwards.
            const double a = i * 1.1 + 0.4, d = 0.35 + 0.1 * (i % 3);
            ellipsePath(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d + 0.15, 0.09, 0.06);
        }
        setColor(cr, alpha(hex(c.s.accent), 0.8));
        cairo_fill(cr);
        break;
    default: break;
    }
}

// ---- head features --------------------------------------------------------------------------

void earPair(Pt top, double spread, const std::function<void(double side, double x, double y)>& one) {
    // Calls back for the left side first, then the right. The side value of -1 or 1 lets a shape
    // mirror its own offsets: with top.x 0.05 and spread 0.42 the calls get x -0.37 and 0.47.
    for (double side : {-1.0, 1.0}) one(side, top.x + side * spread, top.y);
}

// Draws the feature around an anchor point, with shapes reaching a little below it. Bodies call
// this before painting the part it grows from, so that part hides the cut-off lower edges. The
// cactus is the exception and calls it afterwards, for its sprout.
void drawTop(Ctx& c, Pt top, double spread) {
    cairo_t* cr = c.cr;
    const Color inner = mix(c.p.second, hex(0xFFA8C0), 0.5);
    switch (c.s.top) {
    case Top::Pointy:
    case Top::BigEars: {
        const double h = c.s.top == Top::BigEars ? 0.78 : 0.5, w = c.s.top == Top::BigEars ? 0.34 : 0.26;
        earPair(top, spread, [&](double side, double x, double y) {
            for (int layer = 0; layer < 2; ++layer) {
                // The second pass draws the ear lining at 0.55 scale. Both layers keep the same
                // base line, so only width and height shrink: a pointy ear 0.5 high gets a lining
                // 0.275 high, and the lining has no outline.
                const double k = layer ? 0.55 : 1.0;
                cairo_move_to(cr, x - w * k, y + 0.22);
                cairo_line_to(cr, x + side * 0.1 * k, y - h * k);
                cairo_line_to(cr, x + w * k, y + 0.22);
                cairo_close_path(cr);
                if (layer) {
                    setColor(cr, inner);
                    cairo_fill(cr);
                } else {
                    fill(c, c.p.main, x - w, y - h, 2 * w, h);
                }
            }
        });
        break;
    }
    case Top::Bunny:
        earPair(top, spread * 0.7, [&](double side, double x, double y) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // A positive angle turns clockwise on screen, so multiplying by the side makes both
            // ears lean outwards. The ellipses and the fill box that follow are in this turned
            // frame, relative to the ear's root.
            cairo_rotate(cr, side * 0.18);
            ellipsePath(cr, 0, -0.45, 0.17, 0.55);
            fill(c, c.p.main, -0.17, -1, 0.34, 1.1);
            ellipsePath(cr, 0, -0.42, 0.08, 0.4);
            setColor(cr, inner);
            cairo_fill(cr);
            cairo_restore(cr);
        });
        break;
    case Top::Round:
        earPair(top, spread, [&](double, double x, double y) {
            circlePath(cr, x, y, 0.27);
            fill(c, c.p.main, x - 0.27, y - 0.27, 0.54, 0.54);
            circlePath(cr, x, y + 0.02, 0.14);
            setColor(cr, inner);
            cairo_fill(cr);
        });
        break;
    case Top::Horns:
        earPair(top, spread * 0.8, [&](double side, double x, double y) {
            cairo_move_to(cr, x - 0.1, y + 0.2);
            // Only the upper curve is mirrored by the side; the two base points stay at fixed
            // offsets from x, so the base faces the same way on both horns.
            cairo_curve_to(cr, x - 0.06 + side * 0.1, y - 0.2, x + side * 0.3, y - 0.35, x + side * 0.32, y - 0.52);
            cairo_curve_to(cr, x + side * 0.05, y - 0.32, x + 0.14, y - 0.05, x + 0.12, y + 0.2);
            cairo_close_path(cr);
            fill(c, lighten(hex(c.s.accent), 0.2), x - 0.2, y - 0.5, 0.5, 0.7);
        });
        break;
    case Top::Antlers:
        earPair(top, spread * 0.8, [&](double side, double x, double y) {
            // The beam and both prongs go into one path before the thick stroke. The outline pass
            // then covers all three before the colour pass, so no outline cuts across the places
            // where they join.
            cairo_move_to(cr, x, y + 0.15);
            cairo_line_to(cr, x + side * 0.12, y - 0.38);
            cairo_move_to(cr, x + side * 0.06, y - 0.12);
            cairo_line_to(cr, x + side * 0.26, y - 0.26);
            cairo_move_to(cr, x + side * 0.1, y - 0.3);
            cairo_line_to(cr, x - side * 0.05, y - 0.48);
            thick(c, 0.09, hex(0xC89060));
        });
        break;
    case Top::Tufts:
        earPair(top, spread, [&](double side, double x, double y) {
            cairo_move_to(cr, x - 0.16, y + 0.12);
            cairo_curve_to(cr, x - 0.1, y - 0.15, x + side * 0.2, y - 0.3, x + side * 0.26, y - 0.4);
            cairo_curve_to(cr, x + side * 0.1, y - 0.1, x + 0.2, y, x + 0.16, y + 0.12);
            cairo_close_path(cr);
            fill(c, darken(c.p.main, 0.1), x - 0.2, y - 0.4, 0.46, 0.5);
        });
        break;
    case Top::Crest:
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, top.x + i * 0.1, top.y + 0.1);
            // The three plumes fan out at -0.65, -0.2 and 0.25 radians, so the group as a whole
            // tilts to the left, away from the face. They share one root, and later plumes overlap
            // earlier ones.
            cairo_rotate(cr, i * 0.45 - 0.2);
            ellipsePath(cr, 0, -0.22, 0.09, 0.26);
            fill(c, i == 0 ? hex(c.s.accent) : lighten(hex(c.s.accent), 0.25), -0.1, -0.5, 0.2, 0.5);
            cairo_restore(cr);
        }
        break;
    case Top::Sprout: {
        cairo_move_to(cr, top.x, top.y + 0.12);
        cairo_curve_to(cr, top.x, top.y - 0.1, top.x + 0.04, top.y - 0.2, top.x + 0.02, top.y - 0.3);
        thick(c, 0.06, hex(0x4AA83A));
        for (double side : {-1.0, 1.0}) {
            cairo_save(cr);
            // This origin repeats the end point of the stem curve above. If the stem is moved, it
            // has to move too, or the leaves will detach.
            cairo_translate(cr, top.x + 0.02, top.y - 0.3);
            cairo_rotate(cr, side * 0.9);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 0.1, -0.08, 0.14, -0.26, 0, -0.38);
            cairo_curve_to(cr, -0.14, -0.26, -0.1, -0.08, 0, 0);
            cairo_close_path(cr);
            fill(c, hex(0x6ACB4A), -0.14, -0.38, 0.28, 0.38);
            cairo_restore(cr);
        }
        break;
    }
    case Top::Flame: {
        cairo_move_to(cr, top.x - 0.32, top.y + 0.2);
        cairo_curve_to(cr, top.x - 0.4, top.y - 0.2, top.x - 0.12, top.y - 0.3, top.x - 0.05, top.y - 0.62);
        cairo_curve_to(cr, top.x + 0.1, top.y - 0.35, top.x + 0.2, top.y - 0.45, top.x + 0.22, top.y - 0.55);
        cairo_curve_to(cr, top.x + 0.42, top.y - 0.2, top.x + 0.36, top.y + 0.05, top.x + 0.3, top.y + 0.2);
        cairo_close_path(cr);
        // The flame needs a gradient, which the single-colour fill helper does not accept, so fill
        // and outline are done by hand. The gradient runs vertically from just below the tallest
        // tip to the base, which is why its x values do not matter.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top.y - 0.6, 0, top.y + 0.2);
        addStop(g, 0, hex(0xFFE85A));
        addStop(g, 1, hex(0xFF6A2A));
        cairo_set_source(cr, g);
        // The preserving fill keeps the path so the outline below can reuse it.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, hex(0xC83A1A));
        cairo_set_line_width(cr, c.lw * 0.8);
        cairo_stroke(cr);
        break;
    }
    case Top::Antenna:
        earPair(top, spread * 0.6, [&](double side, double x, double y) {
            cairo_move_to(cr, x, y + 0.15);
            cairo_curve_to(cr, x, y - 0.15, x + side * 0.15, y - 0.3, x + side * 0.22, y - 0.42);
            thick(c, 0.05, darken(c.p.main, 0.25));
            circlePath(cr, x + side * 0.22, y - 0.44, 0.1);
            fill(c, hex(c.s.accent), x + side * 0.22 - 0.1, y - 0.54, 0.2, 0.2);
            // The halo has twice the radius of the knob and is painted after it, so it also tints
            // the knob and the end of the stalk.
            glowDisc(cr, x + side * 0.22, y - 0.44, 0.2, alpha(hex(c.s.accent), 0.5));
        });
        break;
    case Top::Unihorn: {
        cairo_move_to(cr, top.x + 0.05, top.y + 0.12);
        cairo_line_to(cr, top.x + 0.2, top.y - 0.58);
        cairo_line_to(cr, top.x + 0.3, top.y + 0.1);
        cairo_close_path(cr);
        fill(c, hex(0xFFE46A), top.x, top.y - 0.6, 0.3, 0.7);
        for (int i = 0; i < 3; ++i) {
            const double y = top.y - 0.05 - i * 0.16;
            // The grooves get shorter as they climb, to follow the taper of the horn: the first
            // runs from 0.10 to 0.27, the last from 0.16 to 0.21.
            cairo_move_to(cr, top.x + 0.1 + i * 0.03, y);
            cairo_line_to(cr, top.x + 0.27 - i * 0.03, y - 0.05);
        }
        setColor(cr, hex(0xC8961A));
        cairo_set_line_width(cr, c.lw * 0.6);
        cairo_stroke(cr);
        break;
    }
    case Top::Spikes:
        for (int i = -1; i <= 1; ++i) {
            // The spread sets the spacing, so with the golem's 0.5 the spikes are 0.275 apart. The
            // outer two are shorter and their tips lean outwards by 0.06.
            const double x = top.x + i * spread * 0.55, h = i == 0 ? 0.5 : 0.34;
            cairo_move_to(cr, x - 0.13, top.y + 0.14);
            cairo_line_to(cr, x + i * 0.06, top.y - h);
            cairo_line_to(cr, x + 0.13, top.y + 0.14);
            cairo_close_path(cr);
            fill(c, lighten(hex(c.s.accent), 0.15), x - 0.13, top.y - h, 0.26, h + 0.14);
        }
        break;
    // Nothing is drawn for these values here. Fins belong to the fish and Drip to the blob, and
    // each of those bodies builds the shape itself.
    case Top::Fins:
    case Top::Drip:
    case Top::None: break;
    }
}

// ---- tails ----------------------------------------------------------------------------------

void drawTail(Ctx& c, Pt base) {
    cairo_t* cr = c.cr;
    // Tails extend to the left of the base point, away from the face. The bodies that support them
    // (critter, bird, crab and dragon) call this before anything else, so the root disappears
    // behind the body.
    switch (c.s.tail) {
    case Tail::Puff:
        circlePath(cr, base.x - 0.12, base.y, 0.24);
        fill(c, lighten(c.p.second, 0.3), base.x - 0.36, base.y - 0.24, 0.48, 0.48);
        break;
    case Tail::Fox:
        cairo_move_to(cr, base.x + 0.1, base.y + 0.15);
        cairo_curve_to(cr, base.x - 0.4, base.y + 0.2, base.x - 0.75, base.y - 0.2, base.x - 0.55, base.y - 0.75);
        cairo_curve_to(cr, base.x - 0.3, base.y - 0.4, base.x - 0.1, base.y - 0.25, base.x + 0.1, base.y - 0.15);
        cairo_close_path(cr);
        fill(c, c.p.main, base.x - 0.75, base.y - 0.75, 0.85, 0.95);
        // The coloured tip shares its apex with the point of the tail above, at (-0.55, -0.75)
        // from the base. Changing one means changing the other.
        cairo_move_to(cr, base.x - 0.42, base.y - 0.48);
        cairo_curve_to(cr, base.x - 0.55, base.y - 0.6, base.x - 0.58, base.y - 0.68, base.x - 0.55, base.y - 0.75);
        cairo_curve_to(cr, base.x - 0.44, base.y - 0.62, base.x - 0.38, base.y - 0.55, base.x - 0.42, base.y - 0.48);
        setColor(cr, c.p.second);
        cairo_fill(cr);
        break;
    case Tail::Curl:
        cairo_move_to(cr, base.x + 0.05, base.y);
        cairo_curve_to(cr, base.x - 0.5, base.y + 0.05, base.x - 0.6, base.y - 0.5, base.x - 0.3, base.y - 0.55);
        cairo_curve_to(cr, base.x - 0.12, base.y - 0.55, base.x - 0.15, base.y - 0.35, base.x - 0.28, base.y - 0.35);
        thick(c, 0.14, c.p.main);
        break;
    case Tail::Lizard:
        cairo_move_to(cr, base.x + 0.1, base.y - 0.05);
        cairo_curve_to(cr, base.x - 0.3, base.y + 0.25, base.x - 0.62, base.y + 0.15, base.x - 0.72, base.y - 0.28);
        thick(c, 0.24, c.p.main);
        // Painted after the stroke so that this tip covers its round end, which lies at (-0.72,
        // -0.28) from the base.
        cairo_move_to(cr, base.x - 0.62, base.y - 0.3);
        cairo_line_to(cr, base.x - 0.78, base.y - 0.62);
        cairo_line_to(cr, base.x - 0.88, base.y - 0.2);
        cairo_close_path(cr);
        fill(c, hex(c.s.accent), base.x - 0.9, base.y - 0.62, 0.3, 0.42);
        break;
    case Tail::Stinger:
        cairo_move_to(cr, base.x + 0.1, base.y + 0.1);
        cairo_curve_to(cr, base.x - 0.55, base.y, base.x - 0.6, base.y - 0.8, base.x - 0.1, base.y - 0.98);
        thick(c, 0.2, c.p.main);
        for (int i = 0; i < 4; ++i) {
            const double t = 0.2 + i * 0.2;
            // The dots follow a sine curve that only approximates the tail's Bézier curve, so
            // reshaping the tail means adjusting this formula as well. At t = 0.4 the dot lies
            // about 0.53 to the left of the base and 0.36 above it.
            const double x = base.x - 0.5 * std::sin(t * M_PI) - 0.05, y = base.y - t * 0.9;
            circlePath(cr, x, y, 0.04);
        }
        setColor(cr, alpha(c.p.second, 0.8));
        cairo_fill(cr);
        // The barb overlaps the end of the tail stroke at (-0.1, -0.98) and has to come after it
        // to hide the round cap.
        cairo_move_to(cr, base.x - 0.15, base.y - 0.9);
        cairo_line_to(cr, base.x + 0.18, base.y - 1.08);
        cairo_line_to(cr, base.x - 0.02, base.y - 0.78);
        cairo_close_path(cr);
        fill(c, hex(c.s.accent), base.x - 0.15, base.y - 1.08, 0.33, 0.3);
        break;
    case Tail::Feathers:
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            cairo_translate(cr, base.x, base.y);
            // Each feather is drawn pointing up and then turned by -2.25, -1.9 or -1.55 radians,
            // which lays the fan out to the left and roughly level.
            cairo_rotate(cr, -1.9 + i * 0.35);
            ellipsePath(cr, 0, -0.25, 0.1, 0.28);
            fill(c, i == 0 ? darken(c.p.main, 0.1) : c.p.main, -0.1, -0.53, 0.2, 0.56);
            cairo_restore(cr);
        }
        break;
    // These values draw nothing here.
    case Tail::Wisp:
    case Tail::None: break;
    }
}

// ---- the archetypes -------------------------------------------------------------------------

Anatomy blob(Ctx& c) {
    cairo_t* cr = c.cr;
    // The drip is part of the body outline itself, so it skips the separate head feature. The
    // others are drawn first so the body covers their bases.
    if (c.s.top != Top::Drip) drawTop(c, {0.05, -0.66}, 0.42);
    auto path = [&] {
        // The outline is a lambda because filling and clipping both use up the path, and the same
        // shape is needed for each. Starting with a new path keeps leftovers from joining the
        // outline.
        cairo_new_path(cr);
        cairo_move_to(cr, -0.92, 1.0);
        cairo_curve_to(cr, -1.04, 0.55, -1.0, 0.05, -0.7, -0.36);
        if (c.s.top == Top::Drip) {
            // Both branches begin and end at the same two shoulder points, (-0.7, -0.36) and (0.7,
            // -0.36), so the rest of the outline serves either one. This branch rises to a tip at
            // (0.12, -1.12).
            cairo_curve_to(cr, -0.5, -0.62, -0.22, -0.7, -0.1, -0.82);
            cairo_curve_to(cr, -0.02, -0.92, 0.02, -1.04, 0.12, -1.12);
            cairo_curve_to(cr, 0.16, -0.98, 0.2, -0.82, 0.3, -0.74);
            cairo_curve_to(cr, 0.48, -0.66, 0.6, -0.5, 0.7, -0.36);
        } else {
            cairo_curve_to(cr, -0.45, -0.74, 0.45, -0.74, 0.7, -0.36);
        }
        cairo_curve_to(cr, 1.0, 0.05, 1.04, 0.55, 0.92, 1.0);
        cairo_curve_to(cr, 0.5, 1.06, -0.5, 1.06, -0.92, 1.0);
        cairo_close_path(cr);
    };
    path();
    fill(c, c.p.main, -1, -0.8, 2, 1.8);
    // Clipping can only narrow the drawing region, so the save and the matching restore are what
    // lift it again. The other bodies with a clip use the same pairing; a missing restore would
    // cut off everything drawn later.
    cairo_save(cr);
    path();
    cairo_clip(cr);
    marks(c, 0, 0.3, 0.9, 0.7);
    // Bottom shade and drips.
    ellipsePath(cr, 0, 1.06, 1.0, 0.22);
    // The shade comes after the marks so it darkens them as well. Its ellipse reaches below the
    // body, and the clip keeps just the part inside.
    setColor(cr, alpha(darken(c.p.main, 0.25), 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    if (c.s.mark == Mark::Scarf) {
        // The scarf is drawn after the clip is lifted, so the band can bulge past the body's edge.
        // The hanging end comes second and overlaps the band.
        cairo_move_to(cr, -0.9, 0.12);
        cairo_curve_to(cr, -0.4, 0.3, 0.4, 0.3, 0.92, 0.1);
        thick(c, 0.2, hex(c.s.accent));
        cairo_move_to(cr, -0.55, 0.25);
        cairo_curve_to(cr, -0.6, 0.45, -0.7, 0.55, -0.78, 0.68);
        thick(c, 0.16, hex(c.s.accent));
    }
    gloss(c, -0.45, -0.25, 0.14, 0.24, 0.5);
    Anatomy a;
    // These points tell the caller where to hang its decorations: the gem is placed from the face
    // and the crown from the head top. Fields not set here stay as Anatomy initialises them.
    a.face = {0.18, 0.3};
    a.headTop = {0.05, -0.72};
    return a;
}

// Painted back to front: tail, wings, head feature and rear paw go behind the round body, then
// scarf, feet and front paw go over it. Moving a step changes what overlaps what.
Anatomy critter(Ctx& c) {
    cairo_t* cr = c.cr;
    const Pt top{0.05, -0.68};
    drawTail(c, {-0.82, 0.45});
    if (c.s.wings) {
        // Bat wings on the back.
        for (int i = 0; i < 2; ++i) {
            const double side = i ? 1 : -1;
            cairo_move_to(cr, side * 0.6, -0.1);
            cairo_curve_to(cr, side * 1.0, -0.6, side * 1.35, -0.55, side * 1.42, -0.2);
            cairo_curve_to(cr, side * 1.25, -0.12, side * 1.2, 0.0, side * 1.2, 0.08);
            cairo_curve_to(cr, side * 1.05, 0.0, side * 1.0, 0.1, side * 0.98, 0.2);
            cairo_curve_to(cr, side * 0.85, 0.12, side * 0.7, 0.15, side * 0.6, 0.25);
            cairo_close_path(cr);
            // Multiplying by the side mirrors the points, but a box needs its left edge and a
            // positive width. The left box therefore starts at the wing tip, -1.42, and the right
            // one at the root, 0.6; both are 0.82 wide.
            fill(c, darken(c.p.main, 0.18), side < 0 ? -1.42 : 0.6, -0.6, 0.82, 0.85);
        }
    }
    drawTop(c, top, 0.48);
    // This paw comes before the body, which hides its inner half and makes it read as the far one.
    // Its counterpart on the right is drawn last, in front.
    circlePath(cr, -0.78, 0.42, 0.2);
    fill(c, c.p.main, -0.98, 0.22, 0.4, 0.4);
    circlePath(cr, 0, 0.08, 0.92);
    fill(c, c.p.main, -0.92, -0.84, 1.84, 1.84);
    cairo_save(cr);
    circlePath(cr, 0, 0.08, 0.92);
    cairo_clip(cr);
    // Belly and Patch are painted here because the shared mark routine has no case for them. Both
    // ellipses sit right of centre, on the side the face looks to.
    if (c.s.mark == Mark::Belly) {
        ellipsePath(cr, 0.14, 0.5, 0.52, 0.44);
        setColor(cr, c.p.second);
        cairo_fill(cr);
    } else if (c.s.mark == Mark::Patch) {
        ellipsePath(cr, 0.26, 0.08, 0.56, 0.46);
        setColor(cr, c.p.second);
        cairo_fill(cr);
    } else {
        // A scarf also arrives here and draws nothing; it is added below, once the clip is gone.
        marks(c, -0.1, 0.0, 0.9, 0.9);
    }
    cairo_restore(cr);
    if (c.s.mark == Mark::Scarf) {
        cairo_move_to(cr, -0.72, 0.42);
        cairo_curve_to(cr, -0.3, 0.6, 0.4, 0.6, 0.8, 0.38);
        thick(c, 0.2, hex(c.s.accent));
        cairo_move_to(cr, -0.45, 0.55);
        cairo_line_to(cr, -0.55, 0.85);
        thick(c, 0.16, hex(c.s.accent));
    }
    // Feet and the front paw.
    for (double x : {-0.4, 0.42}) {
        ellipsePath(cr, x, 0.97, 0.25, 0.13);
        fill(c, darken(c.p.main, 0.08), x - 0.25, 0.84, 0.5, 0.26);
    }
    circlePath(cr, 0.74, 0.48, 0.18);
    fill(c, c.p.main, 0.56, 0.3, 0.36, 0.36);
    gloss(c, -0.42, -0.4, 0.12, 0.2, 0.6);
    Anatomy a;
    a.face = {0.26, -0.02};
    a.headTop = top;
    return a;
}

Anatomy bird(Ctx& c) {
    cairo_t* cr = c.cr;
    drawTail(c, {-0.72, 0.42});
    const Pt top{0.1, -0.78};
    drawTop(c, top, 0.42);
    // Used twice, once to paint the body and once as the clip for its marks, so both follow the
    // same edge.
    auto egg = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.05, -0.86);
        cairo_curve_to(cr, 0.6, -0.86, 0.9, -0.3, 0.9, 0.25);
        cairo_curve_to(cr, 0.9, 0.75, 0.5, 1.0, 0, 1.0);
        cairo_curve_to(cr, -0.5, 1.0, -0.88, 0.75, -0.88, 0.25);
        cairo_curve_to(cr, -0.88, -0.3, -0.5, -0.86, 0.05, -0.86);
        cairo_close_path(cr);
    };
    egg();
    fill(c, c.p.main, -0.9, -0.86, 1.8, 1.86);
    cairo_save(cr);
    egg();
    cairo_clip(cr);
    if (c.s.mark == Mark::Belly) {
        ellipsePath(cr, 0.22, 0.5, 0.55, 0.5);
        setColor(cr, c.p.second);
        cairo_fill(cr);
    } else {
        marks(c, 0, 0.1, 0.85, 0.9);
    }
    cairo_restore(cr);
    // Wing.
    cairo_move_to(cr, -0.12, 0.0);
    cairo_curve_to(cr, 0.15, 0.1, 0.1, 0.55, -0.2, 0.7);
    cairo_curve_to(cr, -0.45, 0.78, -0.7, 0.65, -0.72, 0.5);
    cairo_curve_to(cr, -0.55, 0.35, -0.4, 0.0, -0.12, 0.0);
    cairo_close_path(cr);
    // The folded wing is part of every bird. The species' wing flag only changes its colour from a
    // darkened body tone to the accent.
    fill(c, c.s.wings ? hex(c.s.accent) : darken(c.p.main, 0.12), -0.72, 0, 0.85, 0.78);
    // Beak and feet.
    cairo_move_to(cr, 0.5, 0.02);
    cairo_curve_to(cr, 0.7, 0.0, 0.9, 0.08, 0.98, 0.16);
    cairo_curve_to(cr, 0.88, 0.24, 0.7, 0.3, 0.5, 0.28);
    cairo_close_path(cr);
    // One exact main colour gets a yellow beak, the others an orange one. This keeps the beak
    // apart from that orange body.
    fill(c, c.s.body == Body::Bird && c.s.main == 0xFF7A2A ? hex(0xFFE05A) : hex(0xFFA83A), 0.5, 0, 0.5, 0.3);
    for (double x : {-0.25, 0.25}) {
        // Leg and toes share one path, so no outline separates them. The toes reach 0.14 to the
        // right but 0.1 to the left, which points the foot the way the bird faces.
        cairo_move_to(cr, x, 0.92);
        cairo_line_to(cr, x, 1.02);
        cairo_move_to(cr, x - 0.1, 1.02);
        cairo_line_to(cr, x + 0.14, 1.02);
        thick(c, 0.06, hex(0xFFA83A));
    }
    gloss(c, -0.35, -0.45, 0.11, 0.18, 0.6);
    Anatomy a;
    a.face = {0.3, -0.16};
    a.faceSize = 0.92;
    a.headTop = top;
    // The beak is already drawn as part of the body, so the result reports no mouth.
    a.mouth = false;
    return a;
}

Anatomy ghost(Ctx& c) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // Raises the whole ghost by 0.14. The shift ends with the last restore, so the points returned
    // afterwards must be in unshifted coordinates.
    cairo_translate(cr, 0, -0.14);
    const Pt top{0.02, -0.82};
    drawTop(c, top, 0.42);
    auto path = [&] {
        cairo_new_path(cr);
        // With y growing downwards, the arc from pi to two pi is the upper half of the circle,
        // running from left to right. It starts at (-0.82, -0.02), which is where the last hem
        // curve must end for the outline to close cleanly.
        cairo_arc(cr, 0, -0.02, 0.82, M_PI, 2 * M_PI);
        cairo_curve_to(cr, 0.84, 0.3, 0.84, 0.5, 0.76, 0.68);
        cairo_curve_to(cr, 0.64, 0.86, 0.48, 0.76, 0.4, 0.66);
        cairo_curve_to(cr, 0.3, 0.84, 0.1, 0.84, 0.0, 0.68);
        cairo_curve_to(cr, -0.12, 0.84, -0.32, 0.84, -0.42, 0.66);
        // This curve pulls the hem out to a point at (-1.12, 0.5), giving the ghost a tail that
        // trails behind it.
        cairo_curve_to(cr, -0.62, 0.8, -0.95, 0.74, -1.12, 0.5);
        cairo_curve_to(cr, -0.9, 0.46, -0.82, 0.3, -0.82, -0.02);
        cairo_close_path(cr);
    };
    path();
    fill(c, c.p.main, -0.9, -0.84, 1.74, 1.66);
    // Nested inside the save that holds the upward shift. The first restore removes the clip and
    // keeps the shift for the hand and the highlight; the second removes the shift.
    cairo_save(cr);
    path();
    cairo_clip(cr);
    marks(c, 0.1, 0.05, 0.8, 0.8);
    cairo_restore(cr);
    ellipsePath(cr, 0.72, 0.3, 0.18, 0.12);
    fill(c, c.p.main, 0.54, 0.18, 0.36, 0.24);
    gloss(c, -0.4, -0.42, 0.12, 0.2, 0.6);
    cairo_restore(cr);
    Anatomy a;
    a.face = {0.2, -0.14};
    // The anchor was used inside the shifted frame, so the shift is added by hand: -0.82 becomes
    // -0.96. The face point above is already given in outer coordinates.
    a.headTop = {top.x, top.y - 0.14};
    a.lift = 0.14;
    return a;
}

Anatomy golem(Ctx& c) {
    cairo_t* cr = c.cr;
    const Color dark = darken(c.p.main, 0.15);
    // Here x is the left edge of a 0.4-wide foot, not its centre, so the feet span -0.55 to -0.15
    // and 0.15 to 0.55 and are symmetric.
    for (double x : {-0.55, 0.15}) {
        roundedRectPath(cr, x, 0.66, 0.4, 0.34, 0.1);
        fill(c, dark, x, 0.66, 0.4, 0.34);
    }
    // The far arm uses the darker tone and goes behind the torso. The near arm is drawn after the
    // torso in the plain body colour, and that difference gives the depth.
    roundedRectPath(cr, -1.14, -0.1, 0.38, 0.62, 0.16);
    fill(c, dark, -1.14, -0.1, 0.38, 0.62);
    const Pt top{0.0, -0.76};
    drawTop(c, top, 0.5);
    roundedRectPath(cr, -0.86, -0.8, 1.72, 1.56, 0.4);
    fill(c, c.p.main, -0.86, -0.8, 1.72, 1.56);
    cairo_save(cr);
    roundedRectPath(cr, -0.86, -0.8, 1.72, 1.56, 0.4);
    cairo_clip(cr);
    // Stripes and Glow are caught here before they reach the shared marks, because the golem has
    // its own versions: level accent bands instead of upright lines, and bright fissures instead
    // of a soft gradient. Patch is a cloud shape near the top.
    if (c.s.mark == Mark::Patch) {
        cloudPath(cr, -0.1, -0.45, 1.6, 0.5);
        setColor(cr, c.p.second);
        cairo_fill(cr);
    } else if (c.s.mark == Mark::Stripes) {
        for (double y : {-0.2, 0.35}) {
            // The bands are wider than the torso, which ends at 0.86 on either side, and rely on
            // the clip to trim them.
            cairo_rectangle(cr, -1, y, 2, 0.14);
        }
        setColor(cr, hex(c.s.accent));
        cairo_fill(cr);
    } else if (c.s.mark == Mark::Glow) {
        for (int i = 0; i < 3; ++i) {
            const double x = -0.55 + i * 0.5;
            cairo_move_to(cr, x, 0.7);
            cairo_line_to(cr, x + 0.1, 0.35);
            cairo_line_to(cr, x - 0.05, 0.1);
        }
        setColor(cr, alpha(hex(c.s.accent), 0.9));
        cairo_set_line_width(cr, 0.08);
        cairo_stroke(cr);
    } else {
        marks(c, 0, 0, 0.8, 0.7);
    }
    cairo_restore(cr);
    roundedRectPath(cr, 0.74, 0.0, 0.4, 0.62, 0.16);
    fill(c, c.p.main, 0.74, 0, 0.4, 0.62);
    gloss(c, -0.5, -0.5, 0.12, 0.16, 0.8);
    Anatomy a;
    a.face = {0.14, -0.18};
    a.headTop = top;
    return a;
}

Anatomy jelly(Ctx& c) {
    cairo_t* cr = c.cr;
    for (int i = 0; i < 5; ++i) {
        // The five tentacles start at y 0.25, above the hem of the dome, so the dome painted later
        // hides their upper ends.
        const double x = -0.6 + i * 0.3;
        cairo_move_to(cr, x, 0.25);
        cairo_curve_to(cr, x + 0.14, 0.5, x - 0.14, 0.72, x + 0.06, 0.96);
        thick(c, 0.17, lighten(c.p.main, 0.12));
    }
    const Pt top{0, -0.82};
    drawTop(c, top, 0.4);
    auto dome = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.92, 0.3);
        cairo_curve_to(cr, -1.0, -0.9, 1.0, -0.9, 0.92, 0.3);
        for (int i = 0; i < 4; ++i) {
            // The hem is built from right to left as four scallops of 0.46: 0.92, 0.46, 0, -0.46,
            // -0.92. Count and width together must cover the dome's 1.84, or the outline will
            // close with a straight edge.
            const double x0 = 0.92 - i * 0.46, x1 = x0 - 0.46;
            cairo_curve_to(cr, x0 - 0.1, 0.44, x1 + 0.1, 0.44, x1, 0.3);
        }
        cairo_close_path(cr);
    };
    dome();
    fill(c, c.p.main, -0.95, -0.85, 1.9, 1.2);
    cairo_save(cr);
    dome();
    cairo_clip(cr);
    marks(c, 0, -0.2, 0.8, 0.55);
    cairo_restore(cr);
    gloss(c, -0.45, -0.35, 0.12, 0.2, 0.7);
    Anatomy a;
    a.face = {0.12, -0.1};
    a.faceSize = 0.95;
    a.headTop = top;
    return a;
}

// The position is the centre of the pincer. The side mirrors only the shoulder end of the arm,
// which starts inside the carapace; the pincer itself opens to the right for both claws.
void claw(Ctx& c, double x, double y, double side) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, side * 0.6, 0.25);
    cairo_curve_to(cr, side * 0.85, 0.15, x, y + 0.3, x, y + 0.08);
    thick(c, 0.14, c.p.main);
    // An arc is joined by a line to any current point, so the path is cleared to make sure the
    // pincer starts on its own.
    cairo_new_path(cr);
    // The arc leaves out 0.3 pi, or 54 degrees, around the positive x direction. The line to a
    // point just right of the centre then cuts that gap into a wedge, forming the open claw.
    cairo_arc(cr, x, y, 0.28, M_PI * 0.15, M_PI * 1.85);
    cairo_line_to(cr, x + 0.06, y);
    cairo_close_path(cr);
    fill(c, lighten(c.p.main, 0.05), x - 0.28, y - 0.28, 0.56, 0.56);
}

Anatomy crab(Ctx& c) {
    cairo_t* cr = c.cr;
    drawTail(c, {-0.78, 0.22});
    for (int i = 0; i < 3; ++i)
        for (double side : {-1.0, 1.0}) {
            // Leg roots lie at 0.45, 0.63 and 0.81 on each side. They start inside the carapace,
            // which is painted later and covers them.
            const double x = side * (0.45 + i * 0.18);
            cairo_move_to(cr, x, 0.55);
            cairo_line_to(cr, x + side * 0.22, 0.72);
            cairo_line_to(cr, x + side * 0.28, 1.0);
            thick(c, 0.08, darken(c.p.main, 0.15));
        }
    // The left claw is drawn before the shell and carapace and the right one after them, so one
    // appears behind the crab and the other in front.
    claw(c, -1.0, -0.3, -1);
    if (c.s.mark == Mark::Shell) {
        // A spiral shell on the back.
        circlePath(cr, -0.38, -0.05, 0.62);
        fill(c, hex(c.s.accent), -1, -0.67, 1.24, 1.24);
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            // The spiral makes about one and a half turns (9.5 radians) while its radius falls
            // evenly from 0.52 to 0, staying inside the 0.62 disc. With an empty path the first
            // line call acts as a move, which is why the path is cleared before the loop.
            const double t = i / 40.0, a = t * 9.5, r = 0.52 * (1 - t);
            cairo_line_to(cr, -0.38 + std::cos(a) * r, -0.05 + std::sin(a) * r);
        }
        setColor(cr, darken(hex(c.s.accent), 0.3));
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
    }
    auto shell = [&] { ellipsePath(cr, 0.05, 0.4, 0.9, 0.54); };
    shell();
    fill(c, c.p.main, -0.85, -0.14, 1.8, 1.08);
    cairo_save(cr);
    shell();
    cairo_clip(cr);
    marks(c, 0.05, 0.3, 0.8, 0.45);
    // The paler underside comes after the marks and partly covers those in the lower part of the
    // carapace.
    ellipsePath(cr, 0.1, 0.78, 0.7, 0.22);
    setColor(cr, alpha(c.p.second, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
    claw(c, 1.0, -0.36, 1);
    gloss(c, -0.4, 0.1, 0.1, 0.14, 1.0);
    Anatomy a;
    a.face = {0.2, 0.32};
    a.faceSize = 0.85;
    a.headTop = {0.05, -0.1};
    return a;
}

Anatomy bug(Ctx& c) {
    cairo_t* cr = c.cr;
    for (int i = 0; i < 3; ++i) {
        const double x = -0.5 + i * 0.42;
        cairo_move_to(cr, x, 0.7);
        cairo_line_to(cr, x - 0.12, 0.88);
        cairo_line_to(cr, x - 0.05, 1.0);
        thick(c, 0.08, darken(c.p.main, 0.4));
    }
    // The bug's head sits to the right of its body, so the head feature is anchored there with a
    // narrow spread. It goes under the head, and the head in turn goes under the wing case.
    const Pt top{0.64, -0.12};
    drawTop(c, top, 0.2);
    circlePath(cr, 0.6, 0.32, 0.42);
    fill(c, darken(c.p.main, 0.3), 0.18, -0.1, 0.84, 0.84);
    auto shell = [&] { ellipsePath(cr, -0.18, 0.26, 0.8, 0.66); };
    shell();
    fill(c, c.p.main, -0.98, -0.4, 1.6, 1.32);
    cairo_save(cr);
    shell();
    cairo_clip(cr);
    marks(c, -0.2, 0.2, 0.7, 0.6);
    // The seam between the wing cases is drawn over the marks. It starts and ends slightly outside
    // the ellipse so that the clip finishes it exactly at the edge.
    cairo_move_to(cr, 0.0, -0.42);
    cairo_curve_to(cr, -0.1, 0.1, -0.1, 0.5, -0.05, 0.95);
    setColor(cr, alpha(darken(c.p.main, 0.4), 0.6));
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(c, -0.5, -0.05, 0.12, 0.2, 0.8);
    Anatomy a;
    a.face = {0.7, 0.26};
    a.faceSize = 0.7;
    a.headTop = {0.62, -0.08};
    return a;
}

// The stem and feet take the secondary colour and the cap the main one. The cap is painted over
// the top of the stem, and the face belongs on the stem. The species' head feature and tail are
// not used.
Anatomy mushroom(Ctx& c) {
    cairo_t* cr = c.cr;
    for (double x : {-0.3, 0.32}) {
        ellipsePath(cr, x, 0.96, 0.2, 0.1);
        fill(c, darken(c.p.second, 0.1), x - 0.2, 0.86, 0.4, 0.2);
    }
    ellipsePath(cr, 0, 0.55, 0.58, 0.46);
    fill(c, c.p.second, -0.58, 0.09, 1.16, 0.92);
    auto cap = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -1.06, 0.16);
        cairo_curve_to(cr, -1.1, -0.55, -0.55, -0.95, 0, -0.95);
        cairo_curve_to(cr, 0.55, -0.95, 1.1, -0.55, 1.06, 0.16);
        cairo_curve_to(cr, 0.7, 0.32, -0.7, 0.32, -1.06, 0.16);
        cairo_close_path(cr);
    };
    cap();
    fill(c, c.p.main, -1.06, -0.95, 2.12, 1.2);
    cairo_save(cr);
    cap();
    cairo_clip(cr);
    if (c.s.mark == Mark::Spots) {
        // Each row holds x, y and radius. The spots are placed by hand for the cap and use the
        // accent colour, in place of the shared ring in the secondary colour. One near the rim is
        // trimmed by the clip.
        const double sp[][3] = {{-0.5, -0.35, 0.18}, {0.1, -0.62, 0.15}, {0.55, -0.25, 0.2}, {-0.05, -0.12, 0.12}, {-0.85, 0.0, 0.12}};
        for (const auto& s : sp) circlePath(cr, s[0], s[1], s[2]);
        setColor(cr, hex(c.s.accent));
        cairo_fill(cr);
    } else if (c.s.mark == Mark::Stripes) {
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, i * 0.32, -1);
            cairo_curve_to(cr, i * 0.32 + 0.3, -0.5, i * 0.32 - 0.1, -0.1, i * 0.32 + 0.2, 0.3);
        }
        setColor(cr, hex(c.s.accent));
        cairo_set_line_width(cr, 0.13);
        cairo_stroke(cr);
    } else {
        // Marks other than Spots and Stripes are drawn by the shared routine, and three accent
        // dots follow in any case, so a cap without a supported mark is still dotted.
        marks(c, 0, -0.4, 0.9, 0.5);
        const double sp[][3] = {{-0.45, -0.4, 0.12}, {0.4, -0.5, 0.1}, {0.65, -0.1, 0.12}};
        for (const auto& s : sp) circlePath(cr, s[0], s[1], s[2]);
        setColor(cr, alpha(hex(c.s.accent), 0.9));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    gloss(c, -0.55, -0.45, 0.1, 0.18, 0.9);
    Anatomy a;
    a.face = {0.1, 0.5};
    a.faceSize = 0.8;
    a.headTop = {0, -0.92};
    return a;
}

Anatomy cactus(Ctx& c) {
    cairo_t* cr = c.cr;
    // Each arm is an open path with a right angle, thickened to 0.3. It begins inside the trunk,
    // which is painted afterwards and hides that end.
    cairo_move_to(cr, -0.4, 0.25);
    cairo_line_to(cr, -0.82, 0.25);
    cairo_line_to(cr, -0.82, -0.2);
    thick(c, 0.3, c.p.main);
    cairo_move_to(cr, 0.4, 0.05);
    cairo_line_to(cr, 0.8, 0.05);
    cairo_line_to(cr, 0.8, -0.42);
    thick(c, 0.3, c.p.main);
    // The corner radius is half the width, which turns the rectangle into a capsule with fully
    // rounded ends.
    roundedRectPath(cr, -0.52, -0.82, 1.04, 1.82, 0.52);
    fill(c, c.p.main, -0.52, -0.82, 1.04, 1.82);
    cairo_save(cr);
    roundedRectPath(cr, -0.52, -0.82, 1.04, 1.82, 0.52);
    cairo_clip(cr);
    for (double x : {-0.28, 0.0, 0.28}) {
        cairo_move_to(cr, x, -0.9);
        cairo_line_to(cr, x, 1.0);
    }
    setColor(cr, alpha(c.p.second, 0.45));
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    // Spots are the only shared mark a cactus shows; other values leave just the grooves.
    if (c.s.mark == Mark::Spots) marks(c, 0, 0, 0.5, 0.8);
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {
        // Even steps go on the right, odd ones on the left, moving down from y -0.4 to 0.7. They
        // are drawn after the clip is lifted so they can stick out, from 0.5 to 0.61 from the
        // centre.
        const double x = (i % 2 ? -0.5 : 0.5), y = -0.4 + i * 0.22;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x * 1.22, y - 0.05);
    }
    setColor(cr, hex(0xFFF6D8));
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    // Flower (or sprout) on top.
    const Pt top{0.05, -0.84};
    // A sprout replaces the flower. Any other head feature set on the species is ignored and the
    // flower is drawn.
    if (c.s.top == Top::Sprout) {
        drawTop(c, top, 0.3);
    } else {
        for (int i = 0; i < 5; ++i) {
            // The first petal points straight up and the others follow at 72-degree steps. Each is
            // filled separately to get its own outline, with the box of the whole flower: 0.14
            // plus 0.12 gives the half-width of 0.26.
            const double a = i * kTwoPi / 5 - M_PI / 2;
            circlePath(cr, top.x + std::cos(a) * 0.14, top.y + std::sin(a) * 0.14, 0.12);
            fill(c, hex(c.s.accent), top.x - 0.26, top.y - 0.26, 0.52, 0.52);
        }
        circlePath(cr, top.x, top.y, 0.08);
        flat(c, hex(0xFFE05A));
    }
    gloss(c, -0.28, -0.5, 0.08, 0.16, 0.2);
    Anatomy a;
    a.face = {0.1, -0.1};
    a.faceSize = 0.85;
    a.headTop = {0.05, -1.0};
    return a;
}

// Painted from back to front with the head last among the large shapes, so it overlaps the neck
// area of the body. The muzzle and small arm point to the right. A single wing is shown, rooted
// behind the back.
Anatomy dragon(Ctx& c) {
    cairo_t* cr = c.cr;
    drawTail(c, {-0.62, 0.62});
    if (c.s.wings) {
        cairo_move_to(cr, -0.3, -0.1);
        cairo_curve_to(cr, -0.6, -0.65, -1.0, -0.8, -1.2, -0.6);
        cairo_curve_to(cr, -1.0, -0.45, -1.05, -0.3, -0.95, -0.15);
        cairo_curve_to(cr, -0.8, -0.2, -0.7, -0.05, -0.65, 0.1);
        cairo_close_path(cr);
        fill(c, hex(c.s.accent), -1.2, -0.8, 0.9, 0.9);
    }
    if (c.s.top == Top::Spikes) {
        for (int i = 0; i < 4; ++i) {
            // Places four spikes along the upper left of an ellipse slightly smaller in width than
            // the body, from -2.4 to -1.44 radians. Each tip lies 0.22 further out along the same
            // angle. The body is painted afterwards and covers the bases.
            const double a = -2.4 + i * 0.32, x = -0.08 + std::cos(a) * 0.7, y = 0.35 + std::sin(a) * 0.62;
            cairo_move_to(cr, x - 0.1, y + 0.05);
            cairo_line_to(cr, x + std::cos(a) * 0.22, y + std::sin(a) * 0.22);
            cairo_line_to(cr, x + 0.1, y + 0.08);
            cairo_close_path(cr);
            fill(c, hex(c.s.accent), x - 0.2, y - 0.2, 0.4, 0.4);
        }
    }
    for (double x : {-0.4, 0.3}) {
        ellipsePath(cr, x, 0.95, 0.22, 0.12);
        fill(c, darken(c.p.main, 0.1), x - 0.22, 0.83, 0.44, 0.24);
    }
    ellipsePath(cr, -0.08, 0.38, 0.78, 0.62);
    fill(c, c.p.main, -0.86, -0.24, 1.56, 1.24);
    ellipsePath(cr, 0.18, 0.52, 0.4, 0.42);
    setColor(cr, c.p.second);
    cairo_fill(cr);
    // Both marks give the same result, three curved creases on the belly. The pale belly itself is
    // drawn for every dragon.
    if (c.s.mark == Mark::Belly || c.s.mark == Mark::Stripes) {
        for (double y : {0.32, 0.52, 0.72}) {
            cairo_move_to(cr, -0.12, y);
            cairo_curve_to(cr, 0.05, y + 0.06, 0.3, y + 0.06, 0.48, y);
        }
        setColor(cr, alpha(darken(c.p.second, 0.25), 0.5));
        cairo_set_line_width(cr, 0.04);
        cairo_stroke(cr);
    }
    const Pt top{0.32, -0.86};
    // Spikes were already placed along the back, so they are not repeated on the head.
    if (c.s.top != Top::Spikes) drawTop(c, top, 0.34);
    circlePath(cr, 0.32, -0.28, 0.6);
    fill(c, c.p.main, -0.28, -0.88, 1.2, 1.2);
    ellipsePath(cr, 0.8, -0.12, 0.28, 0.24);
    fill(c, lighten(c.p.main, 0.08), 0.52, -0.36, 0.56, 0.48);
    circlePath(cr, 0.92, -0.2, 0.035);
    setColor(cr, c.p.line);
    cairo_fill(cr);
    // These two use the shared routine, clipped to the body ellipse and centred on the left of it,
    // away from the belly. Cracks and Pebbles are not passed on and leave no mark on a dragon.
    if (c.s.mark == Mark::Spots || c.s.mark == Mark::Glow) {
        cairo_save(cr);
        ellipsePath(cr, -0.08, 0.38, 0.78, 0.62);
        cairo_clip(cr);
        marks(c, -0.3, 0.3, 0.5, 0.5);
        cairo_restore(cr);
    }
    ellipsePath(cr, 0.52, 0.5, 0.15, 0.12);
    fill(c, c.p.main, 0.37, 0.38, 0.3, 0.24);
    gloss(c, 0.05, -0.6, 0.1, 0.16, 0.7);
    Anatomy a;
    a.face = {0.36, -0.36};
    a.faceSize = 0.82;
    a.headTop = top;
    return a;
}

Anatomy fish(Ctx& c) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // Everything up to the final restore is raised by 0.16. The points in the result are read
    // without that shift, so the head top of -0.9 is the body's top edge of -0.74 with the 0.16
    // taken off.
    cairo_translate(cr, 0, -0.16);
    cairo_move_to(cr, -0.7, 0.02);
    cairo_curve_to(cr, -0.95, -0.2, -1.15, -0.5, -1.22, -0.48);
    cairo_curve_to(cr, -1.12, -0.1, -1.12, 0.1, -1.22, 0.5);
    cairo_curve_to(cr, -1.15, 0.5, -0.95, 0.22, -0.7, 0.02);
    cairo_close_path(cr);
    fill(c, hex(c.s.accent), -1.22, -0.5, 0.6, 1.0);
    // Fins and Spikes are the only head features a fish shows. Its tail fin is drawn regardless of
    // the species' tail setting.
    if (c.s.top == Top::Fins) {
        cairo_move_to(cr, -0.45, -0.55);
        cairo_curve_to(cr, -0.4, -0.9, -0.1, -1.0, 0.2, -0.95);
        cairo_curve_to(cr, 0.1, -0.8, 0.15, -0.7, 0.2, -0.6);
        cairo_close_path(cr);
        fill(c, hex(c.s.accent), -0.45, -1.0, 0.65, 0.45);
    } else if (c.s.top == Top::Spikes) {
        for (int i = 0; i < 12; ++i) {
            const double a = i * kTwoPi / 12, x = std::cos(a) * 0.9, y = std::sin(a) * 0.76;
            // The base corners are offset along the direction of the edge, 0.08 each way, so each
            // spike stands out from the ellipse. For the first one the base is at (0.855, 0.08)
            // and (0.855, -0.08) with the tip at (1.08, 0).
            cairo_move_to(cr, x * 0.95 - std::sin(a) * 0.08, y * 0.95 + std::cos(a) * 0.08);
            cairo_line_to(cr, x * 1.2, y * 1.2);
            cairo_line_to(cr, x * 0.95 + std::sin(a) * 0.08, y * 0.95 - std::cos(a) * 0.08);
            cairo_close_path(cr);
        }
        fill(c, hex(c.s.accent), -1.1, -1, 2.2, 2);
    }
    auto body = [&] { ellipsePath(cr, 0.05, 0.0, 0.92, 0.74); };
    body();
    fill(c, c.p.main, -0.87, -0.74, 1.84, 1.48);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    if (c.s.mark == Mark::Stripes) {
        for (double x : {-0.35, 0.28}) {
            // Each stripe is two ellipses: one in the line colour, then a narrower one in the
            // secondary colour. The 0.04 difference stays visible as an outline down both sides,
            // and the clip cuts the ends.
            ellipsePath(cr, x, 0, 0.13, 0.9);
            setColor(cr, c.p.line);
            cairo_fill(cr);
            ellipsePath(cr, x, 0, 0.09, 0.9);
            setColor(cr, c.p.second);
            cairo_fill(cr);
        }
    } else if (c.s.mark == Mark::Belly) {
        ellipsePath(cr, 0.15, 0.5, 0.8, 0.38);
        setColor(cr, c.p.second);
        cairo_fill(cr);
    } else {
        marks(c, -0.1, 0, 0.8, 0.6);
    }
    cairo_restore(cr);
    // The side fin is drawn after the clip is gone and lies on top of the body and its marks.
    cairo_move_to(cr, -0.15, 0.2);
    cairo_curve_to(cr, -0.3, 0.35, -0.45, 0.45, -0.5, 0.55);
    cairo_curve_to(cr, -0.3, 0.55, -0.15, 0.45, -0.05, 0.32);
    cairo_close_path(cr);
    fill(c, hex(c.s.accent), -0.5, 0.2, 0.45, 0.35);
    gloss(c, -0.3, -0.4, 0.1, 0.16, 1.0);
    cairo_restore(cr);
    Anatomy a;
    a.face = {0.42, -0.24};
    a.faceSize = 0.88;
    a.headTop = {0.1, -0.9};
    a.lift = 0.2;
    return a;
}

// Built from the main and accent colours alone. The scarf, buttons and nose are fixed parts, and
// the species' mark, head feature, tail and wing settings have no effect.
Anatomy snowman(Ctx& c) {
    cairo_t* cr = c.cr;
    for (double side : {-1.0, 1.0}) {
        // Arm and twig share a path so they join without an outline between them. The arm starts
        // at 0.4, inside the lower ball, which is painted next and covers that end.
        cairo_move_to(cr, side * 0.4, 0.2);
        cairo_line_to(cr, side * 0.9, -0.15);
        cairo_move_to(cr, side * 0.72, -0.02);
        cairo_line_to(cr, side * 0.82, -0.28);
        thick(c, 0.06, hex(0x8A5A3A));
    }
    circlePath(cr, 0, 0.4, 0.62);
    fill(c, c.p.main, -0.62, -0.22, 1.24, 1.24);
    circlePath(cr, 0.05, -0.42, 0.52);
    fill(c, c.p.main, -0.47, -0.94, 1.04, 1.04);
    for (double y : {0.3, 0.58}) {
        circlePath(cr, 0.12, y, 0.065);
        setColor(cr, hex(0x3A3A4A));
        cairo_fill(cr);
    }
    // Scarf with a hanging end.
    cairo_move_to(cr, -0.4, -0.02);
    cairo_curve_to(cr, -0.1, 0.1, 0.25, 0.1, 0.5, -0.03);
    thick(c, 0.18, hex(c.s.accent));
    cairo_move_to(cr, -0.24, 0.07);
    cairo_line_to(cr, -0.32, 0.42);
    thick(c, 0.14, hex(c.s.accent));
    // Carrot nose.
    cairo_move_to(cr, 0.3, -0.3);
    cairo_line_to(cr, 0.66, -0.22);
    cairo_line_to(cr, 0.3, -0.16);
    cairo_close_path(cr);
    fill(c, hex(0xFF8A2A), 0.3, -0.3, 0.36, 0.14);
    gloss(c, -0.25, -0.7, 0.08, 0.12, 0.6);
    Anatomy a;
    a.face = {0.1, -0.5};
    a.faceSize = 0.85;
    a.headTop = {0.05, -0.92};
    return a;
}

// Legs and head use the main colour and the shell the secondary one. The head is painted before
// the shell, so the shell covers the neck. The species' mark, head feature and tail are not used
// here.
Anatomy turtle(Ctx& c) {
    cairo_t* cr = c.cr;
    for (double x : {-0.65, 0.45}) {
        ellipsePath(cr, x, 0.86, 0.2, 0.16);
        fill(c, c.p.main, x - 0.2, 0.7, 0.4, 0.32);
    }
    circlePath(cr, 0.82, 0.18, 0.4);
    fill(c, c.p.main, 0.42, -0.22, 0.8, 0.8);
    auto shell = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, 0.72);
        cairo_curve_to(cr, -1.05, -0.2, -0.6, -0.6, -0.1, -0.6);
        cairo_curve_to(cr, 0.4, -0.6, 0.85, -0.2, 0.8, 0.72);
        cairo_close_path(cr);
    };
    shell();
    fill(c, c.p.second, -1.0, -0.6, 1.8, 1.32);
    cairo_save(cr);
    shell();
    cairo_clip(cr);
    const double hexes[][2] = {{-0.1, -0.2}, {-0.55, 0.15}, {0.35, 0.15}, {-0.1, 0.45}, {-0.85, 0.55}, {0.7, 0.55}};
    for (const auto& h : hexes) {
        // Closing a hexagon leaves a current point behind. Starting a new sub-path drops it, so
        // the next hexagon's first line call acts as a move and no line links the plates.
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            // The plates are slightly flattened, 0.22 by 0.2. The outermost ones cross the edge of
            // the shell and are cut by the clip.
            cairo_line_to(cr, h[0] + std::cos(a) * 0.22, h[1] + std::sin(a) * 0.2);
        }
        cairo_close_path(cr);
    }
    setColor(cr, alpha(c.p.main, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    // The rim is drawn outside the clip because it is a little wider than the shell it finishes.
    roundedRectPath(cr, -1.02, 0.6, 1.86, 0.16, 0.08);
    fill(c, lighten(c.p.second, 0.2), -1.02, 0.6, 1.86, 0.16);
    gloss(c, -0.5, -0.3, 0.1, 0.16, 0.9);
    Anatomy a;
    a.face = {0.88, 0.12};
    a.faceSize = 0.66;
    a.headTop = {0.84, -0.2};
    return a;
}

// ---- rarity ---------------------------------------------------------------------------------

void aura(Ctx& c) {
    const Color col = lighten(c.p.main, 0.5);
    // The colour is at full strength inside radius 0.3 and fades out at 1.35, or at 1.55 from tier
    // 3 on.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0.1, 0.3, 0, 0.1, c.tier >= 3 ? 1.55 : 1.35);
    addStop(g, 0, alpha(col, c.tier >= 3 ? 0.75 : 0.55));
    addStop(g, 1, alpha(col, 0));
    cairo_set_source(c.cr, g);
    // The filled circle is larger than either fade radius, so the glow ends where it is already
    // transparent and shows no hard edge.
    circlePath(c.cr, 0, 0.1, 1.6);
    cairo_fill(c.cr);
    cairo_pattern_destroy(g);
    if (c.tier >= 3) {
        // Soft rays.
        for (int i = 0; i < 10; ++i) {
            // Ten wedges 36 degrees apart, each 0.24 radians or nearly 14 degrees wide, which
            // leaves gaps between them. They are filled together as one path with a gradient that
            // disappears at their outer ends.
            const double a = i * kTwoPi / 10;
            cairo_move_to(c.cr, 0, 0.1);
            cairo_line_to(c.cr, std::cos(a - 0.12) * 1.55, 0.1 + std::sin(a - 0.12) * 1.55);
            cairo_line_to(c.cr, std::cos(a + 0.12) * 1.55, 0.1 + std::sin(a + 0.12) * 1.55);
            cairo_close_path(c.cr);
        }
        cairo_pattern_t* r = cairo_pattern_create_radial(0, 0.1, 0.2, 0, 0.1, 1.55);
        addStop(r, 0, alpha(hex(0xFFF4B0), 0.5));
        addStop(r, 1, alpha(hex(0xFFF4B0), 0));
        cairo_set_source(c.cr, r);
        cairo_fill(c.cr);
        cairo_pattern_destroy(r);
    }
}

void crown(Ctx& c, Pt at) {
    cairo_t* cr = c.cr;
    // The base line lies 0.06 below the given point so the crown sits on the head and does not
    // float. For the blob's head top of -0.72 that gives a base at -0.66, side tips at -1.0 and a
    // centre tip at -1.085.
    const double w = 0.42, h = 0.34, y = at.y + 0.06;
    cairo_move_to(cr, at.x - w, y);
    cairo_line_to(cr, at.x - w - 0.04, y - h);
    cairo_line_to(cr, at.x - w * 0.45, y - h * 0.55);
    cairo_line_to(cr, at.x, y - h * 1.25);
    cairo_line_to(cr, at.x + w * 0.45, y - h * 0.55);
    cairo_line_to(cr, at.x + w + 0.04, y - h);
    cairo_line_to(cr, at.x + w, y);
    cairo_close_path(cr);
    // Calls the shared fill directly because the crown has its own outline colour, independent of
    // the creature's palette.
    toonFill(cr, hex(0xFFD23A), at.x - w, y - h * 1.25, 2 * w, h * 1.25, hex(0xB8780E), c.lw);
    for (int i = -1; i <= 1; ++i) {
        circlePath(cr, at.x + i * w * 0.55, y - 0.08, i == 0 ? 0.07 : 0.05);
        toonFill(cr, i == 0 ? hex(0xFF4A7A) : hex(0x4AC8F0), at.x + i * w * 0.55 - 0.07, y - 0.15, 0.14, 0.14, hex(0x8A3A2A), c.lw * 0.5);
    }
    // The offsets repeat the x positions of the three tips above, and each ball sits 0.03 over its
    // tip. The centre is recognised by comparing with zero, which is exact here because the list
    // holds a literal 0.0.
    for (double dx : {-w - 0.04, 0.0, w + 0.04}) {
        circlePath(cr, at.x + dx, y - (dx == 0 ? h * 1.25 : h) - 0.03, 0.05);
        flatFill(cr, hex(0xFFF2A0), hex(0xB8780E), c.lw * 0.5);
    }
}

void gem(Ctx& c, Pt at) {
    cairo_t* cr = c.cr;
    // The point given is the centre of the diamond, which is 0.2 wide and 0.26 high. Like the
    // crown, it keeps fixed colours whatever the species.
    cairo_move_to(cr, at.x, at.y - 0.13);
    cairo_line_to(cr, at.x + 0.1, at.y);
    cairo_line_to(cr, at.x, at.y + 0.13);
    cairo_line_to(cr, at.x - 0.1, at.y);
    cairo_close_path(cr);
    toonFill(cr, hex(0x4AD8FF), at.x - 0.1, at.y - 0.13, 0.2, 0.26, hex(0x1E6AA8), c.lw * 0.7);
    circlePath(cr, at.x - 0.03, at.y - 0.04, 0.025);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

} // namespace

Palette3 paletteOf(const Species& s) {
    const Color main = hex(s.main);
    // The outline colour is derived from the main colour by mixing and darkening, so it follows
    // the creature's hue. The values are given by position and must stay in the order of the
    // palette's members.
    return {main, hex(s.second), hex(s.accent), darken(mix(main, hex(0x4A2448), 0.45), 0.5)};
}

// Coordinates are centred on the body with y growing downwards and the feet near y 1; scaling to
// the target size is up to the caller's transform. Layers depend on call order: the aura goes
// under the body, the gem and crown over it. Tier 2 adds aura and gem, tier 3 the crown and a
// stronger aura.
Anatomy drawCreatureBody(cairo_t* cr, const Species& s, int tier, double lw) {
    Ctx c{cr, s, paletteOf(s), lw, tier};
    if (tier >= 2) aura(c);
    Anatomy a;
    // Each body draws itself and returns its anchor points, which the decorations below need, so
    // this has to run before them. There is no default case, so a new body kind needs its own line
    // here.
    switch (s.body) {
    case Body::Blob: a = blob(c); break;
    case Body::Critter: a = critter(c); break;
    case Body::Bird: a = bird(c); break;
    case Body::Ghost: a = ghost(c); break;
    case Body::Golem: a = golem(c); break;
    case Body::Jelly: a = jelly(c); break;
    case Body::Crab: a = crab(c); break;
    case Body::Bug: a = bug(c); break;
    case Body::Mushroom: a = mushroom(c); break;
    case Body::Cactus: a = cactus(c); break;
    case Body::Dragon: a = dragon(c); break;
    case Body::Fish: a = fish(c); break;
    case Body::Snowman: a = snowman(c); break;
    case Body::Turtle: a = turtle(c); break;
    }
    // The distance above the face centre scales with the face size. For the bird, 0.34 times 0.92
    // puts the gem at about y -0.47; for the turtle's smaller face it ends up at about -0.10.
    if (tier >= 2) gem(c, {a.face.x, a.face.y - 0.34 * a.faceSize});
    if (tier >= 3) crown(c, a.headTop);
    return a;
}

} // namespace cg
