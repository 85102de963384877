// Dress overlays, "dress<set>.plist" for picture sets 0..30: dress<set>_idle<i>_<chibi>.png for
// chibi 1..9, _attack0..1, _win0..17 and _lose, 180 x 200 on the shared skeleton, drawn over
// the chibi sprite. Whatever the chibi shows in front of her outfit (head, front hand, raised
// arms, the attack's magic) is cut out of the overlay. Set 0 is "no dress": one transparent
// frame that every name shares.
#include <algorithm>
#include <cmath>
#include <string>

#include "ChibiLooks.h"
#include "ChibiRig.h"
#include "Content.h"
#include "Dresses.h"
#include "Toon.h"

namespace cg {

namespace {

using namespace rig;

// Draws the clothes that lie over a chibi and registers one sheet for each picture set. A row of
// kStyles picks the cut, colours and ornaments, and the dress's place in kDressSet adds a tier of
// finery from 0 to 3. drawDress turns a style and a pose into one frame: it paints shoes, sleeves,
// skirt and bodice, then erases the places where the wearer must show through. The order of those
// steps decides what covers what. addDressSet stores drawDress in callbacks for the sheet's
// frames, while drawDressOverlay calls it directly for a single picture.
enum class Skirt { ALine, Puffy, Tiered, Tutu, Gown, Bubble };
enum class Sleeves { Puff, Long, Cap, Frill };
enum class Pattern { Plain, Dots, Stripes, Hearts, Stars, Checks, Flowers };
enum class Emblem { Ribbon, Heart, Star, Gem, Buttons, Flower };

// One row of kStyles. `main` colours the skirt and sash, `second` the bodice and sleeves, and
// `trim` the neckline, lace and cuffs.
struct DressStyle {
    // The picture set's number, not the dress id; kDressSet maps a dress id to it.
    int set;
    Color main, second, trim;
    Skirt skirt;
    Sleeves sleeves;
    Pattern pattern;
    // Has no effect with Pattern::Plain, where patternFill returns before using it.
    Color patternColor;
    Emblem emblem;
    Color emblemColor;
    bool apron;
    Color shoes;
};

// The dress (0..30) each picture set shows, as the balance rules map them; the dress's bonus
// tier decides how fancy the set looks.
constexpr int kDressSet[31] = {0, 3, 4, 5, 2, 12, 19, 23, 25, 10, 8, 7, 6, 9, 13, 24, 22, 17, 30, 16, 14, 27, 29, 18, 26, 21, 28, 20, 1, 11, 15};
// Counts set 0 as well, which has no row in kStyles; hence the `- 1` in the check in addDresses.
constexpr int kSets = 31;

int fanciness(int set) {
    // The bound must equal the length of kDressSet. Each set appears there once, so the first
    // match is the right one.
    for (int d = 0; d < 31; ++d)
        if (kDressSet[d] == set) return d >= 27 ? 3 : d >= 18 ? 2 : d >= 9 ? 1 : 0;
    return 0;
}

using S = Skirt;
using V = Sleeves;
using P = Pattern;
using E = Emblem;

// set, main, second, trim, skirt, sleeves, pattern, pattern colour, emblem, emblem colour, apron, shoes;
// each style fits the name of the dress that shows it (CERULEAN FRILLS is blue, MAIDS OF HONOR has the apron)
const DressStyle kStyles[] = {
    {1, hex(0x8ADCFF), hex(0xE8FAFF), hex(0xFFFFFF), S::Gown, V::Cap, P::Stars, hex(0xFFFFFF), E::Gem, hex(0x3AC8F8), false, hex(0xE8FAFF)}, // dress 28
    {2, hex(0x3A58B8), hex(0xFFFFFF), hex(0xFF4A5A), S::ALine, V::Puff, P::Plain, hex(0xFFFFFF), E::Ribbon, hex(0xFF4A5A), false, hex(0x2A3A7A)}, // dress 4
    {3, hex(0x3AA8E8), hex(0xFFFFFF), hex(0xFFFFFF), S::ALine, V::Long, P::Stripes, hex(0xFFFFFF), E::Star, hex(0xFFD24A), false, hex(0x2A6AA8)}, // dress 1
    {4, hex(0xE8407A), hex(0xFFD0E0), hex(0xFFFFFF), S::Puffy, V::Frill, P::Hearts, hex(0xFFD0E0), E::Heart, hex(0xFFFFFF), false, hex(0xB82A5A)}, // dress 2
    {5, hex(0xFF6A2A), hex(0xFFD23A), hex(0xD82A2A), S::Puffy, V::Cap, P::Stars, hex(0xFFE46A), E::Star, hex(0xFFE46A), false, hex(0xC83A1E)}, // dress 3
    {6, hex(0x8A5232), hex(0xFFE8D0), hex(0xFF8AB0), S::Tiered, V::Puff, P::Dots, hex(0xFF8AB0), E::Heart, hex(0xFF8AB0), false, hex(0x5A321E)}, // dress 12
    {7, hex(0x5AA848), hex(0xEAD4A4), hex(0x8A5A3A), S::ALine, V::Long, P::Plain, hex(0xFFFFFF), E::Buttons, hex(0x8A5A3A), false, hex(0x7A4A2A)}, // dress 11
    {8, hex(0xFFB89A), hex(0xFFFFFF), hex(0xFF7A8A), S::Tiered, V::Frill, P::Flowers, hex(0xFFFFFF), E::Flower, hex(0xFF7A8A), false, hex(0xE8706A)}, // dress 10
    {9, hex(0xFFE45A), hex(0xFFFFFF), hex(0xFF9A3A), S::ALine, V::Cap, P::Stripes, hex(0xFFFFFF), E::Buttons, hex(0xFF9A3A), false, hex(0xE07A2A)}, // dress 13
    {10, hex(0x5A6CE8), hex(0xBCC6FF), hex(0xFFFFFF), S::Bubble, V::Puff, P::Dots, hex(0xFFFFFF), E::Heart, hex(0xFF6A9A), false, hex(0x3A48A8)}, // dress 9
    {11, hex(0x2C2C6E), hex(0x4E4EA8), hex(0xFFE46A), S::Gown, V::Long, P::Stars, hex(0xFFE46A), E::Star, hex(0xFFE46A), false, hex(0x1E1E4A)}, // dress 29
    {12, hex(0xFF7A6A), hex(0xFFE0D8), hex(0x4ACCE0), S::Tiered, V::Cap, P::Dots, hex(0xFFFFFF), E::Star, hex(0x4ACCE0), false, hex(0xE0584A)}, // dress 5
    {13, hex(0x9A6AF0), hex(0xFFB0E0), hex(0xFFFFFF), S::Tutu, V::Puff, P::Hearts, hex(0xFFB0E0), E::Ribbon, hex(0xFFB0E0), false, hex(0x6A42C0)}, // dress 14
    {14, hex(0xFFD23A), hex(0x6ACB5A), hex(0x8A5A2A), S::ALine, V::Puff, P::Flowers, hex(0xFFF4C0), E::Flower, hex(0x8A5A2A), false, hex(0x5A9A3A)}, // dress 20
    {15, hex(0x4A3CB8), hex(0xFFFFFF), hex(0xFFD24A), S::Gown, V::Puff, P::Stars, hex(0xFFD24A), E::Gem, hex(0x5AC8FF), false, hex(0xFFD24A)}, // dress 30
    {16, hex(0x7ADCB8), hex(0xFFFFFF), hex(0xFFFFFF), S::Tiered, V::Puff, P::Checks, hex(0xFFFFFF), E::Ribbon, hex(0xFF7AA0), false, hex(0x3A9A7A)}, // dress 19
    {17, hex(0xB890F0), hex(0xE8DCFF), hex(0xFFFFFF), S::Tiered, V::Frill, P::Flowers, hex(0xFFFFFF), E::Flower, hex(0xFFFFFF), false, hex(0x7A52C0)}, // dress 17
    {18, hex(0x4AD8C8), hex(0xFFF0A0), hex(0xFF6A9A), S::Bubble, V::Puff, P::Dots, hex(0xFF6A9A), E::Buttons, hex(0xFF6A9A), false, hex(0x2AA898)}, // dress 23
    {19, hex(0xFF9ACB), hex(0x9AE8FF), hex(0xFFFFFF), S::Tutu, V::Cap, P::Dots, hex(0x9AE8FF), E::Heart, hex(0xFF5A9A), false, hex(0xFF6AAA)}, // dress 6
    {20, hex(0x6AE0C8), hex(0xD8B0FF), hex(0xFFFFFF), S::Tutu, V::Frill, P::Stars, hex(0xFFFFFF), E::Star, hex(0xFFE46A), false, hex(0x9A6AE0)}, // dress 27
    {21, hex(0x3C3250), hex(0x3C3250), hex(0xFFFFFF), S::Puffy, V::Puff, P::Plain, hex(0xFFFFFF), E::Ribbon, hex(0xE8324A), true, hex(0x2A2238)}, // dress 25
    {22, hex(0xFFC23A), hex(0xFFFFFF), hex(0xFF7A2A), S::Puffy, V::Cap, P::Flowers, hex(0xFFFFFF), E::Flower, hex(0xFFFFFF), false, hex(0xE06A2A)}, // dress 16
    {23, hex(0x6ADC8A), hex(0xE0FFD8), hex(0xFFD24A), S::Tutu, V::Frill, P::Flowers, hex(0xFFF6A0), E::Gem, hex(0x3AC86A), false, hex(0x3AA85A)}, // dress 7
    {24, hex(0x2A6AD8), hex(0xBFD8FF), hex(0xFFFFFF), S::Tiered, V::Long, P::Flowers, hex(0xFFFFFF), E::Gem, hex(0x8AD8FF), false, hex(0x1E4AA0)}, // dress 15
    {25, hex(0xFF8A2A), hex(0x7A4AC8), hex(0x3A2A5A), S::Bubble, V::Cap, P::Stripes, hex(0xE8701A), E::Star, hex(0xFFE04A), false, hex(0x4A2A7A)}, // dress 8
    {26, hex(0xFFB4D2), hex(0xFFFFFF), hex(0xFFD24A), S::Gown, V::Puff, P::Flowers, hex(0xFFFFFF), E::Gem, hex(0xFF4A8A), false, hex(0xFFFFFF)}, // dress 24
    {27, hex(0xD8203A), hex(0xFFF4E0), hex(0xFFD24A), S::Gown, V::Puff, P::Hearts, hex(0xFFD24A), E::Gem, hex(0xFF3A5A), false, hex(0xFFD24A)}, // dress 21
    {28, hex(0x8A2A8A), hex(0xFF8AC8), hex(0xFFD24A), S::Puffy, V::Frill, P::Dots, hex(0xFF8AC8), E::Gem, hex(0xFF8AC8), false, hex(0x5A1A5A)}, // dress 26
    {29, hex(0xFF4A6A), hex(0xFFFFFF), hex(0x6ACB5A), S::Puffy, V::Puff, P::Dots, hex(0xFFF2A0), E::Ribbon, hex(0x5AB84A), false, hex(0xC8283E)}, // dress 22
    {30, hex(0xF6FAFF), hex(0xC8E8FF), hex(0x8ACCFF), S::Puffy, V::Long, P::Dots, hex(0xA8D8FF), E::Ribbon, hex(0x6AB8F0), false, hex(0xFFFFFF)}, // dress 18
};

// Derives the outline from the fill, with a touch of plum and then darker, so a recoloured style
// needs no outline colours of its own.
Color lineOf(Color c) { return darken(mix(c, hex(0x4A2448), 0.3), 0.45); }

// ---- skirt ----------------------------------------------------------------------------------

struct SkirtShape {
    // Multipliers on the base skirt: `flare` scales the half width at the hem, `length` the drop
    // from the waist.
    double flare, length;
};

// The gown reaches lowest, with its hem at -13 + 23.2 * 1.62 = 24.6, and the tutu ends highest, at
// 7.0. A larger shape must still fit the box that patternFill covers.
SkirtShape skirtShape(Skirt s) {
    switch (s) {
    case Skirt::ALine: return {1.08, 1.0};
    case Skirt::Puffy: return {1.22, 0.98};
    case Skirt::Tiered: return {1.2, 1.06};
    case Skirt::Tutu: return {1.3, 0.86};
    case Skirt::Gown: return {1.32, 1.62};
    case Skirt::Bubble: return {1.16, 0.92};
    }
    return {1, 1};
}

// Covers a fixed box around the skirt and relies on the caller's clip to trim it. The box has to
// contain the largest skirt: the gown's hem is at 24.6 and its half width is 29.3, inside 30 and
// 34.
void patternFill(cairo_t* cr, Pattern p, Color c) {
    const double x0 = -34, x1 = 34, y0 = -38, y1 = 30;
    switch (p) {
    case Pattern::Plain: return;
    case Pattern::Dots:
        // A step of 7 flips the parity of y, so every second row shifts by half a step: y = -38
        // gives no shift, while y = -31 gives -31 % 2 = -1, which counts as true and adds 3.5.
        for (double y = y0; y < y1; y += 7)
            for (double x = x0 + (int(y) % 2 ? 3.5 : 0); x < x1; x += 7) circlePath(cr, x, y, 1.6);
        setColor(cr, c);
        cairo_fill(cr);
        return;
    case Pattern::Stripes:
        for (double x = x0; x < x1; x += 8) {
            // The lines fan out with the skirt: the one at x = -34 runs from -18.7 at the top to
            // -44.2 at the bottom.
            cairo_move_to(cr, x * 0.55, y0);
            cairo_line_to(cr, x * 1.3, y1);
        }
        setColor(cr, alpha(c, 0.8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        return;
    case Pattern::Checks:
        for (double y = y0; y < y1; y += 8) {
            cairo_rectangle(cr, x0, y, x1 - x0, 4);
        }
        for (double x = x0; x < x1; x += 8) cairo_rectangle(cr, x, y0, 4, y1 - y0);
        // Both directions of bands are in one path and filled once, so the crossings are no denser
        // than the bands themselves.
        setColor(cr, alpha(c, 0.35));
        cairo_fill(cr);
        return;
    case Pattern::Hearts:
        for (double y = y0; y < y1; y += 9)
            for (double x = x0 + (int(y) % 2 ? 4.5 : 0); x < x1; x += 9) heartPath(cr, x, y, 2.2);
        setColor(cr, c);
        cairo_fill(cr);
        return;
    case Pattern::Stars:
        for (double y = y0; y < y1; y += 9)
            for (double x = x0 + (int(y) % 2 ? 4.5 : 0); x < x1; x += 9) starPath(cr, x, y, 5, 2.8, 1.2);
        setColor(cr, c);
        cairo_fill(cr);
        return;
    case Pattern::Flowers:
        for (double y = y0; y < y1; y += 10)
            for (double x = x0 + (int(y) % 2 ? 5 : 0); x < x1; x += 10) {
                // Five overlapping petals make a blossom. They are filled together, so the 0.9
                // opacity stays even where they overlap.
                for (int i = 0; i < 5; ++i) {
                    double a = i * kTwoPi / 5;
                    circlePath(cr, x + std::cos(a) * 1.7, y + std::sin(a) * 1.7, 1.3);
                }
            }
        setColor(cr, alpha(c, 0.9));
        cairo_fill(cr);
        return;
    }
}

/// A scalloped lace border along the hem.
void lace(cairo_t* cr, double halfWidth, double hem, Color c, Color line) {
    // The scallops are 5.2 wide but 4.4 apart, so they overlap into a closed border.
    for (double x = -halfWidth + 2; x <= halfWidth - 2; x += 4.4) {
        // Lifts the border towards the sides: it lies at hem + 2 in the middle and close to hem at
        // x = halfWidth.
        const double y = hem + 2 - std::pow(std::abs(x) / halfWidth, 2) * 2;
        circlePath(cr, x, y, 2.6);
    }
    flatFill(cr, c, alpha(line, 0.6), 0.8);
}

void skirt(cairo_t* cr, const DressStyle& d, int fancy) {
    const SkirtShape s = skirtShape(d.skirt);
    // The waist is at y = -13, and the base skirt is 22 long and 21 wide to each side. The added
    // 1.2 is the same number that is passed to skirtPath, so change them together. Puffy gives a
    // hem of -13 + 23.2 * 0.98 = 9.7 and a half width of 22.2 * 1.22 = 27.1.
    const double hem = -13 + (22 + 1.2) * s.length, halfHem = (21 + 1.2) * s.flare;
    // Paints one layer of skirt with its pattern and folds. The shading box is that of the whole
    // skirt even for a shorter layer, so both tiers are lit alike.
    auto body = [&](double flare, double length, Color c) {
        skirtPath(cr, flare, length, 1.2);
        toonFill(cr, c, -halfHem, -14, 2 * halfHem, hem + 14, lineOf(c), 1.7);
        cairo_save(cr);
        // The same outline again, now as a clip that keeps pattern and folds inside the skirt.
        // cairo_clip also empties the path, so the pattern starts on a fresh one.
        skirtPath(cr, flare, length, 1.2);
        cairo_clip(cr);
        patternFill(cr, d.pattern, d.patternColor);
        // Folds.
        for (int i = -2; i <= 2; ++i) {
            if (i == 0) continue;
            cairo_move_to(cr, i * 3.5, -8);
            // The folds spread towards the layer's own hem: with flare 1.2 the outermost goes from
            // x = 7 to x = 18.
            cairo_line_to(cr, i * 7.5 * flare, -13 + (22 + 1.2) * length);
        }
        setColor(cr, alpha(darken(c, 0.3), 0.25));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    if (d.skirt == Skirt::Tiered) {
        // The long lower tier and its lace come first, so that the short upper tier overlaps them.
        body(s.flare, s.length, d.main);
        lace(cr, halfHem, hem, d.trim, lineOf(d.main));
        body(s.flare * 0.86, s.length * 0.6, lighten(d.main, 0.12));
        // Sets the lace on the upper tier's hem, at -13 + 23.2 * 1.06 * 0.6 = 1.8, against 11.6
        // for the lower one. 23.2 is the 22 + 1.2 used for `hem`.
        lace(cr, halfHem * 0.82, -13 + 23.2 * s.length * 0.6, d.trim, lineOf(d.main));
    } else if (d.skirt == Skirt::Tutu) {
        // Layered petals, a translucent top layer.
        body(s.flare, s.length, d.main);
        for (int i = 0; i < 9; ++i) {
            // Spreads nine petals evenly from 4 inside one edge to 4 inside the other. For the
            // tutu the step is about 6.2, less than the petal width of 8, so neighbours overlap.
            const double x = -halfHem + 4 + i * (2 * halfHem - 8) / 8;
            cairo_move_to(cr, x - 4, hem - 6);
            // Tips alternate between 3 and 1 below the hem for a ragged edge.
            cairo_line_to(cr, x, hem + 3 - (i % 2) * 2);
            cairo_line_to(cr, x + 4, hem - 6);
            cairo_close_path(cr);
        }
        flatFill(cr, alpha(lighten(d.main, 0.35), 0.85), lineOf(d.main), 1.0);
        // The veil is a little wider and shorter than the skirt and comes last, so the petals and
        // pattern shimmer through it.
        skirtPath(cr, s.flare * 1.06, s.length * 0.8, 1.2);
        setColor(cr, alpha(lighten(d.second, 0.3), 0.45));
        cairo_fill(cr);
    } else {
        body(s.flare, s.length, d.main);
        if (d.skirt == Skirt::Bubble) {
            cairo_new_path(cr);
            // A bubble skirt gets this thick gathered band at each tier, in place of lace.
            cairo_move_to(cr, -halfHem + 2, hem - 3);
            cairo_curve_to(cr, -halfHem * 0.5, hem + 2, halfHem * 0.5, hem + 2, halfHem - 2, hem - 3);
            setColor(cr, d.trim);
            cairo_set_line_width(cr, 3.4);
            cairo_stroke(cr);
        } else if (fancy >= 1 || d.skirt == Skirt::Puffy) {
            lace(cr, halfHem, hem, d.trim, lineOf(d.main));
        } else {
            // Reached by A-line and gown skirts of tier 0, which among the present styles means
            // sets 2 and 3.
            cairo_new_path(cr);
            cairo_move_to(cr, -halfHem + 2, hem - 3);
            cairo_curve_to(cr, -halfHem * 0.5, hem + 1, halfHem * 0.5, hem + 1, halfHem - 2, hem - 3);
            setColor(cr, d.trim);
            cairo_set_line_width(cr, 2.6);
            cairo_stroke(cr);
        }
    }
    // The apron has a fixed size and ignores flare and length. It is painted before the gold trim,
    // so on a fancy dress the trim runs across it.
    if (d.apron) {
        cairo_new_path(cr);
        cairo_move_to(cr, -9, -11);
        cairo_line_to(cr, 9, -11);
        cairo_curve_to(cr, 13, -2, 15, 4, 15, 8);
        cairo_curve_to(cr, 5, 11, -5, 11, -15, 8);
        cairo_curve_to(cr, -15, 4, -13, -2, -9, -11);
        cairo_close_path(cr);
        flatFill(cr, hex(0xFFFFFF), lineOf(hex(0xC8C0D0)), 1.3);
        lace(cr, 15, 8.5, hex(0xFFFFFF), hex(0xA8A0B8));
    }
    if (fancy >= 2) {
        // Gold trim along the hem and a few gems.
        cairo_new_path(cr);
        cairo_move_to(cr, -halfHem + 3, hem - 6);
        cairo_curve_to(cr, -halfHem * 0.5, hem - 2, halfHem * 0.5, hem - 2, halfHem - 3, hem - 6);
        setColor(cr, hex(0xFFD24A));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i) {
            // The outer gems sit 1.2 higher than the middle one, following the upward curve of the
            // trim.
            circlePath(cr, i * halfHem * 0.55, hem - 4.5 + std::abs(i) * -1.2, 2.2);
            toonFill(cr, d.emblemColor, i * halfHem * 0.55 - 2, hem - 7, 4, 4, lineOf(d.emblemColor), 0.8);
        }
    }
}

// ---- bodice ---------------------------------------------------------------------------------

void emblem(cairo_t* cr, const DressStyle& d, int fancy) {
    // The emblem is centred on the chest, in the same torso coordinates as the bodice.
    const double y = -24;
    switch (d.emblem) {
    case Emblem::Ribbon:
        // One loop is drawn twice, with `side` mirroring its x values; the knot afterwards hides
        // the point where they meet.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, side * 4, y - 6, side * 9, y - 4, side * 8, y + 1);
            cairo_curve_to(cr, side * 7, y + 5, side * 3, y + 3, 0, y);
            cairo_close_path(cr);
            flatFill(cr, d.emblemColor, lineOf(d.emblemColor), 1.0);
        }
        circlePath(cr, 0, y, 2.2);
        flatFill(cr, d.emblemColor, lineOf(d.emblemColor), 0.9);
        break;
    case Emblem::Heart:
        heartPath(cr, 0, y, 4.2);
        toonFill(cr, d.emblemColor, -4, y - 4, 8, 8, lineOf(d.emblemColor), 1.0);
        break;
    case Emblem::Star:
        starPath(cr, 0, y, 5, 5.2, 2.4);
        toonFill(cr, d.emblemColor, -5, y - 5, 10, 10, lineOf(d.emblemColor), 1.0);
        break;
    case Emblem::Gem:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y - 5);
        cairo_line_to(cr, 4.5, y);
        cairo_line_to(cr, 0, y + 5.5);
        cairo_line_to(cr, -4.5, y);
        cairo_close_path(cr);
        toonFill(cr, d.emblemColor, -4.5, y - 5, 9, 10, hex(0xB8861A), 1.4);
        break;
    case Emblem::Buttons:
        for (int i = 0; i < 3; ++i) {
            // The buttons land at y = -28, -22 and -16, the last one over the edge of the sash.
            circlePath(cr, 0, y - 4 + i * 6, 1.8);
            flatFill(cr, d.emblemColor, lineOf(d.emblemColor), 0.8);
        }
        break;
    case Emblem::Flower:
        for (int i = 0; i < 5; ++i) {
            // The quarter turn back points the first petal straight up.
            double a = i * kTwoPi / 5 - M_PI / 2;
            circlePath(cr, std::cos(a) * 2.8, y + std::sin(a) * 2.8, 2.4);
        }
        flatFill(cr, d.emblemColor, lineOf(d.trim), 0.8);
        circlePath(cr, 0, y, 1.8);
        flatFill(cr, hex(0xFFD24A), hex(0xC08A10), 0.6);
        break;
    }
    if (fancy >= 3) {
        twinkle(cr, 7, y - 5, 3.5, hex(0xFFE46A));
    }
}

// Must follow skirt(): the sash spans y = -15.5 to -10 and hides the seam where the skirt begins
// at -13. The emblem comes last because it may overlap the sash.
void bodice(cairo_t* cr, const DressStyle& d, int fancy) {
    bodicePath(cr, 1.2);
    toonFill(cr, d.second, -15, -37, 30, 30, lineOf(d.second), 1.7);
    // Neckline and waist sash.
    cairo_new_path(cr);
    cairo_move_to(cr, -9, -33.5);
    cairo_curve_to(cr, -5, -28, 5, -28, 9, -33.5);
    setColor(cr, d.trim);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    roundedRectPath(cr, -12.5, -15.5, 25, 5.5, 2.4);
    flatFill(cr, d.main, lineOf(d.main), 1.0);
    if (fancy >= 1) {
        roundedRectPath(cr, -12.5, -13.8, 25, 1.6, 0.8);
        // The sash stripe appears from tier 1 in the trim colour and turns gold from tier 2.
        setColor(cr, fancy >= 2 ? hex(0xFFD24A) : d.trim);
        cairo_fill(cr);
    }
    emblem(cr, d, fancy);
}

// ---- sleeves and shoes ----------------------------------------------------------------------

void sleeve(cairo_t* cr, const DressStyle& d, const ArmPts& a) {
    // Positions below are fractions along the arm's bones, so a sleeve follows the pose without
    // any angles of its own.
    const Color c = d.second, line = lineOf(d.second);
    switch (d.sleeves) {
    case Sleeves::Puff:
    case Sleeves::Frill: {
        // Places the puff 30% of the way from shoulder to elbow; the frill, if there is one,
        // follows at 72%.
        const Pt at = lerpPt(a.shoulder, a.elbow, 0.3);
        circlePath(cr, at.x, at.y + 0.5, 8.2);
        toonFill(cr, c, at.x - 8, at.y - 8, 16, 16, line, 1.5);
        if (d.sleeves == Sleeves::Frill) {
            const Pt e = lerpPt(a.shoulder, a.elbow, 0.72);
            circlePath(cr, e.x, e.y, 3.2);
            circlePath(cr, e.x + 3, e.y + 1, 2.6);
            circlePath(cr, e.x - 3, e.y + 1, 2.6);
            flatFill(cr, d.trim, lineOf(d.trim), 0.8);
        }
        break;
    }
    case Sleeves::Long: {
        // The sleeve stops at 62% of the forearm, which leaves the wrist and hand bare.
        Pt pts[3] = {a.shoulder, a.elbow, lerpPt(a.elbow, a.hand, 0.62)};
        limb(cr, pts, 3, kArmWidth + 2.5, c, line, 1.2);
        circlePath(cr, pts[2].x, pts[2].y, 4.4);
        flatFill(cr, d.trim, lineOf(d.trim), 1.0);
        // The shoulder puff is drawn after the limb to cover its upper end.
        const Pt at = lerpPt(a.shoulder, a.elbow, 0.25);
        circlePath(cr, at.x, at.y, 7.8);
        toonFill(cr, c, at.x - 8, at.y - 8, 16, 16, line, 1.4);
        break;
    }
    case Sleeves::Cap: {
        const Pt at = lerpPt(a.shoulder, a.elbow, 0.24);
        circlePath(cr, at.x, at.y, 7.8);
        toonFill(cr, c, at.x - 8, at.y - 8, 16, 16, line, 1.5);
        // Two points only 2% of the upper arm apart, so the trim is a short stub at the sleeve's
        // edge.
        Pt band[2] = {lerpPt(a.shoulder, a.elbow, 0.42), lerpPt(a.shoulder, a.elbow, 0.44)};
        limb(cr, band, 2, 4, d.trim, lineOf(d.trim), 0.7);
        break;
    }
    }
}

void shoe(cairo_t* cr, const DressStyle& d, Pt foot, int fancy) {
    shoePath(cr, foot, 0.9);
    toonFill(cr, d.shoes, foot.x - 7, foot.y - 9, 18, 11, lineOf(d.shoes), 1.4);
    ellipsePath(cr, foot.x + 3.5, foot.y - 5.6, 3, 1.4);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
    // From tier 2 the shoe carries a small gold ornament.
    if (fancy >= 2) {
        circlePath(cr, foot.x - 1, foot.y - 6.5, 1.8);
        flatFill(cr, hex(0xFFE46A), hex(0xB8861A), 0.7);
    }
}

// ---- cut-outs -------------------------------------------------------------------------------

void cutArm(cairo_t* cr, const ArmPts& a) {
    // DEST_OUT removes what is already on the surface according to the source's opacity. Black
    // serves here because it is opaque; its colour does not show.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    Pt pts[3] = {a.shoulder, a.elbow, a.hand};
    // Slightly wider than the arm, but narrower than the long sleeve's kArmWidth + 2.5, so that
    // sleeve covers the cut again.
    limb(cr, pts, 3, kArmWidth + 0.6, kBlack, kBlack, 1.2);
    circlePath(cr, a.hand.x, a.hand.y, kHandR + 1.2);
    setColor(cr, kBlack);
    cairo_fill(cr);
    // There is no save and restore here, so the operator must be put back by hand; otherwise the
    // sleeve drawn next would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Expects the torso transform to be set already, since toHead builds on it. The restore undoes
// both the head transform and the operator.
void cutHead(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    toHead(cr, p);
    headPath(cr, 1.6);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    setColor(cr, kBlack);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cutMagic(cairo_t* cr, const Pose& p) {
    const double r = magicRadius(p);
    // A radius of zero or less means the pose has no magic, and nothing is cut.
    if (r <= 0) return;
    const Pt c = magicCentre(p);
    cairo_save(cr);
    // The centre is in frame pixels rather than torso coordinates, so the current transform is
    // dropped until the restore.
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // Cuts 90% of the radius, so the dress still reaches under the rim of the magic: a radius of
    // 20 gives a hole of 18.
    circlePath(cr, c.x, c.y, r * 0.9);
    setColor(cr, kBlack);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- a whole frame --------------------------------------------------------------------------

void drawDress(cairo_t* cr, const DressStyle& d, const Pose& p) {
    const int fancy = fanciness(d.set);
    const ArmPts front = armPoints(p, true), back = armPoints(p, false);
    const bool frontUp = armOverHead(p, true), backUp = armOverHead(p, false);
    cairo_save(cr);
    toRoot(cr, p);
    // Shoes are placed in root space and so come before toTorso; the back foot goes first and the
    // front one may overlap it.
    shoe(cr, d, legPoints(p, false).foot, fancy);
    shoe(cr, d, legPoints(p, true).foot, fancy);
    toTorso(cr, p);
    // A lowered back arm is behind the body, so its sleeve goes under the skirt and bodice and
    // needs no cut.
    if (!backUp) sleeve(cr, d, back);
    skirt(cr, d, fancy);
    bodice(cr, d, fancy);
    if (!frontUp) {
        // The cut reveals the chibi's front arm through skirt and bodice, then the sleeve covers
        // its upper part again. Swapping the two would erase the sleeve.
        cutArm(cr, front);
        sleeve(cr, d, front);
    }
    // Comes after the clothes and lowered sleeves, so the head shows in front of them, but before
    // raised arms, whose sleeves pass in front of the head and must not be cut by it.
    cutHead(cr, p);
    for (bool isFront : {false, true}) {
        if (!armOverHead(p, isFront)) continue;
        const ArmPts& a = isFront ? front : back;
        cutArm(cr, a);
        sleeve(cr, d, a);
    }
    cairo_restore(cr);
    // Last of the cuts, so that the magic also shows through raised sleeves.
    cutMagic(cr, p);
    if (fancy >= 3) {
        // A few twinkles on the skirt.
        cairo_save(cr);
        // The restore above dropped the torso transform, so it is set again for the twinkles.
        toRoot(cr, p);
        toTorso(cr, p);
        const double tw[][2] = {{-12, 2}, {10, -4}, {4, 9}};
        for (int i = 0; i < 3; ++i) {
            // Maps the sine to 0..1, with an offset of 2 radians per twinkle so they don't pulse
            // together. Phase 0 and i = 0 give t = 0.5, hence size 3.0 and strength 0.8.
            const double t = 0.5 + 0.5 * std::sin(p.phase * 1.7 + i * 2.0);
            twinkle(cr, tw[i][0], tw[i][1], 2.2 + 1.6 * t, kWhite, 0.6 + 0.4 * t);
        }
        cairo_restore(cr);
    }
}

// Builds the sheet for set `id`; a null `d` stands for "no dress". The callbacks keep the pointer
// `d`, so the style must outlive them, as the static rows of kStyles do.
void addDressSet(ContentSet& set, const DressStyle* d, int id) {
    const std::string stem = "dress" + std::to_string(id);
    Sheet sheet{stem + ".plist", stem + ".png", {}, {}};
    // The one real frame of set 0, to which its other names point.
    const std::string base = stem + "_idle0_1.png";
    if (!d) {
        // No dress: one transparent frame under every name.
        sheet.frames.push_back({base, kFrameW, kFrameH, [](cairo_t*, int, int) {}});
    } else {
        // The idle overlay is the same for every chibi: drawn once per frame, the others share it.
        for (int i = 0; i < kIdleFrames; ++i)
            sheet.frames.push_back({stem + "_idle" + std::to_string(i) + "_1.png", kFrameW, kFrameH,
                                    [d, i](cairo_t* cr, int, int) { drawDress(cr, *d, idlePose(i)); }});
        // The range includes both ends, so this adds attack 0 and attack 1.
        addFrameSeries(sheet, stem + "_attack", 0, 1, ".png", kFrameW, kFrameH,
                       [d](cairo_t* cr, int, int, int i) { drawDress(cr, *d, attackPose(i)); });
        addFrameSeries(sheet, stem + "_win", 0, kWinFrames - 1, ".png", kFrameW, kFrameH,
                       [d](cairo_t* cr, int, int, int i) { drawDress(cr, *d, winPose(i)); });
        sheet.frames.push_back({stem + "_lose.png", kFrameW, kFrameH, [d](cairo_t* cr, int, int) { drawDress(cr, *d, losePose()); }});
    }
    auto alias = [&](const std::string& name, const std::string& target) {
        // Skips a name that already belongs to a real frame, so no alias points to itself.
        if (name != target) sheet.aliases.push_back({name, target});
    };
    // For a real dress, dress7_idle2_4.png points to dress7_idle2_1.png; for set 0, each idle name
    // but the base leads to dress0_idle0_1.png.
    for (int i = 0; i < kIdleFrames; ++i)
        for (int c = 1; c <= kChibiCount; ++c)
            alias(stem + "_idle" + std::to_string(i) + "_" + std::to_string(c) + ".png", d ? stem + "_idle" + std::to_string(i) + "_1.png" : base);
    // Real dresses have frames of their own for these names, so aliases are needed for set 0
    // alone.
    if (!d) {
        for (int i = 0; i < 2; ++i) alias(stem + "_attack" + std::to_string(i) + ".png", base);
        for (int i = 0; i < kWinFrames; ++i) alias(stem + "_win" + std::to_string(i) + ".png", base);
        alias(stem + "_lose.png", base);
    }
    set.add(std::move(sheet));
}

} // namespace

void drawDressOverlay(cairo_t* cr, int dress, const Pose& p) {
    // Rejects 0 and ids outside the table before `dress` is used as an index.
    if (dress < 1 || dress > 30) return;
    // Translates the dress id to its picture set: dress 28 shows set 1. The set numbers in kStyles
    // are unique, so one row at most is drawn.
    for (const DressStyle& d : kStyles)
        if (d.set == kDressSet[dress]) drawDress(cr, d, p);
}

void addDresses(ContentSet& set) {
    addDressSet(set, nullptr, 0);
    // Iterates by reference, because addDressSet keeps the row's address; a copy would be gone
    // before the frames are drawn.
    for (const DressStyle& d : kStyles) addDressSet(set, &d, d.set);
    // Checks the number of rows at compile time, but not that their set numbers differ.
    static_assert(sizeof(kStyles) / sizeof(kStyles[0]) == kSets - 1, "one style per picture set 1..30");
}

} // namespace cg
