// The coin store: the panel "UI/buy_coins/buycoins_panel.png" (title ribbon, a berry ribbon
// through each row of packs, a price tray under every pack), the pack card
// "buycoins_btn_01.png" and its selected look "buycoins_btn_02.png", the coin
// "buycoins_icon_coin.png", the close button "UI/btn_close_01/02.png", the buy button
// "UI/btn_buy_01/02.png"; the close sound "sfx/sfx_cancel_btn_3_bal.mp3" and the buy chime
// "sfx/sfx_buy_btn_1.mp3".
// The game lays the packs' coin labels (white, over the card's middle) and price labels (brown,
// just under the card) over these pictures, so the panel's trays follow the pack positions:
// the panel is centred at (320, 480), the packs at x 170/320/470 (y 540) and x 240/400 (y 380).
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "StoreArt.h"

#include "Content.h"
#include "Gfx.h"
#include "Instruments.h"
#include "SettingsArt.h"
#include "Symbols.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kPanelW = 580, kPanelH = 720;
constexpr double kPanelLeft = 320 - kPanelW / 2.0, kPanelTop = 480 + kPanelH / 2.0; // on the screen, y up
double panelX(double screenX) { return screenX - kPanelLeft; }
double panelY(double screenY) { return kPanelTop - screenY; }

// The pack card: its body leaves a margin for the selected glow; the berry band carries the
// coin label, 5 points under the card's centre.
constexpr int kCardW = 140, kCardH = 150;
constexpr double kBodyX = 6, kBodyY = 6, kBodyW = kCardW - 12, kBodyH = 118, kBodyR = 22;
constexpr double kBandY = kCardH / 2.0 + 5, kBandH = 48;

const Color kCocoa = hex(0x8A4A12);
const Color kBerryTop = hex(0xCC5C96), kBerryBottom = hex(0xA8447A), kBerryEdge = hex(0x7A2A5A);
const Color kGold = hex(0xFFC93A), kGoldDeep = hex(0xD8901A);
const CandyLook kTitleLook{hex(0xFFB8D8), hex(0xF07AB0), hex(0x7A3E62), hex(0xFFFFFF), hex(0xFFE8F4)};
const CandyLook kBuyLook{hex(0x9AF2C0), hex(0x2EBE82), hex(0x13664A), hex(0xFFFFFF), hex(0xE4FFF0)};

