// The diary's outfits: every dress on a porcelain dress form, as the slot thumbnail
// "UI/diary/outfits/thumb/thumb_<d>.png" and the large "UI/diary/outfits/outfits_<d>.png", the
// outfit detail panel "UI/diary/diary_outfits_detailsbg.png", the boutique's title ribbon
// "UI/diary/dressing_title.png", its content background "UI/diary/dressing_shop_bg.png" and its
// tab "UI/diary/dressing_btn_shop_1/2/3.png" (normal, pressed, current: the book's index tab).
// The dresses are the match's own overlays (Dresses.h) on the heroines' shared skeleton, so a
// dress looks here exactly as a chibi wears it.
// Layout, in design points (y up): the panel at (21, 138) and 612 high, the dress at (90, 380),
// the name at (360, 580) with the description under it to y 464, the coin icon at (500, 395) with
// the price to its left, the bonus line at y 260, the buy / choose button at (128, 120); the
// content background at (125, 165) on the right page; the tab at x 0 on the spine.
#include <algorithm>
#include <cmath>
#include <string>

#include "ChibiRig.h"
#include "Content.h"
#include "DiaryArt.h"
#include "Dresses.h"
#include "SettingsArt.h"
#include "StoreArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

using namespace diary;

constexpr int kDresses = 30;
constexpr int kLargeW = 250, kLargeH = 270; // from (90, 380) up, left of the name

// ---- the dress form ---------------------------------------------------------------------------

const Color kPorcelain = hex(0xFFF3EE), kPorcelainLine = hex(0xB88A96);
const Color kKnob = hex(0xFFD24A), kKnobLine = hex(0xB8861A);

void porcelainArm(cairo_t* cr, const rig::ArmPts& a) {
    Pt pts[3] = {a.shoulder, a.elbow, a.hand};
    limb(cr, pts, 3, rig::kArmWidth, kPorcelain, kPorcelainLine, 0.9);
    circlePath(cr, a.hand.x, a.hand.y, rig::kHandR * 0.9);
    toonFill(cr, kPorcelain, a.hand.x - 6, a.hand.y - 6, 12, 12, kPorcelainLine, 1.2);
}

void porcelainLeg(cairo_t* cr, const rig::LegPts& l) {
    Pt pts[2] = {l.hip, {l.foot.x, l.foot.y - 3}};
    limb(cr, pts, 2, rig::kLegWidth, kPorcelain, kPorcelainLine, 0.9);
}

/// A porcelain dress form on the heroines' skeleton in pose `p` (frame space): limbs, a body
/// under the dress and a gold knob where a head would be.
void dressForm(cairo_t* cr, const rig::Pose& p) {
    using namespace rig;
    cairo_save(cr);
    toRoot(cr, p);
    cairo_save(cr);
    toTorso(cr, p);
    porcelainArm(cr, armPoints(p, false));
    cairo_restore(cr);
    porcelainLeg(cr, legPoints(p, false));
    porcelainLeg(cr, legPoints(p, true));
    toTorso(cr, p);
    // Neck and knob.
    Pt neck[2] = {{0, -kTorso + 2}, {0, -kTorso - 7}};
    limb(cr, neck, 2, 7, kPorcelain, kPorcelainLine, 0.9);
    circlePath(cr, 0, -kTorso - 11, 5.2);
    toonFill(cr, kKnob, -5, -kTorso - 16, 10, 10, kKnobLine, 1.2);
    skirtPath(cr, 0.9, 0.55);
    toonFill(cr, kPorcelain, -20, -14, 40, 14, kPorcelainLine, 1.3);
    bodicePath(cr);
    toonFill(cr, kPorcelain, -14, -36, 28, 28, kPorcelainLine, 1.3);
    porcelainArm(cr, armPoints(p, true));
    cairo_restore(cr);
}

