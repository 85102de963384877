// The match preparation: the region backgrounds "UI/levelmatch/levelmatch_bg_<n>.png" (with the
// friends strip's slot along the bottom) and "levelmatch_bg_<n>_old.png" (without it), the region
// titles "levelmatch_title_<n>.png", the torn paper edge "updating/battle_tornpaper.png" under the
// battle panel, the Play button "updating/btn_start_01/02.png", the power-up toggles
// "UI/level_match/menu_btn_01/02.png", the coin icon, coin panel, add-coin button, ok mark and the
// two energy hearts, the generic friend, the "NEW!" badge; the leave popup's panel
// "UI/notif/gohome_panel.png" and veil "UI/paused/paused_bg_blank.png".
// The scene places these on the 640 x 960 design screen (y up): the battle panel above y 690,
// the torn edge hanging from y 710, the title's bottom-left at (165, 640), the four power-up rows
// at y 540/450/360/270 (toggle x 100, name x 200, price x 400), Play's bottom-left at (130, 130)
// and the friends strip (x 117..595, y 0..118).
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "Content.h"
#include "Gfx.h"
#include "Scenery.h"
#include "SettingsArt.h"
#include "StoreArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kScreenW = 640, kScreenH = 960;
constexpr double row(double designY) { return kScreenH - designY; }

const Color kCream = hex(0xFFF6E4), kCreamShade = hex(0xF6E6CC);
const Color kCocoa = hex(0x8A4A12);

/// One region's look below the battle stage: the paper's tint, the trim and the title ribbon.
struct RegionStyle {
    int region;
    const char* title;
    Color tint, trim;
    CandyLook ribbon;
};

const RegionStyle kRegionStyles[] = {
    {1, "Chibi Village", hex(0xCFF2B8), hex(0x6CBE4E), {hex(0xB8F0A0), hex(0x5CBE48), hex(0x2A6A22), kWhite, hex(0xEAFFE0)}},
    {2, "Velvet Forest", hex(0xC4ECD4), hex(0x3E9E6A), {hex(0x9EE4BE), hex(0x3A9E6A), hex(0x1A5438), kWhite, hex(0xE0FFF0)}},
    {3, "Dreary Dune", hex(0xFFE4B4), hex(0xD89A4A), {hex(0xFFD890), hex(0xE49A3C), hex(0x7A4612), kWhite, hex(0xFFF2D8)}},
    {4, "Neptune's Nook", hex(0xC4E8F8), hex(0x4A9AD0), {hex(0xA8DCFF), hex(0x4A8EE0), hex(0x1E3E7A), kWhite, hex(0xE4F4FF)}},
    {5, "Very Lost Island", hex(0xC8F4EC), hex(0x2EB8A8), {hex(0xA0F0E0), hex(0x2AB4A0), hex(0x0E5A50), kWhite, hex(0xE0FFFA)}},
    {6, "Misty Mountains", hex(0xDCDCF2), hex(0x8A8AC0), {hex(0xD0D0F4), hex(0x8686C8), hex(0x3A3A6E), kWhite, hex(0xF0F0FF)}},
    {7, "Winter Falls", hex(0xE2F0FC), hex(0x7AA8DC), {hex(0xD8ECFF), hex(0x7AA4E0), hex(0x2E4E84), kWhite, hex(0xF2F8FF)}},
    {8, "Creepy Cavern", hex(0xE0D4F4), hex(0x7A5AB8), {hex(0xCCB4F4), hex(0x7A52C0), hex(0x38205E), kWhite, hex(0xF2E8FF)}},
    {9, "Flaming Pit of Doom", hex(0xFFD4C4), hex(0xE0603A), {hex(0xFFB890), hex(0xE85A30), hex(0x7A2010), kWhite, hex(0xFFEAD8)}},
};

// ---- backgrounds -------------------------------------------------------------------------------

// The paper page starts under the torn edge (design y 670) and runs to the bottom.
constexpr double kPageTop = 300;
// The power-up card behind the four rows (toggles y 270..630, labels to x ~560).
constexpr double kCardX = 34, kCardTop = row(650), kCardBottom = row(250);
// The friends strip: a scroll view of 478 x 118 at x 117.
constexpr double kStripX = 117, kStripW = 478, kStripH = 118;

