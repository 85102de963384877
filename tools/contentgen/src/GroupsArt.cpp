// The groups notice: the backdrop "UI/groups/home/groups_bg_all.png" (a meadow the chibi stands
// on, bunting across the sky), the title "groups_title.png", the heroine waving
// "groups_chibi.png" and the speech balloon "groups_intro_balloonblank.png" that the game
// writes "Coming soon!" into, centred, in cream: its body is centred in the picture, the tail
// reaching down-left to the chibi.
// The game places them at fixed points: the chibi's bottom-left corner at (40, 440), the
// balloon's at (335, 512), the title's at (70, 770).
#include <cmath>
#include <functional>

#include "ChibiLooks.h"
#include "ChibiRig.h"
#include "SettingsArt.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kChibiW = 300, kChibiH = 330;
constexpr double kChibiScale = 1.6;
constexpr int kBalloonW = 300, kBalloonH = 220;
constexpr double kBalloonTop = 16, kBalloonBottom = 196; // the body; the tail hangs below it

const CandyLook kTitleLook{hex(0xB8F0D8), hex(0x48C49A), hex(0x1E6A56), hex(0xFFFFFF), hex(0xE8FFF4)};

void background(cairo_t* cr, int w, int h) {
    pastelBackdrop(cr, w, h, hex(0xD8F2FF), hex(0xFFF0E0), hex(0x48C49A), 1709);
    // The meadow: two rolling hills, the near one meeting the chibi's feet (960 - 440 px).
    const double feet = h - 440.0;
    cairo_move_to(cr, 0, feet - 40);
    cairo_curve_to(cr, w * 0.3, feet - 110, w * 0.7, feet - 20, w, feet - 90);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, feet - 110, h, hex(0xC8F0C8), hex(0x9ADCA8));
    cairo_move_to(cr, 0, feet + 10);
    cairo_curve_to(cr, w * 0.35, feet - 30, w * 0.6, feet + 40, w, feet + 20);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, feet - 30, h, hex(0xA8E6A8), hex(0x6CC48A));
    Rng rng(1710);
    for (int i = 0; i < 40; ++i) { // little flowers in the grass
        const double x = rng.range(10, w - 10), y = rng.range(feet + 40, h - 10), r = rng.range(4, 7);
        const Color petal = i % 3 == 0 ? hex(0xFFFFFF) : i % 3 == 1 ? hex(0xFFB8D8) : hex(0xFFE68A);
        for (int k = 0; k < 5; ++k) {
            const double a = k * kTwoPi / 5;
            circlePath(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7);
        }
        setColor(cr, alpha(petal, 0.9));
        cairo_fill(cr);
        circlePath(cr, x, y, r * 0.45);
        setColor(cr, hex(0xFFC040));
        cairo_fill(cr);
    }
    // Bunting strung across under the title.
    const double y0 = 30;
    cairo_move_to(cr, -10, y0);
    cairo_curve_to(cr, w * 0.3, y0 + 60, w * 0.7, y0 + 60, w + 10, y0);
    setColor(cr, hex(0x8A6A7A));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Color flags[] = {hex(0xFF9AC0), hex(0x8ADCB8), hex(0xFFD870), hex(0xA8C8FF), hex(0xD8B0FF)};
    for (int i = 0; i < 13; ++i) {
        const double t = (i + 0.5) / 13, x = -10 + t * (w + 20);
        const double y = y0 + 3 * t * (1 - t) * 60; // the curve's height at t, near enough
        cairo_move_to(cr, x - 16, y);
        cairo_line_to(cr, x + 16, y);
        cairo_line_to(cr, x, y + 34);
        cairo_close_path(cr);
        setColor(cr, flags[i % 5]);
        cairo_fill_preserve(cr);
        setColor(cr, alpha(kWhite, 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void title(cairo_t* cr, int w, int h) {
    titleRibbon(cr, w / 2.0, 24, w - 150, h - 56, kTitleLook, "Groups", 60);
    twinkle(cr, 46, 26, 10, hex(0xFFD23A));
    twinkle(cr, w - 40, h - 30, 9, hex(0xFFD23A));
    twinkle(cr, w - 70, 18, 7, hex(0xFFFFFF));
}

void chibi(cairo_t* cr, int w, int h) {
    // Chibi 2 waving at the balloon, her feet on the picture's bottom edge.
    cairo_save(cr);
    cairo_translate(cr, (w - rig::kFrameW * kChibiScale) / 2, h - rig::kFrameH * kChibiScale);
    cairo_scale(cr, kChibiScale, kChibiScale);
    drawChibiFrame(cr, 2, rig::winPose(12));
    cairo_restore(cr);
}

void balloon(cairo_t* cr, int w, int h) {
    // Body and tail are filled one after the other, so their overlap never cancels out.
    auto body = [&](double grow) {
        roundedRectPath(cr, 4 - grow, kBalloonTop - grow, w - 8 + 2 * grow, kBalloonBottom - kBalloonTop + 2 * grow,
                        60 + grow);
    };
    auto tail = [&](double grow) {
        cairo_move_to(cr, 58 + grow, kBalloonBottom - 24);
        cairo_curve_to(cr, 56 + grow, kBalloonBottom + 10, 40, h - 14, 6 - grow, h - 4 + grow);
        cairo_curve_to(cr, 50, h - 10 - grow, 96 + grow, kBalloonBottom + 8, 110 + grow, kBalloonBottom - 24);
        cairo_close_path(cr);
    };
    auto fillBoth = [&](double grow, const std::function<void()>& paint) {
        for (const auto& part : {std::function<void(double)>(body), std::function<void(double)>(tail)}) {
            cairo_new_path(cr);
            part(grow);
            paint();
        }
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    fillBoth(0, [&] {
        setColor(cr, hex(0x3A1830, 0.25));
        cairo_fill(cr);
    });
    cairo_restore(cr);
    fillBoth(3, [&] {
        setColor(cr, hex(0xFFF3E5));
        cairo_fill(cr);
    });
    fillBoth(0, [&] { fillVertical(cr, kBalloonTop, h, hex(0xE07AA8), hex(0xB04A80)); });
    roundedRectPath(cr, 34, kBalloonTop + 10, w - 68, 26, 13);
    setColor(cr, alpha(kWhite, 0.22));
    cairo_fill(cr);
    twinkle(cr, w - 34, kBalloonTop + 30, 8, hex(0xFFF3E5));
    twinkle(cr, 40, kBalloonBottom - 36, 6, hex(0xFFF3E5), 0.8);
}

} // namespace

void addGroupsArt(ContentSet& set) {
    set.add(Picture{"UI/groups/home/groups_bg_all.png", 640, 960, background});
    set.add(Picture{"UI/groups/home/groups_title.png", 500, 150, title});
    set.add(Picture{"UI/groups/home/groups_chibi.png", kChibiW, kChibiH, chibi});
    set.add(Picture{"UI/groups/home/groups_intro_balloonblank.png", kBalloonW, kBalloonH, balloon});
}

} // namespace cg
