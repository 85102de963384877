// Colours: bytes for tints and vertex colours, floats for primitives.
#pragma once

#include <cstdint>

namespace engine {

// Plain colour values that start as white, opaque where there is an alpha, and compare component
// by component. Conversion runs one way, from floats to bytes.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

/// Components 0..1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color4B toBytes() const {
        // Clamps first, so the cast stays within a byte, then adds a half to round to nearest: 0.5
        // gives 127.5 + 0.5 = 128, while 1.2 gives 255.
        auto c = [](float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
        return {c(r), c(g), c(b), c(a)};
    }
};

} // namespace engine
