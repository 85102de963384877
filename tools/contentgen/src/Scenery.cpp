/*
 * Paints landscape pieces such as skies, hills, trees, buildings and crystals straight onto the
 * caller's cairo context, so whatever is drawn later covers what came before and distant scenery
 * has to go first. Rows grow downward; standing objects take a centre x and a ground row and build
 * upward from there, mostly in fractions of their size. Nothing is kept between calls except what
 * stays set on the context: colour, line width, caps and joins may change, while transforms and
 * clips are undone before returning. Random shapes come from the caller's seed, and the hills and
 * meadow assume a picture 640 wide.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace cg {

// `midAt` is a fraction of `bottomRow`, not a row: 0.5 with a `bottomRow` of 600 puts the middle
// colour at row 300. The paint covers the whole clip area, and rows under `bottomRow` keep the
// bottom colour because cairo pads gradients.
void skyGradient(cairo_t* cr, Color top, Color mid, Color bottom, double midAt, double bottomRow) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, bottomRow);
    addStop(p, 0, top);
    addStop(p, midAt, mid);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void sun(cairo_t* cr, double x, double y, double r, Color core, Color glow) {
    // The halo starts at 0.8 r, inside the disc painted over it later, so no gap can show at the
    // rim. It fades to nothing at 3.2 r, for example 140.8 pixels for a radius of 44.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.8, x, y, r * 3.2);
    addStop(g, 0, alpha(glow, 0.55));
    addStop(g, 1, alpha(glow, 0));
    cairo_set_source(cr, g);
    circlePath(cr, x, y, r * 3.2);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    circlePath(cr, x, y, r);
    // The small inner circle is shifted up and left to place the highlight. It still lies wholly
    // within the outer circle, which the gradient needs in order to cover the entire disc.
    cairo_pattern_t* c = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    addStop(c, 0, lighten(core, 0.6));
    addStop(c, 1, core);
    cairo_set_source(cr, c);
    cairo_fill(cr);
    cairo_pattern_destroy(c);
}

void cloud(cairo_t* cr, double x, double y, double w, double h, Color body, Color shade) {
    cloudPath(cr, x, y, w, h);
    // `y` is the row where the shade is fullest. With y = 200 and h = 60 the gradient spans rows
    // 125 to 200, and the body colour holds down to row 170 before shading begins.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - h * 1.25, 0, y);
    addStop(p, 0, body);
    addStop(p, 0.6, body);
    addStop(p, 1, shade);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Returns the ridge's row at `x` as a sum of three sine waves. The generator is seeded afresh on
// each call, so the phases are the same for every x; without that the outline would be noise.
// Calling it with the arguments given to `ridge` therefore finds the row on which to stand an
// object.
double ridgeAt(double x, double baseRow, double amp, double waves, uint64_t seed) {
    Rng rng(seed);
    double p1 = rng.range(0, kTwoPi), p2 = rng.range(0, kTwoPi), p3 = rng.range(0, kTwoPi);
    // `waves` is the number of main swells across 640 pixels.
    double k = kTwoPi * waves / 640.0;
    // The weights add up to 1, so the result stays within `amp` of `baseRow`. The uneven frequency
    // ratios keep the swells from looking alike.
    double v = 0.62 * std::sin(x * k + p1) + 0.28 * std::sin(x * k * 2.13 + p2) + 0.1 * std::sin(x * k * 4.7 + p3);
    return baseRow - amp * v;
}

void ridge(cairo_t* cr, double baseRow, double amp, double waves, uint64_t seed, Color top, Color bottom, double bottomRow) {
    cairo_new_path(cr);
    cairo_move_to(cr, -10, bottomRow);
    // The outline runs 10 pixels past both sides of a 640 wide picture, so its vertical ends stay
    // out of sight. `bottomRow` should lie below `baseRow + amp`, or the outline would cross its
    // own base.
    for (double x = -10; x <= 650; x += 5) cairo_line_to(cr, x, ridgeAt(x, baseRow, amp, waves, seed));
    cairo_line_to(cr, 650, bottomRow);
    cairo_close_path(cr);
    fillVertical(cr, baseRow - amp, bottomRow, top, bottom);
}

// The tree rises to 1.62 times `size` above the ground: the top ball is centred at 1.2 and has
// radius 0.42. The trunk reaches 0.03 of the size below the ground row, which seats it in the
// grass.
void roundTree(cairo_t* cr, double x, double ground, double size, Color canopy, Color trunk) {
    double s = size;
    roundedRectPath(cr, x - s * 0.11, ground - s * 0.75, s * 0.22, s * 0.78, s * 0.08);
    fillVertical(cr, ground - s * 0.75, ground, lighten(trunk, 0.15), darken(trunk, 0.15));
    // Three overlapping balls, lit from the top left.
    struct Ball {
        double dx, dy, r;
    } balls[] = {{-0.28, -0.9, 0.36}, {0.26, -0.92, 0.34}, {0, -1.2, 0.42}};
    // The balls go into one path and are filled together, so one gradient lights the canopy as a
    // single mass with no seams where they overlap.
    for (const Ball& b : balls) circlePath(cr, x + b.dx * s, ground + b.dy * s, b.r * s);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - s * 0.25, ground - s * 1.4, s * 0.1, x, ground - s, s * 0.9);
    addStop(p, 0, lighten(canopy, 0.35));
    addStop(p, 0.6, canopy);
    addStop(p, 1, darken(canopy, 0.25));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A highlight swoosh.
    ellipsePath(cr, x - s * 0.14, ground - s * 1.38, s * 0.16, s * 0.08);
    setColor(cr, alpha(kWhite, 0.3));
    cairo_fill(cr);
}

void pineTree(cairo_t* cr, double x, double ground, double h, Color body, bool snowy) {
    double w = h * 0.5;
    cairo_rectangle(cr, x - h * 0.05, ground - h * 0.18, h * 0.1, h * 0.18);
    setColor(cr, hex(0x7A4E36));
    cairo_fill(cr);
    // Tiers are painted from the bottom up, each overlapping the one below. For h = 100 their hems
    // are 12, 38 and 64 above the ground, their tips 54, 80 and 106, and their half widths 25, 19
    // and 13. The tree thus ends slightly above `h`.
    for (int i = 0; i < 3; ++i) {
        double bottom = ground - h * (0.12 + 0.26 * i);
        double top = bottom - h * 0.42;
        double half = w * (0.5 - 0.12 * i);
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + half * 0.3, top + (bottom - top) * 0.4, x + half * 0.8, bottom - 6, x + half, bottom);
        // The hem sags in the middle. Its 6 and 4 pixel offsets are fixed and do not grow with the
        // tree.
        cairo_curve_to(cr, x + half * 0.4, bottom + 4, x - half * 0.4, bottom + 4, x - half, bottom);
        cairo_curve_to(cr, x - half * 0.8, bottom - 6, x - half * 0.3, top + (bottom - top) * 0.4, x, top);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - half, 0, x + half, 0);
        addStop(p, 0, lighten(body, 0.18));
        addStop(p, 1, darken(body, 0.18));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Snow is added before the next tier is drawn, so that tier covers the upper part of it.
        // On the lowest tier of a 100 high tree the cap reaches down to about 33 above the ground,
        // just under the next hem at 38.
        if (snowy) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, top);
            cairo_curve_to(cr, x + half * 0.2, top + (bottom - top) * 0.3, x + half * 0.45, top + (bottom - top) * 0.45,
                           x + half * 0.55, top + (bottom - top) * 0.5);
            cairo_curve_to(cr, x + half * 0.2, top + (bottom - top) * 0.42, x - half * 0.2, top + (bottom - top) * 0.55,
                           x - half * 0.55, top + (bottom - top) * 0.48);
            cairo_curve_to(cr, x - half * 0.4, top + (bottom - top) * 0.4, x - half * 0.2, top + (bottom - top) * 0.3, x, top);
            cairo_close_path(cr);
            setColor(cr, hex(0xF8FCFF));
            cairo_fill(cr);
        }
    }
}

// `h` is the height of the walls alone; the roof adds another 0.72 h. The chimney is painted first
// so that the roof hides its foot.
void house(cairo_t* cr, double x, double ground, double w, double h, Color wall, Color roof) {
    double wallTop = ground - h;
    // Chimney.
    cairo_rectangle(cr, x + w * 0.18, wallTop - h * 0.62, w * 0.14, h * 0.4);
    setColor(cr, darken(roof, 0.2));
    cairo_fill(cr);
    roundedRectPath(cr, x - w / 2, wallTop, w, h, 4);
    fillVertical(cr, wallTop, ground, wall, darken(wall, 0.12));
    // Roof with a rounded overhang.
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 0.62, wallTop + 4);
    cairo_line_to(cr, x, wallTop - h * 0.72);
    cairo_line_to(cr, x + w * 0.62, wallTop + 4);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The 6 pixel stroke with round joins softens the roof's corners. The fill then covers its
    // inner half, leaving 3 pixels of plain roof colour outside, and the preserved path serves
    // both steps.
    cairo_set_line_width(cr, 6);
    setColor(cr, roof);
    cairo_stroke_preserve(cr);
    fillVertical(cr, wallTop - h * 0.72, wallTop, lighten(roof, 0.2), roof);
    // Door and a round window.
    roundedRectPath(cr, x - w * 0.12, ground - h * 0.55, w * 0.24, h * 0.55, w * 0.12);
    setColor(cr, hex(0x9A5E3A));
    cairo_fill(cr);
    circlePath(cr, x + w * 0.06, ground - h * 0.27, 1.5);
    setColor(cr, hex(0xFFD46A));
    cairo_fill(cr);
    // The step of 2 visits only -1 and 1, giving one window on each side of the door.
    for (int side = -1; side <= 1; side += 2) {
        roundedRectPath(cr, x + side * w * 0.3 - w * 0.09, ground - h * 0.72, w * 0.18, h * 0.22, 3);
        setColor(cr, hex(0xFFE9A0));
        cairo_fill_preserve(cr);
        setColor(cr, alpha(hex(0x6A4A3A), 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// `h` reaches to the top of the tower; the cap goes on to 1.22 h and an upright sail to 1.6 h.
// `angle` is in radians, and a quarter turn gives the same picture again.
void windmill(cairo_t* cr, double x, double ground, double h, double angle) {
    double topW = h * 0.22, botW = h * 0.36;
    cairo_new_path(cr);
    cairo_move_to(cr, x - botW / 2, ground);
    cairo_line_to(cr, x - topW / 2, ground - h);
    cairo_line_to(cr, x + topW / 2, ground - h);
    cairo_line_to(cr, x + botW / 2, ground);
    cairo_close_path(cr);
    fillVertical(cr, ground - h, ground, hex(0xFFF4E0), hex(0xEBD3B2));
    cairo_new_path(cr);
    cairo_move_to(cr, x - topW * 0.7, ground - h);
    cairo_line_to(cr, x, ground - h * 1.22);
    cairo_line_to(cr, x + topW * 0.7, ground - h);
    cairo_close_path(cr);
    setColor(cr, hex(0xE8675A));
    cairo_fill(cr);
    double hx = x, hy = ground - h * 0.98;
    for (int i = 0; i < 4; ++i) {
        // Each sail starts from the saved transform. Without the restore the moves and turns would
        // pile up from one sail to the next.
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, angle + i * M_PI / 2);
        // A sail spans 0.08 h to 0.62 h from the hub, so the inner ends stay clear of the hub
        // disc, whose radius is 0.05 h.
        roundedRectPath(cr, -h * 0.06, -h * 0.62, h * 0.12, h * 0.54, 2);
        setColor(cr, hex(0xFFFFFF, 0.92));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xB88A62));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    circlePath(cr, hx, hy, h * 0.05);
    setColor(cr, hex(0x8A5A3A));
    cairo_fill(cr);
    roundedRectPath(cr, x - h * 0.06, ground - h * 0.32, h * 0.12, h * 0.32, h * 0.06);
    setColor(cr, hex(0x9A5E3A));
    cairo_fill(cr);
}

// `lean` shifts the crown sideways as a fraction of the height: 0.2 with h = 200 moves it 40
// pixels right, and a negative value leans left. `h` must be above zero, since the frond
// directions are divided by a length that comes from it.
void palm(cairo_t* cr, double x, double ground, double h, double lean) {
    double topX = x + lean * h, topY = ground - h;
    // Trunk: a tapered curved band with rings.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 7, ground);
    cairo_curve_to(cr, x - 4, ground - h * 0.5, topX - 6 - lean * 20, topY + h * 0.3, topX - 3, topY);
    cairo_line_to(cr, topX + 3, topY);
    cairo_curve_to(cr, topX + 6 - lean * 20, topY + h * 0.3, x + 4, ground - h * 0.5, x + 7, ground);
    cairo_close_path(cr);
    setColor(cr, hex(0xB7804E));
    cairo_fill(cr);
    for (int i = 1; i < 9; ++i) {
        double t = i / 9.0;
        // Squaring t keeps the rings near the foot's x low down and moves them over faster higher
        // up, following the trunk's bend. They also narrow with the trunk. All eight are gathered
        // into one path and stroked once after the loop.
        double bx = x + (topX - x) * t * t, by = ground - h * t;
        cairo_move_to(cr, bx - 6 + t * 3, by);
        cairo_line_to(cr, bx + 6 - t * 3, by - 2);
    }
    setColor(cr, hex(0x8E5C34));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Fronds: drooping leaf shapes.
    for (int i = 0; i < 6; ++i) {
        // Six fronds fan out around straight up, the outermost about 89 degrees to either side.
        double a = -M_PI / 2 + (i - 2.5) * 0.62;
        double len = h * (i == 0 || i == 5 ? 0.55 : 0.65);
        // Halving the rise and adding 0.3 of the length makes the fronds droop: the outer tips end
        // below the crown, while the two middle ones still rise above it.
        double ex = topX + std::cos(a) * len, ey = topY + std::sin(a) * len * 0.5 + len * 0.3;
        double mx = topX + std::cos(a) * len * 0.5, my = topY + std::sin(a) * len * 0.5 - len * 0.1;
        // The unit normal of the line from crown to tip. The leaf's two edges bulge along it in
        // opposite directions, one by 0.16 of the length and the other by only 0.3 of that, which
        // gives a curved blade.
        double nx = -(ey - topY), ny = ex - topX;
        double nl = std::hypot(nx, ny);
        nx /= nl;
        ny /= nl;
        double wdt = len * 0.16;
        cairo_new_path(cr);
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, mx + nx * wdt, my + ny * wdt, mx + nx * wdt, my + ny * wdt, ex, ey);
        cairo_curve_to(cr, mx - nx * wdt * 0.3, my - ny * wdt * 0.3, mx - nx * wdt * 0.3, my - ny * wdt * 0.3, topX, topY);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? hex(0x3FAE4E) : hex(0x58C85A));
        cairo_fill(cr);
    }
    // The coconuts come last to cover the point where the fronds meet.
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, topX - 5 + i * 5, topY + 5 + (i % 2) * 2, 4.5);
        setColor(cr, hex(0x8A5A2E));
        cairo_fill(cr);
    }
}

void mountain(cairo_t* cr, double peakX, double peakRow, double halfWidth, double baseRow, Color lit, Color shade, bool snowCap) {
    double lx = peakX - halfWidth, rx = peakX + halfWidth;
    // The outline is a lambda because it is needed twice: filling the lit body uses up the path,
    // so it must be built again for the clip.
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, lx, baseRow);
        cairo_curve_to(cr, lx + halfWidth * 0.5, baseRow - (baseRow - peakRow) * 0.45, peakX - halfWidth * 0.18, peakRow + 6,
                       peakX, peakRow);
        cairo_curve_to(cr, peakX + halfWidth * 0.18, peakRow + 6, rx - halfWidth * 0.5, baseRow - (baseRow - peakRow) * 0.45,
                       rx, baseRow);
        cairo_close_path(cr);
    };
    outline();
    setColor(cr, lit);
    cairo_fill(cr);
    // Shaded right face.
    cairo_save(cr);
    outline();
    // With the clip set, the shade and snow can be rough shapes that overrun the flanks by 10
    // pixels, and only the part on the mountain shows.
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, peakX, peakRow);
    cairo_curve_to(cr, peakX + halfWidth * 0.05, peakRow + (baseRow - peakRow) * 0.4, peakX - halfWidth * 0.15,
                   peakRow + (baseRow - peakRow) * 0.7, peakX + halfWidth * 0.1, baseRow);
    cairo_line_to(cr, rx + 10, baseRow);
    cairo_line_to(cr, rx + 10, peakRow);
    cairo_close_path(cr);
    setColor(cr, shade);
    cairo_fill(cr);
    if (snowCap) {
        double capRow = peakRow + (baseRow - peakRow) * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, lx - 10, peakRow - 10);
        cairo_line_to(cr, rx + 10, peakRow - 10);
        cairo_line_to(cr, rx + 10, capRow);
        int bumps = 5;
        // Counts down because the path arrives from the right edge and must go back leftward. Odd
        // points are raised by 0.06 of the half width and even ones lowered by 0.05, so a half
        // width of 100 gives teeth 6 up and 5 down around the snow line.
        for (int i = bumps; i >= 0; --i) {
            double t = double(i) / bumps;
            double bx = peakX - halfWidth * 0.6 + t * halfWidth * 1.2;
            double by = capRow + ((i % 2) ? -halfWidth * 0.06 : halfWidth * 0.05);
            cairo_line_to(cr, bx, by);
        }
        cairo_line_to(cr, lx - 10, capRow);
        cairo_close_path(cr);
        setColor(cr, hex(0xFBFDFF));
        cairo_fill(cr);
        // Snow on the shaded face is bluish.
        cairo_new_path(cr);
        cairo_move_to(cr, peakX, peakRow);
        cairo_line_to(cr, peakX + halfWidth * 0.05, capRow + 20);
        cairo_line_to(cr, rx, capRow + 20);
        cairo_line_to(cr, rx, peakRow);
        cairo_close_path(cr);
        setColor(cr, hex(0xC9DBF5, 0.75));
        cairo_fill(cr);
    }
    // Lifts the clip; without it, later scenery would appear only inside this mountain.
    cairo_restore(cr);
}

// `x` and `row` are the middle of the crystal's base, the point it turns around; a positive
// `angle` leans it right. `w` and `h` are handed to `drawBlurred` for the glow and do not size the
// crystal.
void crystal(cairo_t* cr, int w, int h, double x, double row, double height, double width, double angle, Color c) {
    // Takes the context as a parameter because the glow is drawn on the one `drawBlurred` passes
    // in. Restoring the transform does not discard the path, so the tilted outline remains ready
    // to stroke or fill.
    auto shape = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, x, row);
        cairo_rotate(k, angle);
        cairo_new_path(k);
        cairo_move_to(k, -width / 2, 0);
        cairo_line_to(k, -width / 2, -height * 0.72);
        cairo_line_to(k, 0, -height);
        cairo_line_to(k, width / 2, -height * 0.72);
        cairo_line_to(k, width / 2, 0);
        cairo_close_path(k);
        cairo_restore(k);
    };
    // The glow goes down first, widened by 5 pixels all round by the 10 pixel stroke, so that it
    // shows around the sharp crystal painted over it.
    drawBlurred(cr, w, h, 9, [&](cairo_t* k) {
        shape(k);
        setColor(k, alpha(c, 0.9));
        cairo_set_line_width(k, 10);
        cairo_stroke_preserve(k);
        cairo_fill(k);
    }, 0.8);
    shape(cr);
    setColor(cr, c);
    cairo_fill(cr);
    // Facets: a light left face and a bright edge.
    cairo_save(cr);
    // The facets repeat the tilt of the outline so that their plain upright coordinates line up
    // with it.
    cairo_translate(cr, x, row);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, -width / 2, 0);
    cairo_line_to(cr, -width / 2, -height * 0.72);
    cairo_line_to(cr, 0, -height);
    cairo_line_to(cr, -width * 0.05, 0);
    cairo_close_path(cr);
    setColor(cr, alpha(lighten(c, 0.55), 0.85));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, width * 0.2, -height * 0.1);
    cairo_line_to(cr, width * 0.2, -height * 0.7);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The cap is 1.5 times `size` wide and is painted after the stem, whose top end it hides.
void mushroom(cairo_t* cr, double x, double ground, double size, Color cap, Color dots) {
    double s = size;
    roundedRectPath(cr, x - s * 0.22, ground - s * 0.8, s * 0.44, s * 0.8, s * 0.2);
    fillVertical(cr, ground - s, ground, hex(0xFFF8EA), hex(0xEAD8C0));
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.75, ground - s * 0.7);
    // The control points are at 1.5 s, but the curve peaks at 1.3 s, since 0.7 / 4 + 1.5 * 3 / 4 =
    // 1.3. That is why the gradient below starts there.
    cairo_curve_to(cr, x - s * 0.75, ground - s * 1.5, x + s * 0.75, ground - s * 1.5, x + s * 0.75, ground - s * 0.7);
    cairo_curve_to(cr, x + s * 0.4, ground - s * 0.6, x - s * 0.4, ground - s * 0.6, x - s * 0.75, ground - s * 0.7);
    cairo_close_path(cr);
    fillVertical(cr, ground - s * 1.3, ground - s * 0.6, lighten(cap, 0.2), darken(cap, 0.1));
    circlePath(cr, x - s * 0.3, ground - s * 1.0, s * 0.12);
    circlePath(cr, x + s * 0.22, ground - s * 1.1, s * 0.1);
    circlePath(cr, x + s * 0.45, ground - s * 0.82, s * 0.07);
    setColor(cr, dots);
    cairo_fill(cr);
}

// The plant is made of thick strokes with round ends, not filled outlines. Half the stroke width
// is added at the tip, so a body of h = 100 ends at 112, where the flower centred at 110 sits on
// it.
void cactus(cairo_t* cr, double x, double ground, double h) {
    Color body = hex(0x58B05A);
    auto limb = [&](double x0, double y0, double x1, double y1, double wdt) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, wdt);
        cairo_stroke(cr);
    };
    setColor(cr, body);
    limb(x, ground, x, ground - h, h * 0.24);
    // Each arm is one bent stroke with a rounded elbow. It relies on the round cap left set by
    // `limb`, and the right arm also reuses the width and join of the left.
    cairo_move_to(cr, x, ground - h * 0.45);
    cairo_line_to(cr, x - h * 0.28, ground - h * 0.45);
    cairo_line_to(cr, x - h * 0.28, ground - h * 0.7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, h * 0.16);
    cairo_stroke(cr);
    cairo_move_to(cr, x, ground - h * 0.35);
    cairo_line_to(cr, x + h * 0.26, ground - h * 0.35);
    cairo_line_to(cr, x + h * 0.26, ground - h * 0.55);
    cairo_stroke(cr);
    setColor(cr, alpha(hex(0xA8E89A), 0.8));
    limb(x - h * 0.04, ground - h * 0.1, x - h * 0.04, ground - h * 0.9, h * 0.05);
    circlePath(cr, x, ground - h - h * 0.1, h * 0.07);
    setColor(cr, hex(0xFF7FA8));
    cairo_fill(cr);
}

// Makes `count` attempts at placing a tuft between `row0` and `row1`. Spots for which `underTray`
// holds are skipped and not replaced, so fewer may appear.
void meadowDetails(cairo_t* cr, double row0, double row1, int count, uint64_t seed, Color grass, bool flowers) {
    Rng rng(seed);
    const Color petals[] = {hex(0xFFFFFF), hex(0xFFD1E6), hex(0xFFF08A), hex(0xCFE3FF)};
    for (int i = 0; i < count; ++i) {
        double x = rng.range(0, 640), y = rng.range(row0, row1);
        double s = rng.range(0.7, 1.3);
        if (underTray(x, y)) continue;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2.2 * s);
        setColor(cr, grass);
        // Three blades fan out from nearly one foot; at scale 1 the middle one is 9 high and the
        // outer two 7.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 2.5 * s, y);
            cairo_curve_to(cr, x + k * 3 * s, y - 4 * s, x + k * 5 * s, y - 7 * s, x + k * 6 * s, y - 9 * s + std::abs(k) * 2);
        }
        cairo_stroke(cr);
        // The random draw happens only when `flowers` is set, so the same seed places later tufts
        // differently with and without flowers. About 45% of the tufts get one.
        if (flowers && rng.uniform() < 0.45) {
            Color p = petals[rng.below(4)];
            double fx = x + rng.range(-8, 8), fy = y - rng.range(2, 8);
            for (int k = 0; k < 5; ++k) {
                double a = k * kTwoPi / 5;
                // Petals of radius 2.1 s sit 2.6 s from the centre, close enough to overlap their
                // neighbours. The yellow middle is painted afterwards to cover where they meet.
                circlePath(cr, fx + std::cos(a) * 2.6 * s, fy + std::sin(a) * 2.6 * s, 2.1 * s);
            }
            setColor(cr, p);
            cairo_fill(cr);
            circlePath(cr, fx, fy, 1.6 * s);
            setColor(cr, hex(0xFFB23A));
            cairo_fill(cr);
        }
    }
}

// A torn paper edge: a ragged line from x = 0 to x = w near y = top, drawn as a closed
/// path down to the bottom of the picture.
void tornPaperPath(cairo_t* cr, int w, int h, double top, uint64_t seed) {
    // Only builds the path; the caller fills or clips with it. The same seed and sizes repeat the
    // same tear.
    Rng rng(seed);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    double y = top;
    cairo_line_to(cr, 0, y);
    for (double x = 0; x < w;) {
        const double step = rng.range(7, 16);
        // Capping x at `w` puts the last point exactly on the right edge and ends the loop. At a
        // width of 640 the steps of 7 to 16 give roughly 40 to 92 points.
        x = std::min<double>(w, x + step);
        // A gentle wave with small tooth-like tears on top of it.
        const double wave = std::sin(x / w * kTwoPi * 2.0 + 0.7) * 5 + std::sin(x / w * kTwoPi * 5.0) * 2.5;
        // The waves add up to 7.5 at most and the jitter to 5, so the edge stays within 12.5 rows
        // of `top`.
        y = top + wave + rng.range(-5, 5);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

} // namespace cg
