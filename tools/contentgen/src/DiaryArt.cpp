// The diary book: the outfits, pets and places tabs "UI/diary/diary_btn_<tab>_01/02/03.png"
// (normal, pressed, current) on the spine, the content backgrounds "UI/diary/diary_<tab>_bg.png"
// on the right page, the grid's slot "diary_btn_item_01/02.png" and undiscovered mark
// "diary_icon_unknown.png", the pets pages' region ribbons "diary_pet_region_0<n>.png", the detail
// panels "diary_pets_detailsbg.png" and "diary_places_detailsbg2.png", and the paging arrows
// "UI/btn_arrow_left/right.png". The pets and places pictures are in DiaryPetsArt/DiaryPlacesArt.
// Layout, in design points (y up): the right page at (0, 45), the background at (125, 165) on it,
// the slots at x 136 / 276 / 418 and y 468 / 367 / 268 / 165, the ribbon at (136, 470), the
// arrows at (191, 82) and (404, 82) around the page number at y 93; the panels at (21, 138) with
// the picture at (142, 549) or (97, 525), the name at (360, 580), the description from (100, 505)
// down, the bonus line at y 260, the places' pet icons at y 225 / 280 and the choose button at
// (128, 105).
#include "DiaryArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "StoreArt.h"
#include "Text.h"
#include "Toon.h"
#include "collection/DiaryTexts.h"

namespace cg {

namespace diary {

void indexTab(cairo_t* cr, int w, int h, const TabLook& look, TabState state, TabGlyph glyph, const std::string& text) {
    const bool current = state == TabState::Current, pressed = state == TabState::Pressed;
    const double reach = current ? w - 5 : w - 15; // the right end; the current tab sticks out further
    const double y0 = current ? 5 : 10, y1 = h - (current ? 9 : 14), r = 24;
    const double dy = pressed ? 2 : 0;
    auto body = [&](cairo_t* c, double offset) {
        cairo_new_path(c);
        cairo_move_to(c, -4, y0 + offset);
        cairo_line_to(c, reach - r, y0 + offset);
        cairo_arc(c, reach - r, y0 + offset + r, r, -M_PI / 2, 0);
        cairo_line_to(c, reach, y1 + offset - r);
        cairo_arc(c, reach - r, y1 + offset - r, r, 0, M_PI / 2);
        cairo_line_to(c, -4, y1 + offset);
        cairo_close_path(c);
    };
    if (current) {
        drawBlurred(cr, w, h, 3.5, [&](cairo_t* c) {
            body(c, 0);
            setColor(c, hex(0xFFF4B0, 0.95));
            cairo_set_line_width(c, 7);
            cairo_stroke(c);
        });
    }
    body(cr, 4);
    setColor(cr, alpha(darken(look.bottom, 0.45), 0.45));
    cairo_fill(cr);
    const double shade = pressed ? 0.14 : 0;
    const Color top = darken(current ? lighten(look.top, 0.2) : mix(look.top, look.bottom, 0.15), shade);
    const Color bottom = darken(current ? look.bottom : mix(look.bottom, kWhite, 0.12), shade);
    body(cr, dy);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillVertical(cr, y0 + dy, y1 + dy, top, bottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Stitches along the edge, as on the spine, and a gloss on the upper half.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y0 + dy + 6);
    cairo_line_to(cr, reach - r, y0 + dy + 6);
    cairo_arc(cr, reach - r, y0 + dy + r, r - 6, -M_PI / 2, 0);
    cairo_arc(cr, reach - r, y1 + dy - r, r - 6, 0, M_PI / 2);
    cairo_line_to(cr, 0, y1 + dy - 6);
    const double dash[] = {7, 5};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, alpha(kWhite, 0.75));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (!pressed) {
        roundedRectPath(cr, 8, y0 + 2.5, reach - 34, 7, 3.5);
        setColor(cr, alpha(kWhite, current ? 0.5 : 0.4));
        cairo_fill(cr);
    }
    const double cx = reach * 0.54;
    glyph(cr, cx, y0 + dy + 28, 17, look);
    const double size = std::min(20.0, 20.0 * (reach - 20) / displayTextWidth(text, 20));
    caption(cr, text, cx, y1 + dy - 12, size, look.textTop, look.textBottom, look.outline, 2.6);
    if (current) {
        twinkle(cr, reach - 12, y0 + 10, 6, hex(0xFFF6B0));
        twinkle(cr, 14, y1 - 10, 4.5, kWhite);
    }
}

void linedNote(cairo_t* cr, double x, double top, double w, double bottom, const NoteRules& rules) {
    roundedRectPath(cr, x, top, w, bottom - top, rules.radius);
    setColor(cr, hex(0xFFFFFF, 0.75));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xF2C4D2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double y = top + rules.firstLine; y < bottom - rules.bottomGap; y += rules.step) {
        cairo_move_to(cr, x + rules.margin, y);
        cairo_line_to(cr, x + w - rules.margin, y);
    }
    setColor(cr, hex(0xF6DCE4));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void pageSheet(cairo_t* cr, int w, int h, const TabLook& look, Color bottom, double dashAlpha) {
    roundedRectPath(cr, 2, 2, w - 4, h - 4, 28);
    fillVertical(cr, 0, h, hex(0xFFFFFF, 0.72), bottom, true);
    setColor(cr, alpha(look.bottom, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    roundedRectPath(cr, 9, 9, w - 18, h - 18, 22);
    setColor(cr, alpha(look.top, dashAlpha));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace diary

namespace {

using namespace diary;

// ---- tab glyphs ---------------------------------------------------------------------------------

void glyphOutline(cairo_t* cr, const TabLook& look) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

/// A little frilled dress.
void dressGlyph(cairo_t* cr, double cx, double cy, double s, const TabLook& look) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.95);
    cairo_curve_to(cr, cx - s * 0.16, cy - s * 0.7, cx + s * 0.16, cy - s * 0.7, cx + s * 0.32, cy - s * 0.95);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.95, cy + s * 0.85);
    for (int i = 4; i >= 0; --i) { // scalloped hem
        const double x0 = cx - s * 0.95 + i * s * 0.38;
        cairo_curve_to(cr, x0 + s * 0.3, cy + s * 1.1, x0 + s * 0.08, cy + s * 1.1, x0, cy + s * 0.85);
    }
    cairo_line_to(cr, cx - s * 0.42, cy - s * 0.25);
    cairo_close_path(cr);
    glyphOutline(cr, look);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.25);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.25);
    setColor(cr, look.bottom);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    heartPath(cr, cx, cy + s * 0.3, s * 0.16);
    setColor(cr, look.bottom);
    cairo_fill(cr);
}

