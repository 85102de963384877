// The credits screen: the backdrop "updating/general_bg.png", the book's title ribbon
// "UI/diary/diary_title.png", its pages "UI/parchment_right.png" (the paper the credits scroll
// over) and "UI/parchment_left.png" (the spine it slides out from), the back button
// "UI/btn_backtomain02_01/02.png", and the tall credits text "UI/credits/credits_all.png".
// The credits picture is 500 px wide and as tall as its scroll: the game moves its bottom edge
// from 2729 points below the window's bottom to 750 above it, so it enters at once and the
// last line leaves the 600-point window a little before the minute ends.
#include <cmath>
#include <string>
#include <vector>

#include "ChibiLooks.h"
#include "ChibiRig.h"
#include "SettingsArt.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

// Registers the pictures of the credits screen with a ContentSet, each as a path, a pixel size and
// a callback that draws it with cairo. The callbacks lay out their shapes from the width and
// height they are given, mixed with fixed pixel offsets, so a new size needs those offsets
// checked. The long credits text is driven by a table instead: creditsText walks the rows of
// creditLines from the top, draws each at a running y and moves on by the row's own advance.
// Colours and button looks are shared through the constants below.
constexpr int kCreditsW = 500, kCreditsH = 2729;
constexpr int kPageW = 616, kPageH = 790;
constexpr int kSpineW = 50, kSpineH = 800;

// kHeading is the lower colour of the heading gradient, while kHeadingRim outlines the title, the
// headings and the ornament's heart, so changing it affects all three.
const Color kHeading = hex(0xE8609A), kHeadingRim = hex(0x7A2E52);
const Color kBody = hex(0xA96C5B); // the credits' warm brown
const Color kSoft = hex(0xC0928A);
const CandyLook kTitleLook{hex(0xFFC2DC), hex(0xF07AB0), hex(0x7A3E62), hex(0xFFFFFF), hex(0xFFE8F4)};
const CandyLook kBackLook{hex(0xFFA0CC), hex(0xE0609A), hex(0x7A2E52), hex(0xFFFFFF), hex(0xFFE8F4)};

void generalBackground(cairo_t* cr, int w, int h) {
    pastelBackdrop(cr, w, h, hex(0xDCE8FF), hex(0xFFE4EC), hex(0xB89AE8), 1207);
    // Soft clouds drifting across.
    Rng rng(1208);
    for (int i = 0; i < 6; ++i) {
        // The row step keeps the clouds spread down the picture: with i = 5 the centre lies at
        // 870, give or take 30, inside the 960 px height.
        const double x = rng.range(40, w - 40), y = 120 + i * 150 + rng.range(-30, 30), cw = rng.range(140, 220);
        cloudPath(cr, x, y, cw, cw * 0.45);
        setColor(cr, alpha(kWhite, 0.55));
        cairo_fill(cr);
    }
}

void diaryTitle(cairo_t* cr, int w, int h) {
    titleRibbon(cr, w / 2.0, 10, w - 130, h - 30, kTitleLook, "Plumette", 52);
    twinkle(cr, 40, 20, 9, hex(0xFFD23A));
    twinkle(cr, w - 36, h - 22, 8, hex(0xFFD23A));
}

