// The match result screen: the win panel "UI/result/result_win_panel.png" (a stage on its left
// for the monster and pet, a caption card on its right, a coin tray at the bottom), the loss
// panel "UI/result/result_lose_panel.png" (a rain cloud, the coin tray and a band for the
// back-to-menu row), the coin row's "result_icon_plus.png" and "icon_coin_large.png", and the
// buttons "UI/btn_next_1/2.png", "UI/btn_backtomain_01/02.png", "UI/result/btn_replay_01/02.png".
// Both panels are 560 x 520; the game lays captions over them, so positions here follow the
// game's layout (points from the panel's bottom-left, drawn here from its top).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "Content.h"
#include "Gfx.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

// card, ribbon and fromBottom use these constants and not the w and h the painters receive, so the
// sizes registered in addResultPanels must stay tied to them.
constexpr int kPanelW = 560, kPanelH = 520;
const Color kPlum = hex(0x6A3468);

/// The panel's y in pixels for a height `y` points above its bottom.
double fromBottom(double y) { return kPanelH - y; }

// Filled by position, so the order of the fields must match the two braced tables below. Each
// panel passes one look to both card and ribbon, which keeps frame and title in the same colours.
struct PanelLook {
    Color frameTop, frameBottom; ///< the candy border
    Color cardTop, cardBottom;   ///< the paper inside it
    Color outline;
    const char* title;
    Color ribbonTop, ribbonBottom, ribbonOutline;
};

const PanelLook kWinLook{hex(0xFFA8D0), hex(0xE868A8), hex(0xFFFCF4), hex(0xFFEBD8), kPlum,
                         "Victory!", hex(0xFFE070), hex(0xFFA630), hex(0x8A4A1A)};
const PanelLook kLoseLook{hex(0xC8B4EC), hex(0x9A82D0), hex(0xFDFBFF), hex(0xEEE8F8), hex(0x4A3A7A),
                          "Oh no...", hex(0xC8D8F4), hex(0x8AA0D8), hex(0x34407A)};

// The card under the title ribbon, with room below it for its shadow.
constexpr double kCardX = 8, kCardY = 34, kCardW = kPanelW - 16, kCardH = kPanelH - 48, kCardR = 44;
// Width of the candy frame. It is also taken off the corner radius, 44 - 11 = 33, so the paper's
// corners run parallel to the frame's.
constexpr double kBorder = 11;

