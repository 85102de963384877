// 2D affine transform: [a c tx; b d ty] maps (x, y) to (a x + c y + tx, b x + d y + ty).
#pragma once

#include <cmath>

#include "math/Rect.h"
#include "math/Vec2.h"

namespace engine {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// This transform applied after `inner`: (this * inner)(p) = this(inner(p)).
    AffineTransform operator*(const AffineTransform& in) const {
        return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
                b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
    }

    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    /// Bounding box of a rectangle after transformation.
    Rect applyToRect(const Rect& r) const {
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                     apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::fmin(x0, q.x); x1 = std::fmax(x1, q.x);
            y0 = std::fmin(y0, q.y); y1 = std::fmax(y1, q.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    /// True when the columns are orthogonal: a rotation with scale and possibly a flip, no skew.
    bool isRotationScale() const { return std::fabs(a * c + b * d) < 1e-4f * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d) + 1e-6f); }
};

} // namespace engine