/// A paw print.
void pawGlyph(cairo_t* cr, double cx, double cy, double s, const TabLook& look) {
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy + s * 0.35, s * 0.5, s * 0.42);
    const double toes[][2] = {{-0.7, -0.2}, {-0.28, -0.68}, {0.28, -0.68}, {0.7, -0.2}};
    for (const auto& t : toes) ellipsePath(cr, cx + t[0] * s, cy + t[1] * s, s * 0.21, s * 0.26);
    glyphOutline(cr, look);
    circlePath(cr, cx, cy + s * 0.38, s * 0.2);
    setColor(cr, alpha(look.bottom, 0.5));
    cairo_fill(cr);
}

/// A map pin over a little hill.
void pinGlyph(cairo_t* cr, double cx, double cy, double s, const TabLook& look) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 1.0, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.6, cy + s * 0.35, cx + s * 0.6, cy + s * 0.35, cx + s * 1.0, cy + s * 0.95);
    cairo_close_path(cr);
    glyphOutline(cr, look);
    const double py = cy - s * 0.3, pr = s * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.8);
    cairo_arc(cr, cx, py, pr, M_PI * 0.78, M_PI * 2.22);
    cairo_close_path(cr);
    glyphOutline(cr, look);
    circlePath(cr, cx, py, pr * 0.42);
    setColor(cr, look.bottom);
    cairo_fill(cr);
}

struct TabKind {
    const char* name; ///< file stem: diary_btn_<name>_0<state>.png
    const char* caption;
    TabLook look;
    TabGlyph glyph;
};

const TabKind kTabs[] = {
    {"outfits", "Outfits", {hex(0xFFB4D4), hex(0xF0609E), hex(0x7A2452), kWhite, hex(0xFFE6F2)}, dressGlyph},
    {"pets", "Pets", {hex(0xA8F0DC), hex(0x34B894), hex(0x16604E), kWhite, hex(0xE4FFF6)}, pawGlyph},
    {"places", "Places", {hex(0xB4DCFF), hex(0x4A96E8), hex(0x1E4A8A), kWhite, hex(0xE6F2FF)}, pinGlyph},
};

