// The Vorrel Pay screens. The sign-in form: the panel "UI/vpay/vpay_panel_blank.png" (the
// portal's logo on top, a small icon left of each field), the input field "UI/quillo/textfield.png",
// the edit boxes' transparent "UI/quillo/blank.png", "UI/quillo/btn_login_1/2.png" and
// "UI/vpay/btn_vpayreg_1/2.png". The registration: "vorrel/register_bg.png" (five labelled
// slots for the edit boxes), "vorrel/register_title.png" and "vorrel/btn_register_1.png".
// The game places the panel centred at (320, 555) with the fields at (325, 580) and (325, 475),
// and the registration's edit boxes at x 400, y 685..285 in steps of 100; the slots follow.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Content.h"
#include "Gfx.h"
#include "SettingsArt.h"
#include "StoreArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kPanelW = 540, kPanelH = 560;
constexpr double kPanelLeft = 320 - kPanelW / 2.0, kPanelTop = 555 + kPanelH / 2.0; // on the screen, y up
double panelX(double screenX) { return screenX - kPanelLeft; }
double panelY(double screenY) { return kPanelTop - screenY; }

constexpr int kScreenH = 960;
double screenRow(double screenY) { return kScreenH - screenY; }

const Color kTeal = hex(0x1E6B5E);
const Color kFormText = hex(0xA96C5B); // the game's text colour on these screens
const FramedLook kPortalLook{hex(0xA8EEDF), hex(0x4CBFA9), kTeal, hex(0xFFFFFF), hex(0xF0FBF7), hex(0x8AD8C6),
                             hex(0xBDEFE2, 0.35)};
const CandyLook kSignInLook{hex(0x8EE8D6), hex(0x2FAE96), hex(0x136055), hex(0xFFFFFF), hex(0xE0FFF8)};
const CandyLook kRegisterAtLook{hex(0xFFE49A), hex(0xFFB040), hex(0x8A4A12), hex(0xFFFFFF), hex(0xFFF4D8)};
const CandyLook kRegisterLook{hex(0xFFB8D8), hex(0xF07AB0), hex(0x7A3E62), hex(0xFFFFFF), hex(0xFFE8F4)};
const CandyLook kTitleLook{hex(0x9EEBDC), hex(0x3DB8A2), kTeal, hex(0xFFFFFF), hex(0xE0FFF8)};

/// A white input slot in the box (x, y, w, h): a soft shadow, a warm rim and an inner shade
/// along its top edge.
void inputSlot(cairo_t* cr, double x, double y, double w, double h) {
    const double r = std::min(h / 2, 24.0);
    roundedRectPath(cr, x, y + 3, w, h, r);
    setColor(cr, hex(0x6A4030, 0.18));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, w, h, r);
    setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xE2C4B4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRectPath(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, 12);
    fillVertical(cr, y, y + 12, hex(0xE8D8D0, 0.6), hex(0xFFFFFF, 0));
    cairo_restore(cr);
}

/// The portal's badge: a teal disc with a white "V" and a gold coin tucked at its lower right.
void portalBadge(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy + 3, r);
    setColor(cr, alpha(kTeal, 0.3));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0x8EE8D6), hex(0x2A9E88), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    setColor(cr, kTeal);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    caption(cr, "V", cx, cy + r * 0.42, r * 1.25, kWhite, hex(0xD8FFF4), kTeal, 3);
    ellipsePath(cr, cx - r * 0.3, cy - r * 0.62, r * 0.3, r * 0.11);
    setColor(cr, alpha(kWhite, 0.5));
    cairo_fill(cr);
    goldCoin(cr, cx + r * 0.72, cy + r * 0.66, r * 0.36);
}

/// A person's head and shoulders, for the user name field.
void personGlyph(cairo_t* cr, double cx, double cy, double s, Color c) {
    circlePath(cr, cx, cy - s * 0.36, s * 0.34);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.64, cy + s * 0.62);
    cairo_curve_to(cr, cx - s * 0.64, cy - s * 0.02, cx + s * 0.64, cy - s * 0.02, cx + s * 0.64, cy + s * 0.62);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

