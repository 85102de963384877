/*
 * Blends opacity linearly from the value read at start to a fixed goal. FadeIn and FadeOut only
 * fix that goal at 255 or 0 and reverse into each other.
 */
#include "actions/FadeActions.h"

#include <algorithm>
#include <cmath>

#include "nodes/Node.h"

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return makeRef<FadeTo>(duration, opacity); }

FadeTo::FadeTo(float duration, uint8_t opacity) : to_(opacity) { setDuration(std::max(0.0f, duration)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Eased progress may overshoot 0..1; opacity cannot.
    const float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Clamping comes before the cast, which would otherwise wrap: 280 would become 24. Fading 0 to
    // 255 at t = 0.5 gives 127.5, rounded to 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

RefPtr<Action> FadeTo::clone() const { return create(duration_, to_); }

RefPtr<FadeIn> FadeIn::create(float duration) { return makeRef<FadeIn>(duration); }
RefPtr<Action> FadeIn::clone() const { return create(duration_); }
// The reverse fades to 0, not to the opacity the target had before the fade in.
RefPtr<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(duration_); }

RefPtr<FadeOut> FadeOut::create(float duration) { return makeRef<FadeOut>(duration); }
RefPtr<Action> FadeOut::clone() const { return create(duration_); }
RefPtr<FiniteTimeAction> FadeOut::reverse() const { return FadeIn::create(duration_); }

} // namespace engine
