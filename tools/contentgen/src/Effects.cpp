// Effects: the sparkle particle "UI/effects/star_1.png", the combo puff sheet "puff.plist"
// (8 frames of a white cloud puff growing and fading) and the glowing orb sheet "light.plist".
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"

namespace cg {

namespace {

// Paints three small light effects with cairo and registers them with the content set. addEffects
// hands over the drawing functions with their picture sizes, and the two animated ones also
// receive a frame index, which they scale to 0..1 to drive size and opacity. They centre on half
// the width in both directions, so they expect square frames. Nothing is shared between calls, so
// a frame doesn't depend on the others being drawn first.
void sparkleStar(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    addStop(g, 0, hex(0xFFF6B0, 0.85));
    addStop(g, 0.35, hex(0xFFE070, 0.35));
    addStop(g, 1, hex(0xFFD040, 0));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // cairo_set_source holds its own reference, so the pattern can be released here.
    cairo_pattern_destroy(g);
    sparklePath(cr, c, c, 8, 0.2, M_PI / 4);
    setColor(cr, hex(0xFFF2A0, 0.7));
    cairo_fill(cr);
    // 15 of the 16 pixels from centre to edge, so the points are not clipped.
    sparklePath(cr, c, c, 15, 0.14);
    cairo_pattern_t* s = cairo_pattern_create_radial(c, c, 0, c, c, 15);
    addStop(s, 0, hex(0xFFFFFF));
    addStop(s, 0.5, hex(0xFFFBE0));
    addStop(s, 1, hex(0xFFE27A));
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    circlePath(cr, c, c, 3);
    setColor(cr, kWhite);
    cairo_fill(cr);
    (void)h;
}

// Must be at least 2, because puffFrame divides by kPuffFrames - 1.
constexpr int kPuffFrames = 8;

void puffFrame(cairo_t* cr, int w, int h, int frame) {
    const double t = double(frame) / (kPuffFrames - 1);
    const double c = w / 2.0;
    // Frame 1 has t = 0.14 but already grow = 0.29, so R is 17; frame 7 reaches 32.
    const double grow = 1 - std::pow(1 - t, 2.2); // ease out
    const double R = 11 + 21 * grow;
    // Frames 0 to 2 are fully opaque, then the puff fades. The floor of 0.06 keeps the last frame
    // from vanishing.
    const double fade = t < 0.35 ? 1.0 : std::max(0.06, 1 - std::pow((t - 0.35) / 0.65, 1.2));
    Rng rng(7); // same blobs in every frame, so the puff grows smoothly
    // `a` is an angle in radians; `d` and `r` are fractions of the puff radius R.
    struct Blob {
        double a, d, r;
    } blobs[8];
    for (int i = 0; i < 8; ++i) blobs[i] = {i * kTwoPi / 8 + rng.range(-0.25, 0.25), rng.range(0.5, 0.62), rng.range(0.36, 0.48)};

    const double spread = 0.75 + 0.45 * grow; // blobs drift apart as the puff opens
    // Used for halo and balls alike, so they stay aligned. At the last frame a ball reaches at
    // most 23.8 + 11.5 = 35.3 from the centre, within the 40 available.
    auto blobAt = [&](const Blob& b, double& x, double& y, double& r) {
        x = c + std::cos(b.a) * R * b.d * spread;
        y = c + std::sin(b.a) * R * b.d * spread;
        r = R * b.r * (1 - 0.25 * t);
    };
    // Overlapping balls are composed opaquely in a group and faded once as a whole; fading each
    // would let the ones behind show through.
    cairo_push_group(cr);
    // A soft white halo, then every ball shaded on its own (lit from the top left).
    drawBlurred(cr, w, h, 3, [&](cairo_t* k) {
        for (const Blob& b : blobs) {
            double x, y, r;
            blobAt(b, x, y, r);
            circlePath(k, x, y, r + 2);
        }
        setColor(k, hex(0xF4F0FF, 0.8));
        cairo_fill(k);
    });
    auto ball = [&](double x, double y, double r) {
        circlePath(cr, x, y, r);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
        addStop(p, 0, hex(0xFFFFFF));
        addStop(p, 0.55, hex(0xFAF7FF));
        addStop(p, 1, hex(0xDCD2F2));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    // Fills the gap in the ring while the balls are still close; it is gone from frame 5, where t
    // = 0.71.
    if (t < 0.7) ball(c, c, R * 0.56 * (1 - t * 0.8));
    // Back (upper) balls first so the lower ones overlap them.
    int order[8] = {6, 5, 7, 4, 0, 3, 1, 2};
    for (int i : order) {
        double x, y, r;
        blobAt(blobs[i], x, y, r);
        ball(x, y, r);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);

    // Sparkles flying out.
    if (frame >= 1) {
        double sp = std::min(1.0, (1 - t) * 1.6);
        for (int i = 0; i < 4; ++i) {
            double a = 0.5 + i * kTwoPi / 4 + t * 0.6;
            double d = R * (0.9 + 0.35 * t);
            double x = c + std::cos(a) * d, y = c + std::sin(a) * d;
            // An arm is at most 5.5 long, so a centre 6 or more from the border keeps the sparkle
            // whole.
            if (x < 6 || y < 6 || x > w - 6 || y > h - 6) continue;
            sparklePath(cr, x, y, 5.5 * (0.6 + 0.4 * sp), 0.18);
            setColor(cr, i % 2 ? hex(0xFFF0A0, sp) : hex(0xFFFFFF, sp));
            cairo_fill(cr);
        }
    }
}

// Must be at least 2, since lightFrame divides by kLightFrames - 1.
constexpr int kLightFrames = 3;

void lightFrame(cairo_t* cr, int w, int h, int frame) {
    const double c = w / 2.0;
    const double pulse = double(frame) / (kLightFrames - 1); // 0 dim .. 1 bright
    // The glow grows from 15 to 22, so its circle of at most 23 fits the 24 pixels from centre to
    // edge.
    const double core = 6.5 + 3 * pulse, glow = 15 + 7 * pulse;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, core * 0.5, c, c, glow + 1);
    addStop(g, 0, hex(0xFFF4B8, 0.9));
    addStop(g, 0.45, hex(0xFFD870, 0.45 + 0.2 * pulse));
    addStop(g, 1, hex(0xFFB840, 0));
    cairo_set_source(cr, g);
    circlePath(cr, c, c, glow + 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    sparklePath(cr, c, c, 12 + 9 * pulse, 0.1, frame * 0.2);
    setColor(cr, hex(0xFFFBE0, 0.75));
    cairo_fill(cr);
    circlePath(cr, c, c, core);
    cairo_pattern_t* o = cairo_pattern_create_radial(c - core * 0.3, c - core * 0.3, 0, c, c, core);
    addStop(o, 0, hex(0xFFFFFF));
    addStop(o, 0.7, hex(0xFFFBE8));
    addStop(o, 1, hex(0xFFE8A0));
    cairo_set_source(cr, o);
    cairo_fill(cr);
    cairo_pattern_destroy(o);
    (void)h;
}

} // namespace

void addEffects(ContentSet& set) {
    set.add(Picture{"UI/effects/star_1.png", 32, 32, sparkleStar});
    Sheet puff{"puff.plist", "puff.png", {}};
    // The last index is included, giving frames 0 to 7.
    addFrameSeries(puff, "puff_", 0, kPuffFrames - 1, ".png", 80, 80, puffFrame);
    set.add(std::move(puff));
    Sheet light{"light.plist", "light.png", {}};
    addFrameSeries(light, "light_", 0, kLightFrames - 1, ".png", 48, 48, lightFrame);
    set.add(std::move(light));
}

} // namespace cg
