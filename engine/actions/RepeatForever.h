// Runs an interval action again and again until stopped; time left over at the end of a run
// goes into the next one. Never done, so it cannot be a part of a sequence or a repeat.
#pragma once

#include "actions/Action.h"

namespace engine {

class RepeatForever : public ActionInterval {
public:
    /// Empty when `action` is empty.
    static RefPtr<RepeatForever> create(const RefPtr<ActionInterval>& action);
    explicit RepeatForever(RefPtr<ActionInterval> action);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    ActionInterval* innerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
