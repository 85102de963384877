// Pictures of the world map: the map "UI/maps/worldmap/map_world.png" and its nine regions
// "region_1..9.png" (WorldTerrain), the four signposts "pin_1..4.png" with room for the two-line
// region names, the arrow, the drifting cloud, the monster panel and its icon, and the signpost's
// pop sound "sfx/sfx_ok_btn2_bal.mp3". Also the pictures both maps share: the torn-paper strip
// along the bottom of the screen "UI/maps/map_tornpaper.png" and the back button
// "UI/maps/btn_mapback_1/2.png" (normal, pressed).
#include <cmath>
#include <string>
#include <tuple>

#include "Content.h"
#include "Gfx.h"
#include "Instruments.h"
#include "Scenery.h"
#include "SettingsArt.h"
#include "Text.h"
#include "Toon.h"
#include "WorldTerrain.h"

namespace cg {

namespace {

// The sizes here are handed to addWorldMapArt, but most offsets inside the drawing functions are
// fixed pixels, so changing a size moves or crops parts of a picture instead of scaling it.
constexpr int kStripW = 640, kStripH = 120;
constexpr int kBackSize = 104;

// The paper runs from kPaper at the tear to kPaperShade at the bottom of the screen strip;
// kPaperRim is used half transparent for the line under the tear.
const Color kPaper = hex(0xFFF6E4), kPaperShade = hex(0xF2DEC0), kPaperRim = hex(0xC89A78);
const CandyLook kMapBackLook{hex(0xFFB4D4), hex(0xE8649E), hex(0x7A2E52), hex(0xFFFFFF), hex(0xFFE8F4)};

// ---- the torn-paper strip -----------------------------------------------------------------------

void tornPaper(cairo_t* cr, int w, int h) {
    // Row of the tear that the layers are offset from: shadow at 23, white fibres at 26, paper at
    // 30. They are painted in that order, so each lower layer leaves a ragged sliver of the one
    // before it showing.
    const double top = 28;
    // A soft shadow the strip throws onto the map above it.
    drawBlurred(cr, w, h, 6, [&](cairo_t* c) {
        // Takes the same last argument, 4401, as the paper itself, so the shadow belongs to the
        // same tear, 7 px higher. The fibres use 4402, which is why their edge does not run
        // parallel to the paper's.
        tornPaperPath(c, w, h, top - 5, 4401);
        setColor(c, hex(0x6A3A30, 0.45));
        cairo_fill(c);
    });
    // The ragged white fibres of the tear, then the paper itself a little lower.
    tornPaperPath(cr, w, h, top - 2, 4402);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    tornPaperPath(cr, w, h, top + 2, 4401);
    fillVertical(cr, top - 10, h, kPaper, kPaperShade);
    cairo_save(cr);
    // The outline is traced a second time for the clip, because the fill above is not asked to
    // keep its path. Its arguments must match the paper's exactly, or the texture would end beside
    // the tear.
    tornPaperPath(cr, w, h, top + 2, 4401);
    cairo_clip(cr);
    // Warm age spots and fine fibres.
    Rng rng(4403);
    // Spot centres start at row 28 with radii up to 22, so without the clip some would stain the
    // map above the tear.
    for (int i = 0; i < 40; ++i) {
        circlePath(cr, rng.range(0, w), rng.range(top, h), rng.range(6, 22));
        setColor(cr, hex(0xE8C898, rng.range(0.06, 0.14)));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 90; ++i) {
        // An angle within 0.4 rad keeps the fibres nearly level: the longest, 16 px, rises or
        // falls by about 6 px at most.
        const double x = rng.range(0, w), y = rng.range(top, h), a = rng.range(-0.4, 0.4), l = rng.range(6, 16);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
        setColor(cr, hex(0xD8B890, 0.25));
        cairo_stroke(cr);
    }
    // A thin rim under the tear and a dashed stitch along it.
    tornPaperPath(cr, w, h, top + 2, 4401);
    // The clip is still active and follows this same outline, so the outer half of the 2 px stroke
    // is cut off and the rim stays inside the paper.
    setColor(cr, alpha(kPaperRim, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 0, top + 22);
    cairo_line_to(cr, w, top + 22);
    setColor(cr, hex(0xE8A8B8, 0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Ends the clip set before the spots; anything drawn on the strip from here on could spill
    // over the tear again.
    cairo_restore(cr);
}

// ---- the maps' back button ----------------------------------------------------------------------

void mapBackButton(cairo_t* cr, int w, int h, bool pressed) {
    // For the 104 px button r is 45 and cy is 49, or 52 when pressed. The shadow stays at row 54,
    // so it shows 5 px below the face at rest and 2 px when pressed, which makes the button seem
    // to sink.
    const double cx = w / 2.0, r = w / 2.0 - 7, dy = pressed ? 3 : 0, cy = h / 2.0 - 3 + dy;
    circlePath(cr, cx, h / 2.0 + 2, r); // drop shadow
    setColor(cr, alpha(darken(kMapBackLook.bottom, 0.4), 0.5));
    cairo_fill(cr);
    const Color top = pressed ? darken(kMapBackLook.top, 0.12) : kMapBackLook.top;
    const Color bottom = pressed ? darken(kMapBackLook.bottom, 0.12) : kMapBackLook.bottom;
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, top, bottom, true);
    setColor(cr, kMapBackLook.outline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r - 5);
    setColor(cr, alpha(kWhite, 0.7));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // The gloss is left out while pressed, which together with the darker gradient makes the face
    // look turned away from the light.
    if (!pressed) {
        ellipsePath(cr, cx - r * 0.12, cy - r * 0.55, r * 0.55, r * 0.24);
        setColor(cr, alpha(kWhite, 0.38));
        cairo_fill(cr);
    }
    // A fat rounded arrow pointing left, white over a dark rim.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Half the arrow's length: about 19 px for the 104 px button. Shaft and head are two open
    // subpaths of one path, so both get their rim before either turns white.
    const double s = r * 0.42;
    cairo_move_to(cr, cx + s * 1.05, cy);
    cairo_line_to(cr, cx - s, cy);
    cairo_move_to(cr, cx - s * 0.1, cy - s * 0.85);
    cairo_line_to(cr, cx - s * 1.05, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.85);
    setColor(cr, kMapBackLook.outline);
    cairo_set_line_width(cr, 16);
    // The path is kept for a second, thinner stroke. Widths 16 and 9 leave a dark rim of 3.5 px on
    // each side of the white.
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    twinkle(cr, cx + r * 0.62, cy - r * 0.62, 6, kWhite, pressed ? 0.5 : 0.9);
}

// ---- the signposts ------------------------------------------------------------------------------
// The game centres a sign's name at a fixed share of the picture from its centre and the arrow
// at another, so each board spans from left of the widest name to right of the arrow.

constexpr int kSignW = 450, kSignH = 220;      // styles 1 and 2: the board on top of a post
// frameSign puts its board at x 40 to 310 of these 360 px; the rest leaves room for the beam's
// ends and the feet of the posts.
constexpr int kFrameW = 360, kFrameH = 220;    // style 3: a board hung from a snowy frame
// The widest of the signs: its board runs from 152 px left of the centre to 202 px right of it, so
// it is not centred in the picture.
constexpr int kSpookyW = 470, kSpookyH = 220;  // style 4: a crooked board between two stakes
constexpr int kArrowSize = 44;

// Colours of one board: top and bottom are the ends of its vertical gradient, rim is the solid
// outline and trim the dashed line painted inside it.
struct BoardLook {
    Color top, bottom, rim, trim;
};
const BoardLook kMeadowBoard{hex(0xFFF6E6), hex(0xF8DEC4), hex(0xA8745A), hex(0xF4A8C0)};
const BoardLook kDriftBoard{hex(0xF0FAFC), hex(0xD2E8EE), hex(0x64869A), hex(0x8CC8DC)};
const BoardLook kIceBoard{hex(0xFAFDFF), hex(0xDDEBFA), hex(0x6E8CBC), hex(0xA8C8F0)};
const BoardLook kSpookyBoard{hex(0xF6EEF6), hex(0xDCCCE4), hex(0x5A3A6A), hex(0xB08AC8)};
const Color kWood = hex(0xC08A62), kWoodDark = hex(0x6E4632);

/// A board from x0 to x1, rows y0..y1; `tip` px of it a right-pointing arrow end.
void boardPath(cairo_t* cr, double x0, double y0, double x1, double y1, double tip) {
    // The outline runs clockwise from the top left. The corner radius is fixed, so a board must be
    // at least 28 px high, and without a tip at least 28 px wide, for the arcs not to cross.
    const double r = 14, mid = (y0 + y1) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + r, y0);
    cairo_line_to(cr, x1 - tip, y0);
    if (tip > 0) {
        // The curve arrives at the tip straight downwards, since its last handle lies 10 px right
        // above it, and the next curve leaves the same way. The arrow end is therefore a rounded
        // nose and not a sharp corner.
        cairo_curve_to(cr, x1 - tip * 0.4, y0, x1, mid - 10, x1, mid);
        cairo_curve_to(cr, x1, mid + 10, x1 - tip * 0.4, y1, x1 - tip, y1);
    } else {
        // cairo_arc draws a line from the current point to the start of its arc, so the straight
        // right side between these two corners needs no line of its own.
        cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    }
    cairo_line_to(cr, x0 + r, y1);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void board(cairo_t* cr, double x0, double y0, double x1, double y1, double tip, const BoardLook& look) {
    // The shadow is the same outline moved 2 px right and 6 px down, so callers need that much
    // free room beyond x1 and y1.
    boardPath(cr, x0 + 2, y0 + 6, x1 + 2, y1 + 6, tip); // shadow
    setColor(cr, hex(0x5A3030, 0.25));
    cairo_fill(cr);
    boardPath(cr, x0, y0, x1, y1, tip);
    // The final true keeps the path, so the rim below is stroked along the very outline that was
    // filled.
    fillVertical(cr, y0, y1, look.top, look.bottom, true);
    setColor(cr, look.rim);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Painted trim and a gloss along the top.
    const double dash[] = {9, 6};
    cairo_set_dash(cr, dash, 2, 0);
    // The inner outline is inset 8 px, or 10 px on the right, and its tip is 6 px shorter: a tip
    // of 40 becomes 34. A board without a tip must stay at 0, since a negative value would push
    // the right corners outwards.
    boardPath(cr, x0 + 8, y0 + 8, x1 - 10, y1 - 8, tip > 0 ? tip - 6 : 0);
    setColor(cr, look.trim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The dash pattern is part of the cairo state and this function does not save it, so it must
    // be cleared here or the caller's next outlines would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    roundedRectPath(cr, x0 + 14, y0 + 4, (x1 - x0) * 0.6, 8, 4);
    setColor(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
}

void post(cairo_t* cr, double x, double top, double bottom, double width, Color wood) {
    roundedRectPath(cr, x - width / 2, top, width, bottom - top, width * 0.3);
    // The gradient runs across the post and not down it, lighter on the left and darker on the
    // right, which makes a flat rectangle look round.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    addStop(g, 0, lighten(wood, 0.2));
    addStop(g, 1, darken(wood, 0.2));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // cairo_set_source holds its own reference to the pattern, so this gives up just the one taken
    // when it was created.
    cairo_pattern_destroy(g);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The leaf grows from its stem at (x, y) to a tip 1.2 * s away; at angle 0 it points right, and
// -M_PI / 2 points it up because y runs downwards.
void leaf(cairo_t* cr, double x, double y, double s, double angle, Color c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 0.4, -s * 0.45, s, -s * 0.3, s * 1.2, 0);
    cairo_curve_to(cr, s, s * 0.3, s * 0.4, s * 0.45, 0, 0);
    // Cairo keeps path points in device space and does not undo the path on restore. The leaf
    // therefore stays turned, while the fill and outline are drawn with the caller's transform.
    cairo_restore(cr);
    flatFill(cr, c, darken(c, 0.35), 1.2);
}

/// Grass, flowers or sand around a post's foot.
void postFoot(cairo_t* cr, double x, double y, Color ground, bool blooms) {
    groundShadow(cr, x, y, 38, 8, 0.3);
    ellipsePath(cr, x, y - 2, 30, 7);
    setColor(cr, ground);
    cairo_fill(cr);
    // Sand, snow and the dark ground of style 4 stop here with the bare mound; what follows is for
    // the meadow sign.
    if (!blooms) return;
    // Five blades fan out around straight up in steps of 0.35 rad, so the outermost lean about 40
    // degrees to either side.
    for (int i = -2; i <= 2; ++i) leaf(cr, x + i * 9, y - 2, 10, -M_PI / 2 + i * 0.35, hex(0x6CC456));
    // The first entry spells out std::tuple so the list's type can be deduced; the second is a
    // bare brace list that takes the same type. A further flower can be added in the short form.
    for (const auto& [fx, fy, c] : {std::tuple{x - 20.0, y - 10.0, hex(0xFFB4D2)}, {x + 22.0, y - 8.0, hex(0xFFE38A)}}) {
        // The five petals, 72 degrees apart, are gathered into one path and filled together below,
        // before the centre is laid over them.
        for (int p = 0; p < 5; ++p) circlePath(cr, fx + std::cos(p * kTwoPi / 5) * 3.4, fy + std::sin(p * kTwoPi / 5) * 3.4, 2.8);
        setColor(cr, c);
        cairo_fill(cr);
        circlePath(cr, fx, fy, 1.8);
        setColor(cr, hex(0xF2A040));
        cairo_fill(cr);
    }
}

/// Styles 1 and 2: a right-pointing board on one post. The names sit left of the centre and
/// the arrow right of it, both at a quarter of the height above the centre.
void postSign(cairo_t* cr, int w, int h, int style) {
    // With h = 220 the board's middle is row 55 and the board spans rows 5 to 107. The quarter is
    // tied to where the names are placed, so moving the board alone would leave the text off it.
    const double cx = w / 2.0, boardMid = h * 0.25;
    const double x0 = cx - 185, x1 = cx + 164, y0 = boardMid - 50, y1 = boardMid + 52;
    const double postX = cx - 10;
    // The post starts 10 px above the board's lower edge and is drawn before the board, which
    // hides the top of the post so that no gap shows at the joint.
    post(cr, postX, y1 - 10, h - 12, 20, style == 1 ? kWood : hex(0xB8B0A4));
    postFoot(cr, postX, h - 10, style == 1 ? hex(0x8ED070) : hex(0xF6DCA0), style == 1);
    // Style 2 is simply whatever is not 1; addWorldMapArt passes no other value.
    const BoardLook& look = style == 1 ? kMeadowBoard : kDriftBoard;
    board(cr, x0, y0, x1, y1, 40, look);
    if (style == 1) {
        // A leafy garland and a heart over the left end.
        for (int i = 0; i < 5; ++i) leaf(cr, x0 + 6 + i * 11, y0 + 2 + (i % 2) * 3, 12, -0.6 + i * 0.3, hex(0x7ACC5A));
        heartPath(cr, x0 + 8, y0 + 10, 8);
        flatFill(cr, hex(0xFF7AAE), hex(0xB8406A), 1.5);
    } else {
        // A rope knot where board meets post, and a starfish on the corner.
        circlePath(cr, postX, y1 + 2, 7);
        flatFill(cr, hex(0xE8D2A0), hex(0x8A6A40), 1.5);
        starPath(cr, x0 + 12, y1 - 8, 5, 12, 5.5, 0.3);
        flatFill(cr, hex(0xFF9A7A), hex(0xB85A4A), 1.5);
        circlePath(cr, x0 + 12, y1 - 8, 2);
        setColor(cr, hex(0xFFE0D0));
        cairo_fill(cr);
    }
}

/// Style 3: an icy board hung on chains from a snowy frame.
void frameSign(cairo_t* cr, int w, int h) {
    // With w = 360 and h = 220 the board covers x 40 to 310 and rows 84 to 180, leaving the rows
    // above for the beam, its snow and the chains.
    const double cx = w / 2.0, boardMid = h * 0.6;
    const double x0 = cx - 140, x1 = cx + 130, y0 = boardMid - 48, y1 = boardMid + 48;
    for (double x : {x0 + 12, x1 - 12}) post(cr, x, 22, h - 10, 16, kWood);
    for (double x : {x0 + 12, x1 - 12}) postFoot(cr, x, h - 8, hex(0xF4F8FF), false);
    // Drawn after the posts and 6 px wider than the board at each end, so the beam covers the
    // posts' tops, which start at row 22.
    roundedRectPath(cr, x0 - 6, 18, x1 - x0 + 12, 16, 7);
    fillVertical(cr, 18, 34, lighten(kWood, 0.15), darken(kWood, 0.15), true);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Snow piled on the beam.
    cairo_move_to(cr, x0 - 8, 24);
    // Each 22 px step is one hump of snow. Its handles lie at row 6 and its ends at row 22, so the
    // crest reaches about row 10, above the beam's top at 18.
    for (double x = x0 - 8; x <= x1 + 8; x += 22) cairo_curve_to(cr, x + 4, 6, x + 18, 6, x + 22, 22);
    cairo_line_to(cr, x1 + 8, 26);
    cairo_close_path(cr);
    flatFill(cr, hex(0xFFFFFF), hex(0xA8C0E0), 2);
    // Chains.
    const double dash[] = {5, 3};
    cairo_set_dash(cr, dash, 2, 0);
    for (double x : {x0 + 60, x1 - 60}) {
        cairo_move_to(cr, x, 34);
        // The chains run 4 px past the board's top edge; the board is painted afterwards and
        // covers their ends.
        cairo_line_to(cr, x, y0 + 4);
    }
    setColor(cr, hex(0x8A96AA));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Must come before the board, whose rim is stroked before it sets a dash of its own and would
    // otherwise come out broken.
    cairo_set_dash(cr, nullptr, 0, 0);
    board(cr, x0, y0, x1, y1, 0, kIceBoard);
    // Snow on the board's edge and icicles under it.
    cairo_move_to(cr, x0 + 4, y0 + 4);
    // The same trick as on the beam in 30 px steps, rising above the board's top edge and closing
    // along it, so the snow seems to lie on the rim.
    for (double x = x0 + 4; x < x1 - 24; x += 30) cairo_curve_to(cr, x + 6, y0 - 10, x + 24, y0 - 10, x + 30, y0 + 3);
    cairo_close_path(cr);
    flatFill(cr, hex(0xFFFFFF), hex(0xB8CCE8), 1.5);
    // A fixed seed keeps the uneven icicles the same each time the picture is drawn.
    Rng rng(3301);
    // The gap to the next icicle is drawn anew on each pass, so their number follows from the
    // seed. They start 22 px in and stop 16 px before the right end, away from the rounded
    // corners.
    for (double x = x0 + 22; x < x1 - 16; x += rng.range(18, 30)) {
        const double l = rng.range(8, 18);
        // Rooted 1 px above the board's lower edge, so no line of background shows between board
        // and ice.
        cairo_move_to(cr, x - 4, y1 - 1);
        cairo_line_to(cr, x, y1 + l);
        cairo_line_to(cr, x + 4, y1 - 1);
        cairo_close_path(cr);
        flatFill(cr, hex(0xE4F4FF, 0.95), hex(0x8AB0DA), 1.2);
    }
    twinkle(cr, x1 - 10, y0 - 4, 6, kWhite);
}

// The body's top centre is at (x, y) and the wing tips reach 1.3 * s to each side, so a size of 22
// is about 57 px wide. The right half repeats the left half's points mirrored and in reverse;
// change both together to keep the bat even.
void bat(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.4, y - s * 0.5, x - s * 0.9, y - s * 0.5, x - s * 1.3, y - s * 0.2);
    cairo_curve_to(cr, x - s * 1.0, y - s * 0.05, x - s * 0.9, y + s * 0.2, x - s * 0.7, y + s * 0.1);
    cairo_curve_to(cr, x - s * 0.5, y + s * 0.25, x - s * 0.3, y + s * 0.3, x, y + s * 0.3);
    cairo_curve_to(cr, x + s * 0.3, y + s * 0.3, x + s * 0.5, y + s * 0.25, x + s * 0.7, y + s * 0.1);
    cairo_curve_to(cr, x + s * 0.9, y + s * 0.2, x + s * 1.0, y - s * 0.05, x + s * 1.3, y - s * 0.2);
    cairo_curve_to(cr, x + s * 0.9, y - s * 0.5, x + s * 0.4, y - s * 0.5, x, y);
    cairo_close_path(cr);
    setColor(cr, hex(0x4A2E5A));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        circlePath(cr, x + side * s * 0.12, y + s * 0.05, s * 0.07);
        setColor(cr, hex(0xFFE07A));
        cairo_fill(cr);
    }
}

/// Style 4: a crooked board between two pointed stakes, a bat and a cobweb.
void spookySign(cairo_t* cr, int w, int h) {
    // With w = 470 the board runs from x 83 to 437, so its middle is at 260, which is cx + 25.
    // That is the point the tilt below turns about.
    const double cx = w / 2.0, boardMid = h * 0.6;
    const double x0 = cx - 152, x1 = cx + 202, y0 = boardMid - 48, y1 = boardMid + 48;
    const Color stake = hex(0x7A5A6A);
    for (double x : {x0 + 16, x1 - 16}) {
        cairo_move_to(cr, x - 9, h - 12);
        cairo_line_to(cr, x - 9, 50);
        cairo_line_to(cr, x, 30);
        cairo_line_to(cr, x + 9, 50);
        cairo_line_to(cr, x + 9, h - 12);
        cairo_close_path(cr);
        // The shading box matches the stake just traced: from the point at row 30 down to row h -
        // 12.
        toonFill(cr, stake, x - 9, 30, 18, h - 42, hex(0x3A2432), 2.5);
        postFoot(cr, x, h - 10, hex(0x8A7A8A), false);
    }
    cairo_save(cr);
    cairo_translate(cr, cx + 25, boardMid);
    // A negative angle turns anticlockwise on screen, so the right end rises by about 4 px and the
    // left end sinks as much. The stakes are already drawn and stay upright.
    cairo_rotate(cr, -0.025);
    cairo_translate(cr, -(cx + 25), -boardMid);
    board(cr, x0, y0, x1, y1, 0, kSpookyBoard);
    // Cracks and nails.
    cairo_move_to(cr, x1 - 40, y0 + 2);
    cairo_line_to(cr, x1 - 50, y0 + 20);
    cairo_line_to(cr, x1 - 42, y0 + 30);
    cairo_move_to(cr, x0 + 30, y1 - 2);
    cairo_line_to(cr, x0 + 40, y1 - 18);
    setColor(cr, hex(0x8A6A9A));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The nails use the stakes' x positions but sit in the tilted space, so they move with the
    // board and still land on the stakes.
    for (double x : {x0 + 16, x1 - 16}) {
        circlePath(cr, x, boardMid, 3.5);
        flatFill(cr, hex(0xB8B0C0), hex(0x4A3A5A), 1.2);
    }
    // Ends the tilt. The cobweb and bats below use plain picture coordinates, so they do not turn
    // if the angle is changed.
    cairo_restore(cr);
    // A cobweb in the top right corner, a bat flapping above.
    cairo_set_line_width(cr, 1.2);
    setColor(cr, hex(0xFFFFFF, 0.85));
    const double wx = x1 - 4, wy = y0 + 2;
    for (int k = 0; k <= 4; ++k) {
        // Five spokes sweep a quarter turn in steps of 22.5 degrees, from straight down to
        // straight left, which is towards the inside of the board from its top right corner.
        const double a = M_PI / 2 + k * (M_PI / 2) / 4;
        cairo_move_to(cr, wx, wy);
        cairo_line_to(cr, wx + std::cos(a) * 34, wy + std::sin(a) * 34);
    }
    for (double r : {12.0, 22.0, 32.0}) {
        // Without a new subpath cairo would join each arc to the end of the line before it with a
        // stray thread.
        cairo_new_sub_path(cr);
        cairo_arc(cr, wx, wy, r, M_PI / 2, M_PI);
    }
    // Spokes and arcs are stroked in one go, so the translucent white does not get brighter where
    // threads cross.
    cairo_stroke(cr);
    bat(cr, x0 + 80, 34, 22);
    bat(cr, cx + 70, 20, 14);
}

void arrowButton(cairo_t* cr, int w, int h) {
    // For the 44 px picture r is 19 and the centre is at row 21, one above the middle, to leave
    // room for the shadow 2 px lower.
    const double cx = w / 2.0, cy = h / 2.0 - 1, r = w / 2.0 - 3;
    circlePath(cr, cx, cy + 2, r);
    setColor(cr, hex(0x2A6A40, 0.35));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, hex(0xA4F0B4), hex(0x3EBA6A), true);
    setColor(cr, hex(0x1E6A3E));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipsePath(cr, cx - r * 0.15, cy - r * 0.55, r * 0.5, r * 0.22);
    setColor(cr, alpha(kWhite, 0.5));
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.5, cy);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.45);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0x1E6A3E));
    cairo_set_line_width(cr, 5);
    // The rim is stroked first and the white fill then covers its inner half, leaving 2.5 px of
    // green outside a triangle of full size.
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// ---- cloud, monster panel, icon -----------------------------------------------------------------

