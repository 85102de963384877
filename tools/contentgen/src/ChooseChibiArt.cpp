// The chibi selection (and the revive ring, which shows the same portraits): the backdrop
// "UI/choose_chibi/choosechibi_bg_all.png", the portrait buttons "UI/chibis/chibi_btn_0<n>_01.png"
// (normal), "_02.png" (selected, gold-ringed) and "_03.png" (the same portrait greyed: the
// countdown bar of a sleeping chibi), the crown "UI/chibis/chibi_crown.png", the name plates
// "UI/choose_chibi/chibiname_0<n>.png", the timer panel, the "CHOOSE" button
// "UI/btn_choose_01/02.png", the dressing-room and revive buttons.
// The scene puts the portraits in two rows at the top (y 670..930), the chibi large at (120, 430),
// her name plate centred at (460, 510), the description box from (100, 400) down to y 200, the
// ability line at y 200, the timer panel at (320, 70) and "CHOOSE" at (128, 20).
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "ChibiLooks.h"
#include "ChibiRig.h"
#include "Content.h"
#include "Gfx.h"
#include "SettingsArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kScreenW = 640, kScreenH = 960;
constexpr double row(double designY) { return kScreenH - designY; }

// The heroines' names, in chibi id order (shown on the name plates).
const char* const kChibiNames[kChibiCount] = {"Momo", "Sunny", "Hazel", "Stella", "Yuki", "Mei", "Kiki", "Amber", "Luna"};

// ---- portraits ---------------------------------------------------------------------------------

constexpr int kBtnW = 110, kBtnH = 120;
constexpr double kCardX = 5, kCardY = 4, kCardW = kBtnW - 10, kCardH = kBtnH - 12, kCardR = 20;