void paperPage(cairo_t* cr, int w, int h, const RegionStyle& s) {
    const Color paper = mix(kCream, s.tint, 0.35), paperLow = mix(kCreamShade, s.tint, 0.55);
    cairo_rectangle(cr, 0, kPageTop, w, h - kPageTop);
    fillVertical(cr, kPageTop, h, paper, paperLow);
    // Soft diagonal stripes of the region's tint, like a patterned notebook page.
    cairo_save(cr);
    cairo_rectangle(cr, 0, kPageTop, w, h - kPageTop);
    cairo_clip(cr);
    for (double x = -h; x < w; x += 56) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h - kPageTop, kPageTop);
        cairo_line_to(cr, x + h - kPageTop + 22, kPageTop);
        cairo_line_to(cr, x + 22, h);
        cairo_close_path(cr);
    }
    setColor(cr, alpha(s.tint, 0.35));
    cairo_fill(cr);
    Rng rng(uint64_t(8100 + s.region));
    for (int i = 0; i < 26; ++i) {
        heartPath(cr, rng.range(14, w - 14), rng.range(kPageTop + 20, h - 10), rng.range(4, 8));
        setColor(cr, alpha(kWhite, rng.range(0.35, 0.6)));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void powerUpCard(cairo_t* cr, int w, int h, const RegionStyle& s) {
    const double x = kCardX, y = kCardTop, cw = w - 2 * kCardX, ch = kCardBottom - kCardTop, r = 30;
    drawBlurred(cr, w, h, 5, [&](cairo_t* c) {
        roundedRectPath(c, x, y + 6, cw, ch, r);
        setColor(c, alpha(darken(s.trim, 0.5), 0.3));
        cairo_fill(c);
    });
    roundedRectPath(cr, x, y, cw, ch, r);
    fillVertical(cr, y, y + ch, hex(0xFFFDF8, 0.96), hex(0xFFF4EC, 0.96), true);
    setColor(cr, s.trim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 9, y + 9, cw - 18, ch - 18, r - 8);
    const double dash[] = {9, 7};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, alpha(s.trim, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A faint band under each row of labels (rows at y 560/470/380/290, 35 px text).
    for (int k = 0; k < 4; ++k) {
        const double mid = row(580 - 90 * k);
        roundedRectPath(cr, 180, mid - 24, w - 180 - kCardX - 16, 48, 24);
        setColor(cr, alpha(s.tint, 0.45));
        cairo_fill(cr);
    }
}

void friendsSlot(cairo_t* cr, int w, int h, const RegionStyle& s) {
    const double top = h - kStripH - 6;
    // The shelf under the whole width and the inset window of the scroll view.
    roundedRectPath(cr, 8, top - 6, w - 16, kStripH + 20, 26);
    fillVertical(cr, top - 6, h, mix(s.trim, kWhite, 0.35), s.trim, true);
    setColor(cr, darken(s.trim, 0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, kStripX - 4, top + 4, kStripW + 8, kStripH - 2, 18);
    fillVertical(cr, top, h, hex(0xFFFDF6), mix(hex(0xFFF0E0), s.tint, 0.4), true);
    setColor(cr, darken(s.trim, 0.2));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Two friends and a heart in the corner left of the window.
    const double cx = kStripX / 2 + 4, cy = top + kStripH / 2 + 4;
    for (auto [dx, sc, c] : {std::tuple{-14.0, 0.8, hex(0xFFFFFF, 0.75)}, {10.0, 1.0, hex(0xFFFFFF)}}) {
        circlePath(cr, cx + dx, cy - 18 * sc, 11 * sc);
        ellipsePath(cr, cx + dx, cy + 12 * sc, 18 * sc, 15 * sc);
        setColor(cr, c);
        cairo_fill(cr);
    }
    heartPath(cr, cx + 26, cy - 30, 8);
    flatFill(cr, hex(0xFF5A8A), kWhite, 1.8);
}

/// A ribbon of little flags across the bottom, where the _old page has no friends strip.
void bunting(cairo_t* cr, int w, int h, const RegionStyle& s) {
    const double y0 = h - 70;
    cairo_move_to(cr, -10, y0);
    cairo_curve_to(cr, w * 0.3, y0 + 30, w * 0.7, y0 + 30, w + 10, y0);
    setColor(cr, darken(s.trim, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Color colours[] = {s.trim, hex(0xFF8AB8), hex(0xFFD23A), kWhite};
    for (int i = 0; i < 12; ++i) {
        const double t = (i + 0.5) / 12, x = -10 + t * (w + 20);
        const double y = y0 + 3 * (1 - t) * t * 30 * 2 * 0.75 + 2;
        cairo_move_to(cr, x - 16, y);
        cairo_line_to(cr, x + 16, y);
        cairo_line_to(cr, x, y + 30);
        cairo_close_path(cr);
        flatFill(cr, colours[i % 4], darken(s.trim, 0.3), 1.5);
    }
}

void background(cairo_t* cr, int w, int h, const RegionStyle& s, bool strip) {
    // Only the scenery's top rows show (the page covers the rest): draw it on a canvas that size,
    // which keeps its blurs cheap.
    Canvas scene(w, int(kPageTop) + 20);
    drawRegionScene(scene.cr(), scene.width(), scene.height(), s.region);
    cairo_set_source_surface(cr, scene.surface(), 0, 0);
    cairo_paint(cr);
    paperPage(cr, w, h, s);
    powerUpCard(cr, w, h, s);
    if (strip) friendsSlot(cr, w, h, s);
    else bunting(cr, w, h, s);
}

// ---- the torn edge, title and Play -------------------------------------------------------------

/// 640 x 40: the torn paper hangs from its top edge over the battle panel's lower rim and fades
/// into the page below.
void tornEdge(cairo_t* cr, int w, int h) {
    const double top = 10;
    drawBlurred(cr, w, h, 4, [&](cairo_t* c) {
        tornPaperPath(c, w, h, top - 3, 8201);
        setColor(c, hex(0x6A3A30, 0.4));
        cairo_fill(c);
    });
    tornPaperPath(cr, w, h, top - 1, 8202);
    setColor(cr, kWhite);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, kCream);
    addStop(p, 0.6, kCream);
    addStop(p, 1, alpha(kCream, 0));
    tornPaperPath(cr, w, h, top + 2, 8201);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void regionTitle(cairo_t* cr, int w, int h, const RegionStyle& s) {
    const double bandH = h - 18;
    titleRibbon(cr, w / 2.0, 4, w - 2 * bandH * 0.75 - 4, bandH, s.ribbon, s.title, bandH * 0.62);
}

const CandyLook kPlayLook{hex(0xA8F4B0), hex(0x2EBE5E), hex(0x11602E), kWhite, hex(0xE6FFE8)};

void playButton(cairo_t* cr, int w, int h, bool pressed) {
    candyButton(cr, 6, 6, w - 12, h - 22, kPlayLook, pressed, "", 0);
    const double dy = pressed ? 3 : 0, mid = 6 + (h - 22) / 2.0 + dy;
    // A heart at the left (the energy flies into it) and the caption beside it.
    heartPath(cr, 62, mid + 2, 24);
    toonFill(cr, hex(0xFF5A8A), 38, mid - 22, 48, 48, kWhite, 4);
    twinkle(cr, 52, mid - 10, 6, kWhite);
    const double size = 66;
    caption(cr, "PLAY!", (w + 96) / 2.0, mid + size * 0.36, size, kWhite, hex(0xE6FFE8), kPlayLook.outline, 3.5);
}

// ---- the power-up toggle, coins, ok mark, energy ---------------------------------------------

/// 90 x 90: a round-cornered socket; the icon pops out of its bottom-left corner and the ok mark
/// sits on its top-right corner. `on` lights it up golden.
void toggleTile(cairo_t* cr, int w, int h, bool on) {
    const double x = 5, y = 5, tw = w - 10, th = h - 12, r = 22;
    if (on) {
        drawBlurred(cr, w, h, 3, [&](cairo_t* c) {
            roundedRectPath(c, x - 1, y - 1, tw + 2, th + 2, r);
            setColor(c, hex(0xFFD23A, 0.95));
            cairo_set_line_width(c, 6);
            cairo_stroke(c);
        });
    }
    roundedRectPath(cr, x, y + 5, tw, th, r);
    setColor(cr, hex(0x7A3A40, 0.28));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, tw, th, r);
    if (on) fillVertical(cr, y, y + th, hex(0xFFF6C0), hex(0xFFC850), true);
    else fillVertical(cr, y, y + th, hex(0xFFFFFF), hex(0xFFE4EE), true);
    setColor(cr, on ? hex(0xC07A10) : hex(0xE48AB4));
    cairo_set_line_width(cr, on ? 4 : 3);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 6, y + 6, tw - 12, th - 12, r - 6);
    setColor(cr, alpha(kWhite, 0.8));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    roundedRectPath(cr, x + 14, y + 5, tw - 28, 7, 3.5);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_fill(cr);
    if (on) {
        twinkle(cr, x + tw - 12, y + th - 12, 6, kWhite);
        twinkle(cr, x + tw - 20, y + 16, 5, hex(0xFFF6A8));
    }
}

void coinIcon(cairo_t* cr, int w, int h) {
    const double r = std::min(w, h) / 2.0 - 2;
    ellipsePath(cr, w / 2.0 + 1, h / 2.0 + 1.5, r, r * 0.96);
    setColor(cr, hex(0x6A3A10, 0.3));
    cairo_fill(cr);
    goldCoin(cr, w / 2.0 - 0.5, h / 2.0 - 0.5, r);
}

/// 200 x 55: a cream pill; the add-coin button covers its left end, the coin label ends at x 160
/// and a coin sits at the right end.
void coinPanel(cairo_t* cr, int w, int h) {
    const double x = 20, y = 6, pw = w - 24, ph = h - 14, r = ph / 2;
    roundedRectPath(cr, x, y + 3, pw, ph, r);
    setColor(cr, hex(0x7A4A10, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, pw, ph, r);
    fillVertical(cr, y, y + ph, hex(0xFFFBEA), hex(0xFFE6B0), true);
    setColor(cr, hex(0xD8A040));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, x + r, y + 4, pw - 2 * r - 30, ph * 0.26, ph * 0.13);
    setColor(cr, alpha(kWhite, 0.65));
    cairo_fill(cr);
    const double cr0 = ph / 2 - 3;
    goldCoin(cr, x + pw - cr0 - 4, y + ph / 2, cr0);
}

/// A round candy button with a white plus.
void addCoinButton(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = std::min(w, h) / 2.0 - 4;
    circlePath(cr, cx, cy + 2.5, r);
    setColor(cr, hex(0x0E5A2A, 0.45));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0x9AF2A8), hex(0x2EAE52), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x11602E));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double a = r * 0.55, t = r * 0.34;
    roundedRectPath(cr, cx - a, cy - t / 2, 2 * a, t, t / 2);
    roundedRectPath(cr, cx - t / 2, cy - a, t, 2 * a, t / 2);
    flatFill(cr, kWhite, hex(0x11602E), 1.2);
    ellipsePath(cr, cx - r * 0.3, cy - r * 0.58, r * 0.3, r * 0.12);
    setColor(cr, alpha(kWhite, 0.5));
    cairo_fill(cr);
}

