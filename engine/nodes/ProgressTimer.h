// A bar that shows part of a sprite's picture: the percentage (0..100) says how much, the
// midpoint where the bar grows from and the change rate along which axes. Midpoint (0, 0)
// with change rate (1, 0) fills from the left edge. The timer draws the sprite's frame itself
// (the sprite is not a child); its own colour and opacity tint the picture, so tint and fade
// actions work on it as on a sprite. The sprite's flips are not applied.
#pragma once

#include "nodes/Node.h"
#include "nodes/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    /// Empty when there is no sprite; a sprite without a picture gives a timer that draws nothing.
    static RefPtr<ProgressTimer> create(const RefPtr<Sprite>& sprite);

    ProgressTimer();
    const char* className() const override { return "ProgressTimer"; }
    bool initWithSprite(const RefPtr<Sprite>& sprite);

    /// Held to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Fraction of the content the bar grows from, each axis 0..1.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    /// How far each axis follows the percentage, 0 (always whole) .. 1 (shrinks to nothing at 0 %).
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return changeRate_; }
    Sprite* getSprite() const { return sprite_.get(); }

    /// The part of the content (node space, whole texels) shown at the current percentage.
    Rect visibleRect() const;

    void draw(Renderer* r, const AffineTransform& world, Color4B color) override;

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

} // namespace engine