/// A padlock, for the password field.
void lockGlyph(cairo_t* cr, double cx, double cy, double s, Color c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.34, M_PI, 2 * M_PI);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    roundedRectPath(cr, cx - s * 0.52, cy - s * 0.14, s * 1.04, s * 0.78, s * 0.14);
    cairo_fill(cr);
    circlePath(cr, cx, cy + s * 0.2, s * 0.11);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

/// A round light badge holding a glyph, beside a field.
template <class Glyph>
void fieldBadge(cairo_t* cr, double cx, double cy, Glyph glyph) {
    const double r = 22;
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xDDF7F0), hex(0xB4EADC), true);
    setColor(cr, hex(0x6CC8B4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    glyph(cr, cx, cy + 1, 20, hex(0x3A9C88));
}

void signInPanel(cairo_t* cr, int w, int h) {
    framedPanel(cr, w, h, 2, 8, w - 4, h - 14, 44, 11, kPortalLook, 7301);
    // The logo: the badge and the portal's name, together centred under the panel's top.
    const std::string name = "Vorrel Pay";
    const double size = 60, badgeR = 44, gap = 18;
    const double textW = displayTextWidth(name, size), groupW = 2 * badgeR + gap + textW;
    const double left = w / 2.0 - groupW / 2, logoY = 104;
    glowDisc(cr, w / 2.0, logoY, 190, hex(0xD8F6EE, 0.8));
    portalBadge(cr, left + badgeR, logoY, badgeR);
    caption(cr, name, left + 2 * badgeR + gap + textW / 2, logoY + size * 0.34, size, hex(0x6ADCC4), hex(0x2A9E88), kTeal,
            4);
    // A dotted line under the logo.
    const double lineY = 184;
    for (double x = 70; x <= w - 70; x += 16) {
        circlePath(cr, x, lineY, 2.5);
        setColor(cr, hex(0x9ADCCC));
        cairo_fill(cr);
    }
    fieldBadge(cr, panelX(110), panelY(580), personGlyph);
    fieldBadge(cr, panelX(110), panelY(475), lockGlyph);
    twinkle(cr, 40, 40, 8, hex(0xFFD23A));
    twinkle(cr, 44, h - 46, 7, hex(0x8EE8D6));
    twinkle(cr, w - 42, h - 48, 9, hex(0xFFD23A));
}

void textField(cairo_t* cr, int w, int h) { inputSlot(cr, 3, 2, w - 6, h - 8); }

/// The registration backdrop: a paper card with a slot per edit box, each labelled on its left.
void registerBackground(cairo_t* cr, int w, int h) {
    const Color top = hex(0xDDF6EE), bottom = hex(0xFFE4EE);
    pastelBackdrop(cr, w, h, top, bottom, hex(0x4CBFA9), 7311);
    // Keep the status text's place (400, 135) clear of sprinkles.
    const double statusRow = screenRow(135);
    cairo_save(cr);
    cairo_translate(cr, 400, statusRow);
    cairo_scale(cr, 2.6, 1);
    cairo_pattern_t* clear = cairo_pattern_create_radial(0, 0, 0, 0, 0, 80);
    const Color plain = mix(top, bottom, statusRow / h);
    addStop(clear, 0, plain);
    addStop(clear, 0.65, plain);
    addStop(clear, 1, alpha(plain, 0));
    cairo_set_source(cr, clear);
    circlePath(cr, 0, 0, 80);
    cairo_fill(cr);
    cairo_pattern_destroy(clear);
    cairo_restore(cr);
    framedPanel(cr, w, h, 14, screenRow(772), w - 28, 586, 44, 11, kPortalLook, 7312);
    struct Row {
        double y;
        const char* line1;
        const char* line2; ///< a second, smaller line, or null
    } const rows[] = {{685, "Email", nullptr},
                      {585, "Username", nullptr},
                      {485, "Password", nullptr},
                      {385, "Confirm", "Password"},
                      {285, "Referral ID", "(optional)"}};
    constexpr double labelX = 140, labelW = 196, fieldX = 400, fieldW = 310, fieldH = 80;
    for (const Row& r : rows) {
        const double cy = screenRow(r.y);
        roundedRectPath(cr, 34, cy - 46, w - 68, 92, 46);
        fillVertical(cr, cy - 46, cy + 46, hex(0xEAF9F4), hex(0xF8FFFC), true);
        setColor(cr, hex(0xC4EADF));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        inputSlot(cr, fieldX - fieldW / 2, cy - fieldH / 2, fieldW, fieldH);
        if (r.line2) {
            paperText(cr, r.line1, labelX, cy - 3, 30, kFormText, labelW);
            paperText(cr, r.line2, labelX, cy + 26, 26, kFormText, labelW);
        } else {
            paperText(cr, r.line1, labelX, cy + 11, 32, kFormText, labelW);
        }
    }
    twinkle(cr, 40, screenRow(772) + 24, 8, hex(0xFFD23A));
    twinkle(cr, w - 42, screenRow(186) - 26, 9, hex(0xFFD23A));
}

/// The registration's title: a teal plaque with the caption, heart stickers on its corners.
void registerTitle(cairo_t* cr, int w, int h) {
    const double x = 5, y = 16, pw = w - 10, ph = h - 34;
    drawBlurred(cr, w, h, 3.5, [&](cairo_t* c) {
        roundedRectPath(c, x, y + 6, pw, ph, ph * 0.42);
        setColor(c, alpha(kTeal, 0.35));
        cairo_fill(c);
    });
    roundedRectPath(cr, x, y, pw, ph, ph * 0.42);
    fillVertical(cr, y, y + ph, kTitleLook.top, kTitleLook.bottom, true);
    setColor(cr, kTeal);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 6, y + 6, pw - 12, ph - 12, ph * 0.42 - 6);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 24, y + 8, pw - 48, ph * 0.3, ph * 0.15);
    setColor(cr, alpha(kWhite, 0.35));
    cairo_fill(cr);
    const std::string text = "Create a Vorrel Pay account";
    const double size = 34, room = pw - 56, s = std::min(1.0, room / displayTextWidth(text, size)) * size;
    caption(cr, text, w / 2.0, y + ph / 2 + s * 0.36, s, kTitleLook.textTop, kTitleLook.textBottom, kTeal, 3);
    for (int side : {-1, 1}) {
        const double hx = w / 2.0 + side * (pw / 2 - 20);
        heartPath(cr, hx, y + 1, 11);
        flatFill(cr, hex(0xFF9AC4), hex(0xB8407A), 2);
    }
    twinkle(cr, w / 2.0 - 120, y + ph + 6, 7, hex(0xFFD23A));
    twinkle(cr, w / 2.0 + 150, y - 4, 8, hex(0xFFFFFF));
}

} // namespace

