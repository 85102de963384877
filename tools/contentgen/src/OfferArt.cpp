// The one-time offer laid over a lost match: the panel "UI/offer/offer_panel.png" that holds
// the four rescue rows, the "received" panel "offer_panel_02.png" (a sunburst where the bought
// rescue's icon sits), the row card "UI/menu_btn_01.png" and its chosen look "menu_btn_02.png",
// the rescues' 80 x 80 icons off and lit ("UI/powerup/powerup_lastattack_01/02.png", a sword
// through a burst; "powerup_killmon_01/02.png", the magic diary; "powerup_random_01/02.png", a
// gift box with a question mark) and the voice "sfx/vo_chibi_magicdiary.mp3" ("magic diary!").
// The game writes every text over these pictures: the panel is centred at (320, 480), the rows
// at y 590, 490, 390, 290 with their icons at x 110, the close button at (520, 710).
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "Content.h"
#include "Gem.h"
#include "Gfx.h"
#include "Instruments.h"
#include "PowerUps.h"
#include "SettingsArt.h"
#include "StoreArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kPanelW = 600, kPanelH = 600;
constexpr double kPanelTop = 480 + kPanelH / 2.0; // on the screen, y up
constexpr double kPanelLeft = 320 - kPanelW / 2.0;
double panelX(double screenX) { return screenX - kPanelLeft; }
double panelY(double screenY) { return kPanelTop - screenY; }

constexpr int kRowW = 540, kRowH = 84;
constexpr double kRowIconX = 110 - (320 - kRowW / 2.0); // the row icon's centre on the card

constexpr int kIconSize = 80;
constexpr double kC = 44, kR = 37;

const FramedLook kPanelLook{hex(0xFFC4DC), hex(0xF08AB8), hex(0x8A3A62), hex(0xFFFDF8), hex(0xFFF0F2), hex(0xEAB0C0),
                           hex(0xFFC8D8, 0.35)};

/// Hearts and twinkles along the panel's top band, clear of the title and the close button.
void panelSprinkles(cairo_t* cr, int w, int h) {
    for (auto [x, y, s] : {std::tuple{60.0, 60.0, 9.0}, {104.0, 44.0, 6.0}, {w - 160.0, 40.0, 6.0}}) {
        heartPath(cr, x, y, s);
        setColor(cr, hex(0xF49AC0));
        cairo_fill(cr);
    }
    twinkle(cr, 150, 58, 7, hex(0xFFC93A));
    twinkle(cr, 44, h - 48, 8, hex(0xFFC93A));
    twinkle(cr, w - 44, h - 52, 9, hex(0xFFB0D0));
}

void selectionPanel(cairo_t* cr, int w, int h) {
    framedPanel(cr, w, h, 4, 6, w - 8, h - 14, 44, 12, kPanelLook, 7301);
    // A pale band under the title, and a soft tray behind each row.
    roundedRectPath(cr, 40, panelY(686), w - 80, 52, 26);
    setColor(cr, hex(0xFFE4EE, 0.9));
    cairo_fill(cr);
    for (int row = 0; row < 4; ++row) {
        const double y = panelY(590 - 100.0 * row);
        roundedRectPath(cr, panelX(46), y - 46, kRowW + 8, 92, 34);
        setColor(cr, hex(0xF8D6E0, 0.55));
        cairo_fill(cr);
    }
    panelSprinkles(cr, w, h);
}

void receivedPanel(cairo_t* cr, int w, int h) {
    framedPanel(cr, w, h, 4, 6, w - 8, h - 14, 44, 12, kPanelLook, 7302);
    // A warm sunburst behind the bought rescue's icon.
    const double cx = panelX(320), cy = panelY(450);
    cairo_save(cr);
    roundedRectPath(cr, 20, 20, w - 40, h - 40, 32);
    cairo_clip(cr);
    for (int k = 0; k < 16; ++k) {
        const double a0 = k * kTwoPi / 16, a1 = a0 + kTwoPi / 32;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * 260, cy + std::sin(a0) * 260);
        cairo_line_to(cr, cx + std::cos(a1) * 260, cy + std::sin(a1) * 260);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 250);
    addStop(rays, 0, hex(0xFFE27A, 0.75));
    addStop(rays, 1, hex(0xFFE27A, 0));
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    glowDisc(cr, cx, cy, 70, hex(0xFFFBE0, 0.95));
    // A mint band under the rescue's name.
    roundedRectPath(cr, panelX(110), panelY(380) - 34, 420, 60, 30);
    setColor(cr, hex(0xDDF6F2, 0.9));
    cairo_fill(cr);
    for (auto [x, y] : {std::pair{panelX(170), panelY(470)}, {panelX(470), panelY(430)}}) twinkle(cr, x, y, 10, hex(0xFFC93A));
    panelSprinkles(cr, w, h);
}

