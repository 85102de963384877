// A layer filled with one colour (dimmers, fades).
#pragma once

#include "nodes/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);
    const char* className() const override { return "LayerColor"; }
    void draw(Renderer* r, const AffineTransform& world, Color4B color) override;
};

} // namespace engine
