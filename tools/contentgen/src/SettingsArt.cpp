// Pictures and sounds of the options, the credits and the groups notice: the registration,
// the shared pieces (SettingsArt.h) and the switch's tap sound "sfx/sfx_pick_ok_btn_2.mp3".
#include "SettingsArt.h"

#include <algorithm>
#include <cmath>

#include "Instruments.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

/// A bright two-note pick: a bubble rising into a small bell a fifth above.
Signal pickTap(int rate) {
    // The bubble starts at once on note 76 and the bell follows 45 ms later on note 83, seven
    // semitones up. The reverb goes on before the trim, so its tail is cut to length too.
    Signal s = blank(rate, 0.3);
    addBubble(s, rate, 0.0, midiHz(76), 0.7, 0.03);
    addBell(s, rate, 0.045, midiHz(83), 0.35, 0.09, 2.0, 1.2);
    addReverb(s, rate, 0.14, 0.25, 0.06);
    trimTo(s, rate, 0.3);
    finish(s, rate, -5.0, 0.001, 0.05);
    return s;
}

} // namespace

void pastelBackdrop(cairo_t* cr, int w, int h, Color top, Color bottom, Color sprinkle, uint64_t seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, bottom);
    // One generator feeds the dots, the hearts and the twinkles in turn, so changing a count or
    // adding a draw in an early loop moves everything drawn after it.
    Rng rng(seed);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(3, 9);
        circlePath(cr, x, y, r);
        setColor(cr, alpha(kWhite, rng.range(0.18, 0.4)));
        cairo_fill(cr);
    }
    // Heart centres stay 20 px inside the picture, clear of their largest size of 11. The picture
    // must be wider and taller than 40 px, or these ranges turn around.
    for (int i = 0; i < 14; ++i) {
        heartPath(cr, rng.range(20, w - 20), rng.range(20, h - 20), rng.range(6, 11));
        setColor(cr, alpha(sprinkle, rng.range(0.12, 0.22)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 16; ++i) twinkle(cr, rng.range(16, w - 16), rng.range(16, h - 16), rng.range(4, 8), kWhite, 0.7);
}

void candyButton(cairo_t* cr, double x, double y, double w, double h, const CandyLook& look, bool pressed,
                 const std::string& text, double size) {
    // Low buttons become full pills and tall ones stop at 26 px: h = 40 gives r = 20, h = 80 gives
    // r = 26.
    const double r = std::min(h / 2, 26.0), dy = pressed ? 3 : 0;
    // The shadow ignores `dy`, so pressing the body down 3 px leaves 2 px of shadow showing
    // instead of 5. The canvas needs that room below the box.
    roundedRectPath(cr, x, y + 5, w, h, r);
    setColor(cr, alpha(darken(look.bottom, 0.4), 0.55));
    cairo_fill(cr);
    const Color top = pressed ? darken(look.top, 0.12) : look.top;
    const Color bottom = pressed ? darken(look.bottom, 0.12) : look.bottom;
    roundedRectPath(cr, x, y + dy, w, h, r);
    // The last argument keeps the path after the fill, so the stroke below can outline the same
    // shape.
    fillVertical(cr, y + dy, y + dy + h, top, bottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The inner line sits 4 px in on each side, and its radius shrinks by the same 4 px so the
    // corners stay parallel to the rim.
    roundedRectPath(cr, x + 4, y + dy + 4, w - 8, h - 8, std::max(2.0, r - 4));
    setColor(cr, alpha(kWhite, 0.7));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (!pressed) { // gloss on the upper half
        // Inset by r / 2 at each end to keep clear of the round corners. Plain `y` is enough, as
        // `dy` is 0 here.
        roundedRectPath(cr, x + r * 0.5, y + 6, w - r, h * 0.3, h * 0.15);
        setColor(cr, alpha(kWhite, 0.35));
        cairo_fill(cr);
    }
    if (text.empty()) return;
    const double width = displayTextWidth(text, size);
    // Leaves 8 px free at each side and never enlarges: a caption 200 px wide at size 30 on a 136
    // px button gets 120 / 200 * 30 = 18.
    const double s = std::min(1.0, (w - 16) / width) * size;
    caption(cr, text, x + w / 2, y + dy + h / 2 + s * 0.36, s, look.textTop, look.textBottom, look.outline, 3);
}

void titleRibbon(cairo_t* cr, double cx, double top, double w, double h, const CandyLook& look, const std::string& text,
                 double size) {
    const double x0 = cx - w / 2, x1 = cx + w / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // `side` mirrors one tail to both ends. Each starts 14 px under the band, which is painted
    // later and hides the joint. With h = 60 a tail reaches 45 px past the band and about 8 px
    // below it, with its notch 29 px out.
    for (int side : {-1, 1}) { // folded tails behind the band
        const double edge = side < 0 ? x0 : x1, tail = h * 0.75;
        cairo_move_to(cr, edge - side * 14, top + h * 0.28);
        cairo_line_to(cr, edge + side * tail, top + h * 0.28);
        cairo_line_to(cr, edge + side * tail * 0.65, top + h * 0.28 + (h * 0.86) / 2);
        cairo_line_to(cr, edge + side * tail, top + h * 1.14);
        cairo_line_to(cr, edge - side * 14, top + h * 1.14);
        cairo_close_path(cr);
        setColor(cr, darken(look.bottom, 0.2));
        cairo_fill_preserve(cr);
        setColor(cr, look.outline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    roundedRectPath(cr, x0, top, w, h, h * 0.3);
    fillVertical(cr, top, top + h, look.top, look.bottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x0 + 10, top + 5, w - 20, h * 0.36, h * 0.18);
    setColor(cr, alpha(kWhite, 0.35));
    cairo_fill(cr);
    const double width = displayTextWidth(text, size);
    // Same fitting as in candyButton, but with 20 px kept free at each side.
    const double s = std::min(1.0, (w - 40) / width) * size;
    caption(cr, text, cx, top + h / 2 + s * 0.35, s, look.textTop, look.textBottom, look.outline, 4);
}

void paperText(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Color colour,
               double maxWidth) {
    const double width = displayTextWidth(text, size);
    // Takes the width to grow in step with the size: 300 px at size 24 with `maxWidth` 240 gives
    // 19.2.
    const double s = width > maxWidth ? size * maxWidth / width : size;
    cairo_new_path(cr);
    displayTextPath(cr, text, cx, baseline, s);
    setColor(cr, alpha(kWhite, 0.6)); // a soft light rim lifts the letters off the paper
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rim goes first and keeps the path; the fill then covers its inner half, leaving 1.5 px
    // of light around the letters.
    cairo_stroke_preserve(cr);
    setColor(cr, colour);
    cairo_fill(cr);
}

void addSettingsArt(ContentSet& set) {
    addOptionsArt(set);
    addCreditsArt(set);
    addGroupsArt(set);
    // pickTap is handed over as a function, not called here; it gets its sample rate when it is
    // run.
    set.add(Sound{"sfx/sfx_pick_ok_btn_2.mp3", 44100, 96, pickTap});
}

void rowTray(cairo_t* cr, double panelW, double cy, double h) {
    const double x = 14, w = panelW - 28;
    // A radius of h / 2 makes the ends half circles. A 400 px panel gets a tray from x = 14 to
    // 386.
    roundedRectPath(cr, x, cy - h / 2, w, h, h / 2);
    fillVertical(cr, cy - h / 2, cy + h / 2, hex(0xFBE6EE), hex(0xFFF6F9), true);
    setColor(cr, hex(0xEBC2D2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void heartRule(cairo_t* cr, int w, double dy) {
    for (double x = 60; x <= w - 60; x += 16) {
        // Leaves a gap for the heart: with w = 400 the dots at 188, 204 and 220 are skipped, and
        // those at 172 and 236 stay.
        if (std::abs(x - w / 2.0) < 22) continue;
        circlePath(cr, x, dy, 2.5);
        setColor(cr, hex(0xE8A8C4));
        cairo_fill(cr);
    }
    heartPath(cr, w / 2.0, dy, 9);
    setColor(cr, hex(0xF07AB0));
    cairo_fill(cr);
}

} // namespace cg