void okMark(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2.5;
    circlePath(cr, cx, cy + 1.5, r);
    setColor(cr, hex(0x0E4A22, 0.4));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    toonFill(cr, hex(0x44C45A), cx - r, cy - r, 2 * r, 2 * r, kWhite, 2.5);
    cairo_move_to(cr, cx - r * 0.5, cy + r * 0.02);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.42);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0x136A2A));
    cairo_set_line_width(cr, r * 0.42);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, r * 0.24);
    cairo_stroke(cr);
}

/// The energy heart; frame 2 swells a little and glows, so flipping them makes it pulse.
void energyHeart(cairo_t* cr, int w, int h, int frame) {
    const double cx = w / 2.0, cy = h / 2.0 + 1, s = frame == 1 ? 17 : 19.5;
    if (frame == 2) glowDisc(cr, cx, cy, w / 2.0, hex(0xFFE0F0, 0.9));
    heartPath(cr, cx, cy, s);
    toonFill(cr, frame == 1 ? hex(0xFF4E86) : hex(0xFF76A4), cx - s, cy - s, 2 * s, 2 * s, hex(0x9A1A4A), 2.2);
    // A lightning spark: the heart is the player's energy.
    cairo_move_to(cr, cx + 2, cy - s * 0.62);
    cairo_line_to(cr, cx - 6, cy + 1);
    cairo_line_to(cr, cx - 0.5, cy + 1);
    cairo_line_to(cr, cx - 3, cy + s * 0.62);
    cairo_line_to(cr, cx + 6.5, cy - 3);
    cairo_line_to(cr, cx + 1, cy - 3);
    cairo_close_path(cr);
    flatFill(cr, hex(0xFFEE7A), hex(0xC0700E), 1.4);
    ellipsePath(cr, cx - s * 0.5, cy - s * 0.45, s * 0.22, s * 0.13);
    setColor(cr, alpha(kWhite, 0.75));
    cairo_fill(cr);
    if (frame == 2) twinkle(cr, cx + s * 0.8, cy - s * 0.75, 5, kWhite);
}

