// The match's pause button "UI/btn_pause_01/02.png" and its layers: the pause panel
// "UI/paused/paused_panel.png" with its two tiles "main_btn_settings_01/02.png" and
// "main_btn_backtomain_01/02.png", and the sound settings' panel "UI/settings/settings_panel.png"
// with its confirm button "UI/settings/btn_confirmed_01/02.png". The leave layer, the veil, the
// switches and the resume button are the preparation's and the options' own pictures.
// The game places these on the 640 x 960 design screen (y up): the pause button's bottom edge on
// the screen's at x 107, both panels centred at (320, 480), the tiles' centres 100 points either
// side of the centre, the settings rows' trays at y 522 and 427, the confirm button at (80, 60).
#include <algorithm>
#include <cmath>
#include <string>

#include "SettingsArt.h"
#include "StoreArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

// Paints the match's pause button, the two dialogs opened around it and their buttons as cairo
// pictures. addPauseArt is the way in: it hands the content set a name, a size and a painter
// callback for each picture. Picture y runs down while the game's screen y runs up, so rows given
// in screen points are converted before drawing. The pause button and the tiles show a press by
// shifting down over a shadow that stays put.
constexpr double kTau = 6.283185307179586;
const Color kPlum = hex(0x7A3E62);
const CandyLook kRibbonLook{hex(0xFFB8D8), hex(0xF07AB0), kPlum, hex(0xFFFFFF), hex(0xFFE8F4)};
const CandyLook kDoneLook{hex(0x9AF2C0), hex(0x2EBE82), hex(0x13664A), hex(0xFFFFFF), hex(0xE4FFF0)};
const FramedLook kPanelLook{hex(0xFFC8DC), hex(0xF08AB4), hex(0x7A3458), hex(0xFFFDF8), hex(0xFFF0F4), hex(0xF0B0C8),
                            hex(0xFFC8DC, 0.3)};

struct TileLook {
    Color top, bottom, outline, caption;
};
const TileLook kSettingsTile{hex(0xC8DCFA), hex(0x86A6DC), hex(0x2E4074), hex(0xFFFFFF)};
const TileLook kHomeTile{hex(0xFFD2B8), hex(0xF59A7A), hex(0x7A3424), hex(0xFFFFFF)};

// ---- the pause button -------------------------------------------------------------------------

const Color kPauseTop = hex(0xFFC2DC), kPauseBottom = hex(0xEC6FA6), kPauseRim = hex(0x7A2A52);

// At 96 x 96 the radius is 43 and the disc's centre is at y 46, or 48 when pressed. The shadow
// stays at y 50 in both states, so pressing cuts its visible edge from 4 to 2 pixels and the
// button seems to sink.
void pauseButton(cairo_t* cr, int w, int h, bool pressed) {
    const double cx = w / 2.0, r = w / 2.0 - 5, cy = h / 2.0 - 2 + (pressed ? 2 : 0);
    circlePath(cr, cx, h / 2.0 + 2, r);
    setColor(cr, alpha(darken(kPauseBottom, 0.45), 0.5));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, pressed ? darken(kPauseTop, 0.12) : kPauseTop,
                 pressed ? darken(kPauseBottom, 0.12) : kPauseBottom, true);
    setColor(cr, kPauseRim);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r - 5);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Two round-ended bars.
    for (int side : {-1, 1}) {
        roundedRectPath(cr, cx + side * r * 0.26 - r * 0.13, cy - r * 0.42, r * 0.26, r * 0.84, r * 0.1);
        flatFill(cr, kWhite, kPauseRim, 2.5);
    }
    if (!pressed) {
        ellipsePath(cr, cx - r * 0.32, cy - r * 0.6, r * 0.34, r * 0.14);
        setColor(cr, alpha(kWhite, 0.5));
        cairo_fill(cr);
    }
}

// ---- the pause panel and its tiles ------------------------------------------------------------