/// Her head and shoulders from her idle frame, framed in a card of her outfit's colour.
void portrait(cairo_t* cr, int w, int h, int id, bool selected) {
    const ChibiLook& look = chibiLook(id);
    if (selected) {
        drawBlurred(cr, w, h, 3, [&](cairo_t* c) {
            roundedRectPath(c, kCardX - 1, kCardY - 1, kCardW + 2, kCardH + 2, kCardR);
            setColor(c, hex(0xFFD23A, 0.95));
            cairo_set_line_width(c, 6);
            cairo_stroke(c);
        });
    }
    roundedRectPath(cr, kCardX, kCardY + 5, kCardW, kCardH, kCardR);
    setColor(cr, alpha(darken(look.outfitShade, 0.5), 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, kCardX, kCardY, kCardW, kCardH, kCardR);
    const Color top = mix(look.outfit, kWhite, selected ? 0.8 : 0.6), bottom = mix(look.outfit, kWhite, selected ? 0.45 : 0.2);
    fillVertical(cr, kCardY, kCardY + kCardH, top, bottom, true);
    cairo_save(cr);
    cairo_clip(cr);
    glowDisc(cr, w / 2.0, kCardY + kCardH * 0.45, kCardW * 0.55, alpha(kWhite, 0.8));
    Rng rng(uint64_t(8600 + id));
    for (int i = 0; i < 5; ++i) {
        circlePath(cr, rng.range(kCardX, kCardX + kCardW), rng.range(kCardY, kCardY + kCardH), rng.range(3, 6));
        setColor(cr, alpha(kWhite, 0.45));
        cairo_fill(cr);
    }
    // The idle frame's head centre is near (77, 100); show it at the card's upper middle.
    const double s = 0.78;
    cairo_translate(cr, w / 2.0 - 77 * s, kCardY + kCardH * 0.52 - 100 * s);
    cairo_scale(cr, s, s);
    drawChibiFrame(cr, id, rig::idlePose(0));
    cairo_restore(cr);
    roundedRectPath(cr, kCardX, kCardY, kCardW, kCardH, kCardR);
    setColor(cr, selected ? hex(0xC07A10) : kWhite);
    cairo_set_line_width(cr, selected ? 5 : 4);
    cairo_stroke_preserve(cr);
    setColor(cr, selected ? hex(0xFFE070) : darken(look.outfitShade, 0.35));
    cairo_set_line_width(cr, selected ? 2 : 1.4);
    cairo_stroke(cr);
    if (selected) {
        twinkle(cr, kCardX + kCardW - 10, kCardY + 12, 7, kWhite);
        twinkle(cr, kCardX + 10, kCardY + kCardH - 12, 5, hex(0xFFF6A8));
    }
}

/// 50 x 40: a small gold crown with three jewels.
void crown(cairo_t* cr, int w, int h) {
    const double l = 4, r = w - 4, base = h - 6, top = 6;
    auto body = [&](cairo_t* c) {
        cairo_move_to(c, l + 3, base);
        cairo_line_to(c, l, top + 12);
        cairo_line_to(c, l + (r - l) * 0.27, top + 20);
        cairo_line_to(c, w / 2.0, top);
        cairo_line_to(c, l + (r - l) * 0.73, top + 20);
        cairo_line_to(c, r, top + 12);
        cairo_line_to(c, r - 3, base);
        cairo_close_path(c);
    };
    drawBlurred(cr, w, h, 1.5, [&](cairo_t* c) {
        cairo_translate(c, 0, 2);
        body(c);
        setColor(c, hex(0x6A3A10, 0.4));
        cairo_fill(c);
    });
    body(cr);
    fillVertical(cr, top, base, hex(0xFFF2A0), hex(0xF0A020), true);
    setColor(cr, hex(0x8A4A0E));
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    roundedRectPath(cr, l + 2, base - 8, r - l - 4, 8, 3);
    flatFill(cr, hex(0xFFC83A), hex(0x8A4A0E), 1.6);
    const Color jewels[] = {hex(0xFF4E86), hex(0x4AB0FF), hex(0x5CD86A)};
    for (int k = 0; k < 3; ++k) {
        circlePath(cr, w / 2.0 + (k - 1) * 12, base - 4, 2.6);
        setColor(cr, jewels[k]);
        cairo_fill(cr);
    }
    for (double x : {l, w / 2.0, r}) {
        circlePath(cr, x, x == w / 2.0 ? top : top + 12, 3);
        flatFill(cr, hex(0xFFF6C0), hex(0x8A4A0E), 1.2);
    }
}

// ---- name plates, panels, buttons -----------------------------------------------------------------

void namePlate(cairo_t* cr, int w, int h, int id) {
    const ChibiLook& look = chibiLook(id);
    // Her outfit's colour, or her ribbon's where the outfit is too pale to carry white letters.
    const double lum = 0.3 * look.outfit.r + 0.59 * look.outfit.g + 0.11 * look.outfit.b;
    const Color body = lum > 0.8 ? look.ribbon : look.outfit;
    const CandyLook plate{mix(body, kWhite, 0.35), darken(body, 0.15), darken(body, 0.55), kWhite, mix(body, kWhite, 0.8)};
    const double bandH = h - 16;
    titleRibbon(cr, w / 2.0, 4, w - 2 * bandH * 0.75 - 4, bandH, plate, kChibiNames[id - 1], bandH * 0.7);
    heartPath(cr, 18, 14, 7);
    flatFill(cr, look.ribbon, kWhite, 1.4);
}

/// 240 x 90: a night-blue panel with a moon and "z"s; the countdown text sits 15 under its centre.
void timerPanel(cairo_t* cr, int w, int h) {
    const double x = 4, y = 4, pw = w - 8, ph = h - 10, r = 26;
    roundedRectPath(cr, x, y + 4, pw, ph, r);
    setColor(cr, hex(0x1A1040, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, pw, ph, r);
    fillVertical(cr, y, y + ph, hex(0x6A5AB8), hex(0x3A2C78), true);
    setColor(cr, hex(0xD8CCFF));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 44, y + ph / 2 - 2, pw - 88, ph / 2 - 6, 14);
    setColor(cr, hex(0x1E1650, 0.45));
    cairo_fill(cr);
    // A crescent moon on the left, sleepy "z"s on the right.
    const double mx = 28, my = h / 2.0 - 4;
    circlePath(cr, mx, my, 15);
    setColor(cr, hex(0xFFF2A0));
    cairo_fill(cr);
    circlePath(cr, mx + 7, my - 5, 13);
    fillVertical(cr, y, y + ph, hex(0x6A5AB8), hex(0x4A3C90));
    cairo_new_path(cr);
    for (auto [zx, zy, zs] : {std::tuple{w - 34.0, h / 2.0 + 2, 18.0}, {w - 20.0, h / 2.0 - 16, 13.0}}) {
        displayTextPath(cr, "z", zx, zy, zs);
        setColor(cr, hex(0xE8E0FF));
        cairo_fill(cr);
    }
    twinkle(cr, 56, 16, 5, hex(0xFFF6C0));
    twinkle(cr, w - 60, 18, 4, kWhite);
}

const CandyLook kChooseLook{hex(0xFFC4DC), hex(0xEE5E9A), hex(0x7A1E4A), kWhite, hex(0xFFE8F2)};
const CandyLook kReviveLook{hex(0xD8C8FF), hex(0x8A6AE0), hex(0x3A2478), kWhite, hex(0xF0E8FF)};
const CandyLook kDressLook{hex(0xFFE08A), hex(0xF2A43A), hex(0x7A4410), kWhite, hex(0xFFF4D8)};

/// A small potion bottle (for the revive button).
void potionGlyph(cairo_t* cr, double cx, double cy, double s) {
    roundedRectPath(cr, cx - s * 0.22, cy - s * 1.05, s * 0.44, s * 0.4, s * 0.08);
    flatFill(cr, hex(0xC88A50), hex(0x3A2478), 1.5);
    circlePath(cr, cx, cy + s * 0.2, s * 0.62);
    fillVertical(cr, cy - s * 0.5, cy + s * 0.8, hex(0xFFB0E0), hex(0xE04AA0), true);
    setColor(cr, hex(0x3A2478));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    ellipsePath(cr, cx - s * 0.22, cy, s * 0.14, s * 0.22);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_fill(cr);
}

void reviveButton(cairo_t* cr, int w, int h, bool pressed) {
    const double bh = h - 10;
    candyButton(cr, 3, 2, w - 6, bh, kReviveLook, pressed, "", 0);
    const double dy = pressed ? 3 : 0, mid = 2 + bh / 2 + dy;
    potionGlyph(cr, 34, mid + 2, 18);
    const double size = 34, room = w - 70, s = std::min(1.0, (room - 14) / displayTextWidth("REVIVE", size)) * size;
    caption(cr, "REVIVE", 58 + room / 2, mid + s * 0.36, s, kWhite, kReviveLook.textBottom, kReviveLook.outline, 3);
}

/// A dress on a hanger over a small "DRESS UP" caption.
void dressingRoomButton(cairo_t* cr, int w, int h, bool pressed) {
    const double bh = h - 10;
    candyButton(cr, 3, 2, w - 6, bh, kDressLook, pressed, "", 0);
    const double dy = pressed ? 3 : 0, cx = w / 2.0, top = 12 + dy;
    cairo_move_to(cr, cx, top + 4);
    cairo_curve_to(cr, cx, top - 4, cx + 7, top - 2, cx + 5, top + 3);
    cairo_move_to(cr, cx - 16, top + 14);
    cairo_line_to(cr, cx, top + 4);
    cairo_line_to(cr, cx + 16, top + 14);
    setColor(cr, hex(0x7A4410));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 9, top + 12);
    cairo_line_to(cr, cx + 9, top + 12);
    cairo_line_to(cr, cx + 7, top + 22);
    cairo_line_to(cr, cx + 20, top + 44);
    cairo_line_to(cr, cx - 20, top + 44);
    cairo_line_to(cr, cx - 7, top + 22);
    cairo_close_path(cr);
    toonFill(cr, hex(0xFF7AB0), cx - 20, top + 12, 40, 32, hex(0x7A1E4A), 2);
    heartPath(cr, cx, top + 30, 4.5);
    setColor(cr, kWhite);
    cairo_fill(cr);
    const double size = 20, s = std::min(1.0, (w - 20) / displayTextWidth("DRESS UP", size)) * size;
    caption(cr, "DRESS UP", cx, 2 + bh - 10 + dy, s, kWhite, kDressLook.textBottom, kDressLook.outline, 2.5);
}

