// The diary's places: the slot buttons "UI/diary/places/places_<n>_01/02.png" (a small postcard
// of the region, pressed darker), the detail picture "UI/diary/places_<n>.png" (the same view as a
// taped photo, at (97, 525) left of the name) and the places panel's mark for a pet not found yet,
// "UI/diary/monsters/diary_places_unknownmonsters_2.png" (the size of the pet icons beside it).
// The views are the battle stages' landscapes (drawRegionScene), drawn once per region at full
// size and shared by the region's pictures.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "DiaryArt.h"
#include "Scenery.h"
#include "Text.h"
#include "Toon.h"

namespace cg {

namespace {

using namespace diary;

constexpr int kPlaces = 9;
constexpr int kPhotoW = 250, kPhotoH = 180;
constexpr int kIcon = 56; ///< the places panel's pet icons (UI/diary/monsters/monster_<n>_<i>.png)

/// The landscape part of the battle stage, rows 0..kViewRows of the 640 x 960 scene, and the
/// column each region's view is centred on (where its landmarks stand).
constexpr double kViewRows = 290, kStageW = 640;
constexpr double kViewCentre[kPlaces] = {262, 320, 320, 200, 320, 320, 320, 206, 320};

/// A region's scene, drawn by the first picture that needs it, then shared.
struct LazyScene {
    int region = 0;
    std::once_flag once;
    std::unique_ptr<Canvas> canvas;
    cairo_surface_t* get() {
        std::call_once(once, [this] {
            canvas = std::make_unique<Canvas>(int(kStageW), 960);
            drawRegionScene(canvas->cr(), canvas->width(), canvas->height(), region);
            cairo_surface_flush(canvas->surface());
        });
        return canvas->surface();
    }
};

/// Paints the middle of the scene's landscape to fill the box (x, y, w, h), clipped to the
/// current path (which this consumes).
void paintView(cairo_t* cr, LazyScene& scene, double x, double y, double w, double h) {
    const double scale = h / kViewRows, cropW = w / scale;
    const double cropX = std::clamp(kViewCentre[scene.region - 1] - cropW / 2, 0.0, kStageW - cropW);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, scene.get(), -cropX, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

/// A postcard with a white border and rounded corners; `pressed` sinks and darkens it.
void placeButton(cairo_t* cr, int w, int h, LazyScene& scene, bool pressed) {
    const double dy = pressed ? 2 : 0, r = 14, x = 3, y = 2 + dy, cw = w - 6, ch = h - 8;
    roundedRectPath(cr, x, 6, cw, ch, r);
    setColor(cr, hex(0x7A3A5A, 0.3));
    cairo_fill(cr);
    roundedRectPath(cr, x, y, cw, ch, r);
    setColor(cr, kWhite);
    cairo_fill(cr);
    roundedRectPath(cr, x + 4, y + 4, cw - 8, ch - 8, r - 4);
    paintView(cr, scene, x + 4, y + 4, cw - 8, ch - 8);
    if (pressed) {
        roundedRectPath(cr, x, y, cw, ch, r);
        setColor(cr, hex(0x2A1430, 0.22));
        cairo_fill(cr);
    }
    roundedRectPath(cr, x, y, cw, ch, r);
    setColor(cr, hex(0xE27AAA));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (!pressed) twinkle(cr, w - 14, 13, 5, kWhite);
}

/// A strip of washi tape across a corner.
void tape(cairo_t* cr, double cx, double cy, double angle, Color c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -26, -9, 52, 18);
    setColor(cr, alpha(c, 0.8));
    cairo_fill(cr);
    for (double x = -20; x <= 20; x += 10) {
        circlePath(cr, x, 0, 2.2);
        setColor(cr, alpha(kWhite, 0.7));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

/// The detail picture: the region's view as a photo taped onto the page.
void placePhoto(cairo_t* cr, int w, int h, LazyScene& scene) {
    const double x = 8, y = 10, pw = w - 16, ph = h - 20, border = 9;
    drawBlurred(cr, w, h, 4, [&](cairo_t* c) {
        cairo_rectangle(c, x + 2, y + 5, pw, ph);
        setColor(c, hex(0x5A3040, 0.35));
        cairo_fill(c);
    });
    cairo_rectangle(cr, x, y, pw, ph);
    fillVertical(cr, y, y + ph, hex(0xFFFFFF), hex(0xFFF6F0));
    roundedRectPath(cr, x + border, y + border, pw - 2 * border, ph - 2 * border, 6);
    paintView(cr, scene, x + border, y + border, pw - 2 * border, ph - 2 * border);
    roundedRectPath(cr, x + border, y + border, pw - 2 * border, ph - 2 * border, 6);
    setColor(cr, hex(0xE8C8D4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, x, y, pw, ph);
    setColor(cr, hex(0xE8B8C8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    tape(cr, x + 20, y + 6, -0.6, hex(0xFFB4D4));
    tape(cr, x + pw - 20, y + 6, 0.6, hex(0xA8E4F0));
}

/// A lilac token with a dashed rim, a pale paw and a question mark: a pet of this place not met yet.
void unknownPet(cairo_t* cr, int w, int) {
    const double c = w / 2.0, r = c - 2;
    circlePath(cr, c, c + 1.5, r);
    setColor(cr, hex(0x7A5A9A, 0.3));
    cairo_fill(cr);
    circlePath(cr, c, c, r);
    fillVertical(cr, c - r, c + r, hex(0xF6F0FC), hex(0xDCCEEA), true);
    setColor(cr, hex(0xB8A2D2));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    const double dash[] = {3, 4};
    cairo_set_dash(cr, dash, 2, 0);
    circlePath(cr, c, c, r - 5);
    setColor(cr, alpha(kWhite, 0.9));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    ellipsePath(cr, c, c + 7, 9, 7.5);
    for (double t : {-1.0, -0.38, 0.38, 1.0})
        ellipsePath(cr, c + t * 10, c - (std::abs(t) > 0.5 ? 2 : 8), 3.6, 4.4);
    setColor(cr, hex(0xFFFFFF, 0.75));
    cairo_fill(cr);
    caption(cr, "?", c, c + 10, 26, hex(0xB8A2D2), hex(0x9A82BE), kWhite, 2);
}

} // namespace

void addDiaryPlacesArt(ContentSet& set) {
    for (int n = 1; n <= kPlaces; ++n) {
        auto scene = std::make_shared<LazyScene>();
        scene->region = n;
        const std::string stem = "UI/diary/places/places_" + std::to_string(n);
        for (bool pressed : {false, true})
            set.add(Picture{stem + (pressed ? "_02.png" : "_01.png"), kThumbW, kThumbH,
                            [scene, pressed](cairo_t* cr, int w, int h) { placeButton(cr, w, h, *scene, pressed); }});
        set.add(Picture{"UI/diary/places_" + std::to_string(n) + ".png", kPhotoW, kPhotoH,
                        [scene](cairo_t* cr, int w, int h) { placePhoto(cr, w, h, *scene); }});
    }
    set.add(Picture{"UI/diary/monsters/diary_places_unknownmonsters_2.png", kIcon, kIcon, unknownPet});
}

} // namespace cg
