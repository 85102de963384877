// Region backgrounds "UI/gamefield/battle_bg_<n>.png" (640 x 960): a themed battle stage on top,
// a soft translucent tray with a checker of cells behind the 7 x 7 board, and a ground strip at
// the bottom for the power-up panels. One table row per region.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Content.h"
#include "Gfx.h"
#include "Scenery.h"

namespace cg {

namespace {

using L = Layout;

// Three bare numbers whose meaning the scene decides: x, y and radius for rocks, x, y and scale
// for gulls, x and size for stones.
struct Vec3 {
    double a, b, c;
};

// Colours for drawTray, most of them translucent so that the scenery shows through. The shadow
// colour serves twice, for the blurred shadow below the tray and for the shade inside its top
// edge.
struct TrayStyle {
    Color fill;   ///< behind the cells
    Color cellA;  ///< cells where (row + col) is even
    Color cellB;  ///< the others
    Color border; ///< the tray's rim
    Color shadow; ///< drop shadow under the tray
};

// Colours for drawStrip, which paints the body gradient first, then the lip along its top edge and
// the specks last.
struct StripStyle {
    Color lip, top, bottom; ///< the strip's top edge and its body gradient
    Color speck;            ///< pebbles / dots on it
};

// Ties a scene to the styles of its tray and strip. The rows of kRegions are filled in by
// position, so a new member in the middle would shift their values.
struct Region {
    int index;
    const char* name;
    void (*scene)(cairo_t* cr, int w, int h);
    TrayStyle tray;
    StripStyle strip;
};

// ---- 1 village -------------------------------------------------------------------------------
void village(cairo_t* cr, int /*w*/, int h) {
    // Scenes are painted from far to near, since whatever comes later covers what is there.
    // Coordinates are pixels with y growing downwards, so adding to y moves a thing down.
    skyGradient(cr, hex(0x62C2FF), hex(0xA8E2FF), hex(0xE4F8FF), 0.55, 240);
    sun(cr, 548, 62, 30, hex(0xFFE98A), hex(0xFFF6C8));
    cloud(cr, 130, 92, 160, 54, kWhite, hex(0xDCEEFF));
    cloud(cr, 390, 58, 110, 38, kWhite, hex(0xDCEEFF));
    cloud(cr, 600, 150, 90, 30, hex(0xFFFFFF, 0.9), hex(0xDCEEFF, 0.9));
    ridge(cr, 196, 20, 1.6, 11, hex(0xB4E592), hex(0x9AD672), 300);
    // ridgeAt gets the same four numbers as the ridge above, which is how the foot finds the
    // hill's crest at that x. Change them in one place only and the windmill floats or sinks. The
    // extra 6 sets it slightly into the ground.
    windmill(cr, 468, ridgeAt(468, 196, 20, 1.6, 11) + 6, 66, 0.3);
    roundTree(cr, 395, ridgeAt(395, 196, 20, 1.6, 11) + 4, 26, hex(0x6CC456), hex(0x8A5A3C));
    roundTree(cr, 545, ridgeAt(545, 196, 20, 1.6, 11) + 4, 22, hex(0x6CC456), hex(0x8A5A3C));
    ridge(cr, 244, 12, 1.1, 12, hex(0x94D868), hex(0x6DBE4A), h);
    // Ground height on the near hill, 4 px below its crest so that things look rooted. It repeats
    // the numbers of the ridge call above and has to change with it.
    auto g = [](double x) { return ridgeAt(x, 244, 12, 1.1, 12) + 4; };
    house(cr, 120, g(120), 54, 40, hex(0xFFF3DC), hex(0xF0625A));
    house(cr, 200, g(200), 44, 34, hex(0xFFF0D0), hex(0xFF9A40));
    house(cr, 560, g(560), 50, 38, hex(0xFFF6E4), hex(0x5C9EEA));
    roundTree(cr, 36, g(36), 48, hex(0x58B848), hex(0x8A5A3C));
    roundTree(cr, 280, g(280), 40, hex(0x62C050), hex(0x8A5A3C));
    roundTree(cr, 470, g(470), 44, hex(0x58B848), hex(0x8A5A3C));
    roundTree(cr, 620, g(620), 50, hex(0x50B044), hex(0x8A5A3C));
    // A white picket fence between the houses and the trees.
    for (double x = 300; x <= 440; x += 14) {
        // Posts follow the slope: each runs from 20 px above b to 2 px below it. The loop sets one
        // every 14 px from 300 to 440, eleven in all.
        double b = g(x) + 2;
        roundedRectPath(cr, x - 3, b - 20, 6, 22, 3);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // The rail is straight, unlike the feet of the posts, so it takes its height from x = 370, the
    // middle of the fence.
    cairo_rectangle(cr, 296, g(370) - 14, 150, 4);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    meadowDetails(cr, 262, h, 170, 13, hex(0x5AAE40), true);
}

// ---- 2 forest --------------------------------------------------------------------------------
void forest(cairo_t* cr, int w, int h) {
    skyGradient(cr, hex(0x9EE2C2), hex(0xCDF4DE), hex(0xEFFFF2), 0.6, 230);
    // Soft light rays through the canopy.
    for (int i = 0; i < 4; ++i) {
        // Rays start at 120, 250, 380 and 510 and slant to the right, widening from 40 px at the
        // top to 80 px at y = 270.
        double x = 120 + i * 130;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 150, 270);
        cairo_line_to(cr, x + 70, 270);
        cairo_close_path(cr);
        // Fades to nothing at the ray's lower end, so no hard edge shows there.
        fillVertical(cr, 0, 270, hex(0xFFFFFF, 0.35), hex(0xFFFFFF, 0));
    }
    // Misty far tree line of round crowns.
    Rng rng(21);
    // The crowns gather in one path with the rectangle below and are filled together, which merges
    // them into a flat silhouette without visible overlaps.
    for (double x = -20; x < 680; x += 34) {
        double r = rng.range(26, 40);
        circlePath(cr, x, 196 - rng.range(0, 30), r);
    }
    cairo_rectangle(cr, 0, 190, w, 60);
    setColor(cr, hex(0x9ED8B4));
    cairo_fill(cr);
    for (double x = 10; x < 640; x += 58) pineTree(cr, x + rng.range(-10, 10), 236, rng.range(70, 96), hex(0x56A67A), false);
    // Drawn after the pines so that the hill can cover their feet.
    ridge(cr, 250, 8, 1.4, 22, hex(0x6CC06E), hex(0x4C9E55), h);
    auto g = [](double x) { return ridgeAt(x, 250, 8, 1.4, 22) + 4; };
    roundTree(cr, 150, g(150), 56, hex(0x3E9A5A), hex(0x7A4E34));
    roundTree(cr, 470, g(470), 60, hex(0x3E9A5A), hex(0x7A4E34));
    // Big trunks framing the stage, canopies hanging into the top corners.
    for (int side = 0; side < 2; ++side) {
        // The two trunks mirror each other about the picture's middle at 320.
        double x = side == 0 ? 18 : 622;
        // The height is chosen so that the trunk, starting at y = 40, ends at g(x) + 6, just
        // inside the ground.
        roundedRectPath(cr, x - 22, 40, 44, g(x) - 34, 16);
        fillVertical(cr, 40, g(x), hex(0x9A6644), hex(0x6E452C));
        for (int k = 0; k < 4; ++k) {
            // Crowns step inwards from the trunk and shrink as they go. On the left their centres
            // are at x = 8, 50, 92 and 134 with radii 58, 51, 44 and 37, alternating between y =
            // 26 and y = 52.
            double cx = x + (side == 0 ? 1 : -1) * (k * 42 - 10), cy = 26 + (k % 2) * 26;
            circlePath(cr, cx, cy, 58 - k * 7);
        }
        // One gradient spans the whole group, whose lowest edge is at 52 + 51 = 103, so the four
        // circles read as a single canopy.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, -30, 0, 110);
        addStop(p, 0, hex(0x4FB068));
        addStop(p, 1, hex(0x2F7D4E));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // cairo_set_source holds its own reference, so this one has to be released here or the
        // pattern leaks.
        cairo_pattern_destroy(p);
    }
    mushroom(cr, 92, g(92), 22, hex(0xF2544E), hex(0xFFFFFF));
    mushroom(cr, 116, g(116), 14, hex(0xFF8A5A), hex(0xFFF0E0));
    mushroom(cr, 548, g(548), 18, hex(0xF2544E), hex(0xFFFFFF));
    // Fireflies.
    for (int i = 0; i < 14; ++i) {
        // Picked once, outside the callback, so that the glow and the bright core share a centre.
        double x = rng.range(60, 580), y = rng.range(70, 240);
        // The shape goes to the context handed to the callback; drawing on cr in there would
        // bypass the blur.
        drawBlurred(cr, w, h, 4, [&](cairo_t* c) {
            circlePath(c, x, y, 5);
            setColor(c, hex(0xFFF59A));
            cairo_fill(c);
        });
        circlePath(cr, x, y, 1.8);
        setColor(cr, hex(0xFFFFE0));
        cairo_fill(cr);
    }
    meadowDetails(cr, 266, h, 150, 23, hex(0x3F8E48), true);
}

// ---- 3 dune ----------------------------------------------------------------------------------
void dune(cairo_t* cr, int /*w*/, int h) {
    skyGradient(cr, hex(0xFFAE78), hex(0xFFD6A0), hex(0xFFF2CE), 0.55, 230);
    sun(cr, 470, 112, 44, hex(0xFFF1B0), hex(0xFFE6A0));
    cloud(cr, 150, 70, 120, 30, hex(0xFFF4E4, 0.85), hex(0xFFD8BC, 0.85));
    ridge(cr, 200, 18, 1.3, 31, hex(0xF9D394), hex(0xF2BC74), 300);
    // Two far pyramids sitting on the first dunes, and a few birds.
    auto pyramid = [&](double px, double half, double height) {
        // Uses the numbers of the first dune ridge, so the base sits 8 px below its crest at the
        // pyramid's centre.
        double base = ridgeAt(px, 200, 18, 1.3, 31) + 8, top = base - height;
        cairo_new_path(cr);
        cairo_move_to(cr, px - half, base);
        cairo_line_to(cr, px, top);
        cairo_line_to(cr, px + half, base);
        cairo_close_path(cr);
        fillVertical(cr, top, base, hex(0xF6C67C), hex(0xE8AE62));
        // The shaded face lies over the right part of the first triangle. For the large pyramid it
        // meets the base 80 * 0.18 = 14.4 px right of the tip.
        cairo_new_path(cr);
        cairo_move_to(cr, px, top);
        cairo_line_to(cr, px + half, base);
        cairo_line_to(cr, px + half * 0.18, base);
        cairo_close_path(cr);
        setColor(cr, hex(0xD4924A));
        cairo_fill(cr);
        // Stone courses.
        for (int k = 1; k < 5; ++k) {
            // The sides are straight, so the half width grows in step with the distance from the
            // tip. For the large pyramid k = 2 gives hw = 32, and the line runs from x = 133 to
            // 170.76, stopping where the shaded face begins.
            double y = top + height * k / 5.0, hw = half * k / 5.0;
            cairo_move_to(cr, px - hw, y);
            cairo_line_to(cr, px + hw * 0.18, y);
        }
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0xD09048, 0.6));
        cairo_stroke(cr);
    };
    // The smaller pyramid comes first because the two overlap between x = 204 and 245, and the
    // larger one has to stand in front.
    pyramid(250, 46, 42);
    pyramid(165, 80, 70);
    for (int i = 0; i < 3; ++i) {
        // k scales the birds to 0.8, 0.9 and 1.0, left to right.
        double x = 300 + i * 22, y = 60 + (i % 2) * 10, k = 0.8 + 0.1 * i;
        cairo_move_to(cr, x - 8 * k, y);
        cairo_curve_to(cr, x - 5 * k, y - 5 * k, x - 2 * k, y - 3 * k, x, y);
        cairo_curve_to(cr, x + 2 * k, y - 3 * k, x + 5 * k, y - 5 * k, x + 8 * k, y);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xB8704A, 0.8));
        cairo_stroke(cr);
    }
    ridge(cr, 232, 16, 0.9, 32, hex(0xF6BE70), hex(0xEDA658), 320);
    // Crest highlights on the middle dunes.
    cairo_new_path(cr);
    // On an empty path cairo_line_to acts as a move, so the loop needs no separate start, but it
    // does need the cairo_new_path before it. The ridge numbers match the dune just drawn, so the
    // line stays on its crest.
    for (double x = -10; x <= 650; x += 5) cairo_line_to(cr, x, ridgeAt(x, 232, 16, 0.9, 32) + 1);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xFFE2A8, 0.9));
    cairo_stroke(cr);
    cactus(cr, 84, ridgeAt(84, 232, 16, 0.9, 32) + 8, 58);
    ridge(cr, 262, 6, 0.7, 33, hex(0xF8CD88), hex(0xEDB26A), h);
    cactus(cr, 596, ridgeAt(596, 262, 6, 0.7, 33) + 10, 44);
    // Rooted on the middle dune but drawn after the front one, which therefore cannot hide its
    // foot.
    palm(cr, 530, ridgeAt(530, 232, 16, 0.9, 32) + 10, 70, 0.12);
    // Sand ripples.
    Rng rng(34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(-20, 640), y = rng.range(275, h);
        // Tests the middle of the 34 px ripple. Both random numbers are taken before the skip, so
        // a skipped ripple does not shift the ones that follow.
        if (underTray(x + 17, y)) continue;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 4, x + 24, y - 4, x + 34, y);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xFFE2AE, 0.8));
        cairo_stroke(cr);
    }
}

