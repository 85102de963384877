// Axis-aligned rectangle: origin is the bottom-left corner (y up).
#pragma once

#include <algorithm>

#include "math/Size.h"
#include "math/Vec2.h"

namespace engine {

// Stores a corner and a size and derives the other edges on demand. The tests assume width and
// height are not negative, and they count edges as inside.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool intersects(const Rect& o) const {
        // Touching edges count as meeting: x spans 0..10 and 10..15 intersect, with an overlap of
        // zero width.
        return !(o.minX() > maxX() || o.maxX() < minX() || o.minY() > maxY() || o.maxY() < minY());
    }
    /// The overlap of two rectangles; zero-sized when they do not meet.
    Rect intersection(const Rect& o) const {
        float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        // Without this, separate rectangles would give a negative size: x spans 0..10 and 20..25
        // yield x0 = 20 and x1 = 10.
        if (x1 < x0 || y1 < y0) return Rect(x0, y0, 0, 0);
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
