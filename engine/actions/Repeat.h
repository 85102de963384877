// Runs an action a fixed number of times back to back (a restart between runs).
#pragma once

#include "actions/Action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    /// Empty when `action` is empty. The action must not be a RepeatForever.
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    unsigned times() const { return times_; }
    /// Runs completed since the start.
    unsigned completed() const { return completed_; }

private:
    void ensureInnerStarted();

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

} // namespace engine
