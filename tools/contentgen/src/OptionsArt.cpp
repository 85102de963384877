// The options screen: "UI/settings/settings_bg_all.png", the panel "settings_panel_01.png"
// (title ribbon, a tray per switch row, a divider above log-out and credits), the row icons,
// the switch buttons ("settings_btn_ok_01/02/03.png", "settings_btn_noway_01/02/03.png": the
// chosen side lit, the other side dim, pressed), "btn_logout_1/2.png", "btn_credits_1/2.png"
// and "UI/btn_resume_01/02.png".
// The game places these at fixed points: the panel centred at (320, 480), the row buttons'
// bottom-left corners at x 390 and 520, the labels from x 130; positions below follow that.
#include <cmath>
#include <string>
#include <tuple>

#include "SettingsArt.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kPanelW = 624, kPanelH = 560;
constexpr double kPanelTop = 760; // the panel's top edge on the screen (points, y up)
double panelY(double screenY) { return kPanelTop - screenY; }

const Color kPlum = hex(0x7A3E62);
const CandyLook kRibbonLook{hex(0xFFB8D8), hex(0xF07AB0), kPlum, hex(0xFFFFFF), hex(0xFFE8F4)};
const CandyLook kOkLit{hex(0x9AF2C0), hex(0x2EBE82), hex(0x13664A), hex(0xFFFFFF), hex(0xE4FFF0)};
const CandyLook kNowayLit{hex(0xFFB0B8), hex(0xF0607A), hex(0x8A2440), hex(0xFFFFFF), hex(0xFFECEE)};
const CandyLook kDim{hex(0xF4EEF1), hex(0xDCD0D6), hex(0xA8919E), hex(0xFFFFFF), hex(0xF4EEF1)};
const CandyLook kLogOutLook{hex(0xD8C4FF), hex(0x9A7AE8), hex(0x45307A), hex(0xFFFFFF), hex(0xF0E8FF)};
const CandyLook kCreditsLook{hex(0xFFE49A), hex(0xFFB040), hex(0x8A4A12), hex(0xFFFFFF), hex(0xFFF4D8)};
const CandyLook kResumeLook{hex(0x9AE0FF), hex(0x3AA0E8), hex(0x14507A), hex(0xFFFFFF), hex(0xE8F6FF)};

