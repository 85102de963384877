// Easing decorators: run an interval action with its progress reshaped by a curve. Curves
// start at 0 and end at 1; back and elastic ones overshoot in between (for cute pops).
#pragma once

#include "actions/Action.h"

namespace engine {

/// Base of the easing decorators: same duration as the inner action, eased progress.
class ActionEase : public ActionInterval {
public:
    explicit ActionEase(RefPtr<ActionInterval> inner);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    /// The curve: progress 0..1 to eased progress.
    virtual float ease(float t) const = 0;

    ActionInterval* innerAction() const { return inner_.get(); }

protected:
    RefPtr<ActionInterval> inner_;
};

/// Slow start: t^rate.
class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(const RefPtr<ActionInterval>& action, float rate);
    EaseIn(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    float ease(float t) const override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float rate_;
};

/// Slow end: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(const RefPtr<ActionInterval>& action, float rate);
    EaseOut(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    float ease(float t) const override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float rate_;
};

/// Slow start and end: the EaseIn curve on each half, mirrored.
class EaseInOut : public ActionEase {
public:
    static RefPtr<EaseInOut> create(const RefPtr<ActionInterval>& action, float rate);
    EaseInOut(RefPtr<ActionInterval> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
    float ease(float t) const override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float rate_;
};

/// Overshoots the end by about 10% and settles back.
class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(const RefPtr<ActionInterval>& action);
    explicit EaseBackOut(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    float ease(float t) const override;
    RefPtr<Action> clone() const override;
};

/// Springs past the end and wobbles to rest; `period` is the wobble length as a fraction of
/// the duration.
class EaseElasticOut : public ActionEase {
public:
    static RefPtr<EaseElasticOut> create(const RefPtr<ActionInterval>& action, float period = 0.3f);
    EaseElasticOut(RefPtr<ActionInterval> inner, float period) : ActionEase(std::move(inner)), period_(period) {}
    float ease(float t) const override;
    RefPtr<Action> clone() const override;

private:
    float period_;
};

} // namespace engine