// ---- 4 sea nook (a rocky cove at sunset) -------------------------------------------------------
void seaNook(cairo_t* cr, int w, int h) {
    skyGradient(cr, hex(0xF49AC0), hex(0xFFC4B6), hex(0xFFE8C6), 0.6, 182);
    sun(cr, 330, 178, 36, hex(0xFFEFA8), hex(0xFFC890));
    cloud(cr, 480, 70, 130, 34, hex(0xFFE4EC), hex(0xF6B8CC));
    cloud(cr, 250, 104, 90, 26, hex(0xFFE4EC), hex(0xF6B8CC));
    // Calm sea with a golden path of light.
    cairo_rectangle(cr, 0, 178, w, 100);
    fillVertical(cr, 178, 278, hex(0x8A8EE0), hex(0x86C6EE));
    Rng rng(41);
    for (int i = 0; i < 26; ++i) {
        // Glints get longer towards the viewer. At y = 184 the half length is between 9.2 and 11
        // px, at y = 262 between 24.8 and 50.
        double y = rng.range(184, 262), half = 8 + (y - 178) * 0.5 * rng.range(0.4, 1.0);
        // Centred on x = 330, right under the sun, with a spread that grows from about 5 px at y =
        // 184 to about 32 px at y = 262.
        double x = 330 + rng.range(-1, 1) * (y - 170) * 0.35;
        cairo_move_to(cr, x - half, y);
        cairo_line_to(cr, x + half, y);
        cairo_set_line_width(cr, 2.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0xFFF0B0, 0.8));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 16; ++i) {
        double x = rng.range(0, 640), y = rng.range(190, 262);
        cairo_move_to(cr, x - 7, y);
        cairo_curve_to(cr, x - 3, y - 3, x + 3, y - 3, x + 7, y);
        cairo_set_line_width(cr, 1.8);
        setColor(cr, hex(0xFFFFFF, 0.6));
        cairo_stroke(cr);
    }
    // The cove's cliff on the left, with a lighthouse; rocks on the right.
    cairo_new_path(cr);
    // Starts left of the picture so that the outline's upright side stays out of sight; the shore
    // drawn later covers the foot.
    cairo_move_to(cr, -10, 290);
    cairo_line_to(cr, -10, 96);
    cairo_curve_to(cr, 40, 82, 120, 84, 150, 118);
    cairo_curve_to(cr, 176, 150, 170, 210, 210, 250);
    cairo_curve_to(cr, 225, 268, 230, 280, 240, 290);
    cairo_close_path(cr);
    fillVertical(cr, 90, 290, hex(0xB48AA8), hex(0x7E5E86));
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 100);
    // The grass follows the cliff's top to its shoulder at (150, 118) and comes back a little
    // lower, which leaves a thin curved band.
    cairo_curve_to(cr, 40, 84, 120, 86, 150, 118);
    cairo_curve_to(cr, 130, 108, 60, 104, -10, 112);
    cairo_close_path(cr);
    setColor(cr, hex(0x8ACB6C));
    cairo_fill(cr);
    {
        // Foot and top of the tower, which narrows from 30 px wide at the base to 20 px at the
        // top.
        double x = 72, base = 98, top = 30;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 15, base);
        cairo_line_to(cr, x - 10, top);
        cairo_line_to(cr, x + 10, top);
        cairo_line_to(cr, x + 15, base);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFFAF4));
        cairo_fill(cr);
        for (int k = 0; k < 2; ++k) {
            // The bands lie at y 44 to 55 and 68 to 79. Their edges move out by 1.5 px for the
            // second band, since the tower is wider there.
            double y0 = top + 14 + k * 24;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 10.8 - k * 1.5, y0);
            cairo_line_to(cr, x + 10.8 + k * 1.5, y0);
            cairo_line_to(cr, x + 12.5 + k * 1.5, y0 + 11);
            cairo_line_to(cr, x - 12.5 - k * 1.5, y0 + 11);
            cairo_close_path(cr);
            setColor(cr, hex(0xF0625A));
            cairo_fill(cr);
        }
        // The glow goes on before the lamp room, which then stays crisp on top of it.
        drawBlurred(cr, w, h, 8, [&](cairo_t* c) {
            circlePath(c, x, top - 6, 14);
            setColor(c, hex(0xFFF2A0));
            cairo_fill(c);
        });
        roundedRectPath(cr, x - 8, top - 14, 16, 14, 3);
        setColor(cr, hex(0xFFE98A));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 11, top - 14);
        cairo_line_to(cr, x, top - 26);
        cairo_line_to(cr, x + 11, top - 14);
        cairo_close_path(cr);
        setColor(cr, hex(0xF0625A));
        cairo_fill(cr);
    }
    const Vec3 rocks[] = {{540, 238, 34}, {592, 226, 44}, {636, 214, 40}};
    for (auto [x, y, r] : rocks) {
        // The ellipse reaches from y - 0.4 r down to y + 1.4 r. For the first rock that is about
        // 224 to 286, so its foot ends below the shore line and the sand hides it.
        ellipsePath(cr, x, y + r * 0.5, r, r * 0.9);
        fillVertical(cr, y - r * 0.4, y + r, hex(0xB08AA6), hex(0x7E5E86));
    }
    // Sandy shore with a foam edge.
    ridge(cr, 268, 5, 1.2, 42, hex(0xF8DDB4), hex(0xE8C293), h);
    cairo_new_path(cr);
    // Traces the shore with the ridge's own numbers; these have to change together or the foam
    // leaves the edge of the sand.
    for (double x = -10; x <= 650; x += 5) cairo_line_to(cr, x, ridgeAt(x, 268, 5, 1.2, 42) + 1);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xFFFFFF, 0.9));
    cairo_stroke(cr);
    // Seagulls.
    const Vec3 gulls[] = {{400, 40, 1.0}, {440, 58, 0.7}, {230, 46, 0.8}};
    for (auto [x, y, s] : gulls) {
        cairo_move_to(cr, x - 10 * s, y);
        cairo_curve_to(cr, x - 6 * s, y - 6 * s, x - 2 * s, y - 4 * s, x, y);
        cairo_curve_to(cr, x + 2 * s, y - 4 * s, x + 6 * s, y - 6 * s, x + 10 * s, y);
        cairo_set_line_width(cr, 2.2);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
    }
    // Shells and pebbles on the sand.
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 640), y = rng.range(285, h), r = rng.range(1.5, 3.5);
        // Drawn before the skip below, so that every round uses up the same random numbers whether
        // or not the pebble is painted.
        bool pink = rng.uniform() < 0.5;
        if (underTray(x, y)) continue;
        circlePath(cr, x, y, r);
        setColor(cr, pink ? hex(0xF2B8C4, 0.8) : hex(0xFFF3E4, 0.9));
        cairo_fill(cr);
    }
}