// ---- content backgrounds ------------------------------------------------------------------------

/// Faint motifs scattered over the grid's area, under the slots.
using Motif = void (*)(cairo_t* cr, double x, double y, double s, Color c);

void heartMotif(cairo_t* cr, double x, double y, double s, Color c) {
    heartPath(cr, x, y, s);
    setColor(cr, c);
    cairo_fill(cr);
}

void pawMotif(cairo_t* cr, double x, double y, double s, Color c) {
    cairo_new_path(cr);
    ellipsePath(cr, x, y + s * 0.35, s * 0.5, s * 0.42);
    for (double t : {-0.7, -0.25, 0.25, 0.7})
        ellipsePath(cr, x + t * s, y - (std::abs(t) > 0.5 ? 0.2 : 0.66) * s, s * 0.2, s * 0.25);
    setColor(cr, c);
    cairo_fill(cr);
}

void starMotif(cairo_t* cr, double x, double y, double s, Color c) {
    starPath(cr, x, y, 5, s, s * 0.48);
    setColor(cr, c);
    cairo_fill(cr);
}

/// A pale sheet on the page: a heading in the tab's colours with its glyph on each side, a dotted
/// rule under it, and the grid's area sprinkled with the tab's motif.
void contentBackground(cairo_t* cr, int w, int h, const TabKind& tab, const char* heading, Motif motif, uint64_t seed) {
    const TabLook& look = tab.look;
    diary::pageSheet(cr, w, h, look, hex(0xFFF6F8, 0.5), 0.8);
    // The heading and its glyphs.
    const double size = std::min(48.0, 48.0 * 280 / displayTextWidth(heading, 48));
    const double width = displayTextWidth(heading, size);
    caption(cr, heading, w / 2.0, 82, size, lighten(look.top, 0.3), look.bottom, look.outline, 3.5);
    for (int side : {-1, 1}) {
        const double gx = w / 2.0 + side * (width / 2 + 34);
        glowDisc(cr, gx, 66, 30, alpha(look.top, 0.5));
        tab.glyph(cr, gx, 64, 19, look);
    }
    twinkle(cr, 36, 40, 8, hex(0xFFD23A));
    twinkle(cr, w - 34, 100, 7, hex(0xFFD23A));
    // A dotted rule with a heart in the middle.
    for (double x = 40; x <= w - 40; x += 14) {
        if (std::abs(x - w / 2.0) < 22) continue;
        circlePath(cr, x, 118, 2.4);
        setColor(cr, alpha(look.bottom, 0.55));
        cairo_fill(cr);
    }
    heartPath(cr, w / 2.0, 118, 8);
    setColor(cr, look.bottom);
    cairo_fill(cr);
    // Motifs, kept faint so the slots stand out.
    Rng rng(seed);
    for (int i = 0; i < 18; ++i)
        motif(cr, rng.range(24, w - 24), rng.range(140, h - 20), rng.range(7, 12), alpha(look.top, rng.range(0.25, 0.45)));
}

// ---- slots and the undiscovered mark ------------------------------------------------------------

void slotTile(cairo_t* cr, int, int, bool pressed) {
    const double dy = pressed ? 2 : 0, r = 20, shade = pressed ? 0.1 : 0;
    roundedRectPath(cr, kTileX, kTileY + 5, kTileW, kTileH, r);
    setColor(cr, hex(0x8A3A5A, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, kTileX, kTileY + dy, kTileW, kTileH, r);
    fillVertical(cr, kTileY + dy, kTileY + dy + kTileH, darken(hex(0xFFFFFF), shade), darken(hex(0xFFE4EE), shade), true);
    setColor(cr, hex(0xE27AAA));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, kTileX + 5, kTileY + dy + 5, kTileW - 10, kTileH - 10, r - 5);
    setColor(cr, alpha(hex(0xF6B8D2), 0.9));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A soft spot of light where the picture sits, and a little heart in a corner.
    glowDisc(cr, kSlotW / 2.0, kTileY + dy + kTileH * 0.45, kTileW * 0.42, alpha(kWhite, pressed ? 0.4 : 0.9));
    heartPath(cr, kTileX + kTileW - 14, kTileY + dy + kTileH - 13, 4.5);
    setColor(cr, hex(0xF49AC0));
    cairo_fill(cr);
    if (!pressed) {
        roundedRectPath(cr, kTileX + 12, kTileY + 6, kTileW - 24, 12, 6);
        setColor(cr, alpha(kWhite, 0.6));
        cairo_fill(cr);
    }
}

