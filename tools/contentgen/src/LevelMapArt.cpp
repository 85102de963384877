// Pictures of the region level maps: the filler behind them, the nine region pictures
// (RegionMapArt), the ten level pins in their current and done looks, the bottom panel of the
// monster row, and the row's portraits: one small round portrait per monster of regions 1..9
// and the "?" of a monster not owned yet.
#include <algorithm>
#include <cmath>
#include <string>

#include "Content.h"
#include "Creatures.h"
#include "Gfx.h"
#include "RegionMapArt.h"
#include "SettingsArt.h"
#include "Text.h"
#include "Toon.h"
#include "progression/LevelMapLayout.h"

namespace cg {

namespace {

namespace LM = LevelMapLayout;

constexpr int kPinW = static_cast<int>(LM::kPinWidth), kPinH = static_cast<int>(LM::kPinHeight);
constexpr int kPortrait = static_cast<int>(LM::kPortraitSize);
constexpr int kPanelW = 640, kPanelH = 124;

// ---- pins -------------------------------------------------------------------------------------

struct PinLook {
    Color top, bottom, outline;
    bool star; ///< a won level: a gold star behind the number
};
const PinLook kCurrentPin{hex(0xFF8CC4), hex(0xF0407E), hex(0xB02862), false};
const PinLook kDonePin{hex(0x9CEAD4), hex(0x36B89E), hex(0x23806E), true};

/// The marker: a round head over a point at the bottom middle, the point where the pin's
/// tip meets the map (LevelMapLayout::kTipDrop below the picture's centre).
void markerPath(cairo_t* cr, double cx, double cy, double r, double tipY) {
    const double spread = std::acos(r / (tipY - cy));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, tipY);
    cairo_line_to(cr, cx + r * std::cos(M_PI / 2 - spread), cy + r * std::sin(M_PI / 2 - spread));
    cairo_arc_negative(cr, cx, cy, r, M_PI / 2 - spread, M_PI / 2 + spread);
    cairo_close_path(cr);
}

void drawPin(cairo_t* cr, int w, int h, int number, const PinLook& look, bool pressed) {
    const double cx = w / 2.0, tipY = h / 2.0 + LM::kTipDrop;
    const double dy = pressed ? 3 : 0, r = 29, cy = 37 + dy;
    const double shade = pressed ? 0.14 : 0;
    groundShadow(cr, cx, tipY - 1, 13, 4, 0.45);
    if (!look.star && !pressed) {
        // The level to play next glows: a soft halo and a bright ring around its head.
        glowDisc(cr, cx, cy, r + 13, hex(0xFFF2A0, 0.9));
        circlePath(cr, cx, cy, r + 7);
        setColor(cr, hex(0xFFFFFF, 0.85));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    markerPath(cr, cx, cy, r, tipY - 1 + dy * 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* body = cairo_copy_path(cr);
    setColor(cr, darken(look.outline, shade));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    fillVertical(cr, cy - r, tipY, darken(look.top, shade), darken(look.bottom, shade));
    cairo_new_path(cr);
    cairo_append_path(cr, body);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_path_destroy(body);
    // Gloss on the head.
    ellipsePath(cr, cx - r * 0.38, cy - r * 0.5, r * 0.3, r * 0.16);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
    // The face: a white disc with the number, on a gold star for a won level.
    circlePath(cr, cx, cy + 1, r * 0.7);
    setColor(cr, darken(hex(0xFFFDF8), shade));
    cairo_fill(cr);
    const std::string text = std::to_string(number);
    const double size = number >= 10 ? 21 : 25;
    if (look.star) {
        starPath(cr, cx, cy + 2, 5, r * 0.68, r * 0.34);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillVertical(cr, cy - r * 0.7, cy + r * 0.7, darken(hex(0xFFE46A), shade), darken(hex(0xFFB020), shade), true);
        setColor(cr, darken(hex(0xD08A10), shade));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        caption(cr, text, cx, cy + 2 + size * 0.36, size * 0.82, kWhite, hex(0xFFF2D8), hex(0xB06A1A), 2.4);
    } else {
        caption(cr, text, cx, cy + 1 + size * 0.36, size, hex(0xFF6AA8), hex(0xE02C6C), hex(0xFFFFFF), 1.6);
    }
    if (!look.star && !pressed) {
        twinkle(cr, cx - r - 4, cy - r + 2, 6, kWhite);
        twinkle(cr, cx + r + 3, cy - r * 0.3, 4.5, hex(0xFFF6B0));
    }
}

// ---- the monster row ------------------------------------------------------------------------

const Color kTokenRim = hex(0xE2A6B4);

void tokenDisc(cairo_t* cr, double c, double r, Color inner, Color outer) {
    circlePath(cr, c, c + 1.5, r);
    setColor(cr, alpha(darken(kTokenRim, 0.35), 0.45));
    cairo_fill(cr);
    circlePath(cr, c, c, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.4, r * 0.1, c, c, r);
    addStop(g, 0, inner);
    addStop(g, 1, outer);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, kTokenRim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void monsterPortrait(cairo_t* cr, int w, int, int id) {
    const double c = w / 2.0, r = c - 2;
    tokenDisc(cr, c, r, hex(0xFFFFFF), hex(0xFFE8EE));
    // The whole little creature, clipped to its token.
    cairo_save(cr);
    circlePath(cr, c, c, r - 1.5);
    cairo_clip(cr);
    const CreatureArt art(id, {w, w, w - 7.0, c, 15.0, false});
    art.draw(cr, {0, 0, 1, 1, 0, Expr::Joy, 0, kCfxNone, 0});
    cairo_restore(cr);
    circlePath(cr, c, c, r);
    setColor(cr, kTokenRim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void unknownPortrait(cairo_t* cr, int w, int) {
    const double c = w / 2.0, r = c - 2;
    tokenDisc(cr, c, r, hex(0xF2ECF6), hex(0xD8CCE2));
    // A creature's shape with two ears, not yet seen.
    cairo_new_path(cr);
    cairo_move_to(cr, c - 15, c + 16);
    cairo_curve_to(cr, c - 19, c + 2, c - 16, c - 8, c - 12, c - 11);
    cairo_line_to(cr, c - 14, c - 19);
    cairo_line_to(cr, c - 6, c - 14);
    cairo_curve_to(cr, c - 2, c - 15, c + 2, c - 15, c + 6, c - 14);
    cairo_line_to(cr, c + 14, c - 19);
    cairo_line_to(cr, c + 12, c - 11);
    cairo_curve_to(cr, c + 16, c - 8, c + 19, c + 2, c + 15, c + 16);
    cairo_close_path(cr);
    setColor(cr, hex(0xB4A4C4));
    cairo_fill(cr);
    caption(cr, "?", c, c + 10, 26, kWhite, hex(0xF4EEFA), hex(0x8A789E), 2.2);
}

void panel(cairo_t* cr, int w, int h) {
    // A paper shelf with a scalloped top edge, holding a soft tray for the ten portraits.
    const double top = 12;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top);
    for (double x = 0; x < w; x += 32) cairo_arc(cr, x + 16, top, 16, M_PI, 2 * M_PI);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_path_t* edge = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -3);
    setColor(cr, alpha(hex(0x976B72), 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, edge);
    fillVertical(cr, 0, h, hex(0xFFF9F2), hex(0xFBE4E2), true);
    setColor(cr, hex(0xF0B4C2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(edge);
    const double trayTop = h - LM::kPortraitSize - LM::kPortraitSize / 2 - 8, trayBottom = h - 20;
    roundedRectPath(cr, 18, trayTop, w - 36, trayBottom - trayTop, 26);
    fillVertical(cr, trayTop, trayBottom, hex(0xF4D4D8), hex(0xFAE6E6), true);
    setColor(cr, hex(0xE8B8C2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Little hearts at the tray's ends and dots along the paper.
    for (double x : {9.0, w - 9.0}) {
        heartPath(cr, x, (trayTop + trayBottom) / 2, 5);
        setColor(cr, hex(0xF49AB8));
        cairo_fill(cr);
    }
    for (double x = 40; x < w; x += 64) {
        circlePath(cr, x, h - 9, 2.2);
        setColor(cr, hex(0xF0C4CE));
        cairo_fill(cr);
    }
}

void filler(cairo_t* cr, int w, int h) { pastelBackdrop(cr, w, h, hex(0xFFE6EE), hex(0xFFF6EA), hex(0xF49AB8), 5201); }

} // namespace

void addLevelMapArt(ContentSet& set) {
    set.add(Picture{"UI/maps/region/filler_bg.png", 640, 960, filler});
    addRegionMaps(set);
    set.add(Picture{"UI/maps/region/regmap_panel.png", kPanelW, kPanelH, panel});
    for (int pin = 1; pin <= LM::kPins; ++pin) {
        const std::string stem = "UI/maps/region/pins/pin_" + std::to_string(pin) + "_";
        for (int kind = 1; kind <= 4; ++kind) {
            const PinLook& look = kind <= 2 ? kCurrentPin : kDonePin;
            const bool pressed = kind % 2 == 0;
            set.add(Picture{stem + std::to_string(kind) + ".png", kPinW, kPinH,
                            [pin, look, pressed](cairo_t* cr, int w, int h) { drawPin(cr, w, h, pin, look, pressed); }});
        }
    }
    for (int region = 1; region <= LM::kRegions; ++region)
        for (int k = 1; k <= LM::kPins; ++k) {
            const int id = (region - 1) * LM::kPins + k;
            set.add(Picture{"UI/diary/monsters/monster_" + std::to_string(region) + "_" + std::to_string(k) + ".png", kPortrait,
                            kPortrait, [id](cairo_t* cr, int w, int h) { monsterPortrait(cr, w, h, id); }});
        }
    set.add(Picture{"UI/diary/monsters/diary_places_unknownmonsters.png", kPortrait, kPortrait, unknownPortrait});
}

} // namespace cg
