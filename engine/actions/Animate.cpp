/*
 * Turns progress into a frame index and shows that frame on the target sprite. startWithTarget
 * saves the sprite's frame, update switches frames only when the index changes, and stop can put
 * the saved frame back. Clones share the same Animation object, while reverse fills a new one.
 */
#include "actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "nodes/Sprite.h"

namespace engine {

namespace {
/// Slack, in frames, so a frame boundary reached up to float rounding still switches.
constexpr float kFrameSlack = 1e-4f;
} // namespace

RefPtr<Animate> Animate::create(const RefPtr<Animation>& animation) {
    if (!animation) return {};
    return makeRef<Animate>(animation);
}

// The animation must not be empty here. The duration is taken once, so a later change to the
// animation's timing does not alter it.
Animate::Animate(RefPtr<Animation> animation) : animation_(std::move(animation)) {
    setDuration(animation_->duration() * static_cast<float>(animation_->loops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    original_ = sprite_ ? sprite_->getSpriteFrame() : RefPtr<SpriteFrame>();
    shownIndex_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->frames();
    const size_t units = frames.size() * animation_->loops(); // frames shown over the whole run
    if (!sprite_ || units == 0) return;
    const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(units) + kFrameSlack;
    // With 4 frames and 2 loops there are 8 units: t = 0.625 gives unit 5, which is frame 1 of the
    // second loop. The min is needed because the slack can push a t just below 1 up to unit 8.
    const size_t unit = t >= 1 ? units - 1 : std::min(units - 1, static_cast<size_t>(position));
    const long index = static_cast<long>(unit % frames.size());
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

void Animate::stop() {
    if (sprite_ && animation_->restoreOriginalFrame()) sprite_->setSpriteFrame(original_);
    // With the sprite cleared, a second stop does not restore the frame again.
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

RefPtr<Action> Animate::clone() const { return create(animation_); }

RefPtr<FiniteTimeAction> Animate::reverse() const {
    auto reversed = Animation::create();
    const auto& frames = animation_->frames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed->addSpriteFrame(*it);
    reversed->setDelayPerUnit(animation_->delayPerUnit());
    reversed->setLoops(animation_->loops());
    reversed->setRestoreOriginalFrame(animation_->restoreOriginalFrame());
    return create(reversed);
}

} // namespace engine
