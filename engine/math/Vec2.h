// 2D point / vector in design points.
#pragma once

#include <cmath>

namespace engine {

// A small value type for points and offsets alike: the operators work per component and return new
// values, while += and -= change the vector in place.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero; it is not checked here.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, without tolerance, so points reached by different arithmetic may differ in
    // the last bit.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    /// Direction in degrees, -180..180, counter-clockwise from +x.
    float angleDegrees() const { return std::atan2(y, x) * 57.29577951308232f; }
};

} // namespace engine