/// Dress `dress` on the form, the whole 180 x 200 frame.
void dressedForm(cairo_t* cr, int dress) {
    const rig::Pose& p = rig::idlePose(0);
    dressForm(cr, p);
    cairo_push_group(cr); // the overlay cuts its holes in a layer of its own
    drawDressOverlay(cr, dress, p);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

/// The part of the frame the dress and its shoes fill, from just above the knob to the ground.
constexpr double kFocusX = 73, kFocusTop = 112, kFocusBottom = 201;

/// The slot thumbnail: the form from the knob down, as large as the picture allows.
void thumbnail(cairo_t* cr, int w, int h, int dress) {
    const double s = h / (kFocusBottom - kFocusTop);
    groundShadow(cr, w / 2.0, h - 4, 30, 4, 0.28);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 0);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -kFocusX, -kFocusTop);
    dressedForm(cr, dress);
    cairo_restore(cr);
}

/// The large picture: the form on a round pink pedestal, under a soft light.
void largePicture(cairo_t* cr, int w, int h, int dress) {
    const double padH = 34, pedestalTop = h - padH;
    const double s = (pedestalTop + 8 - 26) / (kFocusBottom - kFocusTop);
    glowDisc(cr, w / 2.0, h * 0.5, w * 0.5, hex(0xFFFFFF, 0.85));
    // Pedestal: a shallow drum with a gold rim.
    const double cx = w / 2.0, rx = w * 0.38, ry = 13;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, pedestalTop + 4);
    cairo_line_to(cr, cx - rx, pedestalTop + 18);
    cairo_curve_to(cr, cx - rx, pedestalTop + 18 + ry * 1.3, cx + rx, pedestalTop + 18 + ry * 1.3, cx + rx, pedestalTop + 18);
    cairo_line_to(cr, cx + rx, pedestalTop + 4);
    cairo_close_path(cr);
    fillVertical(cr, pedestalTop, pedestalTop + 30, hex(0xF7A8C8), hex(0xD8709E), true);
    setColor(cr, hex(0x8A3A62));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipsePath(cr, cx, pedestalTop + 4, rx, ry);
    fillVertical(cr, pedestalTop - ry, pedestalTop + ry, hex(0xFFE2EE), hex(0xFFC2DA), true);
    setColor(cr, hex(0x8A3A62));
    cairo_stroke(cr);
    ellipsePath(cr, cx, pedestalTop + 4, rx - 7, ry - 4);
    setColor(cr, alpha(hex(0xFFD24A), 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, 26);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -kFocusX, -kFocusTop);
    dressedForm(cr, dress);
    cairo_restore(cr);
    twinkle(cr, 26, 40, 9, hex(0xFFD23A));
    twinkle(cr, w - 30, 86, 7, hex(0xFFD23A));
    twinkle(cr, w - 44, h - 70, 6, kWhite);
}

// ---- the detail panel -------------------------------------------------------------------------

/// Design points to panel pixels: the panel's origin is at (21, 138), its top at y 138 + height.
constexpr double panelX(double x) { return x - 21; }
constexpr double panelRow(double y) { return kPanelH + 138 - y; }

const FramedLook kPanelLook{hex(0xFFC4DC), hex(0xF08AB8), hex(0x7A2E52), hex(0xFFFDF8), hex(0xFFF0F2), hex(0xF0B4C8),
                            hex(0xFFC8DC, 0.35)};
const Color kNameTeal = hex(0x49C7D4);

/// A rounded box with a soft drop shadow, a gradient and a rim.
void pad(cairo_t* cr, double x, double y, double w, double h, double r, Color top, Color bottom, Color rim) {
    roundedRectPath(cr, x, y + 3, w, h, r);
    setColor(cr, alpha(darken(rim, 0.2), 0.25));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, w, h, r);
    fillVertical(cr, y, y + h, top, bottom, true);
    setColor(cr, rim);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

