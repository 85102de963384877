/*
 * Cuts the same part out of the node's area and out of the sprite's frame and draws just that. The
 * setters clamp their input, visibleRect() turns percentage, midpoint and change rate into bounds,
 * and draw() maps those bounds onto the frame's texel rectangle. The frame is read from the sprite
 * at each draw, while the content size is taken in initWithSprite().
 */
#include "nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "render/Renderer.h"

namespace engine {

namespace {

Vec2 clamp01(Vec2 v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

/// The shown interval [begin, end) of one axis of `length` texels, rounded to whole texels so
/// that the drawn quad and its texel rectangle stay the same size.
std::pair<float, float> shownSpan(float length, float midpoint, float rate, float fraction) {
    // With length 200, midpoint 0.25, rate 1 and fraction 0.5 the extent is 100 and begin is 25,
    // so texels 25 to 125 are shown. Rate 0 keeps the full length at any fraction.
    const float extent = length * (1 - rate * (1 - fraction));
    const float begin = midpoint * (length - extent);
    return {std::round(begin), std::round(begin + extent)};
}

} // namespace

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<ProgressTimer> ProgressTimer::create(const RefPtr<Sprite>& sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer& t) { return t.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(const RefPtr<Sprite>& sprite) {
    if (!sprite) return false;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(Vec2 rate) { changeRate_ = clamp01(rate); }

Rect ProgressTimer::visibleRect() const {
    const Size size = getContentSize();
    const float fraction = percentage_ / 100;
    const auto [x0, x1] = shownSpan(size.width, midpoint_.x, changeRate_.x, fraction);
    const auto [y0, y1] = shownSpan(size.height, midpoint_.y, changeRate_.y, fraction);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer* r, const AffineTransform& world, Color4B color) {
    const SpriteFrame* frame = sprite_ ? sprite_->getSpriteFrame().get() : nullptr;
    if (!frame || !frame->texture() || color.a == 0) return;
    const Rect shown = visibleRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    // Texel rows run top to bottom, node y runs up.
    const Rect& whole = frame->rect();
    // The top edge of the shown part decides the first row: with y 0..30 shown of a frame 100
    // high, rows start 70 below the frame's top.
    const Rect src(whole.origin.x + shown.minX(), whole.origin.y + (whole.size.height - shown.maxY()), shown.size.width,
                   shown.size.height);
    r->drawTexture(frame->texture(), src, world * AffineTransform::translation(shown.minX(), shown.minY()), false, false,
                   color);
}

} // namespace engine
