// Drawing toolkit over cairo: colours, an owned image canvas, blur and glow, common paths and a
// seeded random source. All coordinates are pixels of the canvas, origin top-left, y down.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Content.h"

namespace cg {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB with an alpha in 0..1.
Color hex(uint32_t rgb, double a = 1.0);
Color mix(Color a, Color b, double t); ///< t = 0 gives a, 1 gives b (alpha mixed too)
Color lighten(Color c, double t);      ///< towards white, keeping alpha
Color darken(Color c, double t);       ///< towards black, keeping alpha
Color alpha(Color c, double a);        ///< same colour, alpha replaced
inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};

void setColor(cairo_t* cr, Color c);
void addStop(cairo_pattern_t* p, double offset, Color c);

/// Owns an ARGB32 image surface and a cairo context on it, cleared to transparent.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& o) noexcept;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return w_; }
    int height() const { return h_; }
    /// Writes the canvas as PNG, creating parent folders. Throws on failure.
    void savePng(const std::string& path) const;

private:
    int w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

Canvas renderPicture(const Picture& p);

/// Writes an ARGB32 image surface as an 8-bit RGBA PNG (the folders must exist). Throws on failure.
void writePngRgba(cairo_surface_t* surface, const std::string& path);

/// Gaussian-like blur (three box passes) of a whole ARGB32 image surface, in place.
void blurSurface(cairo_surface_t* s, double radius);

/// Draws what `paint` draws, blurred by `radius` px, onto `cr` at opacity `opacity`.
/// `paint` gets a context on a transparent layer of `w` x `h` with the same pixel space.
void drawBlurred(cairo_t* cr, int w, int h, double radius, const std::function<void(cairo_t*)>& paint,
                 double opacity = 1.0);

/// Draws what `paint` draws onto `cr` with its colours faded towards grey by `amount` (0..1) and
/// darkened by `dim` (0..1); `paint` gets a transparent `w` x `h` layer in the same pixel space.
void drawGreyed(cairo_t* cr, int w, int h, double amount, double dim, const std::function<void(cairo_t*)>& paint);

// Paths (each starts a new sub-path; none fills or strokes).
void circlePath(cairo_t* cr, double x, double y, double r);
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
/// An n-pointed star; `rotation` in radians, 0 points the first tip straight up.
void starPath(cairo_t* cr, double cx, double cy, int points, double rOuter, double rInner, double rotation = 0);
/// A four-pointed sparkle with concave sides (tips at distance r, waist at r * waist).
void sparklePath(cairo_t* cr, double cx, double cy, double r, double waist = 0.18, double rotation = 0);
/// A heart whose bounding box is about 2s wide, centred on (cx, cy).
void heartPath(cairo_t* cr, double cx, double cy, double s);
/// A soft cloud of overlapping circles spanning about [x - w/2, x + w/2], bottom at y.
void cloudPath(cairo_t* cr, double x, double y, double w, double h);

/// Fills the current path with a vertical linear gradient from `top` (at y0) to `bottom` (at y1).
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, bool preserve = false);

/// Deterministic pseudo-random numbers (splitmix64); the same seed gives the same sequence.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform(); ///< in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return int(uniform() * n); }

private:
    uint64_t state_;
};

} // namespace cg