void outfitPanel(cairo_t* cr, int w, int h) {
    framedPanel(cr, w, h, 2, 2, w - 4, h - 12, 40, 12, kPanelLook, 9401);
    // A spotlight arch behind the dress (90..340 x 380..650).
    const double ax = panelX(90) + 8, aw = kLargeW - 16, atop = panelRow(650) + 6, abottom = panelRow(380) - 10;
    cairo_new_path(cr);
    cairo_move_to(cr, ax, abottom);
    cairo_line_to(cr, ax, atop + aw / 2);
    cairo_arc(cr, ax + aw / 2, atop + aw / 2, aw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, ax + aw, abottom);
    cairo_close_path(cr);
    fillVertical(cr, atop, abottom, hex(0xFFFFFF), hex(0xFCE6F0), true);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, alpha(hex(0xF08AB8), 0.7));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A wavy teal rule under the name, a lined note for the description (360..575 x 464..560).
    cairo_new_path(cr);
    const double ruleY = panelRow(572);
    for (double x = panelX(356); x <= w - 30; x += 2) cairo_line_to(cr, x, ruleY + std::sin((x - panelX(356)) / 9) * 2.2);
    setColor(cr, alpha(kNameTeal, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const double nx = panelX(350), nw = 238, ntop = panelRow(566), nbottom = panelRow(456);
    diary::linedNote(cr, nx, ntop, nw, nbottom, {16, 30, 25, 12, 8});
    // A price tag under the coin (the price is written left of the icon at (500, 395)).
    const double tagX = panelX(392), tagW = panelX(566) - tagX, tagTop = panelRow(446), tagBottom = panelRow(392);
    pad(cr, tagX, tagTop, tagW, tagBottom - tagTop, (tagBottom - tagTop) / 2, hex(0xFFFBE8), hex(0xFFEFC0), hex(0xE8BE5A));
    circlePath(cr, tagX + 14, (tagTop + tagBottom) / 2, 4.5);
    setColor(cr, hex(0xE8BE5A));
    cairo_fill(cr);
    // The bonus pill at y 260.
    const double pillW = 470, pillTop = panelRow(326), pillBottom = panelRow(244);
    pad(cr, w / 2.0 - pillW / 2, pillTop, pillW, pillBottom - pillTop, (pillBottom - pillTop) / 2, hex(0xFFFBE8), hex(0xFFEFC0),
        hex(0xE8BE5A));
    for (double x : {w / 2.0 - pillW / 2 + 22, w / 2.0 + pillW / 2 - 22}) twinkle(cr, x, (pillTop + pillBottom) / 2, 6, hex(0xFFC83A));
    twinkle(cr, 34, 34, 8, hex(0xFFD23A));
    twinkle(cr, w - 40, h - 44, 8, hex(0xFFD23A));
    for (double x : {40.0, w - 40.0}) {
        heartPath(cr, x, h - 40, 7);
        setColor(cr, hex(0xF49AC0));
        cairo_fill(cr);
    }
}

// ---- the boutique's title, tab and page ------------------------------------------------------

const CandyLook kTitleLook{hex(0xC8E8FF), hex(0x5AA8E8), hex(0x234A7A), kWhite, hex(0xE8F4FF)};

void dressingTitle(cairo_t* cr, int w, int h) {
    titleRibbon(cr, w / 2.0, 10, w - 130, h - 30, kTitleLook, "Boutique", 52);
    twinkle(cr, 40, 20, 9, hex(0xFFD23A));
    twinkle(cr, w - 36, h - 22, 8, hex(0xFFD23A));
}

/// The shop's colours: honey gold with a cocoa rim.
const TabLook kShopLook{hex(0xFFE08A), hex(0xF0A23A), hex(0x7A4A12), kWhite, hex(0xFFF2D6)};

/// A shopping bag with a heart, about 2s across, centred on (cx, cy).
void bagGlyph(cairo_t* cr, double cx, double cy, double s, const TabLook& look) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.45, s * 0.42, M_PI, 2 * M_PI);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, s * 0.3);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, s * 0.13);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.8, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.95, cy + s * 0.95);
    cairo_line_to(cr, cx - s * 0.95, cy + s * 0.95);
    cairo_close_path(cr);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
    heartPath(cr, cx, cy + s * 0.28, s * 0.3);
    setColor(cr, look.bottom);
    cairo_fill(cr);
}

