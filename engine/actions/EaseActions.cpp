/*
 * Wraps an interval action and feeds it progress bent by a curve. The base class forwards start,
 * update and stop to the inner action, and each subclass supplies ease. The inner action may
 * receive progress above 1 from the back and elastic curves, so it must cope with that.
 */
#include "actions/EaseActions.h"

#include <cmath>

#include "actions/ActionClone.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.283185307179586f;
constexpr float kBackOvershoot = 1.70158f; // gives the classic ~10% overshoot

/// The reverse of an interval action as an interval action, or empty.
RefPtr<ActionInterval> reverseInterval(const RefPtr<ActionInterval>& a) {
    RefPtr<FiniteTimeAction> r = a->reverse();
    // A missing reverse or one that is not an interval gives an empty pointer, which the create
    // methods pass on as an empty result.
    return RefPtr<ActionInterval>(dynamic_cast<ActionInterval*>(r.get()));
}

} // namespace

// Reads the duration from inner_, so the inner action must not be empty; the create methods check
// this.
ActionEase::ActionEase(RefPtr<ActionInterval> inner) : inner_(std::move(inner)) { setDuration(inner_->getDuration()); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // The end bypasses the curve, so the inner action gets exactly 1 there.
    if (target_) inner_->update(t >= 1 ? 1.0f : ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

RefPtr<EaseIn> EaseIn::create(const RefPtr<ActionInterval>& action, float rate) {
    if (!action) return {};
    return makeRef<EaseIn>(action, rate);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

RefPtr<Action> EaseIn::clone() const { return create(cloneAs(inner_), rate_); }

RefPtr<FiniteTimeAction> EaseIn::reverse() const { return EaseOut::create(reverseInterval(inner_), rate_); }

RefPtr<EaseOut> EaseOut::create(const RefPtr<ActionInterval>& action, float rate) {
    if (!action) return {};
    return makeRef<EaseOut>(action, rate);
}

// A rate of 0 falls back to linear to avoid dividing by zero. With rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return rate_ != 0 ? std::pow(t, 1 / rate_) : t; }

RefPtr<Action> EaseOut::clone() const { return create(cloneAs(inner_), rate_); }

RefPtr<FiniteTimeAction> EaseOut::reverse() const { return EaseIn::create(reverseInterval(inner_), rate_); }

RefPtr<EaseInOut> EaseInOut::create(const RefPtr<ActionInterval>& action, float rate) {
    if (!action) return {};
    return makeRef<EaseInOut>(action, rate);
}

float EaseInOut::ease(float t) const {
    const float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, rate_);
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. This symmetry is why reverse can
    // keep the same curve.
    return 1.0f - 0.5f * std::pow(2 - u, rate_);
}

RefPtr<Action> EaseInOut::clone() const { return create(cloneAs(inner_), rate_); }

RefPtr<FiniteTimeAction> EaseInOut::reverse() const { return create(reverseInterval(inner_), rate_); }

RefPtr<EaseBackOut> EaseBackOut::create(const RefPtr<ActionInterval>& action) {
    if (!action) return {};
    return makeRef<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const {
    const float u = t - 1;
    // u runs from -1 to 0, giving 0 at the start and 1 at the end. At t = 0.5 the result is
    // already about 1.09.
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

RefPtr<Action> EaseBackOut::clone() const { return create(cloneAs(inner_)); }

RefPtr<EaseElasticOut> EaseElasticOut::create(const RefPtr<ActionInterval>& action, float period) {
    if (!action) return {};
    return makeRef<EaseElasticOut>(action, period);
}

float EaseElasticOut::ease(float t) const {
    // The formula below still carries a small remainder of the wave at t = 1, so the ends are
    // returned directly. A period of zero or less means linear progress.
    if (t <= 0 || t >= 1 || period_ <= 0) return t;
    const float s = period_ / 4;
    // The quarter-period shift starts the sine at -1, so the curve starts from 0.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period_) + 1;
}

RefPtr<Action> EaseElasticOut::clone() const { return create(cloneAs(inner_), period_); }

} // namespace engine
