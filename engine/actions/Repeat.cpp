/*
 * Maps one overall progress value onto several runs of an inner action. update finishes each run
 * that has been passed, then starts the current one and gives it the fractional part.
 */
#include "actions/Repeat.h"

#include <algorithm>

#include "actions/ActionClone.h"

namespace engine {

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
    if (!action) return {};
    return makeRef<Repeat>(action, times);
}

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times) : inner_(std::move(action)), times_(times) {
    setDuration(inner_->getDuration() * static_cast<float>(times_));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::ensureInnerStarted() {
    // Starting lazily means no further run begins after the last one completes.
    if (innerRunning_) return;
    inner_->startWithTarget(target_);
    innerRunning_ = true;
}

void Repeat::update(float t) {
    // Progress in runs: 2.25 means two runs done and the third a quarter through.
    const float runs = t >= 1 ? static_cast<float>(times_) : std::clamp(t, 0.0f, 1.0f) * static_cast<float>(times_);
    // With 4 times, a step from t = 0.2 to 0.625 goes from 0.8 to 2.5 runs: it ends the first,
    // plays the second whole and brings the third to 0.5.
    while (target_ && completed_ < times_ && runs >= static_cast<float>(completed_ + 1)) {
        ensureInnerStarted();
        // Each run gets its final update even when a long frame skips past it.
        inner_->update(1);
        if (!target_) return; // stopped from inside the action
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
    if (!target_ || completed_ >= times_) return;
    ensureInnerStarted();
    inner_->update(runs - static_cast<float>(completed_));
}

void Repeat::stop() {
    // Between runs the inner action is already stopped, so it is not stopped twice.
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

RefPtr<Action> Repeat::clone() const { return create(cloneAs(inner_), times_); }

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    RefPtr<FiniteTimeAction> r = inner_->reverse();
    if (!r) return {};
    return create(r, times_);
}

} // namespace engine
