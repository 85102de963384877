/*
 * Keeps a colour and a size and draws them as a four-cornered polygon, with no picture involved.
 */
#include "match/KEPShape.h"

#include "render/Renderer.h"

engine::RefPtr<KEPShape> KEPShape::createRect(float width, float height, unsigned int argb) {
    return engine::createWith<KEPShape>([&](KEPShape& s) { return s.initRect(width, height, argb); });
}

bool KEPShape::initRect(float width, float height, unsigned int argb) {
    // Shifts first, then masks one byte: 0x80FF0000 gives alpha 128/255, red 1, green and blue 0.
    auto channel = [&](int shift) { return float((argb >> shift) & 0xffu) / 255.0f; };
    fill_ = engine::Color4F(channel(16), channel(8), channel(0), channel(24));
    setContentSize(engine::Size(width, height));
    // Puts the node's position at the corner where draw() starts its local coordinates.
    setAnchorPoint({0, 0});
    return true;
}

void KEPShape::draw(engine::Renderer* r, const engine::AffineTransform& world, engine::Color4B color) {
    engine::Size s = getContentSize();
    engine::Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                               world.apply({0, s.height})};
    engine::Color4B fill = fill_.toBytes();
    // Node tint and opacity still apply on top of the shape's own colour.
    fill.r = uint8_t(fill.r * color.r / 255);
    // The product is an int, so it cannot overflow a byte: 200 * 128 / 255 gives 100.
    fill.g = uint8_t(fill.g * color.g / 255);
    fill.b = uint8_t(fill.b * color.b / 255);
    fill.a = uint8_t(fill.a * color.a / 255);
    r->drawSolidPolygon(corners, 4, fill);
}