/// A row card: a rounded strip with a round well for the icon at its left end; `chosen` is the
/// candy-pink look the white texts stand on.
void rowCard(cairo_t* cr, int w, int h, bool chosen) {
    const double x = 3, y = 3, cw = w - 6, ch = h - 10, r = ch / 2;
    roundedRectPath(cr, x, y + 5, cw, ch, r);
    setColor(cr, chosen ? hex(0xA8346A, 0.45) : hex(0xC890A0, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, cw, ch, r);
    if (chosen) fillVertical(cr, y, y + ch, hex(0xFFA6CC), hex(0xEC6AA2), true);
    else fillVertical(cr, y, y + ch, hex(0xFFFDF8), hex(0xFFEAEE), true);
    setColor(cr, chosen ? hex(0x9A2A62) : hex(0xD89AAA));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, x + r * 0.6, y + 6, cw - r * 1.2, ch * 0.3, ch * 0.15);
    setColor(cr, alpha(kWhite, chosen ? 0.35 : 0.6));
    cairo_fill(cr);
    circlePath(cr, kRowIconX, y + ch / 2, 33);
    setColor(cr, chosen ? hex(0xFFE0EE, 0.9) : hex(0xFBE0E8));
    cairo_fill_preserve(cr);
    setColor(cr, chosen ? hex(0xFFFFFF, 0.9) : hex(0xE8B4C2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- the rescue icons, on the power-ups' 88 px grid ---------------------------------------

/// The final attack: a golden sword through a red burst.
void lastAttackIcon(cairo_t* cr, int w, int h) {
    const OrbStyle orb{hex(0xFF7A5A), hex(0xFFE0D0), hex(0xB8302A)};
    orbHalo(cr, kC, kC, kR, hex(0xFFD0B0), 0.6);
    orbShadow(cr, w, h, kC, kC, kR, orb.dark);
    orbBody(cr, kC, kC, kR, orb);
    starPath(cr, kC, kC, 8, 27, 14, 0.2);
    setColor(cr, hex(0xFFE27A, 0.85));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, kC, kC);
    cairo_rotate(cr, M_PI / 4);
    cairo_move_to(cr, 0, -30); // the blade
    cairo_line_to(cr, 6, -22);
    cairo_line_to(cr, 6, 10);
    cairo_line_to(cr, -6, 10);
    cairo_line_to(cr, -6, -22);
    cairo_close_path(cr);
    toonFill(cr, hex(0xF4F8FF), -6, -30, 12, 40, hex(0x4A5A7A), 2);
    cairo_move_to(cr, 0, -26);
    cairo_line_to(cr, 0, 8);
    setColor(cr, hex(0xB8C8E0));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    roundedRectPath(cr, -15, 10, 30, 7, 3.5); // the guard
    toonFill(cr, hex(0xFFC83A), -15, 10, 30, 7, hex(0x9A5A10), 1.8);
    roundedRectPath(cr, -4, 17, 8, 12, 3); // the grip and pommel
    toonFill(cr, hex(0xC85AE8), -4, 17, 8, 12, hex(0x5A2A7A), 1.6);
    circlePath(cr, 0, 31, 4.5);
    toonFill(cr, hex(0xFFC83A), -4.5, 26.5, 9, 9, hex(0x9A5A10), 1.6);
    cairo_restore(cr);
    orbGloss(cr, kC, kC, kR, orb);
    twinkle(cr, 70, 20, 6, kWhite);
}

/// The magic diary: a violet book with a heart clasp, sparkling.
void killMonsterIcon(cairo_t* cr, int w, int h) {
    const OrbStyle orb{hex(0x9A7AF0), hex(0xEDE4FF), hex(0x4A2AA8)};
    orbHalo(cr, kC, kC, kR, hex(0xE0D0FF), 0.6);
    orbShadow(cr, w, h, kC, kC, kR, orb.dark);
    orbBody(cr, kC, kC, kR, orb);
    // The pages' edge, then the cover over it.
    roundedRectPath(cr, 24, 24, 44, 44, 6);
    flatFill(cr, hex(0xFFF8E8), hex(0x5A3A2A), 2);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 30, 60 - k * 4.0);
        cairo_line_to(cr, 64, 60 - k * 4.0);
    }
    setColor(cr, hex(0xD8C8B0));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRectPath(cr, 20, 20, 42, 42, 6);
    toonFill(cr, hex(0xFF6AA8), 20, 20, 42, 42, hex(0x8A1A5A), 2.2);
    roundedRectPath(cr, 20, 20, 9, 42, 4); // the spine
    setColor(cr, hex(0xC83A7A));
    cairo_fill(cr);
    heartPath(cr, 44, 40, 9);
    toonFill(cr, hex(0xFFD83A), 35, 31, 18, 18, hex(0x9A5A10), 1.8);
    orbGloss(cr, kC, kC, kR, orb);
    twinkle(cr, 68, 22, 7, hex(0xFFF6C0));
    twinkle(cr, 22, 70, 5, kWhite);
}

