#include "actions/RepeatForever.h"

#include <algorithm>

#include "actions/ActionClone.h"

namespace engine {

namespace {
/// Runs finished in one step at most, so a tiny action cannot stall a long frame.
constexpr int kMaxRunsPerStep = 1000;
} // namespace

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<ActionInterval>& action) {
    if (!action) return {};
    return makeRef<RepeatForever>(action);
}

RepeatForever::RepeatForever(RefPtr<ActionInterval> action) : inner_(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    for (int runs = 0; target_ && inner_->isDone() && runs < kMaxRunsPerStep; ++runs) {
        const float over = std::max(0.0f, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length action runs once per frame, not over and over within one.
        if (inner_->getDuration() <= 0) return;
        inner_->step(0); // the first tick only starts the clock
        if (target_) inner_->step(over);
    }
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

RefPtr<Action> RepeatForever::clone() const { return create(cloneAs(inner_)); }

RefPtr<FiniteTimeAction> RepeatForever::reverse() const {
    RefPtr<FiniteTimeAction> r = inner_->reverse();
    auto* interval = dynamic_cast<ActionInterval*>(r.get());
    if (!interval) return {};
    return create(RefPtr<ActionInterval>(interval));
}

} // namespace engine
