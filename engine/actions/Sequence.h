// Runs its parts one after another. Time left over when a part ends goes to the next part in
// the same step, and zero-length parts (instants) run in the step their predecessor ends, so
// a callback right after a move fires in the frame the move arrives.
#pragma once

#include <initializer_list>
#include <vector>

#include "actions/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    /// Empty parts are skipped; empty when no part is left. A part must not run elsewhere
    /// at the same time (clone it to reuse it).
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    /// The reversed parts in reverse order; empty when a part has no reverse.
    RefPtr<FiniteTimeAction> reverse() const override;

    const std::vector<RefPtr<FiniteTimeAction>>& actions() const { return actions_; }

private:
    float partStart(size_t i) const { return i == 0 ? 0.0f : ends_[i - 1]; }

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> ends_; // when each part ends, seconds from the sequence start
    size_t current_ = 0;      // the part running, or the next to start
    bool currentStarted_ = false;
};

} // namespace engine
