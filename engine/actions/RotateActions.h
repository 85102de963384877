// Rotation in degrees, clockwise positive.
#pragma once

#include "actions/Action.h"

namespace engine {

/// Turns to `degrees` the short way round (at most half a turn) over `duration` seconds.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    float end_;
    float start_ = 0; // the start angle folded into -360..360
    float diff_ = 0;  // -180..180
};

/// Turns by `degrees` over `duration` seconds (any amount, several turns included).
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float delta_;
    float start_ = 0;
};

} // namespace engine