// ---- the backdrop --------------------------------------------------------------------------------

/// Pastel room: two shelves for the portrait rows, a round stage for the chibi, a paper card for
/// her description and a soft well at the bottom for CHOOSE and the timer.
void backdrop(cairo_t* cr, int w, int h) {
    pastelBackdrop(cr, w, h, hex(0xFFE6F2), hex(0xFFD4E4), hex(0xFF8AB8), 8701);
    // A scalloped curtain valance along the top.
    for (int k = 0; k <= 10; ++k) {
        circlePath(cr, k * 64.0, 6, 38);
        setColor(cr, k % 2 ? hex(0xFF9AC4) : hex(0xFFB6D4));
        cairo_fill(cr);
    }
    // The portrait rows: shelves under each (buttons' bottoms at y 780..810 and 670..700).
    for (auto [y, c] : {std::tuple{row(784), hex(0xF7C0D8)}, {row(674), hex(0xE8B4F0)}}) {
        roundedRectPath(cr, 6, y - 6, w - 12, 16, 8);
        fillVertical(cr, y - 6, y + 10, lighten(c, 0.3), c);
        roundedRectPath(cr, 6, y + 6, w - 12, 6, 3);
        setColor(cr, alpha(darken(c, 0.4), 0.35));
        cairo_fill(cr);
    }
    // The stage under the large chibi (her feet at y 430, centred near x 200).
    const double stageX = 205, stageY = row(434);
    glowDisc(cr, stageX, stageY - 80, 150, hex(0xFFFFFF, 0.75));
    ellipsePath(cr, stageX, stageY + 4, 112, 26);
    setColor(cr, hex(0xC86A9A, 0.35));
    cairo_fill(cr);
    ellipsePath(cr, stageX, stageY, 110, 24);
    fillVertical(cr, stageY - 24, stageY + 24, hex(0xFFF6FA), hex(0xF6B8D4), true);
    setColor(cr, hex(0xE07AA8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipsePath(cr, stageX, stageY - 2, 86, 15);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The description card (x 100..560 from y 400 down) and the ability line under it at y 200.
    const double cx0 = 72, cy0 = row(414), cw = w - 144, ch = row(160) - cy0;
    roundedRectPath(cr, cx0, cy0 + 6, cw, ch, 28);
    setColor(cr, hex(0xA85A80, 0.2));
    cairo_fill(cr);
    roundedRectPath(cr, cx0, cy0, cw, ch, 28);
    fillVertical(cr, cy0, cy0 + ch, hex(0xFFFFFF, 0.94), hex(0xFFF2F8, 0.94), true);
    setColor(cr, hex(0xF2A6C6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    roundedRectPath(cr, cx0 + 10, cy0 + 10, cw - 20, ch - 20, 20);
    setColor(cr, hex(0xF7C4DA));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, cx0 + 30, row(236));
    cairo_line_to(cr, cx0 + cw - 30, row(236));
    setColor(cr, hex(0xF7C4DA));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The bottom well for CHOOSE / the timer panel.
    ellipsePath(cr, w / 2.0, row(56), 220, 46);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_fill(cr);
}

} // namespace

void addChooseChibiArt(ContentSet& set) {
    set.add(Picture{"UI/choose_chibi/choosechibi_bg_all.png", kScreenW, kScreenH, backdrop});
    for (int id = 1; id <= kChibiCount; ++id) {
        const std::string stem = "UI/chibis/chibi_btn_0" + std::to_string(id);
        set.add(Picture{stem + "_01.png", kBtnW, kBtnH, [id](cairo_t* cr, int w, int h) { portrait(cr, w, h, id, false); }});
        set.add(Picture{stem + "_02.png", kBtnW, kBtnH, [id](cairo_t* cr, int w, int h) { portrait(cr, w, h, id, true); }});
        set.add(Picture{stem + "_03.png", kBtnW, kBtnH, [id](cairo_t* cr, int w, int h) {
                            drawGreyed(cr, w, h, 1.0, 0.3, [&](cairo_t* c) { portrait(c, w, h, id, false); });
                        }});
        set.add(Picture{"UI/choose_chibi/chibiname_0" + std::to_string(id) + ".png", 260, 62,
                        [id](cairo_t* cr, int w, int h) { namePlate(cr, w, h, id); }});
    }
    set.add(Picture{"UI/chibis/chibi_crown.png", 50, 40, crown});
    set.add(Picture{"UI/choose_chibi/panel_timer.png", 240, 90, timerPanel});
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "2" : "1";
        set.add(Picture{"UI/btn_choose_0" + n + ".png", 220, 80, [pressed](cairo_t* cr, int w, int h) {
                            candyButton(cr, 3, 2, w - 6, h - 10, kChooseLook, pressed, "CHOOSE", 42);
                        }});
        set.add(Picture{"UI/choose_chibi/btn_revive_" + n + ".png", 180, 70,
                        [pressed](cairo_t* cr, int w, int h) { reviveButton(cr, w, h, pressed); }});
        set.add(Picture{"UI/choose_chibi/btn_dressingroom_" + n + ".png", 110, 90,
                        [pressed](cairo_t* cr, int w, int h) { dressingRoomButton(cr, w, h, pressed); }});
    }
}

} // namespace cg