void addPortalArt(ContentSet& set) {
    set.add(Picture{"UI/vpay/vpay_panel_blank.png", kPanelW, kPanelH, signInPanel});
    set.add(Picture{"UI/quillo/textfield.png", 340, 90, textField});
    set.add(Picture{"UI/quillo/blank.png", 16, 16, [](cairo_t*, int, int) {}});
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "2" : "1";
        set.add(Picture{"UI/quillo/btn_login_" + n + ".png", 240, 80, [pressed](cairo_t* cr, int w, int) {
                            candyButton(cr, 4, 2, w - 8, 68, kSignInLook, pressed, "SIGN IN", 38);
                        }});
        set.add(Picture{"UI/vpay/btn_vpayreg_" + n + ".png", 360, 80, [pressed](cairo_t* cr, int w, int) {
                            candyButton(cr, 4, 2, w - 8, 68, kRegisterAtLook, pressed, "Register at Vorrel Pay", 30);
                        }});
    }
    set.add(Picture{"vorrel/register_bg.png", 640, kScreenH, registerBackground});
    set.add(Picture{"vorrel/register_title.png", 460, 110, registerTitle});
    set.add(Picture{"vorrel/btn_register_1.png", 220, 80, [](cairo_t* cr, int w, int) {
                        candyButton(cr, 4, 2, w - 8, 68, kRegisterLook, false, "REGISTER", 36);
                    }});
}

} // namespace cg