constexpr int kCloudW = 190, kCloudH = 150;

/// A cloud bank hugging the right edge: puffs spilling past the picture's right side.
void edgeCloud(cairo_t* cr, int w, int h) {
    // Each puff is centre x, centre y and radius. The centres are measured from the right edge,
    // and the .0 makes them doubles, as a brace list does not accept a variable int for a double.
    // The third one reaches 36 px past the picture, so the cut edge looks like part of a larger
    // cloud.
    const double puffs[][3] = {{w - 10.0, 40, 40}, {w - 40.0, 72, 36}, {w - 8.0, 92, 44},
                               {w - 80.0, 104, 30}, {w - 30.0, 124, 26}, {w - 120.0, 122, 22}};
    drawBlurred(cr, w, h, 6, [&](cairo_t* c) {
        // The puffs form one path, so the half-transparent shadow is laid down once and has no
        // darker patches where they overlap.
        for (const auto& p : puffs) circlePath(c, p[0] - 4, p[1] + 6, p[2]);
        setColor(c, hex(0xB08AA0, 0.35));
        cairo_fill(c);
    });
    for (const auto& p : puffs) circlePath(cr, p[0], p[1], p[2]);
    // One gradient over the full height colours the puffs as a single mass; shading each one
    // separately would show seams.
    fillVertical(cr, 0, h, hex(0xFFFFFF), hex(0xF4E4F0));
    for (const auto& p : puffs) {
        ellipsePath(cr, p[0] - p[2] * 0.25, p[1] - p[2] * 0.45, p[2] * 0.45, p[2] * 0.22);
        setColor(cr, alpha(kWhite, 0.8));
        cairo_fill(cr);
    }
}

