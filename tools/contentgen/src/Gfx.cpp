/*
 * Renders pictures on ARGB32 surfaces and encodes them as PNG, with the effects and path builders
 * the drawing code needs. renderPicture runs a picture's draw callback on a fresh Canvas, and
 * savePng creates the folders, flushes cairo and passes the surface to writePngRgba. drawBlurred
 * and drawGreyed run their callback on a temporary layer, change its pixels in memory between a
 * flush and a mark_dirty, then paint it onto the target. The path builders leave filling and
 * stroking to the caller.
 */
#include "Gfx.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Files.h"

namespace cg {

Color hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Not clamped: t outside 0..1 extrapolates past a or b.
Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color lighten(Color c, double t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Color darken(Color c, double t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
Color alpha(Color c, double a) { return {c.r, c.g, c.b, a}; }

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
void addStop(cairo_pattern_t* p, double offset, Color c) { cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a); }

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    // A failed surface puts the context made from it into an error state, so one check covers both
    // calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: cannot create a canvas");
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Nulls the source's pointers so that its destructor frees nothing and the surface keeps a single
// owner.
Canvas::Canvas(Canvas&& o) noexcept : w_(o.w_), h_(o.h_), surface_(o.surface_), cr_(o.cr_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

void Canvas::savePng(const std::string& path) const {
    makeParentDirs(path);
    cairo_surface_flush(surface_);
    writePngRgba(surface_, path);
}

namespace {

// Releases the libpng structs and then the file on every way out of writePngRgba, including its
// throws; info may still be null if creating it failed.
struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

/// Writes the rows; false when libpng reports an error (it jumps back here; nothing in this
/// frame needs cleaning up).
bool writeRows(png_structp png, png_infop info, const unsigned char* data, int w, int h, int stride, unsigned char* row) {
    // Must come before the png_ calls below: with no error handler installed, libpng reports a
    // failure by jumping to this buffer.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            const uint32_t v = src[x], a = v >> 24;
            uint32_t r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            // Avoids dividing by zero; a fully transparent pixel is stored as transparent black.
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                // Undoes the premultiplication, rounding to nearest: r = 64 at a = 128 gives
                // (16320 + 64) / 128 = 128. The result fits a byte only while no channel exceeds
                // alpha, which boxPass and drawGreyed both preserve.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            unsigned char* px = row + size_t(x) * 4;
            px[0] = (unsigned char)r;
            px[1] = (unsigned char)g;
            px[2] = (unsigned char)b;
            px[3] = (unsigned char)a;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

// Reads the pixels without flushing the surface, so a caller must flush first, as savePng does.
void writePngRgba(cairo_surface_t* surface, const std::string& path) {
    // Zlib level 6 with the "sub" filter on every row: within a few percent of the smallest of
    // the adaptive filters for these pictures, and a good deal faster to write.
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<unsigned char> row(size_t(w) * 4);
    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    if (!out.file) throw std::runtime_error("cannot write " + path);
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (out.png) out.info = png_create_info_struct(out.png);
    if (!out.png || !out.info) throw std::runtime_error("libpng: cannot start " + path);
    png_init_io(out.png, out.file);
    // The fflush brings out write errors still held in the stdio buffer; the fclose in ~PngFile
    // ignores its result.
    if (!writeRows(out.png, out.info, cairo_image_surface_get_data(surface), w, h, cairo_image_surface_get_stride(surface), row.data()) ||
        std::fflush(out.file) != 0)
        throw std::runtime_error("cannot write " + path);
}

Canvas renderPicture(const Picture& p) {
    Canvas c(p.w, p.h);
    cairo_save(c.cr());
    p.draw(c.cr(), p.w, p.h);
    cairo_restore(c.cr());
    // Cairo keeps the first error in the context, so checking once after drawing catches a failure
    // in any earlier call.
    if (cairo_status(c.cr()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo error drawing " + p.name + ": " + cairo_status_to_string(cairo_status(c.cr())));
    return c;
}

namespace {

// One box pass of radius r over `n` pixels spaced `stride` words apart, zero outside.
void boxPass(uint32_t* px, int n, int stride, int r, std::vector<uint32_t>& tmp) {
    // The pass writes in place, so it needs a copy of the unblurred line to read from.
    tmp.resize(size_t(n));
    for (int i = 0; i < n; ++i) tmp[size_t(i)] = px[size_t(i) * size_t(stride)];
    const uint32_t div = uint32_t(2 * r + 1);
    // Alpha is averaged like the colours; as these are premultiplied, transparent neighbours add
    // no colour of their own.
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        // The window for pixel 0 holds pixels 0..r, as those before the line count as zero.
        for (int i = 0; i <= r && i < n; ++i) sum += (tmp[size_t(i)] >> shift) & 0xff;
        for (int i = 0; i < n; ++i) {
            uint32_t v = (sum + div / 2) / div;
            uint32_t& out = px[size_t(i) * size_t(stride)];
            // Clears the old pixel once, before the four channels are merged in.
            if (shift == 0) out = 0;
            out |= (v > 255 ? 255 : v) << shift;
            // Slides the window one pixel on, so the cost per pixel does not grow with r.
            int add = i + r + 1, sub = i - r;
            if (add < n) sum += (tmp[size_t(add)] >> shift) & 0xff;
            if (sub >= 0) sum -= (tmp[size_t(sub)] >> shift) & 0xff;
        }
    }
}

} // namespace

void blurSurface(cairo_surface_t* s, double radius) {
    // Needed because r is at least 1 below, which would visibly blur even a tiny radius.
    if (radius <= 0.3) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s) / 4;
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // Three box passes of width bw approximate a gaussian of sigma = radius.
    double bw = std::sqrt(4.0 * radius * radius + 1.0);
    // The window must be odd, 2r + 1: a radius of 2.2 gives bw = 4.51, hence r = 2 and a window of
    // 5.
    int r = std::max(1, int(std::lround((bw - 1.0) / 2.0)));
    std::vector<uint32_t> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) boxPass(data + size_t(y) * size_t(stride), w, 1, r, tmp);
        for (int x = 0; x < w; ++x) boxPass(data + x, h, stride, r, tmp);
    }
    cairo_surface_mark_dirty(s);
}

void drawBlurred(cairo_t* cr, int w, int h, double radius, const std::function<void(cairo_t*)>& paint, double opacity) {
    Canvas layer(w, h);
    cairo_save(layer.cr());
    paint(layer.cr());
    cairo_restore(layer.cr());
    blurSurface(layer.surface(), radius);
    cairo_save(cr);
    // The layer was drawn in device pixels, so the caller's transform must not move or scale it;
    // it does not reach `paint` either. The caller's clip still applies.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

void drawGreyed(cairo_t* cr, int w, int h, double amount, double dim, const std::function<void(cairo_t*)>& paint) {
    Canvas layer(w, h);
    cairo_save(layer.cr());
    paint(layer.cr());
    cairo_restore(layer.cr());
    cairo_surface_t* s = layer.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const double lum = 0.3 * r + 0.59 * g + 0.11 * b; // premultiplied, so alpha is kept
            // With amount 1 and dim 0.2, the colour 200, 100, 50 has lum 124.5 and becomes 100 in
            // each channel. Both factors must stay in 0..1, since the shifted results are not
            // masked and would spill into neighbouring channels.
            auto channel = [&](double c) { return uint32_t(std::lround((c + (lum - c) * amount) * (1 - dim))); };
            row[x] = (p & 0xFF000000u) | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void circlePath(cairo_t* cr, double x, double y, double r) {
    // Without this, cairo_arc would draw a line from the current point to the start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Scales a unit circle, then restores the matrix so that a later stroke keeps an even width.
// Neither radius may be zero, as cairo rejects a scale of 0 and the context stays in error.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the corners to half the shorter side: a 100 x 20 box with r = 30 gets r = 10 and
    // becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double rOuter, double rInner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first tip at the top, as y runs down. Five points
        // give ten corners, 36 degrees apart, outer and inner in turn.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void sparklePath(cairo_t* cr, double cx, double cy, double r, double waist, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 4; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / 2;
        double tipX = cx + r * std::cos(a), tipY = cy + r * std::sin(a);
        double b = a + M_PI / 2;
        double nextX = cx + r * std::cos(b), nextY = cy + r * std::sin(b);
        double mid = a + M_PI / 4;
        // Both control points of a side sit here, pulling it inwards. With r = 10 and waist 0.2
        // they lie 2 px from the centre, and the side's middle about 3.3 px.
        double cxp = cx + r * waist * std::cos(mid), cyp = cy + r * waist * std::sin(mid);
        if (i == 0) cairo_move_to(cr, tipX, tipY);
        cairo_curve_to(cr, cxp, cyp, cxp, cyp, nextX, nextY);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // Unit heart: lobes on top, tip at the bottom, spanning x -1..1 and y -0.85..0.95.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0.95);
    // Three curves climb the left side from the tip to the notch at (0, -0.52); the next three
    // mirror them back down.
    cairo_curve_to(cr, -0.35, 0.62, -1.0, 0.22, -1.0, -0.3);
    cairo_curve_to(cr, -1.0, -0.72, -0.62, -0.88, -0.45, -0.88);
    cairo_curve_to(cr, -0.2, -0.88, -0.05, -0.72, 0, -0.52);
    cairo_curve_to(cr, 0.05, -0.72, 0.2, -0.88, 0.45, -0.88);
    cairo_curve_to(cr, 0.62, -0.88, 1.0, -0.72, 1.0, -0.3);
    cairo_curve_to(cr, 1.0, 0.22, 0.35, 0.62, 0, 0.95);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void cloudPath(cairo_t* cr, double x, double y, double w, double h) {
    // A flat bottom with three to four bumps of falling size.
    double r1 = h * 0.62, r2 = h * 0.48, r3 = h * 0.4;
    // Each circle is raised by its own radius, so all of them rest on y. The tallest reaches
    // 1.24h, more than h.
    circlePath(cr, x - w * 0.08, y - r1, r1);
    circlePath(cr, x + w * 0.22, y - r2, r2);
    circlePath(cr, x - w * 0.33, y - r3, r3);
    // Fills the gaps between the bumps. All parts wind the same way, so cairo's default fill rule
    // joins them, but a stroke would show the inner outlines.
    roundedRectPath(cr, x - w / 2, y - h * 0.5, w, h * 0.5, h * 0.25);
}

// Beyond y0 and y1 the end colours continue. With `preserve` the path stays for a following
// stroke.
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The counter advances by a fixed step with intended unsigned wrap-around, and only the returned
// copy is scrambled. Changing a constant here changes every picture drawn from a seed.
uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result
// stays below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

} // namespace cg