/// 64 x 64: a friend without a picture, a pale silhouette on a rounded lilac card.
void genericFriend(cairo_t* cr, int w, int h) {
    roundedRectPath(cr, 3, 3, w - 6, h - 6, 12);
    fillVertical(cr, 3, h - 3, hex(0xE8DCFA), hex(0xC8B4EE), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRectPath(cr, 4.5, 4.5, w - 9, h - 9, 11);
    cairo_clip(cr);
    circlePath(cr, w / 2.0, h * 0.4, w * 0.17);
    ellipsePath(cr, w / 2.0, h * 0.93, w * 0.32, h * 0.3);
    setColor(cr, hex(0xFFFFFF, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRectPath(cr, 3, 3, w - 6, h - 6, 12);
    setColor(cr, hex(0x9A7AC8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

/// 70 x 40: a bright "NEW!" tag.
void newBadge(cairo_t* cr, int w, int h) {
    roundedRectPath(cr, 3, 5, w - 6, h - 9, (h - 9) / 2.0);
    setColor(cr, hex(0x7A1030, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, 3, 2, w - 6, h - 9, (h - 9) / 2.0);
    fillVertical(cr, 2, h - 7, hex(0xFF8A7A), hex(0xE8284E), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double size = 24;
    caption(cr, "NEW!", w / 2.0, (h - 5) / 2.0 + size * 0.36, size, hex(0xFFFBD0), hex(0xFFD23A), hex(0x8A1030), 2.5);
    twinkle(cr, w - 8, 6, 5, kWhite);
}

// ---- the leave popup ---------------------------------------------------------------------------

const FramedLook kHomeLook{hex(0xFFC8DC), hex(0xF08AB4), hex(0x7A3458), hex(0xFFFDF8), hex(0xFFF0F4), hex(0xF0B0C8),
                          hex(0xFFC8DC, 0.3)};

/// 520 x 560: the panel under four lines of text (panel rows ~200..320), the confirm button
/// (row ~480) and the close button on its top-right corner.
void goHomePanel(cairo_t* cr, int w, int h) {
    framedPanel(cr, w, h, 6, 20, w - 12, h - 30, 44, 12, kHomeLook, 8301);
    // A little house with a heart over the text.
    const double cx = w / 2.0, base = 160;
    cairo_move_to(cr, cx - 62, base - 58);
    cairo_line_to(cr, cx, base - 112);
    cairo_line_to(cr, cx + 62, base - 58);
    cairo_close_path(cr);
    toonFill(cr, hex(0xF2627A), cx - 62, base - 112, 124, 54, hex(0x7A2A3A), 3);
    roundedRectPath(cr, cx - 46, base - 62, 92, 62, 6);
    toonFill(cr, hex(0xFFF3DC), cx - 46, base - 62, 92, 62, hex(0x7A2A3A), 3);
    roundedRectPath(cr, cx - 13, base - 36, 26, 36, 10);
    flatFill(cr, hex(0xB8744A), hex(0x7A2A3A), 2);
    heartPath(cr, cx, base - 76, 9);
    flatFill(cr, hex(0xFF5A8A), kWhite, 1.6);
    for (int side : {-1, 1}) {
        roundedRectPath(cr, cx + side * 30 - 9, base - 46, 18, 16, 3);
        flatFill(cr, hex(0xBFE6FF), hex(0x7A2A3A), 2);
    }
    ellipsePath(cr, cx, base + 2, 90, 7);
    setColor(cr, hex(0xB8DEA4, 0.8));
    cairo_fill(cr);
    twinkle(cr, cx - 96, base - 90, 8, hex(0xFFD23A));
    twinkle(cr, cx + 100, base - 40, 7, hex(0xFFB0D0));
    // A soft band where the confirm button and its label sit.
    roundedRectPath(cr, 60, 438, w - 120, 84, 42);
    setColor(cr, hex(0xFFE6EE, 0.9));
    cairo_fill(cr);
}

void pausedVeil(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 80, w / 2.0, h / 2.0, h * 0.65);
    addStop(p, 0, hex(0x3A1A40, 0.45));
    addStop(p, 1, hex(0x2A0E30, 0.7));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Rng rng(8401);
    for (int i = 0; i < 18; ++i) {
        heartPath(cr, rng.range(20, w - 20), rng.range(20, h - 20), rng.range(6, 12));
        setColor(cr, alpha(hex(0xFFB0D0), rng.range(0.08, 0.16)));
        cairo_fill(cr);
    }
}

} // namespace

void addPreparationArt(ContentSet& set) {
    for (const RegionStyle& s : kRegionStyles) {
        const std::string n = std::to_string(s.region);
        set.add(Picture{"UI/levelmatch/levelmatch_bg_" + n + ".png", kScreenW, kScreenH,
                        [&s](cairo_t* cr, int w, int h) { background(cr, w, h, s, true); }});
        set.add(Picture{"UI/levelmatch/levelmatch_bg_" + n + "_old.png", kScreenW, kScreenH,
                        [&s](cairo_t* cr, int w, int h) { background(cr, w, h, s, false); }});
        set.add(Picture{"UI/levelmatch/levelmatch_title_" + n + ".png", 310, 62,
                        [&s](cairo_t* cr, int w, int h) { regionTitle(cr, w, h, s); }});
    }
    set.add(Picture{"updating/battle_tornpaper.png", kScreenW, 40, tornEdge});
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "2" : "1";
        set.add(Picture{"updating/btn_start_0" + n + ".png", 380, 130,
                        [pressed](cairo_t* cr, int w, int h) { playButton(cr, w, h, pressed); }});
        set.add(Picture{"UI/level_match/menu_btn_0" + n + ".png", 90, 90,
                        [pressed](cairo_t* cr, int w, int h) { toggleTile(cr, w, h, pressed); }});
        set.add(Picture{"UI/level_match/icon_energy_" + n + ".png", 50, 50,
                        [pressed](cairo_t* cr, int w, int h) { energyHeart(cr, w, h, pressed ? 2 : 1); }});
    }
    set.add(Picture{"UI/level_match/icon_coin.png", 32, 32, coinIcon});
    set.add(Picture{"UI/level_match/levelmatch_coin_panel_3.png", 200, 55, coinPanel});
    set.add(Picture{"UI/level_match/btn_addcoin_4.png", 50, 50, addCoinButton});
    set.add(Picture{"UI/level_match/icon_ok.png", 40, 40, okMark});
    set.add(Picture{"UI/level_match/levelmatch_friend_generic.png", 64, 64, genericFriend});
    set.add(Picture{"UI/icon_newmomon.png", 70, 40, newBadge});
    set.add(Picture{"UI/notif/gohome_panel.png", 520, 560, goHomePanel});
    set.add(Picture{"UI/paused/paused_bg_blank.png", kScreenW, kScreenH, pausedVeil});
}

} // namespace cg