// ---- 5 island (tropical noon) ----------------------------------------------------------------
void island(cairo_t* cr, int w, int h) {
    skyGradient(cr, hex(0x30BFF4), hex(0x92E2FF), hex(0xDAF7FF), 0.6, 172);
    sun(cr, 110, 56, 28, hex(0xFFF7B0), hex(0xFFFFE0));
    cloud(cr, 300, 64, 150, 46, kWhite, hex(0xD6F0FF));
    cloud(cr, 520, 104, 120, 38, kWhite, hex(0xD6F0FF));
    cairo_rectangle(cr, 0, 170, w, 110);
    fillVertical(cr, 170, 280, hex(0x12A6D2), hex(0x5CD8E8));
    Rng rng(51);
    for (int i = 0; i < 30; ++i) {
        double x = rng.range(0, 640), y = rng.range(176, 262);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(8, 20), y);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0xFFFFFF, 0.55));
        cairo_stroke(cr);
    }
    // A little island with a hill and two palms.
    ellipsePath(cr, 410, 204, 110, 16);
    setColor(cr, hex(0xFFE6A6));
    cairo_fill(cr);
    // The hill is one curve closed by a nearly flat base, set on the sand ellipse drawn before it.
    cairo_new_path(cr);
    cairo_move_to(cr, 320, 204);
    cairo_curve_to(cr, 350, 150, 420, 140, 470, 200);
    cairo_close_path(cr);
    fillVertical(cr, 150, 204, hex(0x6CD060), hex(0x44A848));
    palm(cr, 470, 202, 64, 0.18);
    palm(cr, 350, 200, 50, -0.2);
    // A pale, flat ellipse, wider than the sand, over the island's waterline; it comes last so
    // that it also crosses the feet of the hill and palms.
    ellipsePath(cr, 410, 206, 120, 6);
    setColor(cr, hex(0xFFFFFF, 0.5));
    cairo_fill(cr);
    // Beach in front.
    ridge(cr, 262, 6, 1.0, 52, hex(0xFFE9AE), hex(0xF4CF88), h);
    cairo_new_path(cr);
    for (double x = -10; x <= 650; x += 5) cairo_line_to(cr, x, ridgeAt(x, 262, 6, 1.0, 52));
    cairo_set_line_width(cr, 5);
    setColor(cr, hex(0xFFFFFF, 0.85));
    cairo_stroke(cr);
    // These two frame the stage. They follow the beach so that they stand in front of it, and
    // their opposite lean values mirror each other.
    palm(cr, 24, 300, 230, 0.22);
    palm(cr, 622, 300, 200, -0.24);
    for (int i = 0; i < 30; ++i) {
        double x = rng.range(0, 640), y = rng.range(290, h), r = rng.range(1.5, 3);
        if (underTray(x, y)) continue;
        circlePath(cr, x, y, r);
        setColor(cr, hex(0xFFF6DC, 0.9));
        cairo_fill(cr);
    }
}

