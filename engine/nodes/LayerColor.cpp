/*
 * Fills a rectangle with one colour. The given colour is split into node colour and opacity, so
 * both multiply down the tree like any node's, and draw receives the combined result.
 */
#include "nodes/LayerColor.h"

#include "director/Director.h"
#include "render/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    Size s = Director::instance().getWinSize();
    return create(color, s.width, s.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* r, const AffineTransform& world, Color4B color) {
    // A fully faded layer submits no polygon.
    if (color.a == 0) return;
    Size s = getContentSize();
    Vec2 pts[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}), world.apply({0, s.height})};
    r->drawSolidPolygon(pts, 4, color);
}

} // namespace engine