constexpr int kPanelW = 260, kPanelH = 84, kIconSize = 64;

void monsterPanel(cairo_t* cr, int w, int h) {
    // The shadow has the face's shape 4 px lower, so a strip of it remains visible under the
    // panel.
    roundedRectPath(cr, 3, 7, w - 6, h - 10, 26);
    setColor(cr, hex(0x6A3A40, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, 3, 3, w - 6, h - 10, 26);
    fillVertical(cr, 3, h - 7, hex(0xFFF8EE), hex(0xF8E2D2), true);
    setColor(cr, hex(0xC88A8A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    // With h = 84 the face covers rows 3 to 77 and this line rows 10 to 70, an even inset of 7 px.
    roundedRectPath(cr, 10, 10, w - 20, h - 24, 20);
    setColor(cr, hex(0xF4B0C4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A round well for the icon on the left quarter.
    circlePath(cr, w * 0.25, h / 2.0 - 2, 30);
    setColor(cr, hex(0xF6D6DC));
    cairo_fill(cr);
}

/// A little round monster: the collected-monsters icon.
void monsterIcon(cairo_t* cr, int w, int h) {
    // The centre sits 3 px low to make room for the horns: at 64 px r is about 23 and the horn
    // tips reach row 4. The face is laid out in shares of r, so it follows the size, while the
    // line widths do not.
    const double cx = w / 2.0, cy = h / 2.0 + 3, r = w * 0.36;
    for (int side : {-1, 1}) { // horns
        cairo_move_to(cr, cx + side * r * 0.35, cy - r * 0.8);
        cairo_line_to(cr, cx + side * r * 0.75, cy - r * 1.35);
        cairo_line_to(cr, cx + side * r * 0.8, cy - r * 0.55);
        cairo_close_path(cr);
        flatFill(cr, hex(0xFFE6A0), hex(0x8A5A3A), 2);
    }
    // Drawn over the horns so that the body hides where they begin.
    circlePath(cr, cx, cy, r);
    toonFill(cr, hex(0xB48AE8), cx - r, cy - r, 2 * r, 2 * r, hex(0x5A3A8A), 2.5);
    for (int side : {-1, 1}) {
        circlePath(cr, cx + side * r * 0.38, cy - r * 0.12, r * 0.24);
        setColor(cr, kWhite);
        cairo_fill(cr);
        // The pupil lies 0.04 * r nearer the middle of the face and a little lower than the white,
        // which gives both eyes a slight inward look.
        circlePath(cr, cx + side * r * 0.34, cy - r * 0.08, r * 0.12);
        setColor(cr, hex(0x3A2450));
        cairo_fill(cr);
        circlePath(cr, cx + side * r * 0.3, cy - r * 0.14, r * 0.045);
        setColor(cr, kWhite);
        cairo_fill(cr);
        ellipsePath(cr, cx + side * r * 0.62, cy + r * 0.28, r * 0.14, r * 0.08);
        setColor(cr, hex(0xFF8AB8, 0.7));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - r * 0.28, cy + r * 0.3);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.55, cx + r * 0.1, cy + r * 0.55, cx + r * 0.28, cy + r * 0.3);
    setColor(cr, hex(0x3A2450));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The fang is filled after the smile is stroked: it starts above the line and ends below it,
    // so it covers a piece of the mouth and seems to hang from it.
    cairo_move_to(cr, cx - r * 0.1, cy + r * 0.4);
    cairo_line_to(cr, cx - r * 0.02, cy + r * 0.56);
    cairo_line_to(cr, cx + r * 0.06, cy + r * 0.42);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

/// The signpost's pop: a bubble rising into two bright bell notes.
Signal signpostPop(int rate) {
    Signal s = blank(rate, 0.35);
    // The bubble is on note 72, about 523 Hz; the bells follow an octave higher at 84 and then a
    // fifth above that at 91. They start 40 and 90 ms in, so the sounds overlap into one quick
    // rise.
    addBubble(s, rate, 0.0, midiHz(72), 0.8, 0.04);
    addBell(s, rate, 0.04, midiHz(84), 0.35, 0.08, 2.0, 1.3);
    addBell(s, rate, 0.09, midiHz(91), 0.3, 0.1, 2.0, 1.1);
    addReverb(s, rate, 0.15, 0.3, 0.08);
    // Trimming follows the reverb so that its tail counts towards the 0.35 s, and finish works on
    // the cut sound, as in the voice lines.
    trimTo(s, rate, 0.35);
    finish(s, rate, -5.0, 0.001, 0.06);
    return s;
}

} // namespace

// Pairs each output path with its size and the function that draws it; the game finds the files by
// these names, so number and style must stay matched.
void addWorldMapArt(ContentSet& set) {
    set.add(Picture{"UI/maps/worldmap/map_world.png", worldmap::kMapW, worldmap::kMapH, worldmap::drawLockedWorld});
    // Regions count from 1, as in the file names. The number is captured by value, so each
    // function still has its own after the loop has moved on.
    for (int r = 1; r <= 9; ++r) {
        const worldmap::Box b = worldmap::regionBox(r);
        set.add(Picture{"UI/maps/worldmap/region_" + std::to_string(r) + ".png", b.w, b.h,
                        [r](cairo_t* cr, int w, int h) { worldmap::drawRegion(cr, w, h, r); }});
    }
    for (int style : {1, 2})
        set.add(Picture{"UI/maps/worldmap/pin_" + std::to_string(style) + ".png", kSignW, kSignH,
                        [style](cairo_t* cr, int w, int h) { postSign(cr, w, h, style); }});
    set.add(Picture{"UI/maps/worldmap/pin_3.png", kFrameW, kFrameH, frameSign});
    set.add(Picture{"UI/maps/worldmap/pin_4.png", kSpookyW, kSpookyH, spookySign});
    set.add(Picture{"UI/maps/worldmap/btn_arrow_right.png", kArrowSize, kArrowSize, arrowButton});
    set.add(Picture{"UI/maps/worldmap/map_cloud_right.png", kCloudW, kCloudH, edgeCloud});
    set.add(Picture{"UI/maps/worldmap/monster_panel.png", kPanelW, kPanelH, monsterPanel});
    set.add(Picture{"UI/maps/worldmap/icon_monster.png", kIconSize, kIconSize, monsterIcon});
    set.add(Sound{"sfx/sfx_ok_btn2_bal.mp3", 44100, 96, signpostPop});
    set.add(Picture{"UI/maps/map_tornpaper.png", kStripW, kStripH, tornPaper});
    // The file's number doubles as the state: 1 is the button at rest, 2 is pressed.
    for (int state : {1, 2}) {
        set.add(Picture{"UI/maps/btn_mapback_" + std::to_string(state) + ".png", kBackSize, kBackSize,
                        [state](cairo_t* cr, int w, int h) { mapBackButton(cr, w, h, state == 2); }});
    }
}

} // namespace cg