void rightPage(cairo_t* cr, int w, int h) {
    // Paper with rounded outer corners, a darker rim and a stitched border.
    const double r = 34;
    // The shadow goes down first. It starts 6 px lower and ends 4 px further right and 8 px
    // further down than the page, so only that edge stays visible once the page covers it.
    roundedRectPath(cr, 0, 6, w - 4, h - 6, r);
    setColor(cr, hex(0x5A3020, 0.25));
    cairo_fill(cr);
    roundedRectPath(cr, 0, 0, w - 8, h - 8, r);
    // The final true keeps the path alive after the fill, which the rim stroke below relies on.
    fillVertical(cr, 0, h, hex(0xFFF8E6), hex(0xF8E4C4), true);
    setColor(cr, hex(0xC89A70));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke consumed the path, so it is built again for the clip. The clip holds the spots
    // and the full-surface paint inside the page, and the restore lifts it before the stitching.
    roundedRectPath(cr, 0, 0, w - 8, h - 8, r);
    cairo_clip(cr);
    // Warm age spots, and a shade at the spine side.
    Rng rng(1301);
    for (int i = 0; i < 26; ++i) {
        circlePath(cr, rng.range(0, w), rng.range(0, h), rng.range(10, 40));
        setColor(cr, hex(0xE8C898, rng.range(0.06, 0.14)));
        cairo_fill(cr);
    }
    // The gradient fades to zero alpha at x = 110, and cairo extends the last stop, so the paint
    // leaves the rest of the page unchanged.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 110, 0);
    addStop(shade, 0, hex(0xA87850, 0.3));
    addStop(shade, 1, hex(0xA87850, 0));
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    const double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    // Inset by 14 px on all four sides: for w = 616 the stitching ends at 14 + 580 = 594 and the
    // page at 608. The smaller radius lets the corners follow the page's curve.
    roundedRectPath(cr, 14, 14, w - 36, h - 36, r - 12);
    setColor(cr, hex(0xE0A8B8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Dashing is context state and no save and restore surrounds it here, so it is switched off to
    // keep later strokes solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Corner flourishes.
    for (const auto& [x, y] : {std::pair{w - 44.0, 40.0}, {w - 44.0, h - 50.0}}) {
        heartPath(cr, x, y, 8);
        setColor(cr, hex(0xF4A0C0));
        cairo_fill(cr);
    }
}

// The body is w - 6 wide, 44 px of the 50, and everything on it is placed against that width:
// stitches 9 px in from either edge and hearts centred on x = 22.
void spine(cairo_t* cr, int w, int h) {
    roundedRectPath(cr, 0, 0, w - 6, h, 14);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    addStop(g, 0, hex(0xB84A7A));
    addStop(g, 0.45, hex(0xF08AB8));
    addStop(g, 1, hex(0xC85A8A));
    cairo_set_source(cr, g);
    // Preserving the path lets the outline below reuse it. The pattern can be destroyed right
    // after the fill because the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, hex(0x6A2448));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Stitches along both edges, gold bands, and a ribbon bookmark.
    const double dash[] = {9, 7};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, hex(0xFFE0EE));
    cairo_set_line_width(cr, 2);
    for (double x : {9.0, w - 15.0}) {
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x, h - 14);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    for (double y : {70.0, h - 70.0}) {
        cairo_rectangle(cr, 2, y, w - 10, 12);
        fillVertical(cr, y, y + 12, hex(0xFFE690), hex(0xE0A030));
    }
    for (double y : {h * 0.3, h * 0.5, h * 0.7}) {
        heartPath(cr, (w - 6) / 2.0, y, 9);
        setColor(cr, alpha(kWhite, 0.75));
        cairo_fill(cr);
    }
}

void backButton(cairo_t* cr, int w, int h, bool pressed) {
    candyButton(cr, 4, 2, w - 8, h - 10, kBackLook, pressed, "", 0);
    // An arrow over the "Back" caption.
    const double dy = pressed ? 3 : 0, cx = w / 2.0, cy = 30 + dy;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shaft and head form one path, stroked twice: 11 px in the outline colour, then 6 px in
    // white, leaving a 2.5 px rim. Stroking them separately would draw the rim of one across the
    // white of the other.
    cairo_move_to(cr, cx + 16, cy);
    cairo_line_to(cr, cx - 16, cy);
    cairo_move_to(cr, cx - 2, cy - 13);
    cairo_line_to(cr, cx - 17, cy);
    cairo_line_to(cr, cx - 2, cy + 13);
    setColor(cr, kBackLook.outline);
    cairo_set_line_width(cr, 11);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    caption(cr, "Back", cx, 68 + dy, 24, kBackLook.textTop, kBackLook.textBottom, kBackLook.outline, 3);
}

// ---- the credits text ------------------------------------------------------------------------

/// One element of the credits, laid out from the top.
struct Line {
    enum Kind { Gap, Title, Heading, Body, Small, Chibis, Ornament } kind;
    std::string text;
    double advance; ///< px from this element's baseline (or top) to the next one
};

// The table is built on the first call and then reused. Row order is drawing order, and the
// advances add up to 2666, where the closing ornament sits, 63 px above the bottom of the 2729 px
// picture. Adding one 46 px row moves it to 2712; a second would push it to 2758, past the edge.
const std::vector<Line>& creditLines() {
    static const std::vector<Line> lines = {
        {Line::Gap, "", 110},
        {Line::Ornament, "", 90},
        {Line::Title, "Credits", 62},
        {Line::Small, "Plumette, a puzzle-battle adventure", 240},
        {Line::Heading, "Made with love by", 58},
        {Line::Body, "The Plumette team", 46},
        {Line::Small, "design, code, pictures and sounds", 200},
        {Line::Chibis, "", 380},
        {Line::Heading, "Fonts", 62},
        {Line::Body, "Cherry Bomb One", 40},
        {Line::Small, "by The Cherry Bomb Project Authors", 66},
        {Line::Body, "League Spartan", 40},
        {Line::Small, "by Micah Rich", 56},
        {Line::Small, "both under the SIL Open Font License 1.1", 230},
        {Line::Heading, "Built with", 62},
        {Line::Body, "SDL2", 46},
        {Line::Body, "libcurl", 46},
        {Line::Body, "libzip", 46},
        {Line::Body, "cairo", 46},
        {Line::Body, "LAME", 46},
        {Line::Body, "SQLite", 46},
        {Line::Body, "cpp-httplib", 46},
        {Line::Body, "nlohmann-json", 46},
        {Line::Body, "pugixml", 46},
        {Line::Body, "GoogleTest", 46},
        {Line::Small, "and the people who make them", 210},
        {Line::Heading, "Special thanks", 58},
        {Line::Body, "to every player", 46},
        {Line::Body, "and every chibi", 150},
        {Line::Ornament, "", 0},
    };
    return lines;
}

void ornament(cairo_t* cr, double cx, double y) {
    // The side factor mirrors the flourish about cx. It begins 26 px out to leave room for the
    // heart, and its twinkles sit 160 px out, at x = 90 and 410 in the 500 px picture.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 26, y);
        cairo_curve_to(cr, cx + side * 70, y - 14, cx + side * 110, y + 14, cx + side * 150, y);
        setColor(cr, hex(0xE8A8C4));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        twinkle(cr, cx + side * 160, y, 7, hex(0xFFC83A));
    }
    heartPath(cr, cx, y, 14);
    fillVertical(cr, y - 14, y + 14, hex(0xFFA8CC), hex(0xE8609A), true);
    setColor(cr, kHeadingRim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

/// Two of the heroines waving, side by side, their feet at y.
void chibiPair(cairo_t* cr, double cx, double y) {
    const int ids[] = {1, 4};
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // The origin is a frame's top left corner, so the scaled frame height is subtracted to put
        // the frame's bottom edge at y. With cx = 250 the two frames start at x = 60 and 260.
        cairo_translate(cr, cx - 190 + i * 200, y - rig::kFrameH * 1.1);
        cairo_scale(cr, 1.1, 1.1);
        // A different winPose argument for each figure, 12 and 13, gives them separate steps of
        // the pose.
        drawChibiFrame(cr, ids[i], rig::winPose(12 + i));
        cairo_restore(cr);
    }
}

// Draws each row at the current y before adding its advance, so an advance sets the space after
// its own row. The height is not used: the table alone decides where the text ends, and the two
// must be kept in step by hand.
void creditsText(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, maxWidth = w - 40;
    double y = 0;
    for (const Line& l : creditLines()) {
        switch (l.kind) {
        case Line::Gap: break;
        case Line::Title: caption(cr, l.text, cx, y, 64, hex(0xFFB8D8), hex(0xE8609A), kHeadingRim, 5); break;
        case Line::Heading: {
            // Shrinks a heading that is too wide and never enlarges one. With maxWidth 460, a text
            // measuring 575 px at size 40 gets 40 * 460 / 575 = 32.
            const double size = std::min(40.0, 40.0 * maxWidth / displayTextWidth(l.text, 40));
            caption(cr, l.text, cx, y, size, hex(0xFFC2DC), kHeading, kHeadingRim, 3.5);
            break;
        }
        case Line::Body: paperText(cr, l.text, cx, y, 32, kBody, maxWidth); break;
        case Line::Small: paperText(cr, l.text, cx, y, 24, kSoft, maxWidth); break;
        // The feet stand 250 px below the row's y. The row starts at 806, so they are at 1056, and
        // its advance of 380 puts the next heading at 1186, 130 px lower.
        case Line::Chibis: chibiPair(cr, cx, y + 250); break;
        case Line::Ornament: ornament(cr, cx, y); break;
        }
        y += l.advance;
    }
    (void)h;
}

} // namespace

void addCreditsArt(ContentSet& set) {
    set.add(Picture{"updating/general_bg.png", 640, 960, generalBackground});
    set.add(Picture{"UI/diary/diary_title.png", 440, 120, diaryTitle});
    set.add(Picture{"UI/parchment_right.png", kPageW, kPageH, rightPage});
    set.add(Picture{"UI/parchment_left.png", kSpineW, kSpineH, spine});
    for (bool pressed : {false, true}) {
        const std::string n = pressed ? "02" : "01";
        set.add(Picture{"UI/btn_backtomain02_" + n + ".png", 90, 90,
                        [pressed](cairo_t* cr, int w, int h) { backButton(cr, w, h, pressed); }});
    }
    set.add(Picture{"UI/credits/credits_all.png", kCreditsW, kCreditsH, creditsText});
}

} // namespace cg