// ---- 6 mountains -----------------------------------------------------------------------------
void mountains(cairo_t* cr, int /*w*/, int h) {
    skyGradient(cr, hex(0x74AEFF), hex(0xB4D6FF), hex(0xE6F0FF), 0.6, 220);
    cloud(cr, 480, 46, 120, 30, hex(0xFFFFFF, 0.9), hex(0xDDE8FF, 0.9));
    mountain(cr, 470, 52, 190, 240, hex(0xA3AEEC), hex(0x8790D4), true);
    mountain(cr, 130, 76, 170, 240, hex(0xACB6F0), hex(0x8E98DA), true);
    // Drawn last of the three, so the middle peak overlaps both of its neighbours.
    mountain(cr, 310, 30, 200, 240, hex(0x98A4E8), hex(0x7C86CC), true);
    cloud(cr, 220, 170, 140, 28, hex(0xFFFFFF, 0.75), hex(0xE6EEFF, 0.6));
    ridge(cr, 214, 18, 2.0, 61, hex(0x7DBAA6), hex(0x62A290), 320);
    Rng rng(62);
    for (double x = 0; x <= 640; x += 30) {
        // Kept in a variable because the tree needs the same shifted x for its place and for the
        // ground height there.
        double gx = x + rng.range(-8, 8);
        pineTree(cr, gx, ridgeAt(gx, 214, 18, 2.0, 61) + 10, rng.range(44, 64), hex(0x2F7A6A), false);
    }
    ridge(cr, 254, 7, 1.2, 63, hex(0xA6DA80), hex(0x7CBF5E), h);
    auto g = [](double x) { return ridgeAt(x, 254, 7, 1.2, 63) + 4; };
    pineTree(cr, 30, g(30), 110, hex(0x2E7262), false);
    pineTree(cr, 610, g(610), 96, hex(0x2E7262), false);
    const Vec3 stones[] = {{110, 16, 0}, {520, 12, 0}, {560, 8, 0}};
    // A structured binding has to name all three members; the third is not needed, as g supplies
    // the height.
    for (auto [x, s, unused] : stones) {
        (void)unused;
        ellipsePath(cr, x, g(x) - s * 0.4, s * 1.3, s);
        fillVertical(cr, g(x) - s * 1.4, g(x) + s * 0.4, hex(0xC8CCD8), hex(0x9298AC));
    }
    meadowDetails(cr, 262, h, 150, 64, hex(0x5EA848), true);
}

