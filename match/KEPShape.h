// A filled rectangle in one colour (dimmers and backgrounds of menus).
#pragma once

#include "nodes/Sprite.h"

class KEPShape : public engine::Sprite {
public:
    /// Colour from a 32-bit value: alpha in the top byte, then red, green, blue.
    static engine::RefPtr<KEPShape> createRect(float width, float height, unsigned int argb);
    const char* className() const override { return "KEPShape"; }
    bool initRect(float width, float height, unsigned int argb);
    engine::Color4F getFillColor() const { return fill_; }
    void draw(engine::Renderer* r, const engine::AffineTransform& world, engine::Color4B color) override;

private:
    engine::Color4F fill_;
};
