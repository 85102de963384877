// Special beads, 88 x 88 like the beads: "bomb_area.plist" (a bomb with its blast rings),
// "rem_token.plist" (a rainbow colour remover), "bomb_ver.plist" / "bomb_hor.plist" (line bombs
// with arrows), "two_token.plist" and "one_token.plist" (gold tokens holding two / one bead
// colours). Frames "<stem>_<i>.png": frame 0 is the resting look, the others pulse; the last
// one is close to rest because it shows during the pause between pulses.
#include <cmath>
#include <string>

#include "Content.h"
#include "Gem.h"
#include "Palette.h"
#include "Symbols.h"
#include "Toon.h"

namespace cg {

namespace {

// Side of each square frame. The artwork does not scale with it: the drawing code also has fixed
// 88s and 44s, and kC is half of it, so all of these must change together.
constexpr int kFrame = 88;
// Centre and radius of a full-size orb. 44 - 38 leaves 6 px on each side for halos, rings and
// twinkles.
constexpr double kC = 44, kR = 38;

// The order is base, light, dark, as miniBead fills it in.
const OrbStyle kNavy{hex(0x40448A), hex(0x9AA4F0), hex(0x1C1C48)};
const OrbStyle kPearl{hex(0xF4F0FF), hex(0xFFFFFF), hex(0xA89AD8)};
const OrbStyle kGold{hex(0xFFC430), hex(0xFFF4B0), hex(0xC0740C)};

/// 0 at rest, 1 at the peak of the pulse.
double pulse(int i, int n) {
    // Any `n` other than 4 uses the five-step table, so a series of another length needs a table
    // of its own. Both start at 0, which makes frame 0 the resting look.
    static const double four[] = {0, 0.7, 1, 0.3}, five[] = {0, 0.5, 1, 0.6, 0.2};
    return n == 4 ? four[i % 4] : five[i % 5];
}

// ---- area bomb ------------------------------------------------------------------------------

void areaBomb(cairo_t* cr, int w, int h, int i) {
    // The 4 must agree with the frame count for this function in kKinds; the tables wrap, so a
    // fifth frame would repeat the rest value.
    const double p = pulse(i, 4);
    orbHalo(cr, kC, kC, kR, hex(0xFF9A3A), 0.35 + 0.65 * p);
    // Blast rings, spreading as the fuse flares.
    for (int k = 0; k < 2; ++k) {
        // The outer ring peaks at 34.5 + 5 + 2 = 41.5. Around y = 45, with half of the 2.6 line,
        // it reaches 87.8, just inside the 88 px frame.
        const double r = 34.5 + k * 5 + p * 2;
        cairo_new_path(cr);
        for (int d = 0; d < 12; ++d) {
            // Twelve dashes start every 0.52 rad and cover 0.32 of it. The 0.26 shift is half a
            // step, so the dashes of one ring face the gaps of the other; `i` turns both.
            const double a = d * kTwoPi / 12 + k * 0.26 + i * 0.12;
            // Without a new sub-path, cairo_arc would draw a straight line from the end of the
            // previous dash to the start of this one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, kC, kC + 1, r, a, a + 0.32);
        }
        setColor(cr, k == 0 ? hex(0xFFD24A, 0.55 + 0.45 * p) : hex(0xFF7A3A, 0.3 + 0.6 * p));
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The body is smaller than a normal bead and sits lower, which makes room for the fuse at the
    // top right.
    const double cx = kC - 1, cy = kC + 4, r = 29;
    orbShadow(cr, w, h, cx, cy, r, kNavy.dark);
    orbBody(cr, cx, cy, r, kNavy);
    starPath(cr, cx + 1, cy + 4, 5, 10.5, 4.6);
    toonFill(cr, hex(0xFFFFFF), cx - 9, cy - 6, 20, 20, hex(0x8A8ACF), 1.2);
    orbGloss(cr, cx, cy, r, kNavy);
    // Fuse cap, fuse and spark.
    cairo_save(cr);
    // Moving the origin to the middle of the cap lets it tilt about its own centre, by 0.65 rad or
    // about 37 degrees.
    cairo_translate(cr, cx + 16, cy - 22);
    cairo_rotate(cr, 0.65);
    roundedRectPath(cr, -7, -5, 14, 10, 3);
    toonFill(cr, hex(0xB8BCD8), -7, -5, 14, 10, hex(0x4A4A7A), 1.4);
    cairo_restore(cr);
    cairo_move_to(cr, cx + 20, cy - 27);
    cairo_curve_to(cr, cx + 24, cy - 34, cx + 30, cy - 32, cx + 31, cy - 38);
    setColor(cr, hex(0x6A4A3A));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The spark grows from radius 7 at rest to 11 at the peak; the glow and the white core scale
    // with it.
    const double sx = cx + 31, sy = cy - 39, sr = 7 + 4 * p;
    glowDisc(cr, sx, sy, sr * 1.6, hex(0xFFC84A, 0.9));
    starPath(cr, sx, sy, 6, sr, sr * 0.45, i * 0.4);
    setColor(cr, hex(0xFFF2A0));
    cairo_fill(cr);
    circlePath(cr, sx, sy, sr * 0.3);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// ---- colour remover -------------------------------------------------------------------------

void colourRemover(cairo_t* cr, int w, int h, int i) {
    const double p = pulse(i, 5);
    orbHalo(cr, kC, kC, kR, hex(0xFFFFFF), 0.3 + 0.6 * p);
    orbShadow(cr, w, h, kC, kC, kR, kPearl.dark);
    orbBody(cr, kC, kC, kR, kPearl);
    // A rainbow pinwheel of the six bead colours, turning.
    const auto& styles = beadStyles();
    // About 12 degrees a frame, so frame 4 has turned about 48 degrees.
    const double spin = i * 0.21;
    for (int k = 0; k < 6; ++k) {
        const double a0 = spin + k * kTwoPi / 6, a1 = a0 + kTwoPi / 6;
        // Starting at the centre makes cairo_arc add the first straight edge and cairo_close_path
        // the second, which gives a pie slice.
        cairo_move_to(cr, kC, kC);
        cairo_arc(cr, kC, kC, 30, a0, a1);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(kC, kC, 4, kC, kC, 30);
        addStop(g, 0, lighten(styles[size_t(k)].base, 0.5));
        addStop(g, 1, styles[size_t(k)].base);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source, so this gives up just ours; leaving
        // it out would leak one pattern per slice.
        cairo_pattern_destroy(g);
    }
    circlePath(cr, kC, kC, 30);
    setColor(cr, hex(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The star takes half the spin with the sign reversed, so it turns slowly against the wheel.
    starPath(cr, kC, kC + 1, 5, 14 + 2 * p, 6.5 + p, -spin * 0.5);
    toonFill(cr, hex(0xFFFFFF), kC - 14, kC - 13, 28, 28, hex(0xB8A8E0), 1.6);
    orbGloss(cr, kC, kC, kR, kPearl);
    // With the five-step table this holds for frames 1 to 3 (0.5, 1, 0.6); frames 0 and 4 stay
    // plain for the pause.
    if (p > 0.3) twinkle(cr, kC + 24, kC - 24, 5 + 4 * p, hex(0xFFE46A));
}

// ---- line bombs -----------------------------------------------------------------------------

/// A double-headed arrow along the y axis, centred on the origin, heads at +-`reach`.
void doubleArrowPath(cairo_t* cr, double reach, double shaft, double head) {
    // `shaft` and `head` are half widths, and each head is 1.1 * `head` long. With reach 27 and
    // head 11.5 the shaft ends at +-14.35. `reach` must exceed the head length, or the two heads
    // cross.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -reach);
    cairo_line_to(cr, head, -reach + head * 1.1);
    cairo_line_to(cr, shaft, -reach + head * 1.1);
    cairo_line_to(cr, shaft, reach - head * 1.1);
    cairo_line_to(cr, head, reach - head * 1.1);
    cairo_line_to(cr, 0, reach);
    cairo_line_to(cr, -head, reach - head * 1.1);
    cairo_line_to(cr, -shaft, reach - head * 1.1);
    cairo_line_to(cr, -shaft, -reach + head * 1.1);
    cairo_line_to(cr, -head, -reach + head * 1.1);
    cairo_close_path(cr);
}

// Streaks and arrow are drawn upright and turned a quarter for the horizontal bomb. The orb and
// its gloss are drawn outside the turned sections, so both bombs are lit from the same side.
void lineBomb(cairo_t* cr, int w, int h, int i, bool vertical) {
    const double p = pulse(i, 4);
    const Color hot = hex(0xFF3A6A), warm = hex(0xFFB03A);
    orbHalo(cr, kC, kC, kR, hex(0xFF7AA8), 0.3 + 0.6 * p);
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    if (!vertical) cairo_rotate(cr, M_PI / 2);
    // Streaks shooting out along the line.
    for (double side : {-1.0, 1.0}) {
        // Transparent at the centre and at the frame edge, strongest at 0.6 * 44 = 26.4 px. The
        // orb is painted later and lies over the inner part.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, side * 44);
        addStop(g, 0, alpha(hex(0xFFF0A0), 0));
        addStop(g, 0.6, alpha(hex(0xFFF0A0), 0.3 + 0.7 * p));
        addStop(g, 1, alpha(hex(0xFFF0A0), 0));
        cairo_set_source(cr, g);
        cairo_rectangle(cr, -5 - 3 * p, side > 0 ? 0 : -44, 10 + 6 * p, 44);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    orbShadow(cr, w, h, kC, kC, kR, kPearl.dark);
    orbBody(cr, kC, kC, kR, kPearl);
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    if (!vertical) cairo_rotate(cr, M_PI / 2);
    const double reach = 27 + 3 * p;
    // A white arrow, 1.5 longer and about 2 wider on each side, goes under the coloured one and
    // shows as its border.
    doubleArrowPath(cr, reach + 1.5, 6.5, 13.5);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    doubleArrowPath(cr, reach, 4.6, 11.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -reach, 0, reach);
    addStop(g, 0, warm);
    addStop(g, 0.5, hot);
    addStop(g, 1, warm);
    cairo_set_source(cr, g);
    // Keeps the arrow's path for the dark outline stroked below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, darken(hot, 0.35));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
    orbGloss(cr, kC, kC, kR, kPearl);
}

// ---- tokens ---------------------------------------------------------------------------------

/// A gold coin with a notched rim and an inner well.
void coin(cairo_t* cr, int w, int h, double p, int i) {
    orbHalo(cr, kC, kC, kR, hex(0xFFE46A), 0.3 + 0.6 * p);
    orbShadow(cr, w, h, kC, kC, kR, kGold.dark);
    orbBody(cr, kC, kC, kR, kGold);
    // A notch every 15 degrees, from radius 33 to 36.5: between the well's edge at 30 and the rim
    // at 38.
    for (int k = 0; k < 24; ++k) {
        const double a = k * kTwoPi / 24;
        cairo_move_to(cr, kC + std::cos(a) * 33, kC + std::sin(a) * 33);
        cairo_line_to(cr, kC + std::cos(a) * 36.5, kC + std::sin(a) * 36.5);
    }
    setColor(cr, alpha(kGold.dark, 0.5));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    circlePath(cr, kC, kC, 30);
    // Darker at the top and lighter at the bottom, the reverse of a raised surface, so the middle
    // looks hollow.
    cairo_pattern_t* well = cairo_pattern_create_linear(0, kC - 30, 0, kC + 30);
    addStop(well, 0, hex(0xE8A020));
    addStop(well, 1, hex(0xFFE070));
    cairo_set_source(cr, well);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(well);
    setColor(cr, hex(0xFFF4B0));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    (void)i;
}

/// A small bead of style `st` at (x, y) with radius r.
void miniBead(cairo_t* cr, double x, double y, double r, const BeadStyle& st) {
    const OrbStyle s{st.base, st.light, st.dark};
    // Slightly larger and 1.5 px lower than the bead, so a thin shadow shows beneath it.
    circlePath(cr, x, y + 1.5, r + 0.5);
    setColor(cr, alpha(darken(kGold.dark, 0.4), 0.45));
    cairo_fill(cr);
    orbBody(cr, x, y, r, s);
    drawSymbol(cr, st.symbol, x, y + r * 0.07, r * 0.54, alpha(mix(st.dark, st.base, 0.25), 0.85), mix(st.base, st.dark, 0.15));
    orbGloss(cr, x, y, r, s);
}

/// A shine band sweeping across the coin.
void shine(cairo_t* cr, double t) {
    // Callers pass 0 for the resting frame to get no band.
    if (t <= 0 || t >= 1) return;
    cairo_save(cr);
    // The clip keeps the band off the halo and the background; the restore below lifts it again.
    circlePath(cr, kC, kC, kR - 1);
    cairo_clip(cr);
    // The band leans, its foot 44 px left of its top. `x` runs from -30 to 118; at t = 0.5 it is
    // 44, and the band crosses the middle row from 22 to 36.
    const double x = -30 + t * 148;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 14, 0);
    cairo_line_to(cr, x - 30, 88);
    cairo_line_to(cr, x - 44, 88);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
}

void twoToken(cairo_t* cr, int w, int h, int i) {
    const double p = pulse(i, 4);
    coin(cr, w, h, p, i);
    const auto& styles = beadStyles();
    // The centres are 22 px apart and the radii add up to 31, so the beads overlap by 9 px and the
    // second lies in front.
    miniBead(cr, kC - 11, kC + 2, 15.5, styles[3]);
    miniBead(cr, kC + 11, kC + 2, 15.5, styles[0]);
    // coin() leaves the gloss to its callers, because it has to go over the beads as well.
    orbGloss(cr, kC, kC, kR, kGold);
    // Dividing by 3.5 gives 0.29, 0.57 and 0.86 for frames 1 to 3; with 3 the last frame would
    // reach 1 and lose its band.
    shine(cr, i == 0 ? 0 : i / 3.5);
}

void oneToken(cairo_t* cr, int w, int h, int i) {
    const double p = pulse(i, 5);
    coin(cr, w, h, p, i);
    // The bead cycles through the colours: the board will turn into one of them.
    static const int kCycle[] = {5, 2, 3, 4, 0};
    // One colour per frame; the table leaves out style 1, and the resting frame shows style 5.
    miniBead(cr, kC, kC + 1, 21, beadStyles()[size_t(kCycle[i % 5])]);
    orbGloss(cr, kC, kC, kR, kGold);
    shine(cr, i == 0 ? 0 : i / 4.5);
    if (p > 0.4) twinkle(cr, kC + 25, kC - 23, 4 + 4 * p, hex(0xFFFFFF));
}

struct SpecialKind {
    const char* stem;
    int frames;
    // A plain function pointer: the lambdas in kKinds convert to it because they capture nothing.
    void (*draw)(cairo_t*, int, int, int);
};

// `frames` must match the count the drawing function passes to pulse().
const SpecialKind kKinds[] = {
    {"bomb_area", 4, areaBomb},
    {"rem_token", 5, colourRemover},
    {"bomb_ver", 4, [](cairo_t* cr, int w, int h, int i) { lineBomb(cr, w, h, i, true); }},
    {"bomb_hor", 4, [](cairo_t* cr, int w, int h, int i) { lineBomb(cr, w, h, i, false); }},
    {"two_token", 4, twoToken},
    {"one_token", 5, oneToken},
};

} // namespace

void addSpecialBeads(ContentSet& set) {
    for (const SpecialKind& k : kKinds) {
        Sheet sheet{std::string(k.stem) + ".plist", std::string(k.stem) + ".png", {}, {}};
        // The last index is inclusive, hence the - 1: "bomb_area" gets frames 0 to 3.
        addFrameSeries(sheet, std::string(k.stem) + "_", 0, k.frames - 1, ".png", kFrame, kFrame, k.draw);
        set.add(std::move(sheet));
    }
}

} // namespace cg
