// Does nothing for `duration` seconds (a pause inside a sequence).
#pragma once

#include "actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    explicit DelayTime(float duration);

    RefPtr<Action> clone() const override { return create(duration_); }
    RefPtr<FiniteTimeAction> reverse() const override { return create(duration_); }
};

} // namespace engine
