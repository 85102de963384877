// Battle effects. Image sequences the size of the battle panel (600 x 234, hung from the panel's
// top centre): the pet's hit "hd/normal_atk0..4.png", the last attack "hd/last_atk_new0..11.png"
// and the magic diary of the kill-monster offer "hd/new_book0..15.png". Pictures shown on the
// monster: "UI/effects/effects_freeze_all.png" (an ice block) and "effects_bomb_all.png" (a
// blast). "freeze_fx.plist": freeze_0..3.png, the frost over the time bar during a freeze.
#include <algorithm>
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "Symbols.h"
#include "Toon.h"

namespace cg {

namespace {

// Draws the battle animations and the pictures laid over the monster or the time bar, and
// registers them with the content set. A sequence callback gets a frame number, turns it into a
// progress value and paints that frame from nothing, so no state passes between frames. Motion
// stays continuous because positions, sizes and opacities are formulas of the frame, and random
// scatter restarts from a constant seed. The sequences share fixed anchor points and small helpers
// for bursts, rings, rays and flying bits, while the still pictures work from the width and height
// they are given.
constexpr int kW = 600, kH = 234;
const Pt kMonster{468, 132};   // the monster's middle in these frames
// Ground point for the magic circle and the light pillars. The circle's vertical radius of 26
// takes it down to y = 232, just inside the 234 px frame.
const Pt kMonsterFeet{468, 206};
const Pt kHeroine{62, 120};

// Fast start, slow finish: t = 0.5 already gives about 0.78. The clamp also keeps the base of pow
// from going negative, which with the exponent 2.2 would yield NaN.
double ease(double t) { return 1 - std::pow(1 - std::clamp(t, 0.0, 1.0), 2.2); }

/// A comic burst: a spiky star with a white core.
void burst(cairo_t* cr, Pt c, double r, int points, double rot, Color outer, double opacity) {
    starPath(cr, c.x, c.y, points, r, r * 0.5, rot);
    setColor(cr, alpha(outer, opacity));
    cairo_fill(cr);
    // The paler star is turned by 0.2 radians against the outer one, so their spikes do not line
    // up.
    starPath(cr, c.x, c.y, points, r * 0.62, r * 0.32, rot + 0.2);
    setColor(cr, alpha(hex(0xFFF8D0), opacity));
    cairo_fill(cr);
    circlePath(cr, c.x, c.y, r * 0.22);
    setColor(cr, alpha(kWhite, opacity));
    cairo_fill(cr);
}

void ring(cairo_t* cr, Pt c, double r, double width, Color col) {
    circlePath(cr, c.x, c.y, r);
    setColor(cr, col);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The spokes are gathered in one path and stroked once. The round caps reach half the line width
// beyond r0 and r1.
void rays(cairo_t* cr, Pt c, double r0, double r1, int n, double rot, Color col, double width) {
    for (int i = 0; i < n; ++i) {
        const double a = rot + i * kTwoPi / n;
        cairo_move_to(cr, c.x + std::cos(a) * r0, c.y + std::sin(a) * r0);
        cairo_line_to(cr, c.x + std::cos(a) * r1, c.y + std::sin(a) * r1);
    }
    setColor(cr, col);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

/// Little stars and hearts flying out from `c` at progress t.
void flyingBits(cairo_t* cr, Pt c, double t, double reach, int n, uint64_t seed) {
    // Reseeding on each call gives a bit the same angle, distance and size in every frame, so only
    // t moves it. Keep three draws per bit, in this order and outside the branch below, or the
    // later bits will jump to new places.
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        const double a = rng.range(0, kTwoPi), d = reach * (0.5 + rng.range(0, 0.5)) * ease(t);
        // The spread is flattened to 0.8 vertically, and the t * t term adds a fall that grows to
        // 20 px; at t = 0.5 it is 5 px.
        const double x = c.x + std::cos(a) * d, y = c.y + std::sin(a) * d * 0.8 + t * t * 20;
        // Bits shrink to half size while opacity drops slowly at first: 0.75 at t = 0.5, then 0 at
        // t = 1.
        const double s = rng.range(5, 9) * (1 - 0.5 * t), o = 1 - t * t;
        if (i % 3 == 0) {
            heartPath(cr, x, y, s * 0.8);
            setColor(cr, hex(0xFF6AA0, o));
            cairo_fill(cr);
        } else {
            twinkle(cr, x, y, s, i % 3 == 1 ? hex(0xFFE46A) : hex(0xFFFFFF), o);
        }
    }
}

// ---- the pet's hit --------------------------------------------------------------------------

void normalAttack(cairo_t* cr, int, int, int f) {
    // Frames 0 to 4 map to t = 0, 0.25, 0.5, 0.75 and 1. At t = 1 the alphas of glow, ring, rays
    // and bits reach zero and the burst has ended, so the hit finishes without a sudden cut.
    const double t = f / 4.0;
    const Pt c{kMonster.x - 10, kMonster.y - 6};
    glowDisc(cr, c.x, c.y, 60 + 40 * t, hex(0xFFF4C0, 0.8 * (1 - t)));
    // The burst grows through radii 34, 50 and 66 while its opacity goes 1, 0.85, 0.7.
    if (f <= 2) burst(cr, c, 34 + f * 16, 10, f * 0.3, hex(0xFFD24A), 1 - f * 0.15);
    ring(cr, c, 20 + 60 * ease(t), 6 * (1 - t) + 1, hex(0xFFFFFF, 0.9 * (1 - t)));
    if (f >= 1) rays(cr, c, 30 + 40 * t, 50 + 50 * t, 10, 0.15, hex(0xFFFFFF, 0.85 * (1 - t)), 4 * (1 - t) + 1);
    flyingBits(cr, c, t, 95, 10, 31);
}

// ---- the last attack ------------------------------------------------------------------------

void magicCircle(cairo_t* cr, Pt c, double rx, double ry, double draw, double rot, double opacity) {
    // Everything up to the restore is drawn as a true circle of radius rx and squashed vertically
    // by ry / rx, about 0.24 for the last attack. The strokes are made under that scale as well,
    // so the lines look thinner at the front and back, as on a ring lying on the ground. rx and ry
    // must not be zero.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 1, ry / rx);
    const Color gold = hex(0xFFE46A, opacity), pink = hex(0xFF8AD8, opacity);
    glowDisc(cr, 0, 0, rx * 1.15, hex(0xFFD8F8, 0.5 * opacity));
    // cairo_arc joins any current point to the start of the arc with a straight line, so the path
    // is emptied first.
    cairo_new_path(cr);
    // draw is the share of a full turn: 0.5 gives a half circle. The inner ring below uses the
    // negated angle, so the two rings turn against each other from frame to frame.
    cairo_arc(cr, 0, 0, rx, rot, rot + kTwoPi * draw);
    setColor(cr, gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, rx * 0.78, -rot, -rot + kTwoPi * draw);
    setColor(cr, pink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The star and the dots wait until the rings are closed. The dots run at 0.89 of the radius,
    // between the inner ring at 0.78 and the outer one.
    if (draw >= 1) {
        starPath(cr, 0, 0, 6, rx * 0.74, rx * 0.4, rot);
        setColor(cr, alpha(gold, opacity * 0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            const double a = rot + i * kTwoPi / 12;
            circlePath(cr, std::cos(a) * rx * 0.89, std::sin(a) * rx * 0.89, 3.5);
        }
        setColor(cr, gold);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void pillars(cairo_t* cr, Pt feet, double height, double opacity) {
    for (int i = -2; i <= 2; ++i) {
        // A centre pillar 40 wide with two of 18 on either side, 34 px apart. They reach 77 px
        // from the middle, within the circle's radius of 110.
        const double x = feet.x + i * 34, w = i == 0 ? 40 : 18;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, feet.y - height, 0, feet.y);
        // Zero alpha at the top lets the pillar dissolve upwards, so its height shows no hard
        // edge.
        addStop(g, 0, hex(0xFFFFFF, 0));
        addStop(g, 0.6, hex(0xFFF0FF, 0.6 * opacity));
        addStop(g, 1, hex(0xFFE0F8, 0.9 * opacity));
        cairo_set_source(cr, g);
        roundedRectPath(cr, x - w / 2, feet.y - height, w, height, w / 2);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void comet(cairo_t* cr, Pt from, Pt to, double t, double size, Color col) {
    // The tail follows the head by 0.35 of the route and waits at the start until the head is that
    // far along. At t = 1/3 the head has covered about 59% and the tail 24%.
    const Pt head = lerpPt(from, to, ease(t)), tail = lerpPt(from, to, std::max(0.0, ease(t) - 0.35));
    cairo_pattern_t* g = cairo_pattern_create_linear(tail.x, tail.y, head.x, head.y);
    addStop(g, 0, alpha(col, 0));
    addStop(g, 1, alpha(col, 0.85));
    cairo_set_source(cr, g);
    cairo_move_to(cr, tail.x, tail.y);
    // The wide end of the wedge is vertical rather than square to the flight line, which suits the
    // mostly horizontal routes used here.
    cairo_line_to(cr, head.x, head.y - size * 0.5);
    cairo_line_to(cr, head.x, head.y + size * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glowDisc(cr, head.x, head.y, size * 1.2, alpha(col, 0.8));
    starPath(cr, head.x, head.y, 5, size * 0.7, size * 0.33, t * 3);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// The stages are separate ifs because they overlap: the circle lasts through frame 9, the pillars
// through 8, and frame 6 has both comets and impact. Later blocks paint over earlier ones, so the
// impact covers the circle and pillars.
void lastAttack(cairo_t* cr, int, int, int f) {
    const Pt m = kMonster, feet = kMonsterFeet;
    // 0..2 the circle is drawn under the monster and light rises from it.
    if (f <= 9) magicCircle(cr, feet, 110, 26, std::min(1.0, (f + 1) / 2.0), f * 0.25, f < 8 ? 1.0 : (10 - f) / 2.0);
    // Height climbs 95, 130, 165, 200 over frames 1 to 4 and then holds, which brings the tops to
    // 6 px below the frame's upper edge. Frame 8 is drawn at half opacity.
    if (f >= 1 && f <= 8) pillars(cr, feet, 60 + std::min(f, 4) * 35, f < 7 ? 1.0 : (9 - f) / 2.0);
    // 3..5 comets fly from the heroine to the monster.
    if (f >= 3 && f <= 6) {
        // Frames 3 to 6 give t = 0, 1/3, 2/3 and 1. The other two comets lag by 0.15 and 0.3, so
        // in frame 6 they have eased through about 98% and 93% of their routes as the first one
        // lands.
        const double t = (f - 3) / 3.0;
        comet(cr, kHeroine, m, t, 20, hex(0xFF8AD8));
        comet(cr, {kHeroine.x + 20, kHeroine.y - 50}, {m.x - 10, m.y - 20}, std::max(0.0, t - 0.15), 15, hex(0xFFE46A));
        comet(cr, {kHeroine.x + 30, kHeroine.y + 40}, {m.x, m.y + 20}, std::max(0.0, t - 0.3), 13, hex(0x8AE8FF));
    }
    // 6..11 the big impact, then hearts and stars raining down.
    if (f >= 6) {
        // Restarts progress for the impact: frame 6 is 0 and frame 11 is 1, where every alpha in
        // this block has run down to zero.
        const double t = (f - 6) / 5.0;
        glowDisc(cr, m.x, m.y, 110 + 80 * t, hex(0xFFFFFF, 0.95 * (1 - t)));
        if (f <= 8) burst(cr, m, 70 + (f - 6) * 30, 12, f * 0.2, hex(0xFFD24A), 1 - (f - 6) * 0.25);
        rays(cr, m, 60 + 60 * t, 110 + 90 * t, 16, f * 0.1, hex(0xFFF4B0, 0.9 * (1 - t)), 6 * (1 - t) + 1);
        ring(cr, m, 40 + 140 * ease(t), 8 * (1 - t) + 1, hex(0xFF8AD8, 0.9 * (1 - t)));
        flyingBits(cr, m, t, 190, 22, 61);
    }
}

// ---- the magic diary ------------------------------------------------------------------------

/// The diary seen from the front: `open` 0 closed .. 1 spread wide; `glow` lights the pages.
void diary(cairo_t* cr, Pt c, double scale, double open, double glow) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, scale, scale);
    // Sizes are in units before scaling, centred on c. When open, w is the width of one page, not
    // of the whole book.
    const double h = 74, w = 56;
    const Color cover = hex(0xE8508A), coverDark = hex(0x8A1E4A), gold = hex(0xFFD24A);
    if (glow > 0) glowDisc(cr, 0, 0, 120, hex(0xFFF4C0, 0.8 * glow));
    // The closed book is a drawing of its own with a spine at the left; any larger value of open
    // takes the two-page branch.
    if (open <= 0.02) {
        roundedRectPath(cr, -w / 2, -h / 2, w, h, 6);
        toonFill(cr, cover, -w / 2, -h / 2, w, h, coverDark, 2.5);
        roundedRectPath(cr, -w / 2 + 5, -h / 2 + 5, w - 10, h - 10, 4);
        setColor(cr, gold);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        heartPath(cr, 0, -2, 13);
        toonFill(cr, gold, -13, -15, 26, 26, hex(0xA86A10), 1.5);
        cairo_rectangle(cr, -w / 2 - 4, -h / 2 + 4, 7, h - 8);
        toonFill(cr, hex(0xC83A6A), -w / 2 - 4, -h / 2 + 4, 7, h - 8, coverDark, 1.5);
    } else {
        // Two covers and two pages opening out from the spine.
        const double spread = w * (0.2 + 0.8 * open);
        // One loop draws both halves by mirroring x with side. A page is 20% of w plus a share
        // that grows with open: 0.3 gives about 24.6 units and 1 gives 56. The cover stands out 6
        // more.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, 0, -h / 2 - 2);
            cairo_line_to(cr, side * (spread + 6), -h / 2 + 4 * open);
            cairo_line_to(cr, side * (spread + 6), h / 2 + 4 * open);
            cairo_line_to(cr, 0, h / 2 + 2);
            cairo_close_path(cr);
            // The fill box needs its left edge first, so the left half starts at -spread - 6 and
            // the right half at the spine.
            toonFill(cr, cover, side < 0 ? -spread - 6 : 0, -h / 2, spread + 6, h, coverDark, 2.5);
            cairo_move_to(cr, 0, -h / 2 + 2);
            cairo_curve_to(cr, side * spread * 0.4, -h / 2 - 6 * open, side * spread * 0.8, -h / 2 - 2 * open, side * spread, -h / 2 + 6 * open);
            cairo_line_to(cr, side * spread, h / 2 - 2 + 4 * open);
            cairo_curve_to(cr, side * spread * 0.7, h / 2 - 6 * open, side * spread * 0.3, h / 2 - 2 * open, 0, h / 2 - 2);
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, side * spread, 0);
            addStop(g, 0, hex(0xE8D8C8));
            addStop(g, 0.3, mix(hex(0xFFFAF0), hex(0xFFFFE0), glow));
            addStop(g, 1, hex(0xFFF4E8));
            cairo_set_source(cr, g);
            // The path is kept so that the outline below can stroke the same page shape.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            setColor(cr, hex(0xB89A8A));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            for (int k = 0; k < 4; ++k) {
                const double y = -h / 2 + 18 + k * 12;
                cairo_move_to(cr, side * spread * 0.2, y);
                cairo_line_to(cr, side * spread * 0.8, y + 2 * open);
            }
            setColor(cr, hex(0xC8A8C8, 0.8));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        // The marks wait until the pages are wide enough. As book opens it in thirds, they first
        // show in frame 4.
        if (open > 0.5) {
            heartPath(cr, -spread * 0.5, -h / 2 + 14, 5);
            starPath(cr, spread * 0.5, -h / 2 + 14, 5, 6, 3);
            setColor(cr, hex(0xFF8AC0));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void beam(cairo_t* cr, Pt from, Pt to, double width, double opacity) {
    cairo_pattern_t* g = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    addStop(g, 0, hex(0xFFFFFF, 0.9 * opacity));
    addStop(g, 1, hex(0xFFE8F8, 0.5 * opacity));
    cairo_set_source(cr, g);
    // width is the half width at the far end; the near end takes 0.3 of it to each side. Both ends
    // are level, so the shape fits beams that run up and down.
    cairo_move_to(cr, from.x - width * 0.3, from.y);
    cairo_line_to(cr, from.x + width * 0.3, from.y);
    cairo_line_to(cr, to.x + width, to.y);
    cairo_line_to(cr, to.x - width, to.y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void book(cairo_t* cr, int, int, int f) {
    const Pt at{kMonster.x - 10, 52};
    if (f <= 2) {
        // Flies in and grows.
        const double t = (f + 1) / 3.0;
        twinkle(cr, at.x - 40 * (1 - t), at.y + 10, 12, hex(0xFFE46A), 0.8);
        // At frame 2, t is 1, so the diary arrives exactly at its resting place with scale 0.9,
        // the values the next stage starts from.
        diary(cr, {at.x - 60 * (1 - t), at.y + 30 * (1 - t)}, 0.4 + 0.5 * t, 0, 0);
    } else if (f <= 5) {
        // Opens to 1/3, 2/3 and 1 in frames 3 to 5 while the glow rises 0.2, 0.4, 0.6. The next
        // stage carries on from a glow of 0.6.
        diary(cr, at, 0.9, (f - 2) / 3.0, 0.2 * (f - 2));
    } else if (f <= 12) {
        // Ramps up over frames 6 to 8 and then stays at 1; it drives the beam's width and opacity
        // as well as the page glow.
        const double g = std::min(1.0, (f - 5) / 3.0);
        beam(cr, {at.x, at.y + 20}, {kMonster.x, kMonster.y + 60}, 70 * g, g);
        // Sparkles swirl from the monster up into the pages.
        for (int i = 0; i < 8; ++i) {
            // A sparkle needs six frames for one trip, and its neighbours are an eighth of a trip
            // apart. fmod sends it back to the start: for f = 9 and i = 4 the sum is 1.0, which
            // becomes 0.
            const double t = std::fmod((f - 6) / 6.0 + i / 8.0, 1.0);
            const double a = i * 0.8 + f * 0.5;
            // The swirl narrows from 60 px to nothing while the height goes from about y = 172 to
            // 62, close to the diary at 52.
            const Pt p{kMonster.x + std::cos(a) * 60 * (1 - t), kMonster.y + 40 - t * 110 + std::sin(a) * 10};
            twinkle(cr, p.x, p.y, 6 + 4 * (1 - t), i % 2 ? hex(0xFFE46A) : hex(0xFF9AD8), 0.9);
        }
        // A white flash builds over the monster at 0.3, 0.6 and 0.9 in frames 10 to 12. The diary
        // is drawn after it and so stays on top.
        if (f >= 10) glowDisc(cr, kMonster.x, kMonster.y, 120, hex(0xFFFFFF, 0.3 * (f - 9)));
        diary(cr, at, 0.9 + 0.04 * std::sin(f), 1, 0.6 + 0.4 * g);
    } else {
        // Snaps shut and fades away in sparkles.
        const double t = (f - 12) / 3.0;
        diary(cr, at, 0.9 - 0.3 * t, f == 13 ? 0.3 : 0, 0.4 * (1 - t));
        flyingBits(cr, at, t, 80, 12, 71);
    }
}

// ---- pictures on the monster ----------------------------------------------------------------

void iceBlock(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    // Builds the outline from fractions of the half size less an 8 px margin, 107 px here. grow
    // pushes the corners outwards, which gives the faint rim its slightly larger copy.
    auto block = [&](double grow) {
        cairo_new_path(cr);
        const double pts[][2] = {{-0.62, -0.8}, {0.48, -0.88}, {0.86, -0.4}, {0.8, 0.66}, {0.3, 0.9}, {-0.7, 0.84}, {-0.9, 0.1}};
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move and needs no special case.
        for (const auto& p : pts) cairo_line_to(cr, cx + p[0] * (w / 2.0 - 8 + grow), cy + p[1] * (h / 2.0 - 8 + grow));
        cairo_close_path(cr);
    };
    block(4);
    setColor(cr, hex(0xE8FAFF, 0.35));
    cairo_fill(cr);
    block(0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    addStop(g, 0, hex(0xE0F8FF, 0.7));
    addStop(g, 0.5, hex(0x8AD8FF, 0.45));
    addStop(g, 1, hex(0x4AA8E8, 0.65));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, hex(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Facets and highlights.
    cairo_move_to(cr, cx - 60, cy - 70);
    // Facets and highlights use fixed pixel offsets, unlike the outline. If the picture's size
    // changes, these have to be adjusted by hand.
    cairo_line_to(cr, cx - 10, cy - 20);
    cairo_line_to(cr, cx + 70, cy - 34);
    // Starts again at the bend of the first line, so that three edges meet in one corner.
    cairo_move_to(cr, cx - 10, cy - 20);
    cairo_line_to(cr, cx - 20, cy + 80);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 56, cy - 56);
    cairo_line_to(cr, cx - 30, cy - 64);
    cairo_line_to(cr, cx - 70, cy + 10);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFFFFF, 0.6));
    cairo_fill(cr);
    // Frost crystals at the base and snowflakes.
    for (int i = 0; i < 7; ++i) {
        const double x = cx - 84 + i * 28, hh = 20 + (i % 3) * 10;
        cairo_move_to(cr, x - 9, cy + h / 2.0 - 10);
        cairo_line_to(cr, x, cy + h / 2.0 - 10 - hh);
        cairo_line_to(cr, x + 9, cy + h / 2.0 - 10);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xF4FCFF, 0.85));
    cairo_fill(cr);
    drawSymbol(cr, Symbol::Snowflake, cx + 62, cy - 62, 16, hex(0x4AA8E8, 0.8), hex(0xA8E0FF));
    drawSymbol(cr, Symbol::Snowflake, cx - 70, cy + 40, 11, hex(0x4AA8E8, 0.8), hex(0xA8E0FF));
    twinkle(cr, cx + 40, cy + 60, 8, hex(0xFFFFFF));
}

void blast(cairo_t* cr, int w, int h) {
    const Pt c{w / 2.0, h / 2.0};
    glowDisc(cr, c.x, c.y, w / 2.0, hex(0xFFD070, 0.8));
    // Smoke puffs around, then the flame star.
    for (int i = 0; i < 9; ++i) {
        const double a = i * kTwoPi / 9 + 0.3, d = w * 0.3;
        // Puff radii cycle through 0.12, 0.15 and 0.18 of the width. The largest reaches 0.48 from
        // the centre, still within the picture. Puffs are painted one at a time, so each outline
        // overlaps the puff before it.
        const double x = c.x + std::cos(a) * d, y = c.y + std::sin(a) * d * 0.9, r = w * (0.12 + 0.03 * (i % 3));
        circlePath(cr, x, y, r);
        toonFill(cr, hex(0xF4ECF4), x - r, y - r, 2 * r, 2 * r, hex(0xB8A8C0), 2);
    }
    starPath(cr, c.x, c.y, 12, w * 0.38, w * 0.22, 0.1);
    // The gradient ends at the star's outer radius, so the full red falls on the spike tips.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, w * 0.38);
    addStop(g, 0, hex(0xFFFFE0));
    addStop(g, 0.45, hex(0xFFD23A));
    addStop(g, 1, hex(0xFF5A2A));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, hex(0xC8301A));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    starPath(cr, c.x, c.y, 8, w * 0.18, w * 0.1, 0.4);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kTwoPi / 6;
        twinkle(cr, c.x + std::cos(a) * w * 0.45, c.y + std::sin(a) * h * 0.42, 8, i % 2 ? hex(0xFFE46A) : hex(0xFFFFFF));
    }
}

/// Frost over the time bar (its track is 568 x 32 at the same centre).
void frost(cairo_t* cr, int w, int h, int f) {
    // The body is 576 x 36 in a 584 x 44 picture, so it overlaps the track by 4 px at the ends and
    // 2 px above and below. The radius is half the height, which rounds the ends fully.
    roundedRectPath(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, hex(0xF0FCFF, 0.85));
    addStop(g, 1, hex(0x8AD0FF, 0.7));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, hex(0xFFFFFF, 0.95));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Icicles along the bottom and crystals along the top edge.
    Rng rng(81);
    // The seed is the same for every frame, so the icicles stand still while the shimmer moves.
    // Each step takes two draws, first the icicle and then the crystal.
    for (double x = 20; x < w - 20; x += 26) {
        const double len = rng.range(6, 13);
        cairo_move_to(cr, x - 4, h - 6);
        // Only 0.4 of the length shows: tips end between y = 40.4 and 43.2, short of the 44 px
        // edge.
        cairo_line_to(cr, x, h - 6 + len * 0.4);
        cairo_line_to(cr, x + 4, h - 6);
        const double up = rng.range(4, 9);
        cairo_move_to(cr, x + 9, 6);
        cairo_line_to(cr, x + 13, 6 - up * 0.5);
        cairo_line_to(cr, x + 17, 6);
    }
    setColor(cr, hex(0xFFFFFF, 0.9));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Five flakes spread evenly between 40 px margins: x = 40, 166, 292, 418 and 544.
        const double x = 40 + i * (w - 80) / 4.0;
        drawSymbol(cr, Symbol::Snowflake, x, h / 2.0, 9, hex(0x4AA8E8, 0.7), hex(0xC8ECFF));
    }
    // A shimmer that runs along the frost.
    const double sx = 40 + f * (w - 80) / 3.0;
    // The four frames put the shimmer at x = 40, 208, 376 and 544, from the first flake to the
    // last.
    twinkle(cr, sx, h / 2.0 - 4, 9, hex(0xFFFFFF));
}

} // namespace

void addBattleEffects(ContentSet& set) {
    struct Sequence {
        const char* prefix;
        // Must agree with the divisors inside the draw functions, which assume 5, 12 and 16
        // frames; a change here alone would break their timing.
        int frames;
        void (*draw)(cairo_t*, int, int, int);
    };
    const Sequence sequences[] = {{"hd/normal_atk", 5, normalAttack}, {"hd/last_atk_new", 12, lastAttack}, {"hd/new_book", 16, book}};
    // The table is local to this function, so the callback copies the function pointer and the
    // frame number instead of referring to the row.
    for (const Sequence& s : sequences)
        for (int i = 0; i < s.frames; ++i)
            set.add(Picture{s.prefix + std::to_string(i) + ".png", kW, kH, [d = s.draw, i](cairo_t* cr, int w, int h) { d(cr, w, h, i); }});
    set.add(Picture{"UI/effects/effects_freeze_all.png", 230, 230, iceBlock});
    set.add(Picture{"UI/effects/effects_bomb_all.png", 220, 220, blast});
    Sheet freeze{"freeze_fx.plist", "freeze_fx.png", {}, {}};
    // The series runs from 0 to 3 inclusive, matching the division by 3 in frost. It must be
    // filled before the sheet is moved into the set.
    addFrameSeries(freeze, "freeze_", 0, 3, ".png", 584, 44, frost);
    set.add(std::move(freeze));
}

} // namespace cg