void background(cairo_t* cr, int w, int h) {
    pastelBackdrop(cr, w, h, hex(0xFFE6EE), hex(0xE6DDFB), hex(0xF07AB0), 811);
    // Big soft music notes in the corners.
    for (const auto& [x, y, s] : {std::tuple{70.0, 120.0, 1.3}, {580.0, 880.0, 1.1}, {560.0, 150.0, 0.9}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        circlePath(cr, -14, 22, 14);
        cairo_rectangle(cr, -2, -34, 6, 56);
        cairo_move_to(cr, 4, -34);
        cairo_curve_to(cr, 26, -26, 30, -10, 20, 2);
        cairo_curve_to(cr, 24, -12, 16, -20, 4, -20);
        cairo_close_path(cr);
        setColor(cr, alpha(kWhite, 0.5));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}


void panel(cairo_t* cr, int w, int h) {
    const double top = 34, border = 11, r = 44;
    drawBlurred(cr, w, h, 4, [&](cairo_t* c) {
        roundedRectPath(c, 2, top + 7, w - 4, h - top - 9, r);
        setColor(c, hex(0x4A1A3A, 0.3));
        cairo_fill(c);
    });
    roundedRectPath(cr, 2, top, w - 4, h - top - 4, r);
    fillVertical(cr, top, h, hex(0xFFC2DC), hex(0xEE8AB8), true);
    setColor(cr, kPlum);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRectPath(cr, 2 + border, top + border, w - 4 - 2 * border, h - top - 4 - 2 * border, r - border);
    fillVertical(cr, top, h, hex(0xFFFDF8), hex(0xFFF0F4), true);
    setColor(cr, hex(0xD878A4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rowTray(cr, kPanelW, panelY(595), 84);
    rowTray(cr, kPanelW, panelY(500), 84);
    // A dotted line with a heart between the switches and the account buttons.
    const double dy = panelY(448);
    heartRule(cr, w, dy);
    titleRibbon(cr, w / 2.0, 4, 300, 60, kRibbonLook, "Settings", 40);
    twinkle(cr, 40, top + 40, 8, hex(0xFFD23A));
    twinkle(cr, w - 40, top + 44, 7, hex(0xFFD23A));
    twinkle(cr, w - 46, h - 40, 9, hex(0xFF9AC8));
}

/// A round badge holding a white glyph drawn by `glyph` around (0, 0), about 40 px across.
template <class Glyph>
void badge(cairo_t* cr, int w, int h, Color top, Color bottom, Glyph glyph) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
    circlePath(cr, cx, cy + 3, r);
    setColor(cr, hex(0x5A2E4A, 0.3));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, top, bottom, true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    glyph(cr);
    cairo_restore(cr);
    ellipsePath(cr, cx - r * 0.3, cy - r * 0.55, r * 0.32, r * 0.14);
    setColor(cr, alpha(kWhite, 0.45));
    cairo_fill(cr);
}

void musicIcon(cairo_t* cr, int w, int h) {
    badge(cr, w, h, hex(0xFFA8CC), hex(0xE8609A), [](cairo_t* c) {
        // Two beamed quavers.
        setColor(c, kWhite);
        ellipsePath(c, -9, 11, 7, 5.5);
        ellipsePath(c, 9, 7, 7, 5.5);
        cairo_fill(c);
        cairo_rectangle(c, -4, -13, 3.5, 24);
        cairo_rectangle(c, 14, -17, 3.5, 24);
        cairo_fill(c);
        cairo_move_to(c, -4, -13);
        cairo_line_to(c, 17.5, -17);
        cairo_line_to(c, 17.5, -10);
        cairo_line_to(c, -4, -6);
        cairo_close_path(c);
        cairo_fill(c);
    });
}

void effectsIcon(cairo_t* cr, int w, int h) {
    badge(cr, w, h, hex(0xB8D8FF), hex(0x6A9AE8), [](cairo_t* c) {
        // A little speaker with two sound waves.
        setColor(c, kWhite);
        cairo_move_to(c, -16, -6);
        cairo_line_to(c, -8, -6);
        cairo_line_to(c, 2, -15);
        cairo_line_to(c, 2, 15);
        cairo_line_to(c, -8, 6);
        cairo_line_to(c, -16, 6);
        cairo_close_path(c);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, 3);
        cairo_fill_preserve(c);
        cairo_stroke(c);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(c, 3.5);
        for (double rr : {8.0, 15.0}) {
            cairo_new_path(c);
            cairo_arc(c, 3, 0, rr, -0.8, 0.8);
            cairo_stroke(c);
        }
    });
}

// The switch buttons: the ok picture keeps a clear strip on its left, so the pill starts
// right of the longer row label's end.
constexpr int kOkW = 116, kNowayW = 100, kSwitchH = 64;
constexpr double kOkPillX = 22, kNowayPillX = 2, kPillW = 90, kPillH = 54;

/// state 1 lit, 2 dim, 3 pressed (the lit look, sunk).
void switchButton(cairo_t* cr, double pillX, const CandyLook& lit, int state, const char* text) {
    const CandyLook& look = state == 2 ? kDim : lit;
    candyButton(cr, pillX, 2, kPillW, kPillH, look, state == 3, text, 24);
    if (state == 1) twinkle(cr, pillX + kPillW - 10, 8, 6, hex(0xFFF6B0));
}

} // namespace

void addOptionsArt(ContentSet& set) {
    set.add(Picture{"UI/settings/settings_bg_all.png", 640, 960, background});
    set.add(Picture{"UI/settings/settings_panel_01.png", kPanelW, kPanelH, panel});
    set.add(Picture{"UI/settings/settings_icon_music.png", 60, 60, musicIcon});
    set.add(Picture{"UI/settings/settings_icon_sfx.png", 60, 60, effectsIcon});
    for (int state = 1; state <= 3; ++state) {
        const std::string n = std::to_string(state);
        set.add(Picture{"UI/settings/settings_btn_ok_0" + n + ".png", kOkW, kSwitchH,
                        [state](cairo_t* cr, int, int) { switchButton(cr, kOkPillX, kOkLit, state, "OK"); }});
        set.add(Picture{"UI/settings/settings_btn_noway_0" + n + ".png", kNowayW, kSwitchH,
                        [state](cairo_t* cr, int, int) { switchButton(cr, kNowayPillX, kNowayLit, state, "No way"); }});
    }
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "2" : "1";
        set.add(Picture{"UI/settings/btn_logout_" + n + ".png", 240, 76, [pressed](cairo_t* cr, int w, int) {
                            candyButton(cr, 4, 2, w - 8, 64, kLogOutLook, pressed, "Log out", 32);
                        }});
        set.add(Picture{"UI/settings/btn_credits_" + n + ".png", 240, 70, [pressed](cairo_t* cr, int w, int) {
                            candyButton(cr, 4, 2, w - 8, 58, kCreditsLook, pressed, "Credits", 32);
                        }});
        set.add(Picture{"UI/btn_resume_0" + n + ".png", 136, 76, [pressed](cairo_t* cr, int w, int) {
                            candyButton(cr, 4, 2, w - 8, 64, kResumeLook, pressed, "Resume", 28);
                        }});
    }
}

} // namespace cg