void pausePanel(cairo_t* cr, int w, int h) {
    framedPanel(cr, w, h, 6, 34, w - 12, h - 44, 44, 12, kPanelLook, 9101);
    titleRibbon(cr, w / 2.0, 4, 260, 60, kRibbonLook, "Paused", 40);
    twinkle(cr, 40, 74, 8, hex(0xFFD23A));
    twinkle(cr, w - 44, 80, 7, hex(0xFFB0D0));
    twinkle(cr, w - 48, h - 44, 9, hex(0xFFD23A));
    twinkle(cr, 46, h - 50, 6, hex(0xFFB0D0));
    // A soft band behind the two tiles.
    roundedRectPath(cr, 34, h / 2.0 - 86, w - 68, 172, 40);
    setColor(cr, hex(0xFFE6EE, 0.85));
    cairo_fill(cr);
}

void gearIcon(cairo_t* cr, double cx, double cy, double r, Color fill, Color rim) {
    constexpr int kTeeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = i * kTau / (kTeeth * 4) - kTau / (kTeeth * 8);
        const double rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.76;
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    // Without a new sub-path, cairo would join the gear's outline to the hole's circle with a
    // line. The even-odd rule then leaves the area inside both outlines empty, so the background
    // shows through the hub.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.3, kTau, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    flatFill(cr, fill, rim, 3);
    // The fill rule is context state and is not saved here, so it is put back to cairo's default
    // for what is drawn next, such as the tile's caption.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Heights are measured up from base, the floor line. The roof goes first because the wall, whose
// top is 0.07 r above the eaves, covers the roof's lower edge; the door and the heart in the gable
// then go on top.
void houseIcon(cairo_t* cr, double cx, double cy, double r, Color rim) {
    const double base = cy + r * 0.75;
    cairo_move_to(cr, cx - r * 1.05, base - r * 0.95);
    cairo_line_to(cr, cx, base - r * 1.8);
    cairo_line_to(cr, cx + r * 1.05, base - r * 0.95);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    flatFill(cr, hex(0xF2627A), rim, 3);
    roundedRectPath(cr, cx - r * 0.78, base - r * 1.02, r * 1.56, r * 1.02, 5);
    flatFill(cr, hex(0xFFF3DC), rim, 3);
    roundedRectPath(cr, cx - r * 0.22, base - r * 0.6, r * 0.44, r * 0.6, r * 0.16);
    flatFill(cr, hex(0xB8744A), rim, 2);
    heartPath(cr, cx, base - r * 1.22, r * 0.16);
    flatFill(cr, hex(0xFF5A8A), kWhite, 1.6);
}

/// A rounded tile with an icon above its caption; `pressed` sinks and darkens it.
template <class Icon>
void tile(cairo_t* cr, int w, int h, const TileLook& look, bool pressed, const std::string& text, Icon icon) {
    // For a 200 x 200 picture the body is 180 x 178 from (10, 8). The shadow, 8 lower, ends at y
    // 194, so the 14 pixels left below the body hold both it and the 4 pixel press.
    const double x = 10, y = 8, tw = w - 20, th = h - 22, r = 34, dy = pressed ? 4 : 0;
    roundedRectPath(cr, x, y + 8, tw, th, r);
    setColor(cr, alpha(darken(look.bottom, 0.45), 0.5));
    cairo_fill(cr);
    roundedRectPath(cr, x, y + dy, tw, th, r);
    fillVertical(cr, y + dy, y + dy + th, pressed ? darken(look.top, 0.12) : look.top,
                 pressed ? darken(look.bottom, 0.12) : look.bottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 6, y + dy + 6, tw - 12, th - 12, r - 6);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (!pressed) {
        roundedRectPath(cr, x + 22, y + 10, tw - 44, th * 0.22, th * 0.11);
        setColor(cr, alpha(kWhite, 0.32));
        cairo_fill(cr);
    }
    icon(cr, w / 2.0, y + dy + th * 0.42, th * 0.24);
    const double size = 30;
    // This only ever shrinks the caption, in proportion to its width. With 160 pixels of room, a
    // text 200 wide at size 30 is drawn at 24, and one that fits stays at 30.
    const double s = std::min(1.0, (tw - 20) / displayTextWidth(text, size)) * size;
    caption(cr, text, w / 2.0, y + dy + th - 20, s, look.caption, lighten(look.top, 0.5), look.outline, 3);
}

// ---- the sound settings -----------------------------------------------------------------------

constexpr int kSoundPanelW = 624, kSoundPanelH = 360;
// The value is the panel's centre at screen y 480 plus half its height, 480 + 180 = 660, so it
// must change together with kSoundPanelH. Subtracting a screen y from it gives the picture y: the
// tray at 522 lands at 138.
constexpr double kSoundPanelTop = 660; // the panel's top edge on the screen (points, y up)


// Builds from back to front: blurred shadow, pink frame, pale inner sheet, trays, then ribbon. The
// inner sheet is inset by 11 and its corner radius drops by the same 11, from 44 to 33, which
// keeps the frame's width even round the corners.
void soundPanel(cairo_t* cr, int w, int h) {
    const double top = 34;
    drawBlurred(cr, w, h, 4, [&](cairo_t* c) {
        roundedRectPath(c, 2, top + 7, w - 4, h - top - 9, 44);
        setColor(c, hex(0x4A1A3A, 0.3));
        cairo_fill(c);
    });
    roundedRectPath(cr, 2, top, w - 4, h - top - 4, 44);
    fillVertical(cr, top, h, hex(0xFFC2DC), hex(0xEE8AB8), true);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRectPath(cr, 13, top + 11, w - 26, h - top - 26, 33);
    fillVertical(cr, top, h, hex(0xFFFDF8), hex(0xFFF0F4), true);
    setColor(cr, hex(0xD878A4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rowTray(cr, kSoundPanelW, kSoundPanelTop - 522, 84);
    rowTray(cr, kSoundPanelW, kSoundPanelTop - 427, 84);
    // A dotted line with a heart under the switches.
    const double dy = kSoundPanelTop - 348;
    heartRule(cr, w, dy);
    titleRibbon(cr, w / 2.0, 4, 260, 60, kRibbonLook, "Sound", 40);
    twinkle(cr, 40, top + 40, 8, hex(0xFFD23A));
    twinkle(cr, w - 40, top + 44, 7, hex(0xFFD23A));
}

} // namespace

// Each pass of the loop adds one state of the four buttons, numbered 1 at rest and 2 when pressed.
// The callbacks copy pressed, so they do not depend on the loop variable once it is gone.
void addPauseArt(ContentSet& set) {
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "2" : "1";
        set.add(Picture{"UI/btn_pause_0" + n + ".png", 96, 96,
                        [pressed](cairo_t* cr, int w, int h) { pauseButton(cr, w, h, pressed); }});
        set.add(Picture{"UI/paused/main_btn_settings_0" + n + ".png", 200, 200, [pressed](cairo_t* cr, int w, int h) {
                            tile(cr, w, h, kSettingsTile, pressed, "Settings", [](cairo_t* c, double cx, double cy, double r) {
                                gearIcon(c, cx, cy, r, kWhite, kSettingsTile.outline);
                            });
                        }});
        set.add(Picture{"UI/paused/main_btn_backtomain_0" + n + ".png", 200, 200, [pressed](cairo_t* cr, int w, int h) {
                            tile(cr, w, h, kHomeTile, pressed, "Main Menu", [](cairo_t* c, double cx, double cy, double r) {
                                houseIcon(c, cx, cy, r, kHomeTile.outline);
                            });
                        }});
        set.add(Picture{"UI/settings/btn_confirmed_0" + n + ".png", 150, 80, [pressed](cairo_t* cr, int w, int) {
                            candyButton(cr, 4, 2, w - 8, 66, kDoneLook, pressed, "Done", 32);
                        }});
    }
    set.add(Picture{"UI/paused/paused_panel.png", 480, 400, pausePanel});
    set.add(Picture{"UI/settings/settings_panel.png", kSoundPanelW, kSoundPanelH, soundPanel});
}

} // namespace cg