// Must be drawn after card: the band covers y 4 to 62 while the card starts at 34, so the ribbon
// overlaps the card's top edge.
void ribbon(cairo_t* cr, const PanelLook& look) {
    const double cx = kPanelW / 2.0, w = 270, top = 4, h = 58;
    const double x0 = cx - w / 2, x1 = cx + w / 2;
    // Folded tails behind the band.
    for (int side : {-1, 1}) {
        // Multiplying by side mirrors one set of offsets. Each tail starts 14 px inside the band,
        // where the band drawn later hides the join, and ends 46 px outside it, with a notch cut
        // back to 30 px at mid height.
        const double edge = side < 0 ? x0 : x1;
        cairo_move_to(cr, edge - side * 14, top + 16);
        cairo_line_to(cr, edge + side * 46, top + 16);
        cairo_line_to(cr, edge + side * 30, top + 16 + (h - 8) / 2);
        cairo_line_to(cr, edge + side * 46, top + h + 8);
        cairo_line_to(cr, edge - side * 14, top + h + 8);
        cairo_close_path(cr);
        setColor(cr, darken(look.ribbonBottom, 0.18));
        // A plain fill would clear the path, and the outline stroke below needs it.
        cairo_fill_preserve(cr);
        setColor(cr, look.ribbonOutline);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    roundedRectPath(cr, x0, top, w, h, 16);
    // The stroke that follows builds no path of its own, so it needs the path to outlive the fill.
    // The closing true is passed wherever an outline is stroked straight after fillVertical.
    fillVertical(cr, top, top + h, look.ribbonTop, look.ribbonBottom, true);
    setColor(cr, look.ribbonOutline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRectPath(cr, x0 + 10, top + 5, w - 20, h * 0.38, 10);
    setColor(cr, alpha(kWhite, 0.35));
    cairo_fill(cr);
    // The title is measured at size 40 and only ever shrunk, to leave 20 px free at each end of
    // the band. A title 287.5 px wide gets 230 / 287.5 = 0.8 and is drawn at size 32.
    const double size = 40, width = displayTextWidth(look.title, size);
    const double s = std::min(1.0, (w - 40) / width);
    // The drop below the band's middle is a share of the final size, so a shrunken title stays
    // vertically centred.
    caption(cr, look.title, cx, top + h / 2 + size * s * 0.34, size * s, hex(0xFFFFFF), lighten(look.ribbonTop, 0.5),
            look.ribbonOutline, 4);
}

/// Shadow, candy border and paper card; leaves the card's path clipped for the caller's decoration.
void card(cairo_t* cr, const PanelLook& look) {
    // The callback must draw on its own context c, not on cr. The shadow goes first and sits 7 px
    // lower than the frame, so the frame covers all but its lower rim.
    drawBlurred(cr, kPanelW, kPanelH, 4, [&](cairo_t* c) {
        roundedRectPath(c, kCardX, kCardY + 7, kCardW, kCardH, kCardR);
        setColor(c, hex(0x2A1030, 0.35));
        cairo_fill(c);
    });
    roundedRectPath(cr, kCardX, kCardY, kCardW, kCardH, kCardR);
    fillVertical(cr, kCardY, kCardY + kCardH, look.frameTop, look.frameBottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A bead of gloss along the border's top.
    roundedRectPath(cr, kCardX + 24, kCardY + 3, kCardW - 48, 5, 2.5);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
    // The paper comes out as x 19 to 541 and y 45 to 495. Whatever is laid on it by the panels has
    // to fit these limits or be clipped to them.
    const double ix = kCardX + kBorder, iy = kCardY + kBorder, iw = kCardW - 2 * kBorder, ih = kCardH - 2 * kBorder;
    roundedRectPath(cr, ix, iy, iw, ih, kCardR - kBorder);
    fillVertical(cr, iy, iy + ih, look.cardTop, look.cardBottom, true);
    setColor(cr, darken(look.frameBottom, 0.15));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Scattered dots on the paper, faint.
    cairo_save(cr);
    // The path is built again because the stroke above used it up.
    roundedRectPath(cr, ix, iy, iw, ih, kCardR - kBorder);
    cairo_clip(cr);
    // A fixed seed, so both panels get the same scatter of dots.
    Rng rng(517);
    for (int i = 0; i < 40; ++i) {
        // Centres may fall right on the paper's edge, and the clip cuts off the part of a dot that
        // would spill onto the frame.
        circlePath(cr, rng.range(ix, ix + iw), rng.range(iy, iy + ih), rng.range(2, 4.5));
        setColor(cr, alpha(look.frameTop, 0.22));
        cairo_fill(cr);
    }
    // The clip ends here with the saved state, so a caller that must stay within the paper sets it
    // again, as winPanel does for its rays.
    cairo_restore(cr);
}

/// A rounded tray set into the paper (coins, captions, the home row).
void tray(cairo_t* cr, double cx, double cy, double w, double h, Color fill, Color edge) {
    // cx and cy are the tray's centre. The radius stops at 30, so a tray 72 high gets 30 and not
    // 36, while one lower than 60 would become a full pill.
    roundedRectPath(cr, cx - w / 2, cy - h / 2, w, h, std::min(h / 2, 30.0));
    // Darker at the top and lighter at the bottom, the reverse of a raised shape, which makes the
    // tray look sunk into the paper.
    fillVertical(cr, cy - h / 2, cy + h / 2, darken(fill, 0.05), lighten(fill, 0.3), true);
    setColor(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Inner shadow along the top edge.
    cairo_save(cr);
    roundedRectPath(cr, cx - w / 2, cy - h / 2, w, h, std::min(h / 2, 30.0));
    cairo_clip(cr);
    roundedRectPath(cr, cx - w / 2 - 3, cy - h / 2 - 3, w + 6, h + 6, std::min(h / 2, 30.0) + 3);
    setColor(cr, alpha(darken(edge, 0.3), 0.25));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints back to front: card, rays, glow, pedestal, trays, then the ribbon over the card's edge.
// Moving a step changes what covers what.
void winPanel(cairo_t* cr, int w, int h) {
    card(cr, kWinLook);
    // The stage on the left: a glow with soft rays behind the creature, a cloud pedestal at its feet.
    const double stageX = 180, feet = fromBottom(245);
    cairo_save(cr);
    // Rays 170 px long from (180, 180) reach x 10 and y 10, beyond the paper's 19 and 45, so
    // without this clip they would run over the frame.
    roundedRectPath(cr, kCardX + kBorder, kCardY + kBorder, kCardW - 2 * kBorder, kCardH - 2 * kBorder, kCardR - kBorder);
    cairo_clip(cr);
    const double rayY = feet - 95;
    for (int i = 0; i < 14; ++i) {
        // Each of the 14 slices is half ray and half gap, about 12.9 degrees each. All the wedges
        // gather in one path and are filled together by a single gradient.
        const double a0 = i * kTwoPi / 14, a1 = a0 + kTwoPi / 28;
        cairo_move_to(cr, stageX, rayY);
        cairo_line_to(cr, stageX + std::cos(a0) * 170, rayY + std::sin(a0) * 170);
        cairo_line_to(cr, stageX + std::cos(a1) * 170, rayY + std::sin(a1) * 170);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(stageX, rayY, 20, stageX, rayY, 170);
    addStop(rays, 0, hex(0xFFE6A0, 0.55));
    // The gradient ends at the ray length of 170 with no opacity left, so the straight outer ends
    // of the wedges don't show.
    addStop(rays, 1, hex(0xFFC8E0, 0));
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this only gives up the one from
    // creation.
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    glowDisc(cr, stageX, rayY, 115, hex(0xFFFFFF, 0.85));
    // The centre lies 6 px below the feet, so the creature stands on the cloud's upper surface and
    // not on its rim. The ellipse spans y 261 to 301, the same range as its gradient.
    ellipsePath(cr, stageX, feet + 6, 104, 20);
    fillVertical(cr, feet - 14, feet + 26, hex(0xFFFFFF), hex(0xF2D8F0), true);
    setColor(cr, hex(0xD8A8D0));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipsePath(cr, stageX - 20, feet + 1, 60, 7);
    setColor(cr, alpha(kWhite, 0.8));
    cairo_fill(cr);
    // The caption card on the right: "You captured" above the pet's two-line name.
    const double across = kPanelW * 0.75;
    tray(cr, across, fromBottom(340), 236, 196, hex(0xFFF4E4), hex(0xE8B898));
    twinkle(cr, across + 104, fromBottom(428), 9, hex(0xFFD23A));
    twinkle(cr, across - 108, fromBottom(256), 7, hex(0xFF9AC8));
    // The coin tray across the bottom middle.
    tray(cr, w / 2.0, fromBottom(160), 300, 72, hex(0xFFF0C0), hex(0xE0B050));
    ribbon(cr, kWinLook);
    // Only the first entry names std::tuple and the others take its type, so every entry must be
    // x, y and radius as doubles.
    for (const auto& [x, y, r] : {std::tuple{40.0, 74.0, 10.0}, {520.0, 70.0, 8.0}, {44.0, 470.0, 8.0}, {516.0, 466.0, 11.0}})
        twinkle(cr, x, y, r, hex(0xFFD23A));
    (void)h;
}

/// A small sad rain cloud centred on x = cx, its flat bottom at y.
void rainCloud(cairo_t* cr, double cx, double y) {
    // The wide stroke goes under the fill, which covers its inner half and leaves a rim of about
    // 3.5 px outside the cloud.
    cloudPath(cr, cx, y, 190, 92);
    setColor(cr, hex(0x6A78A8));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cloudPath(cr, cx, y, 190, 92);
    fillVertical(cr, y - 115, y, hex(0xF4F6FF), hex(0xC8D0EC));
    setColor(cr, hex(0x3A3A6A));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) { // closed eyes under worried brows
        const double ex = cx - 2 + side * 32;
        // With y growing downwards, these angles trace the lower part of the circle, which reads
        // as a closed lid. Each piece is stroked at once, because cairo_arc would draw a line to
        // it from any point left in the path.
        cairo_arc(cr, ex, y - 42, 9, 0.15 * M_PI, 0.85 * M_PI);
        cairo_stroke(cr);
        // The end nearer the middle of the face is 6 px higher than the outer end, which gives the
        // worried slant on both sides.
        cairo_move_to(cr, ex - side * 10, y - 62);
        cairo_line_to(cr, ex + side * 8, y - 56);
        cairo_stroke(cr);
    }
    // The sweep passes through 1.5 pi, the top of the circle, so the mouth arches upwards.
    cairo_arc(cr, cx - 2, y - 16, 9, 1.1 * M_PI, 1.9 * M_PI); // a small frown
    cairo_stroke(cr);
    // Offsets from the cloud's centre and its base. With the base at 190 the lowest drop ends at
    // 190 + 40 + 6 = 236, clear of the coin tray that starts at 270.
    const double drops[][2] = {{-60, 26}, {-20, 40}, {24, 24}, {62, 38}};
    for (const auto& d : drops) {
        const double x = cx + d[0], dy = y + d[1], r = 6;
        cairo_move_to(cr, x, dy - r * 1.9);
        cairo_curve_to(cr, x + r, dy - r * 0.4, x + r, dy + r, x, dy + r);
        cairo_curve_to(cr, x - r, dy + r, x - r, dy - r * 0.4, x, dy - r * 1.9);
        flatFill(cr, hex(0xC8ECFF), hex(0x4A8AD8), 1.5);
    }
}

void losePanel(cairo_t* cr, int w, int h) {
    card(cr, kLoseLook);
    rainCloud(cr, w / 2.0, 190);
    // The consolation coins, drawn large, and the back-to-menu row under them.
    tray(cr, w / 2.0, fromBottom(200), 340, 100, hex(0xFFF0C8), hex(0xD8B060));
    // Spans y 398 to 482, between the coin tray ending at 370 and the paper's end at 495.
    tray(cr, w / 2.0, fromBottom(80), 500, 84, hex(0xF4EEFC), hex(0xC0ACE0));
    ribbon(cr, kLoseLook);
    for (const auto& [x, y, r] : {std::tuple{44.0, 76.0, 8.0}, {516.0, 72.0, 9.0}})
        twinkle(cr, x, y, r, hex(0xC8D8FF));
    (void)h;
}

void plusIcon(cairo_t* cr, int w, int h) {
    // Drawn left of centre: the icon's right edge touches the number, so leave a gap there.
    const double cx = (w - 6) / 2.0, cy = h / 2.0, arm = 12, t = 12;
    // Rebuilds the path for each of the two strokes, since cairo_stroke clears it.
    auto cross = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - arm, cy);
        cairo_line_to(cr, cx + arm, cy);
        cairo_move_to(cr, cx, cy - arm);
        cairo_line_to(cr, cx, cy + arm);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cross();
    setColor(cr, kPlum);
    // Six px wider than the green stroke laid over it, so 3 px of plum show all round.
    cairo_set_line_width(cr, t + 6);
    cairo_stroke(cr);
    cross();
    // The range includes the round caps, which extend each arm by t / 2, so the colours run over
    // the whole drawn height.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - arm - t / 2, 0, cy + arm + t / 2);
    addStop(g, 0, hex(0xA8F49A));
    addStop(g, 1, hex(0x2EB04A));
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    roundedRectPath(cr, cx - arm + 1, cy - 4, arm - 3, 3, 1.5);
    setColor(cr, alpha(kWhite, 0.75));
    cairo_fill(cr);
}

void coinIcon(cairo_t* cr, int w, int h) {
    // Drawn right of centre: the icon's left edge touches the number.
    const double cx = 8 + (w - 8) / 2.0, cy = h / 2.0, r = std::min(w - 8, h) / 2.0 - 4;
    circlePath(cr, cx + 1, cy + 3, r);
    setColor(cr, hex(0x6A3A10, 0.35));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xFFE680), hex(0xE89A1A), true);
    setColor(cr, hex(0x8A4A10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r * 0.74);
    // The gradient runs dark to light, opposite to the rim's, so the inner face looks pressed in.
    fillVertical(cr, cy - r, cy + r, hex(0xF0A828), hex(0xFFE070), true);
    setColor(cr, hex(0xB8701A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    starPath(cr, cx, cy + 1, 5, r * 0.46, r * 0.2);
    fillVertical(cr, cy - r * 0.5, cy + r * 0.5, hex(0xFFFBE0), hex(0xFFD24A), true);
    setColor(cr, hex(0xB8701A));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    circlePath(cr, cx, cy, r);
    cairo_clip(cr);
    ellipsePath(cr, cx - r * 0.35, cy - r * 0.55, r * 0.45, r * 0.2);
    setColor(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn once the clip is gone, because it sits on the rim and has to overhang the coin.
    twinkle(cr, cx + r * 0.7, cy - r * 0.7, 6, hex(0xFFFFFF));
}

struct PillLook {
    const char* text;
    Color top, bottom, outline, textTop, textBottom;
};

const PillLook kNextLook{"Next", hex(0x8AF0C8), hex(0x22B488), hex(0x0E5A48), hex(0xFFFFFF), hex(0xE0FFF2)};
const PillLook kReplayLook{"Replay", hex(0xFFC880), hex(0xFF7A5A), hex(0x7A2A1A), hex(0xFFFFFF), hex(0xFFF0DA)};

/// A candy pill button: caption on the left part, `icon` drawn in the circle on its right.
void pillButton(cairo_t* cr, int w, int h, const PillLook& look, bool pressed,
                const std::function<void(cairo_t*, double cx, double cy, double r)>& icon) {
    // For a 230 x 96 button the face is 220 x 82 from (5, 4) with radius 41. The height left over
    // holds the darker lip below it.
    const double x = 5, y = 4, pw = w - 10, ph = h - 14, r = ph / 2;
    // Pressing moves the face, icon and caption down 4 px while the lip stays put, so the visible
    // lip shrinks from 8 px to 4.
    const double dy = pressed ? 4 : 0;
    roundedRectPath(cr, x, y + 8, pw, ph, r);
    setColor(cr, darken(look.bottom, 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, x, y + dy, pw, ph, r);
    const Color top = pressed ? darken(look.top, 0.12) : look.top, bottom = pressed ? darken(look.bottom, 0.12) : look.bottom;
    fillVertical(cr, y + dy, y + dy + ph, top, bottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Inset by 5 with the radius cut by 5 as well, so the inner line keeps an even distance round
    // the ends.
    roundedRectPath(cr, x + 5, y + dy + 5, pw - 10, ph - 10, r - 5);
    setColor(cr, alpha(kWhite, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (!pressed) {
        roundedRectPath(cr, x + r * 0.6, y + 8, pw - r * 1.2, ph * 0.3, ph * 0.15);
        setColor(cr, alpha(kWhite, 0.4));
        cairo_fill(cr);
    }
    // The circle shares its centre with the pill's right end, leaving a 10 px ring. For the 230 px
    // button that is x 184 with radius 31.
    const double iconR = ph / 2 - 10, iconX = x + pw - r, iconY = y + dy + ph / 2;
    circlePath(cr, iconX, iconY, iconR);
    setColor(cr, alpha(kWhite, 0.92));
    cairo_fill(cr);
    icon(cr, iconX, iconY, iconR);
    // Centres the caption left of the circle. At width 230 the centre is x 87 and the limit is 124
    // px, so the widest text ends at 149, before the circle starts at 153.
    const double textCx = x + (pw - 2 * r + 10) / 2 + 8, size = 42;
    const double width = displayTextWidth(look.text, size);
    const double s = std::min(1.0, (pw - 2 * r - 14) / width);
    caption(cr, look.text, textCx, iconY + size * s * 0.34, size * s, look.textTop, look.textBottom, look.outline, 4);
}

void nextArrow(cairo_t* cr, double cx, double cy, double r, Color c) {
    cairo_move_to(cr, cx - r * 0.35, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.55, cy);
    cairo_line_to(cr, cx - r * 0.35, cy + r * 0.55);
    cairo_close_path(cr);
    setColor(cr, c);
    // Stroking the filled triangle in its own colour with round joins softens the corners and
    // grows it by 2.5 px on each side.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void replayArrow(cairo_t* cr, double cx, double cy, double r, Color c) {
    // Most of a circle running clockwise from the top, an arrow head at its end.
    const double rr = r * 0.5, a0 = -0.5 * M_PI + 0.45, a1 = a0 + 1.55 * M_PI;
    // Clears any leftover point, which cairo_arc would otherwise join to the start of the arc.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rr, a0, a1);
    setColor(cr, c);
    cairo_set_line_width(cr, 5.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const double ex = cx + std::cos(a1) * rr, ey = cy + std::sin(a1) * rr;
    // Derivative of (cos, sin) at the end angle, so the head stays aligned if the sweep is
    // changed.
    const double tx = -std::sin(a1), ty = std::cos(a1); // the direction the circle runs on
    const double nx = std::cos(a1), ny = std::sin(a1);
    // The tip lies 10 px ahead of the arc's end. The base corners lie 9 px to either side and 3 px
    // back, so the head overlaps the line without a seam.
    cairo_move_to(cr, ex + tx * 10, ey + ty * 10);
    cairo_line_to(cr, ex + nx * 9 - tx * 3, ey + ny * 9 - ty * 3);
    cairo_line_to(cr, ex - nx * 9 - tx * 3, ey - ny * 9 - ty * 3);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void homeButton(cairo_t* cr, int w, int h, bool pressed) {
    // At 84 x 84 the radius is 37 and the centre moves from y 40 to 43 when pressed. The shadow
    // stays at 44, so less of it shows.
    const double cx = w / 2.0, r = w / 2.0 - 5, dy = pressed ? 3 : 0, cy = h / 2.0 - 2 + dy;
    circlePath(cr, cx, h / 2.0 + 2, r);
    setColor(cr, hex(0x5A2E7A, 0.35));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, pressed ? hex(0xD86AA0) : hex(0xFFA0CC), pressed ? hex(0xA8407A) : hex(0xE0609A), true);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A little house.
    const double s = r * 0.5;
    cairo_move_to(cr, cx - s * 1.15, cy - s * 0.05);
    cairo_line_to(cr, cx, cy - s * 1.1);
    cairo_line_to(cr, cx + s * 1.15, cy - s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    // This white also fills the walls below, which set no colour of their own.
    setColor(cr, kWhite);
    cairo_stroke(cr);
    roundedRectPath(cr, cx - s * 0.78, cy - s * 0.3, s * 1.56, s * 1.2, 3);
    cairo_fill(cr);
    // The door ends at 0.9 s, level with the bottom of the walls, and its pink follows the pressed
    // state like the button's face.
    roundedRectPath(cr, cx - s * 0.22, cy + s * 0.3, s * 0.44, s * 0.6, 2);
    setColor(cr, pressed ? hex(0xB84A84) : hex(0xEE78AE));
    cairo_fill(cr);
    if (!pressed) {
        ellipsePath(cr, cx - r * 0.25, cy - r * 0.6, r * 0.32, r * 0.13);
        setColor(cr, hex(0xFFFFFF, 0.45));
        cairo_fill(cr);
    }
}

} // namespace

void addResultPanels(ContentSet& set) {
    set.add(Picture{"UI/result/result_win_panel.png", kPanelW, kPanelH, winPanel});
    set.add(Picture{"UI/result/result_lose_panel.png", kPanelW, kPanelH, losePanel});
    set.add(Picture{"UI/result/result_icon_plus.png", 44, 44, plusIcon});
    set.add(Picture{"UI/result/icon_coin_large.png", 64, 56, coinIcon});
    // Each painter lambda captures pressed by value, so it keeps its own state after the loop
    // variable is gone.
    for (bool pressed : {false, true}) {
        // This pair is numbered 1 and 2, while the replay and home pairs use 01 and 02, so the
        // names can't share one suffix.
        const std::string next = pressed ? "UI/btn_next_2.png" : "UI/btn_next_1.png";
        set.add(Picture{next, 230, 96, [pressed](cairo_t* cr, int w, int h) {
                            pillButton(cr, w, h, kNextLook, pressed,
                                       [](cairo_t* c, double x, double y, double r) { nextArrow(c, x, y, r, hex(0x22B488)); });
                        }});
        const std::string replay = pressed ? "UI/result/btn_replay_02.png" : "UI/result/btn_replay_01.png";
        set.add(Picture{replay, 250, 96, [pressed](cairo_t* cr, int w, int h) {
                            pillButton(cr, w, h, kReplayLook, pressed,
                                       [](cairo_t* c, double x, double y, double r) { replayArrow(c, x, y, r, hex(0xFF7A5A)); });
                        }});
        const std::string home = pressed ? "UI/btn_backtomain_02.png" : "UI/btn_backtomain_01.png";
        set.add(Picture{home, 84, 84, [pressed](cairo_t* cr, int w, int h) { homeButton(cr, w, h, pressed); }});
    }
}

} // namespace cg
