/*
 * Blends a progress timer's percentage from its value at start to a goal clamped to 0..100. Going
 * from 20 to 80, t = 0.25 gives 35.
 */
#include "actions/ProgressActions.h"

#include <algorithm>

#include "nodes/ProgressTimer.h"

namespace engine {

RefPtr<ProgressTo> ProgressTo::create(float duration, float percent) { return makeRef<ProgressTo>(duration, percent); }

ProgressTo::ProgressTo(float duration, float percent) : to_(std::clamp(percent, 0.0f, 100.0f)) {
    setDuration(std::max(0.0f, duration));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The cast gives null for any other node, which turns update into a no-op.
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (timer_) from_ = timer_->getPercentage();
}

void ProgressTo::update(float t) {
    if (timer_) timer_->setPercentage(from_ + (to_ - from_) * t);
}

void ProgressTo::stop() {
    timer_ = nullptr;
    ActionInterval::stop();
}

RefPtr<Action> ProgressTo::clone() const { return create(duration_, to_); }

} // namespace engine