// ---- 7 winter falls --------------------------------------------------------------------------
void winterFalls(cairo_t* cr, int /*w*/, int h) {
    skyGradient(cr, hex(0x9CD2FF), hex(0xD2ECFF), hex(0xF2FAFF), 0.55, 220);
    mountain(cr, 520, 40, 200, 200, hex(0xDCEAFF), hex(0xBCD0F0), true);
    // A frozen waterfall between two snowy cliffs.
    cairo_rectangle(cr, 250, 40, 140, 215);
    fillVertical(cr, 40, 255, hex(0xBDEEFF), hex(0x8ED8F6));
    Rng rng(71);
    for (int i = 0; i < 20; ++i) {
        // Twenty streaks 7 px apart, from 254 to 387 before the shift of up to 2 px.
        double x = 254 + i * 7 + rng.range(-2, 2);
        cairo_move_to(cr, x, 40 + rng.range(0, 40));
        cairo_line_to(cr, x + rng.range(-3, 3), 255 - rng.range(0, 30));
        cairo_set_line_width(cr, rng.range(1.5, 4));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0xFFFFFF, rng.range(0.35, 0.8)));
        cairo_stroke(cr);
    }
    for (int side = 0; side < 2; ++side) {
        // edge is the side next to the waterfall and out lies beyond the picture. The sign
        // switches below turn one outline into both cliffs.
        double edge = side == 0 ? 262 : 378, out = side == 0 ? -10 : 650;
        cairo_new_path(cr);
        cairo_move_to(cr, out, 290);
        cairo_line_to(cr, out, side == 0 ? 60 : 80);
        cairo_curve_to(cr, (out + edge) / 2, side == 0 ? 30 : 50, edge - (side == 0 ? 30 : -30), 40, edge, 60);
        cairo_curve_to(cr, edge + (side == 0 ? 10 : -10), 140, edge - (side == 0 ? 8 : -8), 200, edge, 290);
        cairo_close_path(cr);
        fillVertical(cr, 40, 290, hex(0xF4F9FF), hex(0xC6DAF2));
        // Icicles along the cliff top.
        for (int k = 0; k < 6; ++k) {
            // Icicles run away from the waterfall: 252 down to 152 on the left cliff, 388 up to
            // 488 on the right.
            double x = edge + (side == 0 ? -1 : 1) * (10 + k * 20);
            double y = (side == 0 ? 48 : 60) - std::abs(std::sin(k)) * 6;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 4, y);
            // Lengths repeat as 14, 19 and 24 px.
            cairo_line_to(cr, x, y + 14 + (k % 3) * 5);
            cairo_line_to(cr, x + 4, y);
            cairo_close_path(cr);
            setColor(cr, hex(0xB8E6FF));
            cairo_fill(cr);
        }
    }
    pineTree(cr, 70, 120, 70, hex(0x3E8A8A), true);
    pineTree(cr, 150, 110, 56, hex(0x3E8A8A), true);
    pineTree(cr, 470, 128, 62, hex(0x3E8A8A), true);
    pineTree(cr, 570, 120, 76, hex(0x3E8A8A), true);
    // Ice pool and snowy ground.
    ellipsePath(cr, 320, 256, 110, 16);
    setColor(cr, hex(0xA6E2FA));
    cairo_fill(cr);
    // Covers the cliffs' lower ends and the front of the ice pool, which by itself reaches down to
    // y = 272.
    ridge(cr, 262, 7, 1.3, 72, hex(0xF8FCFF), hex(0xDCEAF8), h);
    pineTree(cr, 24, 300, 120, hex(0x3A8080), true);
    pineTree(cr, 616, 300, 110, hex(0x3A8080), true);
    // Falling snow.
    for (int i = 0; i < 70; ++i) {
        // Flakes stop at y = 280, so the snow falls over the stage and not over the board below.
        double x = rng.range(0, 640), y = rng.range(0, 280), r = rng.range(1.2, 3.4);
        circlePath(cr, x, y, r);
        setColor(cr, hex(0xFFFFFF, rng.range(0.6, 1.0)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 640), y = rng.range(280, h), rx = rng.range(14, 30), ry = rng.range(3, 6);
        if (underTray(x, y)) continue;
        ellipsePath(cr, x, y, rx, ry);
        setColor(cr, hex(0xC4DAF2, 0.5));
        cairo_fill(cr);
    }
}

