// Blinks the target `times` times; it ends (or is stopped) with the visibility it started with.
#pragma once

#include "actions/Action.h"

namespace engine {

class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, unsigned times);
    Blink(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return create(duration_, times_); }

private:
    unsigned times_;
    bool originalVisible_ = true;
};

} // namespace engine
