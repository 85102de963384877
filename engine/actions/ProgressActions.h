// Percentage changes of a progress timer (0..100). On any other target they do nothing.
#pragma once

#include "actions/Action.h"

namespace engine {

class ProgressTimer;

/// Moves the percentage from its value at start to `percent` over `duration` seconds.
class ProgressTo : public ActionInterval {
public:
    static RefPtr<ProgressTo> create(float duration, float percent);
    ProgressTo(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;

private:
    float to_;
    float from_ = 0;
    ProgressTimer* timer_ = nullptr;
};

} // namespace engine