// ---- 8 cavern --------------------------------------------------------------------------------
void cavern(cairo_t* cr, int w, int h) {
    // Spans the full height, unlike the day scenes, because the cave's dark wall is the backdrop
    // for the whole picture.
    skyGradient(cr, hex(0x3E2C6E), hex(0x2C2056), hex(0x1E1640), 0.4, h);
    // Back wall boulders.
    Rng rng(81);
    for (int i = 0; i < 18; ++i) {
        double x = rng.range(0, 640), y = rng.range(60, 240), r = rng.range(30, 70);
        circlePath(cr, x, y, r);
        // Translucent, so the tone builds up where boulders overlap.
        setColor(cr, hex(0x4A3880, rng.range(0.25, 0.5)));
        cairo_fill(cr);
    }
    // Stalactites hanging from the ceiling, two layers.
    for (int layer = 0; layer < 2; ++layer) {
        // The first layer is paler and hangs up to 110 px; the second is darker, at most 80 px
        // long, and covers it as the nearer one.
        Color c = layer == 0 ? hex(0x4E3C86) : hex(0x2E2258);
        cairo_new_path(cr);
        cairo_move_to(cr, -10, -10);
        double x = -10;
        while (x < 650) {
            // Random widths mean the number of stalactites varies; the loop ends once the row has
            // passed the right edge.
            double wdt = rng.range(24, 56), len = rng.range(30, layer == 0 ? 110 : 80);
            cairo_line_to(cr, x, layer == 0 ? 20 : 6);
            // Runs down to the tip at half the width, and the next curve climbs back to the root
            // line. Control points close to the middle make the tip sharp.
            cairo_curve_to(cr, x + wdt * 0.35, 20, x + wdt * 0.45, len - 8, x + wdt * 0.5, len);
            cairo_curve_to(cr, x + wdt * 0.55, len - 8, x + wdt * 0.65, 20, x + wdt, layer == 0 ? 20 : 6);
            x += wdt;
        }
        // Returns above the top edge, so the closing line stays out of the picture.
        cairo_line_to(cr, 650, -10);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
    }
    ridge(cr, 252, 12, 1.6, 82, hex(0x45347A), hex(0x231A46), h);
    auto g = [](double x) { return ridgeAt(x, 252, 12, 1.6, 82) + 6; };
    // Each group starts with its tallest crystal, and the shorter ones that follow stand in front
    // of it.
    crystal(cr, w, h, 70, g(70), 96, 30, -0.28, hex(0x5EE6FF));
    crystal(cr, w, h, 100, g(100), 66, 24, 0.22, hex(0x7AB8FF));
    crystal(cr, w, h, 40, g(40), 54, 20, -0.6, hex(0x5EE6FF));
    crystal(cr, w, h, 570, g(570), 100, 32, 0.25, hex(0xFF78D6));
    crystal(cr, w, h, 540, g(540), 60, 22, -0.3, hex(0xC47AFF));
    crystal(cr, w, h, 606, g(606), 56, 20, 0.6, hex(0xFF78D6));
    crystal(cr, w, h, 330, g(330) - 2, 40, 16, 0.1, hex(0xA98CFF));
    mushroom(cr, 220, g(220), 16, hex(0x6AF0E0), hex(0xE8FFFF));
    mushroom(cr, 420, g(420), 20, hex(0x6AF0E0), hex(0xE8FFFF));
    // Floating glimmers.
    for (int i = 0; i < 30; ++i) {
        double x = rng.range(0, 640), y = rng.range(60, 260);
        double r = rng.range(1, 2.6);
        circlePath(cr, x, y, r);
        setColor(cr, rng.uniform() < 0.5 ? hex(0xB8F4FF, 0.8) : hex(0xFFC8F0, 0.8));
        cairo_fill(cr);
    }
    for (int i = 0; i < 20; ++i) {
        double x = rng.range(0, 640), y = rng.range(290, h), rx = rng.range(10, 26), ry = rng.range(4, 8);
        if (underTray(x, y)) continue;
        ellipsePath(cr, x, y, rx, ry);
        setColor(cr, hex(0x3A2C6A, 0.7));
        cairo_fill(cr);
    }
}