/// A lavender bubble with a question mark: nothing found here yet.
void unknownMark(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 4;
    circlePath(cr, cx, cy + 2, r);
    setColor(cr, hex(0x6A4A8A, 0.25));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xF4EEFC), hex(0xD4C6E8), true);
    setColor(cr, hex(0xA894C4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const double dash[] = {4, 5};
    cairo_set_dash(cr, dash, 2, 0);
    circlePath(cr, cx, cy, r - 6);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    caption(cr, "?", cx, cy + r * 0.5, r * 1.35, kWhite, hex(0xEDE4FA), hex(0x8A72AE), 2.8);
    twinkle(cr, cx + r * 0.72, cy - r * 0.7, 5, kWhite);
}

// ---- region ribbons -----------------------------------------------------------------------------

constexpr int kRibbonW = 270, kRibbonH = 94;

/// Each region's ribbon colours, the same hues as its land on the maps.
const TabLook kRegionLooks[DiaryTexts::kPlaces] = {
    {hex(0xC4F0A0), hex(0x66C24A), hex(0x2E6A22), kWhite, hex(0xF0FFE4)}, // village
    {hex(0xA8E0A0), hex(0x3E9A52), hex(0x1E4E2A), kWhite, hex(0xE8FFEA)}, // forest
    {hex(0xFFE6A8), hex(0xE8A84A), hex(0x7A4A16), kWhite, hex(0xFFF4DA)}, // dune
    {hex(0xA8E4FF), hex(0x3A9AE0), hex(0x1A4A86), kWhite, hex(0xE6F6FF)}, // nook
    {hex(0xA8F4E4), hex(0x2EBCA8), hex(0x14605A), kWhite, hex(0xE0FFF8)}, // islands
    {hex(0xD4DCEE), hex(0x8A98B8), hex(0x3A4462), kWhite, hex(0xF0F4FF)}, // mountains
    {hex(0xE0F4FF), hex(0x7ABCEE), hex(0x2A5A8E), kWhite, hex(0xF2FAFF)}, // winter
    {hex(0xDCC4FF), hex(0x8A62D8), hex(0x3E2478), kWhite, hex(0xF2EAFF)}, // cavern
    {hex(0xFFC0A0), hex(0xE8503A), hex(0x7A1E16), kWhite, hex(0xFFEAE0)}, // volcano
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// The region's name on a ribbon with folded tails, under a small "REGION n" tag.
void regionRibbon(cairo_t* cr, int w, int h, int region) {
    const TabLook& look = kRegionLooks[region - 1];
    const double bandTop = 26, bandH = h - bandTop - 8, tail = 20, x0 = tail + 4, x1 = w - tail - 4;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int side : {-1, 1}) { // tails behind the band
        const double edge = side < 0 ? x0 : x1;
        cairo_move_to(cr, edge - side * 10, bandTop + 12);
        cairo_line_to(cr, edge + side * tail, bandTop + 12);
        cairo_line_to(cr, edge + side * tail * 0.45, bandTop + 12 + (bandH - 4) / 2);
        cairo_line_to(cr, edge + side * tail, bandTop + bandH + 4);
        cairo_line_to(cr, edge - side * 10, bandTop + bandH + 4);
        cairo_close_path(cr);
        setColor(cr, darken(look.bottom, 0.22));
        cairo_fill_preserve(cr);
        setColor(cr, look.outline);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    roundedRectPath(cr, x0, bandTop + 3, x1 - x0, bandH, 14);
    setColor(cr, alpha(darken(look.bottom, 0.5), 0.35));
    cairo_fill(cr);
    roundedRectPath(cr, x0, bandTop, x1 - x0, bandH, 14);
    fillVertical(cr, bandTop, bandTop + bandH, look.top, look.bottom, true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, x0 + 8, bandTop + 4, x1 - x0 - 16, bandH * 0.3, 8);
    setColor(cr, alpha(kWhite, 0.35));
    cairo_fill(cr);
    // The "REGION n" tag on top of the band.
    const std::string tag = "REGION " + std::to_string(region);
    const double tagW = displayTextWidth(tag, 16) + 26;
    roundedRectPath(cr, w / 2.0 - tagW / 2, 4, tagW, 28, 14);
    fillVertical(cr, 4, 32, hex(0xFFFDF6), hex(0xFFEEDC), true);
    setColor(cr, look.outline);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    displayTextPath(cr, tag, w / 2.0, 24, 16);
    setColor(cr, look.outline);
    cairo_fill(cr);
    // The name, on one or two lines, shrunk to the band.
    const std::vector<std::string> rows = lines(DiaryTexts::placeName(region));
    const double room = x1 - x0 - 24;
    double size = rows.size() > 1 ? 21.5 : 28;
    for (const std::string& row : rows) size = std::min(size, size * room / displayTextWidth(row, size));
    const double lineH = size * 1.02, mid = bandTop + 4 + bandH / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double baseline = mid + size * 0.36 + (double(i) - (rows.size() - 1) / 2.0) * lineH;
        caption(cr, rows[i], w / 2.0, baseline, size, look.textTop, look.textBottom, look.outline, 3);
    }
}

// ---- paging arrows ------------------------------------------------------------------------------

constexpr int kArrowW = 64, kArrowH = 60;

/// A round teal candy with a white arrow; `left` points it back.
void pageArrow(cairo_t* cr, int w, int h, bool left) {
    if (left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    const double cx = w / 2.0, cy = h / 2.0 - 2, r = std::min(w, h) / 2.0 - 4;
    circlePath(cr, cx, cy + 3, r);
    setColor(cr, hex(0x1E5A66, 0.35));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xA8F0F4), hex(0x3EB4C8), true);
    setColor(cr, hex(0x1E6272));
    cairo_set_line_width(cr, 2.8);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.12, cy - r * 0.55, r * 0.52, r * 0.22);
    setColor(cr, alpha(kWhite, 0.5));
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.48);
    cairo_line_to(cr, cx + r * 0.52, cy);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.48);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0x1E6272));
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// ---- detail panels -----------------------------------------------------------------------------