/// A random rescue: a mint gift box with a pink bow and a question mark.
void randomIcon(cairo_t* cr, int w, int h) {
    const OrbStyle orb{hex(0x4CCAB8), hex(0xDDFBF4), hex(0x1A7A6A)};
    orbHalo(cr, kC, kC, kR, hex(0xC8F6EC), 0.6);
    orbShadow(cr, w, h, kC, kC, kR, orb.dark);
    orbBody(cr, kC, kC, kR, orb);
    roundedRectPath(cr, 22, 40, 44, 28, 4);
    toonFill(cr, hex(0xFFF2C0), 22, 40, 44, 28, hex(0x9A6A1A), 2);
    roundedRectPath(cr, 19, 32, 50, 11, 4);
    toonFill(cr, hex(0xFFE08A), 19, 32, 50, 11, hex(0x9A6A1A), 2);
    roundedRectPath(cr, 40, 32, 8, 36, 2);
    setColor(cr, hex(0xFF5A8A));
    cairo_fill(cr);
    for (int side : {-1, 1}) { // the bow's loops
        ellipsePath(cr, kC + side * 9, 27, 9, 6);
        toonFill(cr, hex(0xFF7AA8), kC + side * 9 - 9, 21, 18, 12, hex(0xA82A5A), 1.8);
    }
    circlePath(cr, kC, 29, 4);
    setColor(cr, hex(0xE84A7A));
    cairo_fill(cr);
    cairo_new_path(cr);
    displayTextPath(cr, "?", kC, 66, 30);
    setColor(cr, hex(0x1A6A5A));
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
    orbGloss(cr, kC, kC, kR, orb);
    twinkle(cr, 72, 64, 6, hex(0xFFF6C0));
}


// ---- the voice ----------------------------------------------------------------------------

constexpr Formants kAe{820, 1850, 2900}, kEe{300, 2800, 3400}, kEh{600, 1900, 2700}, kIh{420, 2200, 2900};
constexpr Formants kM{300, 1100, 2400}, kAh{760, 1200, 2700}, kRr{480, 1300, 1700};

/// "Magic diary!": bright and rising, as the heroine opens the book.
Signal magicDiaryVoice(int rate) {
    Signal s = blank(rate, 1.3);
    addSyllable(s, rate, 0.0, 0.2, 720, 780, kM, kAe, 0.0, 1.0, 231);           // "ma-"
    addWhoosh(s, rate, 0.19, 0.04, 1800, 2600, 1.0, 0.5, 232);                  // "g"
    addSyllable(s, rate, 0.22, 0.16, 780, 760, kIh, kIh, 0.0, 0.9, 233);        // "-gic"
    addWhoosh(s, rate, 0.37, 0.04, 3500, 5000, 1.0, 0.6, 234);                  // "c"
    addWhoosh(s, rate, 0.47, 0.03, 2500, 3800, 1.0, 0.6, 235);                  // "d"
    addSyllable(s, rate, 0.49, 0.2, 820, 880, kAh, kAh, 0.0, 1.0, 236);         // "di-"
    addSyllable(s, rate, 0.68, 0.14, 860, 900, kEh, kRr, 0.0, 0.9, 237);         // "-a-"
    addSyllable(s, rate, 0.82, 0.34, 940, 1120, kRr, kEe, 0.0, 1.05, 238);       // "-ry!"
    addReverb(s, rate, 0.16, 0.35, 0.12);
    trimTo(s, rate, 1.35);
    finish(s, rate, -3.0, 0.002, 0.06);
    return s;
}

} // namespace

void addOfferArt(ContentSet& set) {
    set.add(Picture{"UI/offer/offer_panel.png", kPanelW, kPanelH, selectionPanel});
    set.add(Picture{"UI/offer/offer_panel_02.png", kPanelW, kPanelH, receivedPanel});
    set.add(Picture{"UI/menu_btn_01.png", kRowW, kRowH, [](cairo_t* cr, int w, int h) { rowCard(cr, w, h, false); }});
    set.add(Picture{"UI/menu_btn_02.png", kRowW, kRowH, [](cairo_t* cr, int w, int h) { rowCard(cr, w, h, true); }});
    struct Icon {
        const char* name;
        void (*draw)(cairo_t*, int, int);
    };
    for (const Icon& icon : {Icon{"lastattack", lastAttackIcon}, Icon{"killmon", killMonsterIcon}, Icon{"random", randomIcon}}) {
        for (bool lit : {false, true})
            set.add(Picture{std::string("UI/powerup/powerup_") + icon.name + (lit ? "_02.png" : "_01.png"), kIconSize,
                            kIconSize, [draw = icon.draw, lit](cairo_t* cr, int w, int h) { powerUpIcon(cr, w, h, draw, lit); }});
    }
    set.add(Sound{"sfx/vo_chibi_magicdiary.mp3", 44100, 96, magicDiaryVoice});
}

} // namespace cg