// ---- 9 volcano -------------------------------------------------------------------------------
void volcano(cairo_t* cr, int w, int h) {
    skyGradient(cr, hex(0x3A1A40), hex(0x9C3C52), hex(0xFF9A56), 0.55, 250);
    Rng rng(91);
    // Smoke above the crater.
    for (int i = 0; i < 7; ++i) {
        // The puffs rise, grow and drift right. The first is at (320, 70) with radius 26, the last
        // at about (422, -2) with radius 56.
        double x = 320 + std::sin(i * 1.3) * 30 + i * 12, y = 70 - i * 12;
        circlePath(cr, x, y, 26 + i * 5);
        setColor(cr, hex(0x6E4A6A, 0.55));
        cairo_fill(cr);
    }
    mountain(cr, 90, 150, 160, 250, hex(0x6A3A52), hex(0x50283E), false);
    mountain(cr, 580, 140, 170, 250, hex(0x6A3A52), hex(0x50283E), false);
    // The volcano cone with a flat glowing crater.
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 260);
    cairo_curve_to(cr, 190, 200, 250, 120, 278, 84);
    cairo_line_to(cr, 362, 84);
    cairo_curve_to(cr, 390, 120, 450, 200, 570, 260);
    cairo_close_path(cr);
    fillVertical(cr, 84, 260, hex(0x6E3C50), hex(0x44223A));
    cairo_new_path(cr);
    // The shaded flank repeats the right-hand curve of the cone above. The two must stay the same
    // or the shade spills over the outline.
    cairo_move_to(cr, 330, 84);
    cairo_line_to(cr, 362, 84);
    cairo_curve_to(cr, 390, 120, 450, 200, 570, 260);
    cairo_line_to(cr, 380, 260);
    cairo_close_path(cr);
    setColor(cr, hex(0x3A1C30, 0.5));
    cairo_fill(cr);
    // A blurred ellipse larger than the crater goes down first, so the solid one leaves a soft
    // halo around it.
    drawBlurred(cr, w, h, 10, [&](cairo_t* c) {
        ellipsePath(c, 320, 86, 52, 14);
        setColor(c, hex(0xFFB040));
        cairo_fill(c);
    });
    ellipsePath(cr, 320, 86, 42, 8);
    setColor(cr, hex(0xFFD070));
    cairo_fill(cr);
    // Lava streams winding down the flanks, glowing.
    struct Pt {
        double x, y;
    };
    // All three streams begin at y = 88, just inside the glowing crater, so their upper ends merge
    // with it.
    const std::vector<Pt> flows[] = {
        {{298, 88}, {286, 118}, {294, 148}, {272, 184}, {256, 228}},
        {{344, 88}, {356, 116}, {348, 146}, {376, 180}, {398, 234}},
        {{320, 88}, {324, 122}, {313, 158}, {320, 196}},
    };
    for (const auto& f : flows) {
        // Kept as a lambda because a stroke uses up the path, and the same stream is stroked four
        // times.
        auto path = [&](cairo_t* c) { // Catmull-Rom through the points
            cairo_move_to(c, f[0].x, f[0].y);
            for (size_t i = 0; i + 1 < f.size(); ++i) {
                // At the ends the missing neighbour is replaced by the end point itself, which
                // keeps the indexes in range.
                Pt p0 = f[i == 0 ? 0 : i - 1], p1 = f[i], p2 = f[i + 1], p3 = f[std::min(f.size() - 1, i + 2)];
                // Control points lie a sixth of the way along the line between the neighbours. For
                // the first piece of the first stream they are (296, 93) and about (286.7, 108).
                cairo_curve_to(c, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                               p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
            }
        };
        // A blurred 16 px stroke makes the halo. The sharp strokes after it shrink from 9 to 5 to
        // 2 px and get paler, so the stream looks hottest in its middle. Their order matters, as a
        // wider one would bury the narrower.
        drawBlurred(cr, w, h, 6, [&](cairo_t* c) {
            path(c);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(c, 16);
            setColor(c, hex(0xFF5A18, 0.9));
            cairo_stroke(c);
        });
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        path(cr);
        cairo_set_line_width(cr, 9);
        setColor(cr, hex(0xFF6A22));
        cairo_stroke(cr);
        path(cr);
        cairo_set_line_width(cr, 5);
        setColor(cr, hex(0xFFA23A));
        cairo_stroke(cr);
        path(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xFFE88A));
        cairo_stroke(cr);
    }
    // Embers.
    for (int i = 0; i < 24; ++i) {
        double x = rng.range(180, 460), y = rng.range(20, 200);
        circlePath(cr, x, y, rng.range(1.2, 2.8));
        setColor(cr, rng.uniform() < 0.5 ? hex(0xFFB040) : hex(0xFFE080));
        cairo_fill(cr);
    }
    ridge(cr, 256, 10, 1.5, 92, hex(0x5A3242), hex(0x2C1620), h);
    // Glowing cracks in the basalt.
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 640), y = rng.range(280, h);
        // Cracks run 20 to 34 px to the right of x, so this tests roughly their middle.
        if (underTray(x + 15, y)) continue;
        auto crack = [&](cairo_t* c) {
            cairo_move_to(c, x, y);
            cairo_line_to(c, x + rng.range(8, 18), y + rng.range(-6, 6));
            cairo_line_to(c, x + rng.range(20, 34), y + rng.range(-8, 8));
        };
        // crack takes random numbers while it builds its path. Saving the generator and putting it
        // back before the second call makes the sharp line follow the same bends as its glow;
        // without that the two would come apart.
        Rng keep = rng;
        drawBlurred(cr, w, h, 3, [&](cairo_t* c) {
            crack(c);
            cairo_set_line_width(c, 5);
            setColor(c, hex(0xFF6A20, 0.8));
            cairo_stroke(c);
        });
        rng = keep;
        crack(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xFFC050));
        cairo_stroke(cr);
    }
}

// Light trays for day scenes, dark ones for the cavern and volcano.
const TrayStyle kLightTray{hex(0xFFFFFF, 0.42), hex(0xFFFFFF, 0.28), hex(0xFFFFFF, 0.08), hex(0xFFFFFF, 0.9), hex(0x20304A, 0.22)};

// Tray colours are listed as fill, even cells, odd cells, border and shadow, strip colours as lip,
// top, bottom and speck. The table has to live as long as the program, because the pictures made
// by addBackgrounds refer to its rows.
const Region kRegions[] = {
    {1, "village", village, kLightTray, {hex(0x9ADF6E), hex(0x7CC45A), hex(0xC48A58), hex(0xE0B080)}},
    {2, "forest", forest, {hex(0xF2FFF4, 0.45), hex(0xFFFFFF, 0.28), hex(0xE0FFE8, 0.08), hex(0xF4FFF6, 0.9), hex(0x103820, 0.25)},
     {hex(0x7CCB6A), hex(0x5AAE52), hex(0x7A5236), hex(0x9C7050)}},
    {3, "dune", dune, {hex(0xFFF8EC, 0.45), hex(0xFFFFFF, 0.28), hex(0xFFF0D8, 0.08), hex(0xFFFCF4, 0.9), hex(0x6A3A10, 0.2)},
     {hex(0xFFE0A4), hex(0xF4C27C), hex(0xD89A54), hex(0xFFEBC0)}},
    {4, "sea nook", seaNook, {hex(0xFFF6F8, 0.42), hex(0xFFFFFF, 0.28), hex(0xFFE8F0, 0.08), hex(0xFFFFFF, 0.9), hex(0x4A2A4A, 0.2)},
     {hex(0xFFE6C4), hex(0xF0CBA0), hex(0xC89A78), hex(0xFFF4E8)}},
    {5, "island", island, {hex(0xF4FFFF, 0.42), hex(0xFFFFFF, 0.28), hex(0xE0FAFF, 0.08), hex(0xFFFFFF, 0.9), hex(0x10405A, 0.2)},
     {hex(0xFFEDB8), hex(0xF6D490), hex(0xDEAE64), hex(0xFFFFFF)}},
    {6, "mountains", mountains, kLightTray, {hex(0xB0E08A), hex(0x86C466), hex(0x8A8AA0), hex(0xC8CCD8)}},
    {7, "winter falls", winterFalls, {hex(0x8EB8E8, 0.3), hex(0xFFFFFF, 0.4), hex(0xB8D4F4, 0.22), hex(0xFFFFFF, 0.95), hex(0x2A4A7A, 0.25)},
     {hex(0xFFFFFF), hex(0xE8F2FC), hex(0xBCD2EC), hex(0xFFFFFF)}},
    {8, "cavern", cavern, {hex(0x120A28, 0.5), hex(0xC8B8FF, 0.14), hex(0x8070C0, 0.05), hex(0xB8A4FF, 0.7), hex(0x000000, 0.4)},
     {hex(0x5A4690), hex(0x3A2C66), hex(0x22183E), hex(0x6AD8F0)}},
    {9, "volcano", volcano, {hex(0x200C14, 0.5), hex(0xFFC8A8, 0.13), hex(0xC07060, 0.05), hex(0xFFB080, 0.7), hex(0x000000, 0.4)},
     {hex(0x6A3A46), hex(0x4A2632), hex(0x2A141C), hex(0xFF8A3A)}},
};