/// Design points to panel pixels: the panel's origin is at (21, 138), its top at y 138 + height.
constexpr double panelX(double x) { return x - 21; }
constexpr double panelRow(double y) { return kPanelH + 138 - y; }

const FramedLook kPanelLook{hex(0xFFC4DC), hex(0xF08AB8), hex(0x7A2E52), hex(0xFFFDF8), hex(0xFFF0F2), hex(0xF0B4C8),
                            hex(0xFFC8DC, 0.35)};
const Color kNameTeal = hex(0x49C7D4);

/// The frame both panels share: the candy frame and paper, a wavy rule under the name and a
/// lined note for the description from row `noteTop` to `noteBottom`.
void panelFrame(cairo_t* cr, int w, int h, double noteTop, double noteBottom, uint64_t seed) {
    framedPanel(cr, w, h, 2, 2, w - 4, h - 12, 40, 12, kPanelLook, seed);
    // A wavy teal rule under the name (the name is written from (360, 580) up).
    cairo_new_path(cr);
    const double ruleY = panelRow(572);
    for (double x = panelX(356); x <= w - 36; x += 2)
        cairo_line_to(cr, x, ruleY + std::sin((x - panelX(356)) / 9) * 2.2);
    setColor(cr, alpha(kNameTeal, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The note under the description box (460 x 200 from (100, 505) down).
    const double nx = panelX(86), nw = 488;
    diary::linedNote(cr, nx, noteTop, nw, noteBottom, {18, 36, 30, 16, 10});
    twinkle(cr, 34, 34, 8, hex(0xFFD23A));
    twinkle(cr, w - 40, h - 44, 8, hex(0xFFD23A));
    for (double x : {40.0, w - 40.0}) {
        heartPath(cr, x, h - 40, 7);
        setColor(cr, hex(0xF49AC0));
        cairo_fill(cr);
    }
}

/// The pet panel: a spotlight pad for the pet at (142, 549), the name, the note and a pill for
/// the score-bonus line at y 260.
void petsPanel(cairo_t* cr, int w, int h) {
    panelFrame(cr, w, h, panelRow(517), panelRow(293), 9301);
    const double px = panelX(142 + 100), py = panelRow(549 + 84);
    ellipsePath(cr, px, py + 72, 84, 16);
    setColor(cr, hex(0xF4C8D8, 0.8));
    cairo_fill(cr);
    circlePath(cr, px, py, 92);
    cairo_pattern_t* g = cairo_pattern_create_radial(px, py - 20, 10, px, py, 92);
    addStop(g, 0, hex(0xFFFFFF));
    addStop(g, 1, hex(0xE4F8F4));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, alpha(kNameTeal, 0.7));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The bonus pill.
    const double pillW = 360, pillH = 58, pillY = panelRow(260) - pillH / 2;
    roundedRectPath(cr, w / 2.0 - pillW / 2 - 2, pillY + 3, pillW, pillH, pillH / 2);
    setColor(cr, hex(0xC8A040, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, w / 2.0 - pillW / 2 - 2, pillY, pillW, pillH, pillH / 2);
    fillVertical(cr, pillY, pillY + pillH, hex(0xFFFBE8), hex(0xFFEFC0), true);
    setColor(cr, hex(0xE8BE5A));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    for (double x : {panelX(320) - pillW / 2 + 24, panelX(320) + pillW / 2 - 26}) twinkle(cr, x, pillY + pillH / 2, 6, hex(0xFFC83A));
}

/// The place panel: a photo shadow under the place picture at (97, 525), the name, the note,
/// and a tray for the region's ten pet icons at y 225 and 280.
void placesPanel(cairo_t* cr, int w, int h) {
    panelFrame(cr, w, h, panelRow(512), panelRow(345), 9302);
    // The tray of pet icons: x 165 + 65 (i - 1), 56 points each, two rows.
    const double tx = panelX(165) - 14, tw = 4 * 65 + 56 + 28, ty = panelRow(280 + 56) - 12, th = 2 * 55 + 24;
    roundedRectPath(cr, tx, ty + 3, tw, th, 24);
    setColor(cr, hex(0xB898C8, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, tx, ty, tw, th, 24);
    fillVertical(cr, ty, ty + th, hex(0xF6EEFC), hex(0xEADCF6), true);
    setColor(cr, hex(0xC8B0E0));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    const TabLook& paw = kTabs[1].look;
    for (int side : {-1, 1}) {
        const double x = side < 0 ? tx - 36 : tx + tw + 36;
        glowDisc(cr, x, ty + th / 2, 30, alpha(paw.top, 0.6));
        pawGlyph(cr, x, ty + th / 2, 15, paw);
    }
}

} // namespace

void addDiaryArt(ContentSet& set) {
    const char* headings[] = {"My Outfits", "My Pets", "Places"};
    const Motif motifs[] = {heartMotif, pawMotif, starMotif};
    for (int t = 0; t < 3; ++t) {
        const TabKind& tab = kTabs[t];
        const std::string stem = std::string("UI/diary/diary_btn_") + tab.name + "_0";
        for (int s = 0; s < 3; ++s)
            set.add(Picture{stem + std::to_string(s + 1) + ".png", kTabW, kTabH, [&tab, s](cairo_t* cr, int w, int h) {
                                indexTab(cr, w, h, tab.look, TabState(s), tab.glyph, tab.caption);
                            }});
        set.add(Picture{std::string("UI/diary/diary_") + tab.name + "_bg.png", kContentW, kContentH,
                        [&tab, heading = headings[t], motif = motifs[t], t](cairo_t* cr, int w, int h) {
                            contentBackground(cr, w, h, tab, heading, motif, 9100 + t);
                        }});
    }
    for (bool pressed : {false, true})
        set.add(Picture{pressed ? "UI/diary/diary_btn_item_02.png" : "UI/diary/diary_btn_item_01.png", kSlotW, kSlotH,
                        [pressed](cairo_t* cr, int w, int h) { slotTile(cr, w, h, pressed); }});
    set.add(Picture{"UI/diary/diary_icon_unknown.png", 72, 72, unknownMark});
    for (int region = 1; region <= DiaryTexts::kPlaces; ++region)
        set.add(Picture{"UI/diary/diary_pet_region_0" + std::to_string(region) + ".png", kRibbonW, kRibbonH,
                        [region](cairo_t* cr, int w, int h) { regionRibbon(cr, w, h, region); }});
    set.add(Picture{"UI/btn_arrow_left.png", kArrowW, kArrowH, [](cairo_t* cr, int w, int h) { pageArrow(cr, w, h, true); }});
    set.add(Picture{"UI/btn_arrow_right.png", kArrowW, kArrowH, [](cairo_t* cr, int w, int h) { pageArrow(cr, w, h, false); }});
    set.add(Picture{"UI/diary/diary_pets_detailsbg.png", kPanelW, kPanelH, petsPanel});
    set.add(Picture{"UI/diary/diary_places_detailsbg2.png", kPanelW, kPanelH, placesPanel});
    addDiaryPetsArt(set);
    addDiaryPlacesArt(set);
}

} // namespace cg
