// Match banners and the countdown: "UI/effects/effects_count_1..4.png" ("3", "2", "1", "Go!"),
// the banner strip "UI/effects/effects_bg.png" and its captions "effects_happytime_all.png",
// "effects_finalattack_all.png" and "effects_extratime_all.png", set in the display font.
#include <algorithm>
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

// Registers eight pictures, each as a path, a size and a callback that draws it with cairo. Two
// constant tables supply the wording and colours, and the callbacks look their row up when they
// run, so the tables must outlive the content set. Text is measured at its nominal size first and
// then shrunk, never enlarged, to fit the picture width. The strip and its captions are separate
// pictures, so the captions paint no band of their own.
struct Count {
    const char* text;
    Color top, bottom, ring;
};

// Row order sets the file number: row 0, "3", becomes effects_count_1.png. The loop in addBanners
// counts to 4, so a new row needs a change there too.
const Count kCounts[] = {
    {"3", hex(0xFFB8D8), hex(0xFF4A8A), hex(0xFF8AC0)},
    {"2", hex(0xFFE2A0), hex(0xFF8A2A), hex(0xFFB85A)},
    {"1", hex(0xC8FFA8), hex(0x3AC85A), hex(0x8AE86A)},
    {"Go!", hex(0xFFF6A0), hex(0xFFB020), hex(0xFFE05A)},
};

void countdown(cairo_t* cr, int w, int h, const Count& c) {
    const double cx = w / 2.0, cy = h / 2.0;
    glowDisc(cr, cx, cy, 100, alpha(c.ring, 0.5));
    // A dotted ring and bursts.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kTwoPi / 16;
        circlePath(cr, cx + std::cos(a) * 84, cy + std::sin(a) * 84, i % 2 ? 3.5 : 5.5);
    }
    setColor(cr, alpha(kWhite, 0.9));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) twinkle(cr, cx + std::cos(0.7 + i * 1.57) * 98, cy + std::sin(0.7 + i * 1.57) * 80, 10, hex(0xFFE46A));
    const double size = std::string(c.text).size() > 1 ? 110 : 170;
    const double width = displayTextWidth(c.text, size);
    // At w = 260 the text may take 236 px: a measured width of 295 gives s = 0.8, so size 110
    // becomes 88.
    const double s = std::min(1.0, (w - 24) / width);
    caption(cr, c.text, cx, cy + size * s * 0.36, size * s, c.top, c.bottom, hex(0x5A1E4A), 8);
}

void bannerStrip(cairo_t* cr, int w, int h) {
    const double y0 = 14, y1 = h - 14;
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(g, 0, hex(0x7A3AB8, 0.88));
    addStop(g, 0.5, hex(0xC84AA8, 0.9));
    addStop(g, 1, hex(0x7A3AB8, 0.88));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Soft white edges with a scalloped trim.
    for (double y : {y0, y1}) {
        cairo_rectangle(cr, 0, y - 3, w, 6);
        setColor(cr, hex(0xFFFFFF, 0.95));
        cairo_fill(cr);
        // Beads of radius 4 sit 4 px outside the band edge. In a picture 150 high they span y 6 to
        // 14 and 136 to 144, inside the bounds.
        for (double x = 8; x < w; x += 16) circlePath(cr, x, y + (y == y0 ? -4 : 4), 4);
        setColor(cr, hex(0xFFD8F0, 0.9));
        cairo_fill(cr);
    }
    Rng rng(41);
    for (int i = 0; i < 22; ++i) {
        const double x = rng.range(10, w - 10), y = rng.range(y0 + 12, y1 - 12);
        twinkle(cr, x, y, rng.range(3, 7), i % 3 ? hex(0xFFFFFF) : hex(0xFFE46A), 0.55);
    }
}

struct Caption {
    const char* path;
    const char* text;
    Color top, bottom, outline;
    Color deco;
};

const Caption kCaptions[] = {
    {"UI/effects/effects_happytime_all.png", "Happy Time!", hex(0xFFF6A0), hex(0xFF8AC8), hex(0x8A1E6A), hex(0xFFE46A)},
    {"UI/effects/effects_finalattack_all.png", "Last Attack!", hex(0xFFF0A0), hex(0xFF4A3A), hex(0x6A0E1E), hex(0xFF9A3A)},
    {"UI/effects/effects_extratime_all.png", "Extra Time!", hex(0xE8FFC8), hex(0x3AC8A0), hex(0x0E4A4A), hex(0x8AF0FF)},
};

void captionPicture(cairo_t* cr, int w, int h, const Caption& c) {
    const double size = 76, width = displayTextWidth(c.text, size);
    // Keeps 30 px free at either side, where the coloured sparkles sit 22 px from the edge.
    const double s = std::min(1.0, (w - 60) / width);
    caption(cr, c.text, w / 2.0, h / 2.0 + size * s * 0.34, size * s, c.top, c.bottom, c.outline, 7);
    twinkle(cr, 22, h * 0.3, 13, c.deco);
    twinkle(cr, w - 22, h * 0.7, 13, c.deco);
    twinkle(cr, w - 40, h * 0.2, 8, hex(0xFFFFFF));
    twinkle(cr, 36, h * 0.8, 8, hex(0xFFFFFF));
}

} // namespace

// The index is captured by value because the loop variable ends with the loop; the caption row is
// captured by reference, which holds because kCaptions is static.
void addBanners(ContentSet& set) {
    for (int i = 0; i < 4; ++i)
        set.add(Picture{"UI/effects/effects_count_" + std::to_string(i + 1) + ".png", 260, 230,
                        [i](cairo_t* cr, int w, int h) { countdown(cr, w, h, kCounts[i]); }});
    set.add(Picture{"UI/effects/effects_bg.png", 640, 150, bannerStrip});
    for (const Caption& c : kCaptions)
        set.add(Picture{c.path, 560, 130, [&c](cairo_t* cr, int w, int h) { captionPicture(cr, w, h, c); }});
}

} // namespace cg