void drawTray(cairo_t* cr, int w, int h, const TrayStyle& t) {
    const double pad = 10, radius = 28;
    // The tray is square: seven cells plus 10 px of padding on either side.
    const double x = L::kBoardLeft - pad, y = L::kBoardTop - pad, tw = 7 * L::kCell + 2 * pad, th = tw;
    drawBlurred(cr, w, h, 7, [&](cairo_t* c) {
        // Set 7 px lower than the tray, so the shadow shows mainly below it.
        roundedRectPath(c, x, y + 7, tw, th, radius);
        setColor(c, t.shadow);
        cairo_fill(c);
    });
    // Clear the shadow under the tray itself so the scenery shows through evenly.
    cairo_save(cr);
    roundedRectPath(cr, x, y, tw, th, radius);
    // Limits the two paints that follow to the rounded shape. The save and restore around them
    // lift the clip again before the cells and the rim are drawn.
    cairo_clip(cr);
    setColor(cr, t.fill);
    cairo_paint(cr);
    // A soft inner shade along the top edge gives the tray depth.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 24);
    // Starts at 80 % of the shadow's own opacity, 0.22 * 0.8 = 0.176 for the light tray, and is
    // gone 24 px further down.
    addStop(p, 0, alpha(t.shadow, t.shadow.a * 0.8));
    addStop(p, 1, alpha(t.shadow, 0));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 7; ++col) {
            double cx = L::kBoardLeft + col * L::kCell, cy = L::kBoardTop + row * L::kCell;
            // An inset of 3 px on every side leaves 6 px between neighbouring cells.
            roundedRectPath(cr, cx + 3, cy + 3, L::kCell - 6, L::kCell - 6, 16);
            setColor(cr, (row + col) % 2 == 0 ? t.cellA : t.cellB);
            cairo_fill(cr);
        }
    }
    // Moved in by half the line width, so that the 3 px rim stays inside the tray's outline.
    roundedRectPath(cr, x + 1.5, y + 1.5, tw - 3, th - 3, radius - 1.5);
    cairo_set_line_width(cr, 3);
    setColor(cr, t.border);
    cairo_stroke(cr);
}

void drawStrip(cairo_t* cr, int w, int h, const StripStyle& s, uint64_t seed) {
    // A rounded ledge along the bottom edge, under the power-up panels.
    const double top = 884;
    // This outline is not filled until fillVertical below. The blurred shadow has to be painted in
    // between, so that the ledge covers it, and nothing on the way may start a new path on cr.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, h + 10);
    cairo_line_to(cr, -10, top + 8);
    // The ledge bows upwards: its top edge is at y = 892 beside the picture and at about 881.5 in
    // the middle.
    cairo_curve_to(cr, 160, top - 6, 480, top - 6, 650, top + 8);
    cairo_line_to(cr, 650, h + 10);
    cairo_close_path(cr);
    drawBlurred(cr, w, h, 5, [&](cairo_t* c) {
        cairo_save(c);
        // Raises the shadow by 5 px so that it shows above the ledge.
        cairo_translate(c, 0, -5);
        cairo_new_path(c);
        cairo_move_to(c, -10, h + 10);
        cairo_line_to(c, -10, top + 8);
        cairo_curve_to(c, 160, top - 6, 480, top - 6, 650, top + 8);
        cairo_line_to(c, 650, h + 10);
        cairo_close_path(c);
        setColor(c, hex(0x000000, 0.25));
        cairo_fill(c);
        cairo_restore(c);
    });
    fillVertical(cr, top - 6, h, s.top, s.bottom, true);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, top + 10);
    // Nearly the outline's top curve, 2 px lower; the 10 px line hides the edge of the body. The
    // thin highlight after it lies 4 px higher, within the lip.
    cairo_curve_to(cr, 160, top - 4, 480, top - 4, 650, top + 10);
    cairo_set_line_width(cr, 10);
    setColor(cr, s.lip);
    cairo_stroke(cr);
    cairo_move_to(cr, -10, top + 6);
    cairo_curve_to(cr, 160, top - 8, 480, top - 8, 650, top + 6);
    cairo_set_line_width(cr, 3);
    setColor(cr, alpha(lighten(s.lip, 0.5), 0.9));
    cairo_stroke(cr);
    Rng rng(seed);
    for (int i = 0; i < 26; ++i) {
        // Starts below the lip and stops short of the bottom edge.
        double x = rng.range(10, 630), y = rng.range(906, 952);
        ellipsePath(cr, x, y, rng.range(3, 7), rng.range(2, 4));
        setColor(cr, alpha(s.speck, 0.55));
        cairo_fill(cr);
    }
}

} // namespace

// Paints the scenery alone, without tray or strip. A region number that is not in the table draws
// nothing.
void drawRegionScene(cairo_t* cr, int w, int h, int region) {
    for (const Region& r : kRegions) {
        if (r.index != region) continue;
        // Scenes leave their line width, caps and colours set on the context; the save and restore
        // keep these from the caller.
        cairo_save(cr);
        r.scene(cr, w, h);
        cairo_restore(cr);
    }
}

// Registers the pictures without drawing them: the callback holds the steps and does its work when
// the picture is rendered. Capturing the row by reference is sound because kRegions is a static
// table; a copy of a row made inside the loop would be gone by then.
void addBackgrounds(ContentSet& set) {
    for (const Region& r : kRegions) {
        set.add(Picture{"UI/gamefield/battle_bg_" + std::to_string(r.index) + ".png", L::kWidth, L::kHeight,
                        [&r](cairo_t* cr, int w, int h) {
                            cairo_save(cr);
                            r.scene(cr, w, h);
                            // Undone before the tray, so that round caps and widths set by a scene
                            // do not reach the strokes of the tray and strip.
                            cairo_restore(cr);
                            drawTray(cr, w, h, r.tray);
                            // Seeds 1001 to 1009 give each region its own scatter of specks.
                            drawStrip(cr, w, h, r.strip, 1000 + r.index);
                        }});
    }
}

} // namespace cg
