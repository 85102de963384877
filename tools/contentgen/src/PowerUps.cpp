// Power-up and happy-time icons, 88 x 88 image files: "bomb_freeze.png" (an ice orb with a
// snowflake), "add_time.png" (a stopwatch with a plus), "score_booster.png" (an orb with a
// rising arrow) and "bomb_happy_time.png" (a smiling star). The match preparation shows the
// four power-ups it sells as 80 x 80 icons beside its toggles, each off (faded) and on (lit):
// "UI/level_match/powerup_freeze_01/02.png", "UI/powerup/powerup_remove_1/2.png" (an orb with
// a crossed-out bead), "UI/powerup/powerup_score_01/02.png", "UI/powerup/powerup_addtime_01/02.png".
#include <cmath>
#include <string>
#include <utility>

#include "PowerUps.h"

#include "Content.h"
#include "Gem.h"
#include "Symbols.h"
#include "Toon.h"

namespace cg {

namespace {

// Draws the power-up icons and registers them in two sizes. The painters share one signature and
// use fixed coordinates on a square canvas of kSize, layering glow, shadow, body, emblem and
// highlights from back to front. addPowerUps registers four of them directly at that size. For the
// shop it wraps painters in powerUpIcon, which scales the same drawing down and either lights it
// or fades it, so a change to a shared painter shows in both places.
constexpr int kSize = kPowerUpDrawSize;
// kC is the middle of the 88 pixel canvas, and kR leaves 7 pixels on each side for halo and
// shadow. Many painters also use plain numbers that assume this canvas, so changing
// kPowerUpDrawSize alone would not move them.
constexpr double kC = 44, kR = 37;
constexpr int kShopSize = 80;

// Both bars of the plus go into one path and are filled once; under cairo's default winding rule
// their crossing stays solid.
void plusBadge(cairo_t* cr, double x, double y, double r, Color c) {
    circlePath(cr, x, y, r);
    toonFill(cr, c, x - r, y - r, 2 * r, 2 * r, kWhite, 2.2);
    roundedRectPath(cr, x - r * 0.55, y - r * 0.16, r * 1.1, r * 0.32, r * 0.12);
    roundedRectPath(cr, x - r * 0.16, y - r * 0.55, r * 0.32, r * 1.1, r * 0.12);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void freezeIcon(cairo_t* cr, int w, int h) {
    const OrbStyle ice{hex(0x6CCCFA), hex(0xE8FBFF), hex(0x2A7AD0)};
    orbHalo(cr, kC, kC, kR, hex(0xBDEBFF), 0.6);
    orbShadow(cr, w, h, kC, kC, kR, ice.dark);
    orbBody(cr, kC, kC, kR, ice);
    // Frost along the bottom.
    cairo_save(cr);
    // The frost spikes run down to y 90, past the orb, so they are clipped to just inside its
    // edge. The save and restore keep that clip from cutting the gloss and the twinkle later.
    circlePath(cr, kC, kC, kR - 1);
    cairo_clip(cr);
    // Seven triangles stand 10 apart but are 12 wide, so neighbours overlap by 2, and their tips
    // alternate between y 66 and 60. They are filled together, because separate translucent fills
    // would show darker overlaps.
    for (int k = 0; k < 7; ++k) {
        const double x = 14 + k * 10;
        cairo_move_to(cr, x - 6, 90);
        cairo_line_to(cr, x, 66 - (k % 2) * 6);
        cairo_line_to(cr, x + 6, 90);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xF4FCFF, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    drawSymbol(cr, Symbol::Snowflake, kC, kC - 2, 24, hex(0x2A7AD0, 0.9), hex(0x8AD8FF));
    orbGloss(cr, kC, kC, kR, ice);
    twinkle(cr, 72, 18, 6, hex(0xFFFFFF));
}

void addTimeIcon(cairo_t* cr, int w, int h) {
    const Color rim = hex(0x4CC46A), rimDark = hex(0x1E7A3A);
    drawBlurred(cr, w, h, 2.2, [&](cairo_t* c) {
        circlePath(c, kC, kC + 5, 31);
        setColor(c, hex(0x0E3A1E, 0.45));
        cairo_fill(c);
    });
    // Crown button and side button.
    roundedRectPath(cr, kC - 6, 5, 12, 10, 3);
    toonFill(cr, hex(0xFFC83A), kC - 6, 5, 12, 10, hex(0xA8640E), 1.6);
    cairo_save(cr);
    cairo_translate(cr, kC + 24, 20);
    // The button sits up and to the right of the dial's centre at (44, 48), and this turn of about
    // 43 degrees points it roughly outward along the radius.
    cairo_rotate(cr, 0.75);
    roundedRectPath(cr, -4, -5, 8, 10, 2.5);
    toonFill(cr, hex(0xFFC83A), -4, -5, 8, 10, hex(0xA8640E), 1.4);
    cairo_restore(cr);
    circlePath(cr, kC, kC + 4, 32);
    toonFill(cr, rim, kC - 32, kC - 28, 64, 64, rimDark, 2);
    circlePath(cr, kC, kC + 4, 25);
    cairo_pattern_t* face = cairo_pattern_create_radial(kC - 8, kC - 6, 2, kC, kC + 4, 26);
    addStop(face, 0, hex(0xFFFFFF));
    addStop(face, 1, hex(0xE6F4EA));
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setColor(cr, rimDark);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k) {
        // Angle 0 points right, so k 0, 3, 6 and 9 fall on the quarter hours; those ticks start at
        // radius 18 instead of 20.5 and come out longer.
        const double a = k * kTwoPi / 12, r0 = k % 3 == 0 ? 18 : 20.5;
        cairo_move_to(cr, kC + std::cos(a) * r0, kC + 4 + std::sin(a) * r0);
        cairo_line_to(cr, kC + std::cos(a) * 23, kC + 4 + std::sin(a) * 23);
    }
    setColor(cr, hex(0x5A7A66));
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A green wedge of "time added" and the hands.
    cairo_move_to(cr, kC, kC + 4);
    // The current point is the dial's centre, so cairo adds the line out to the arc and closing
    // the path makes a wedge. It starts at twelve o'clock, under the upright hand, and sweeps 1.6
    // radians, about 92 degrees, clockwise because y runs down.
    cairo_arc(cr, kC, kC + 4, 16, -M_PI / 2, -M_PI / 2 + 1.6);
    cairo_close_path(cr);
    setColor(cr, hex(0x6ADC7A, 0.55));
    cairo_fill(cr);
    cairo_move_to(cr, kC, kC + 4);
    cairo_line_to(cr, kC, kC - 13);
    cairo_move_to(cr, kC, kC + 4);
    cairo_line_to(cr, kC + 11, kC + 8);
    // The hands get rounded ends from the line cap set for the ticks above, which is still in
    // force.
    setColor(cr, hex(0x2A3A30));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circlePath(cr, kC, kC + 4, 3);
    setColor(cr, hex(0xFF5A7A));
    cairo_fill(cr);
    ellipsePath(cr, kC - 10, kC - 12, 9, 4.5);
    setColor(cr, hex(0xFFFFFF, 0.7));
    cairo_fill(cr);
    plusBadge(cr, 68, 66, 13, hex(0xFF5A8A));
}

void scoreBoosterIcon(cairo_t* cr, int w, int h) {
    const OrbStyle orb{hex(0xC85AE8), hex(0xF6D8FF), hex(0x6A2AA8)};
    orbHalo(cr, kC, kC, kR, hex(0xFFD8FF), 0.55);
    orbShadow(cr, w, h, kC, kC, kR, orb.dark);
    orbBody(cr, kC, kC, kR, orb);
    // A rising golden arrow over a bar chart.
    for (int k = 0; k < 3; ++k) {
        const double x = 22 + k * 14, top = 60 - k * 10;
        roundedRectPath(cr, x, top, 10, 70 - top, 2.5);
        setColor(cr, hex(0xFFFFFF, 0.55));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 58);
    cairo_line_to(cr, 38, 42);
    cairo_line_to(cr, 46, 50);
    cairo_line_to(cr, 60, 34);
    cairo_line_to(cr, 55, 29);
    cairo_line_to(cr, 70, 26);
    cairo_line_to(cr, 67, 41);
    cairo_line_to(cr, 62, 37);
    cairo_line_to(cr, 46, 57);
    cairo_line_to(cr, 38, 49);
    cairo_line_to(cr, 22, 63);
    cairo_close_path(cr);
    // The box passed here is the arrow's bounding box, x 18 to 70 and y 26 to 63, so it has to
    // follow if the points above move.
    toonFill(cr, hex(0xFFD23A), 18, 26, 52, 37, hex(0x9A4A0E), 2);
    starPath(cr, 24, 26, 5, 8, 3.6, -0.2);
    toonFill(cr, hex(0xFFF2A0), 16, 18, 16, 16, hex(0xC88A10), 1.2);
    orbGloss(cr, kC, kC, kR, orb);
    twinkle(cr, 72, 62, 5, hex(0xFFFFFF));
}

void happyTimeIcon(cairo_t* cr, int w, int h) {
    const OrbStyle orb{hex(0xFF7AB8), hex(0xFFE0F0), hex(0xC02A74)};
    orbHalo(cr, kC, kC, kR, hex(0xFFE46A), 0.7);
    orbShadow(cr, w, h, kC, kC, kR, orb.dark);
    orbBody(cr, kC, kC, kR, orb);
    // A rainbow arc behind a smiling star.
    const uint32_t bands[] = {0xFF5A6A, 0xFFB03A, 0xFFE45A, 0x6ADC7A, 0x5AB8FF};
    for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        // The radius falls by 3.2 per band, from 30 to 17.2, which equals the line width, so the
        // translucent bands touch without overlapping. The arc stops 14.4 degrees short of the
        // horizontal at both ends.
        cairo_arc(cr, kC, kC + 14, 30 - k * 3.2, M_PI * 1.08, M_PI * 1.92);
        setColor(cr, hex(bands[k], 0.8));
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
    }
    starPath(cr, kC, kC + 4, 5, 23, 11.5);
    toonFill(cr, hex(0xFFD83A), kC - 23, kC - 19, 46, 46, hex(0xC07A10), 2);
    for (double x : {kC - 7, kC + 7}) {
        cairo_move_to(cr, x - 3.5, kC + 3);
        cairo_curve_to(cr, x - 2, kC - 1, x + 2, kC - 1, x + 3.5, kC + 3);
    }
    setColor(cr, hex(0x5A2A10));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, kC - 5, kC + 8);
    cairo_curve_to(cr, kC - 3, kC + 13, kC + 3, kC + 13, kC + 5, kC + 8);
    cairo_close_path(cr);
    setColor(cr, hex(0xC8304A));
    cairo_fill(cr);
    for (double x : {kC - 12, kC + 12}) {
        ellipsePath(cr, x, kC + 8, 3.5, 2);
        setColor(cr, hex(0xFF6A8A, 0.6));
        cairo_fill(cr);
    }
    orbGloss(cr, kC, kC, kR, orb);
    heartPath(cr, 70, 66, 6);
    flatFill(cr, hex(0xFF4A8A), kWhite, 1.6);
    twinkle(cr, 18, 68, 5, hex(0xFFFFFF));
}

/// The remove-token power-up: a rosy orb holding a bead, struck through by a red cross.
void removeTokenIcon(cairo_t* cr, int w, int h) {
    const OrbStyle orb{hex(0xFF8A9A), hex(0xFFE2E8), hex(0xB8304A)};
    orbHalo(cr, kC, kC, kR, hex(0xFFD0D8), 0.55);
    orbShadow(cr, w, h, kC, kC, kR, orb.dark);
    orbBody(cr, kC, kC, kR, orb);
    const BeadStyle& bead = beadStyles()[0];
    circlePath(cr, kC, kC, 19);
    toonFill(cr, bead.base, kC - 19, kC - 19, 38, 38, bead.dark, 2);
    drawSymbol(cr, bead.symbol, kC, kC, 10, bead.dark, bead.light);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The cross is stroked twice, dark at width 10 and then red at width 6, which leaves a 2 pixel
    // dark rim. The order matters, since the wider stroke would hide the red one.
    for (auto [width, colour] : {std::pair{10.0, hex(0x8A1028)}, {6.0, hex(0xFF3A4E)}}) {
        cairo_move_to(cr, kC - 20, kC - 20);
        cairo_line_to(cr, kC + 20, kC + 20);
        cairo_move_to(cr, kC + 20, kC - 20);
        cairo_line_to(cr, kC - 20, kC + 20);
        setColor(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    orbGloss(cr, kC, kC, kR, orb);
    twinkle(cr, 70, 20, 5, hex(0xFFFFFF));
}

} // namespace

// The glow is drawn at the picture's real size before any scaling, and behind the icon. The
// scaling in paint is undone by the save and restore when lit; the faded state hands paint to
// drawGreyed instead.
void powerUpIcon(cairo_t* cr, int w, int h, void (*draw)(cairo_t*, int, int), bool on) {
    auto paint = [&](cairo_t* c) {
        // The cast to double matters: 80 / 88 in integers would be 0, while here it gives about
        // 0.91. The painter still receives kSize, because the context already does the shrinking.
        cairo_scale(c, w / double(kSize), h / double(kSize));
        draw(c, kSize, kSize);
    };
    if (on) {
        glowDisc(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xFFF2A0, 0.9));
        cairo_save(cr);
        paint(cr);
        cairo_restore(cr);
    } else {
        drawGreyed(cr, w, h, 0.55, 0.04, paint);
    }
}

void addPowerUps(ContentSet& set) {
    set.add(Picture{"bomb_freeze.png", kSize, kSize, freezeIcon});
    set.add(Picture{"add_time.png", kSize, kSize, addTimeIcon});
    set.add(Picture{"score_booster.png", kSize, kSize, scoreBoosterIcon});
    set.add(Picture{"bomb_happy_time.png", kSize, kSize, happyTimeIcon});
    struct ShopIcon {
        const char* off;
        const char* on;
        void (*draw)(cairo_t*, int, int);
    };
    const ShopIcon shop[] = {
        {"UI/level_match/powerup_freeze_01.png", "UI/level_match/powerup_freeze_02.png", freezeIcon},
        {"UI/powerup/powerup_remove_1.png", "UI/powerup/powerup_remove_2.png", removeTokenIcon},
        {"UI/powerup/powerup_score_01.png", "UI/powerup/powerup_score_02.png", scoreBoosterIcon},
        {"UI/powerup/powerup_addtime_01.png", "UI/powerup/powerup_addtime_02.png", addTimeIcon},
    };
    // Four table rows give eight pictures, the faded one first in each pair. The callback copies
    // the function pointer out of the row, as the table is local and is gone once this function
    // returns.
    for (const ShopIcon& icon : shop) {
        for (bool on : {false, true})
            set.add(Picture{on ? icon.on : icon.off, kShopSize, kShopSize,
                            [draw = icon.draw, on](cairo_t* cr, int w, int h) { powerUpIcon(cr, w, h, draw, on); }});
    }
}

} // namespace cg