/// A horizontal berry band from x0 to x1 centred on y; `tails` folds ribbon ends behind it.
void berryBand(cairo_t* cr, double x0, double x1, double cy, double h, bool tails) {
    const double top = cy - h / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (tails) {
        for (int side : {-1, 1}) {
            const double edge = side < 0 ? x0 : x1, reach = 26;
            cairo_move_to(cr, edge - side * 10, top + 8);
            cairo_line_to(cr, edge + side * reach, top + 8);
            cairo_line_to(cr, edge + side * reach * 0.6, cy + 4);
            cairo_line_to(cr, edge + side * reach, top + h + 2);
            cairo_line_to(cr, edge - side * 10, top + h + 2);
            cairo_close_path(cr);
            setColor(cr, darken(kBerryBottom, 0.18));
            cairo_fill_preserve(cr);
            setColor(cr, kBerryEdge);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    roundedRectPath(cr, x0, top, x1 - x0, h, tails ? 10 : 0);
    fillVertical(cr, top, top + h, kBerryTop, kBerryBottom, true);
    setColor(cr, kBerryEdge);
    cairo_set_line_width(cr, tails ? 2.5 : 0.01);
    if (tails) cairo_stroke(cr);
    else cairo_new_path(cr);
    // Stitches along both edges.
    cairo_set_line_width(cr, 1.6);
    const double dashes[] = {6, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double y : {top + 5, top + h - 5}) {
        cairo_move_to(cr, x0 + 6, y);
        cairo_line_to(cr, x1 - 6, y);
    }
    setColor(cr, alpha(kWhite, 0.45));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

/// A cream tray for one price label, centred on (cx, cy).
void priceTray(cairo_t* cr, double cx, double cy) {
    const double w = 118, h = 38;
    roundedRectPath(cr, cx - w / 2, cy - h / 2 + 2, w, h, h / 2);
    setColor(cr, hex(0xC8905A, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    fillVertical(cr, cy - h / 2, cy + h / 2, hex(0xFFF1DC), hex(0xFFE2C0), true);
    setColor(cr, hex(0xE0B080));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

/// Three coins tumbled on a heap, the heap's bottom centred at (cx, y).
void coinHeap(cairo_t* cr, double cx, double y, double r) {
    goldCoin(cr, cx - r * 0.9, y - r, r);
    goldCoin(cr, cx + r * 0.9, y - r, r);
    goldCoin(cr, cx, y - r * 1.9, r);
}

const FramedLook kPanelLook{hex(0xFFE08A), hex(0xF2A84A), kCocoa, hex(0xFFFDF6), hex(0xFFF1E2), hex(0xE0A860),
                           hex(0xFFD8A0, 0.35)};

void panel(cairo_t* cr, int w, int h) {
    framedPanel(cr, w, h, 2, 34, w - 4, h - 40, 46, 11, kPanelLook, 7101);

    // One ribbon through each row of packs, at the height of the coin labels, and a tray under
    // every pack for its price.
    berryBand(cr, 44, w - 44, panelY(535), kBandH, true);
    berryBand(cr, panelX(146), panelX(494), panelY(375), kBandH, true);
    for (double x : {170.0, 320.0, 470.0}) priceTray(cr, panelX(x), panelY(465));
    for (double x : {240.0, 400.0}) priceTray(cr, panelX(x), panelY(305));

    // A soft well for the buy button.
    const double wellY = panelY(200);
    ellipsePath(cr, w / 2.0, wellY + 8, 150, 40);
    setColor(cr, hex(0xFFE6C8, 0.8));
    cairo_fill(cr);

    // A coin heap opposite the close button, and twinkles.
    coinHeap(cr, 78, 158, 17);
    twinkle(cr, 118, 104, 8, kGold);
    twinkle(cr, 40, 96, 6, hex(0xFFB0D0));
    twinkle(cr, w - 44, h - 52, 9, kGold);
    twinkle(cr, 44, h - 60, 7, hex(0xFFB0D0));
    for (double x : {w / 2.0 - 230, w / 2.0 + 230}) {
        heartPath(cr, x, panelY(200), 8);
        setColor(cr, hex(0xF49AC0));
        cairo_fill(cr);
    }
    titleRibbon(cr, w / 2.0, 4, 300, 62, kTitleLook, "Coin Shop", 44);
}

/// A pack card; `selected` turns the paper golden and rings it with a warm glow and a star.
void packCard(cairo_t* cr, int w, int h, bool selected) {
    if (selected) {
        drawBlurred(cr, w, h, 3.5, [&](cairo_t* c) {
            roundedRectPath(c, kBodyX - 3, kBodyY - 3, kBodyW + 6, kBodyH + 6, kBodyR + 3);
            setColor(c, hex(0xFFD23A, 0.95));
            cairo_set_line_width(c, 6);
            cairo_stroke(c);
        });
    }
    roundedRectPath(cr, kBodyX, kBodyY + 4, kBodyW, kBodyH, kBodyR);
    setColor(cr, hex(0x7A3A20, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, kBodyX, kBodyY, kBodyW, kBodyH, kBodyR);
    if (selected) fillVertical(cr, kBodyY, kBodyY + kBodyH, hex(0xFFF8D8), hex(0xFFE08A), true);
    else fillVertical(cr, kBodyY, kBodyY + kBodyH, hex(0xFFFFFF), hex(0xFFEEF4), true);
    setColor(cr, selected ? kGoldDeep : hex(0xE48AB4));
    cairo_set_line_width(cr, selected ? 4.5 : 3);
    cairo_stroke(cr);
    roundedRectPath(cr, kBodyX + 5, kBodyY + 5, kBodyW - 10, kBodyH - 10, kBodyR - 5);
    setColor(cr, alpha(kWhite, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The band the coin label sits on, clipped to the card.
    cairo_save(cr);
    roundedRectPath(cr, kBodyX + 1.5, kBodyY, kBodyW - 3, kBodyH, kBodyR);
    cairo_clip(cr);
    berryBand(cr, kBodyX, kBodyX + kBodyW, kBandY, kBandH, false);
    cairo_restore(cr);
    // The coin heap above the band.
    coinHeap(cr, w / 2.0, kBandY - kBandH / 2 - 2, 11);
    // Gloss on the top edge.
    roundedRectPath(cr, kBodyX + 16, kBodyY + 4, kBodyW - 32, 7, 3.5);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_fill(cr);
    if (selected) {
        starPath(cr, kBodyX + kBodyW - 12, kBodyY + 14, 5, 13, 6);
        fillVertical(cr, kBodyY, kBodyY + 28, hex(0xFFF6A8), hex(0xFFB020), true);
        setColor(cr, hex(0xA8620E));
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        twinkle(cr, kBodyX + 14, kBodyY + kBodyH - 10, 6, kWhite);
        twinkle(cr, kBodyX + 12, kBodyY + 16, 5, hex(0xFFF0A0));
    }
}

void coinIcon(cairo_t* cr, int w, int h) {
    const double r = std::min(w, h) / 2.0 - 3;
    ellipsePath(cr, w / 2.0 + 1, h / 2.0 + 2, r, r * 0.96);
    setColor(cr, hex(0x6A3A10, 0.3));
    cairo_fill(cr);
    goldCoin(cr, w / 2.0, h / 2.0 - 1, r);
}

/// The round close button: a rosy disc with a white rim and a white cross.
void closeButton(cairo_t* cr, int w, int h, bool pressed) {
    const double cx = w / 2.0, r = std::min(w, h) / 2.0 - 6, dy = pressed ? 3 : 0, cy = h / 2.0 - 2 + dy;
    const Color top = hex(0xFFA0B8), bottom = hex(0xE8507A), edge = hex(0x8A2440);
    circlePath(cr, cx, h / 2.0 + 3, r);
    setColor(cr, alpha(darken(bottom, 0.4), 0.55));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, pressed ? darken(top, 0.12) : top, pressed ? darken(bottom, 0.12) : bottom, true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    setColor(cr, edge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double a = r * 0.36;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [width, colour] : {std::tuple{r * 0.36, edge}, {r * 0.22, kWhite}}) {
        cairo_move_to(cr, cx - a, cy - a);
        cairo_line_to(cr, cx + a, cy + a);
        cairo_move_to(cr, cx + a, cy - a);
        cairo_line_to(cr, cx - a, cy + a);
        setColor(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    if (!pressed) {
        ellipsePath(cr, cx - r * 0.25, cy - r * 0.6, r * 0.34, r * 0.12);
        setColor(cr, alpha(kWhite, 0.5));
        cairo_fill(cr);
    }
}

// ---- sounds --------------------------------------------------------------------------------------

/// A soft cancel: two round blips stepping down a fourth.
Signal cancelBlip(int rate) {
    Signal s = blank(rate, 0.35);
    addBubble(s, rate, 0.0, midiHz(76), 0.7, 0.04);
    addChip(s, rate, 0.0, midiHz(88), 0.08, 0.04);
    addBubble(s, rate, 0.09, midiHz(71), 0.75, 0.06);
    addReverb(s, rate, 0.14, 0.25, 0.06);
    trimTo(s, rate, 0.35);
    finish(s, rate, -5.0, 0.001, 0.06);
    return s;
}

/// A coin "cring": a metallic strike, two bright bells a fourth apart and a shower of sparkles.
Signal buyChime(int rate) {
    Signal s = blank(rate, 0.9);
    addWhoosh(s, rate, 0.0, 0.05, 6000, 9000, 1.5, 0.35, 7201);
    addBell(s, rate, 0.0, midiHz(93), 0.55, 0.18, 3.5, 2.2);
    addBell(s, rate, 0.07, midiHz(98), 0.6, 0.32, 3.5, 1.8);
    addBell(s, rate, 0.07, midiHz(86), 0.25, 0.3, 2.0, 1.0);
    const int sparkle[] = {103, 108, 105, 110};
    for (int i = 0; i < 4; ++i) addChip(s, rate, 0.16 + i * 0.05, midiHz(sparkle[i]), 0.1, 0.05);
    addReverb(s, rate, 0.22, 0.45, 0.2);
    trimTo(s, rate, 0.9);
    finish(s, rate, -4.0, 0.001, 0.2);
    return s;
}

} // namespace

void framedPanel(cairo_t* cr, int canvasW, int canvasH, double x, double y, double w, double h, double r,
                 double border, const FramedLook& look, uint64_t seed) {
    drawBlurred(cr, canvasW, canvasH, 4, [&](cairo_t* c) {
        roundedRectPath(c, x, y + 7, w, h - 3, r);
        setColor(c, alpha(darken(look.outline, 0.5), 0.35));
        cairo_fill(c);
    });
    roundedRectPath(cr, x, y, w, h, r);
    fillVertical(cr, y, y + h, look.frameTop, look.frameBottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 22, y + 3, w - 44, 4, 2);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
    const double px = x + border, py = y + border, pw = w - 2 * border, ph = h - 2 * border;
    roundedRectPath(cr, px, py, pw, ph, r - border);
    fillVertical(cr, py, py + ph, look.paperTop, look.paperBottom, true);
    setColor(cr, look.paperEdge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRectPath(cr, px, py, pw, ph, r - border);
    cairo_clip(cr);
    Rng rng(seed);
    for (int i = 0; i < int(pw * ph / 5000); ++i) {
        circlePath(cr, rng.range(px, px + pw), rng.range(py, py + ph), rng.range(2, 4.5));
        setColor(cr, look.dots);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

/// A gold coin with a star, lit from the top left.
void goldCoin(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xFFE680), hex(0xE8961A), true);
    setColor(cr, kCocoa);
    cairo_set_line_width(cr, std::max(1.4, r * 0.1));
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r * 0.74);
    fillVertical(cr, cy - r, cy + r, hex(0xF2A52A), hex(0xFFDC66), true);
    setColor(cr, hex(0xB8701A));
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    drawSymbol(cr, Symbol::Star, cx, cy + r * 0.04, r * 0.42, hex(0xB8701A), hex(0xFFD24A));
    cairo_save(cr);
    circlePath(cr, cx, cy, r);
    cairo_clip(cr);
    ellipsePath(cr, cx - r * 0.32, cy - r * 0.56, r * 0.46, r * 0.2);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

void addStoreArt(ContentSet& set) {
    set.add(Picture{"UI/buy_coins/buycoins_panel.png", kPanelW, kPanelH, panel});
    set.add(Picture{"UI/buy_coins/buycoins_btn_01.png", kCardW, kCardH,
                    [](cairo_t* cr, int w, int h) { packCard(cr, w, h, false); }});
    set.add(Picture{"UI/buy_coins/buycoins_btn_02.png", kCardW, kCardH,
                    [](cairo_t* cr, int w, int h) { packCard(cr, w, h, true); }});
    set.add(Picture{"UI/buy_coins/buycoins_icon_coin.png", 40, 40, coinIcon});
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "2" : "1";
        set.add(Picture{"UI/btn_close_0" + n + ".png", 80, 80,
                        [pressed](cairo_t* cr, int w, int h) { closeButton(cr, w, h, pressed); }});
        set.add(Picture{"UI/btn_buy_0" + n + ".png", 220, 90, [pressed](cairo_t* cr, int w, int) {
                            candyButton(cr, 4, 2, w - 8, 78, kBuyLook, pressed, "BUY", 48);
                        }});
    }
    set.add(Sound{"sfx/sfx_cancel_btn_3_bal.mp3", 44100, 96, cancelBlip});
    set.add(Sound{"sfx/sfx_buy_btn_1.mp3", 44100, 96, buyChime});
}

} // namespace cg