/// A coin-and-hanger sprinkle for the shop page.
void hangerMotif(cairo_t* cr, double x, double y, double s, Color c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y - s * 0.7, s * 0.25, M_PI, 2.4 * M_PI);
    cairo_move_to(cr, x, y - s * 0.4);
    cairo_line_to(cr, x + s, y + s * 0.3);
    cairo_line_to(cr, x - s, y + s * 0.3);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

/// The shop's page: a pale sheet with the heading "Boutique" between two bags, a dotted rule,
/// and faint hangers and coins over the grid's area.
void shopPage(cairo_t* cr, int w, int h) {
    const TabLook& look = kShopLook;
    diary::pageSheet(cr, w, h, look, hex(0xFFF8EC, 0.5), 0.9);
    const char* heading = "Dress Shop";
    const double size = std::min(48.0, 48.0 * 280 / displayTextWidth(heading, 48));
    const double width = displayTextWidth(heading, size);
    caption(cr, heading, w / 2.0, 82, size, lighten(look.top, 0.3), look.bottom, look.outline, 3.5);
    for (int side : {-1, 1}) {
        const double gx = w / 2.0 + side * (width / 2 + 34);
        glowDisc(cr, gx, 66, 30, alpha(look.top, 0.6));
        bagGlyph(cr, gx, 64, 19, look);
    }
    twinkle(cr, 36, 40, 8, hex(0xFFD23A));
    twinkle(cr, w - 34, 100, 7, hex(0xFFD23A));
    for (double x = 40; x <= w - 40; x += 14) {
        if (std::abs(x - w / 2.0) < 22) continue;
        circlePath(cr, x, 118, 2.4);
        setColor(cr, alpha(look.bottom, 0.55));
        cairo_fill(cr);
    }
    goldCoin(cr, w / 2.0, 118, 9);
    Rng rng(9402);
    for (int i = 0; i < 18; ++i) {
        const double x = rng.range(24, w - 24), y = rng.range(140, h - 20), s = rng.range(7, 12);
        if (i % 3 == 0) {
            circlePath(cr, x, y, s * 0.8);
            setColor(cr, alpha(look.top, rng.range(0.3, 0.5)));
            cairo_fill(cr);
        } else {
            hangerMotif(cr, x, y, s, alpha(look.bottom, rng.range(0.2, 0.35)));
        }
    }
}

} // namespace

void addWardrobeArt(ContentSet& set) {
    for (int d = 1; d <= kDresses; ++d) {
        const std::string n = std::to_string(d);
        set.add(Picture{"UI/diary/outfits/thumb/thumb_" + n + ".png", kThumbW, kThumbH,
                        [d](cairo_t* cr, int w, int h) { thumbnail(cr, w, h, d); }});
        set.add(Picture{"UI/diary/outfits/outfits_" + n + ".png", kLargeW, kLargeH,
                        [d](cairo_t* cr, int w, int h) { largePicture(cr, w, h, d); }});
    }
    set.add(Picture{"UI/diary/diary_outfits_detailsbg.png", kPanelW, kPanelH, outfitPanel});
    set.add(Picture{"UI/diary/dressing_title.png", 440, 120, dressingTitle});
    set.add(Picture{"UI/diary/dressing_shop_bg.png", kContentW, kContentH, shopPage});
    for (int s = 0; s < 3; ++s)
        set.add(Picture{"UI/diary/dressing_btn_shop_" + std::to_string(s + 1) + ".png", kTabW, kTabH,
                        [s](cairo_t* cr, int w, int h) { indexTab(cr, w, h, kShopLook, TabState(s), bagGlyph, "Shop"); }});
}

} // namespace cg
