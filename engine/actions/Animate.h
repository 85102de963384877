// Plays an Animation on a Sprite: frame i shows from i * delayPerUnit on, the frames run
// loops() times, and the original frame comes back when the action ends or is stopped if
// the animation asks for it. Does nothing on a target that is not a sprite.
#pragma once

#include "actions/Action.h"
#include "nodes/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    /// Empty when `animation` is empty.
    static RefPtr<Animate> create(const RefPtr<Animation>& animation);
    explicit Animate(RefPtr<Animation> animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    /// The frames in reverse order, same timing.
    RefPtr<FiniteTimeAction> reverse() const override;

    const RefPtr<Animation>& animation() const { return animation_; }

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr; // the target as a sprite, while running
    RefPtr<SpriteFrame> original_;
    long shownIndex_ = -1; // frame index last set, -1 before the first
};

} // namespace engine
