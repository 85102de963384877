// The result screen's transformation puff "monster change effect/exmon 01.png" .. "exmon 07.png",
// played over the defeated monster at 1/7 s a frame while it turns into its pet: a flash, a
// pink-and-lilac cloud that swells over the creature, then bursts into stars and hearts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "Toon.h"

namespace cg {

namespace {

constexpr int kFrames = 7;
constexpr int kSize = 280; // the monster frame is 220; the cloud spills over its edges
constexpr double kDrop = 22; // the cloud's centre below the picture's

struct Blob {
    double angle, distance, radius; ///< distance and radius as fractions of the cloud's radius
    Color tint;
};

void changeFrame(cairo_t* cr, int w, int h, int frame) {
    const double t = double(frame) / (kFrames - 1); // 0 .. 1
    // Centred a little below the picture's middle: creatures stand at the foot of their frames.
    const double c = w / 2.0, cy = h / 2.0 + kDrop;
    // The cloud covers the creature from the first frame (the swap happens under it), swells
    // until the fourth, then opens and thins out.
    const double swell = std::min(1.0, t / 0.5);
    const double R = 88 + 24 * (1 - std::pow(1 - swell, 2));
    const double open = std::max(0.0, (t - 0.5) / 0.5);
    const double cloudAlpha = t < 0.55 ? 1.0 : std::max(0.0, 1 - std::pow(open, 0.8) * 1.1);

    Rng rng(733); // the same blobs in every frame, so the cloud moves smoothly
    Blob blobs[10];
    const Color tints[] = {hex(0xFFFFFF), hex(0xFFF0F8), hex(0xF6F0FF)};
    for (int i = 0; i < 10; ++i)
        blobs[i] = {i * kTwoPi / 10 + rng.range(-0.2, 0.2), rng.range(0.48, 0.62), rng.range(0.36, 0.46), tints[i % 3]};
    if (cloudAlpha > 0) {
        const double spread = 1 + 0.7 * open;
        const double shrink = 1 - 0.6 * open;
        auto place = [&](const Blob& b, double& x, double& y, double& r) {
            x = c + std::cos(b.angle) * R * b.distance * spread;
            y = cy + std::sin(b.angle) * R * b.distance * spread;
            r = R * b.radius * shrink;
        };
        // One silhouette (a soft outline, then the fill over it so no inner edges show), then
        // a highlight on the upper left of every bump.
        auto silhouette = [&](cairo_t* k, double grow) {
            cairo_new_path(k);
            for (const Blob& b : blobs) {
                double x, y, r;
                place(b, x, y, r);
                circlePath(k, x, y, r + grow);
            }
            if (open < 0.4) circlePath(k, c, cy, R * 0.62 + grow);
        };
        cairo_push_group(cr);
        drawBlurred(cr, w, h, 5, [&](cairo_t* k) {
            silhouette(k, 6);
            setColor(k, hex(0xF8B8E8, 0.75));
            cairo_fill(k);
        });
        silhouette(cr, 0);
        setColor(cr, hex(0xC89AD8));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        silhouette(cr, 0);
        fillVertical(cr, cy - R * 1.2, cy + R * 1.2, hex(0xFFFFFF), hex(0xEED6F4));
        for (const Blob& b : blobs) {
            double x, y, r;
            place(b, x, y, r);
            cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, 0, x - r * 0.3, y - r * 0.35, r * 0.75);
            addStop(p, 0, alpha(lighten(b.tint, 0.4), 0.95));
            addStop(p, 1, alpha(b.tint, 0));
            cairo_set_source(cr, p);
            circlePath(cr, x, y, r);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        // Creases between the lower bumps give the cloud its depth.
        setColor(cr, hex(0xD8B0E4, 0.55));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (const Blob& b : blobs) {
            if (std::sin(b.angle) < 0.2) continue;
            double x, y, r;
            place(b, x, y, r);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, r * 0.8, 1.2 * M_PI, 1.65 * M_PI);
            cairo_stroke(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, cloudAlpha);
    }

    // The flash of the spell, over the young cloud.
    if (frame <= 2) {
        const double flash = 1 - frame / 3.0;
        glowDisc(cr, c, cy, 80 + 40 * t * 2, hex(0xFFFFFF, 0.95 * flash));
        sparklePath(cr, c, cy, 40 + 50 * t * 2, 0.12);
        setColor(cr, hex(0xFFF6C0, 0.9 * flash));
        cairo_fill(cr);
    }

    // Stars and hearts flying out from the second frame on, fading at the end.
    if (frame >= 1) {
        const double fly = 0.45 + 0.55 * t;
        const double fade = frame < kFrames - 1 ? 1.0 : 0.45;
        for (int i = 0; i < 8; ++i) {
            const double a = 0.3 + i * kTwoPi / 8 + t * 0.5;
            const double d = std::min(c - 22 - kDrop, R * (0.9 + 0.5 * fly) + 10 * (i % 2));
            const double x = c + std::cos(a) * d, y = cy + std::sin(a) * d;
            const double s = (i % 2 ? 9 : 13) * (0.7 + 0.3 * (1 - t));
            if (i % 4 == 1) {
                heartPath(cr, x, y, s * 0.8);
                flatFill(cr, hex(0xFF8AC0, fade), hex(0xD04A8A, fade), 1.5);
            } else {
                starPath(cr, x, y, 5, s, s * 0.45, a);
                flatFill(cr, hex(0xFFE05A, fade), hex(0xC88A10, fade), 1.5);
            }
        }
        for (int i = 0; i < 6; ++i) {
            const double a = i * kTwoPi / 6 + 0.9 + t;
            const double d = R * (0.5 + 0.6 * fly);
            twinkle(cr, c + std::cos(a) * d, cy + std::sin(a) * d, 6 + 3 * (i % 2), hex(0xFFFFFF), fade);
        }
    }
}

} // namespace

void addMonsterChange(ContentSet& set) {
    for (int i = 0; i < kFrames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "monster change effect/exmon %02d.png", i + 1);
        set.add(Picture{name, kSize, kSize, [i](cairo_t* cr, int w, int h) { changeFrame(cr, w, h, i); }});
    }
}

} // namespace cg
