// Movement in the parent's space. Concurrent moves add up: each step applies only this
// action's own change since its last step, so another action's motion is kept.
#pragma once

#include "actions/Action.h"
#include "math/Vec2.h"

namespace engine {

/// Moves by `delta` points over `duration` seconds.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_; // where this action last put the target
};

/// Moves to `position` over `duration` seconds (the delta is fixed when it starts).
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return {}; }

private:
    Vec2 end_;
};

} // namespace engine
