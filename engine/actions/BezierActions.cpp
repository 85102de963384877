/*
 * Moves a node along a cubic curve by adding the curve's offset at t to a start point. update
 * first shifts that start by any outside movement, so the whole remaining path moves along.
 * BezierTo reuses this by converting its points to offsets on each start.
 */
#include "actions/BezierActions.h"

#include <algorithm>

#include "nodes/Node.h"

namespace engine {

namespace {

/// One coordinate of a cubic curve with points 0, a, b, c at parameter t.
float cubic(float a, float b, float c, float t) {
    const float u = 1 - t;
    // The first point is 0, so its term drops out. At t = 0.5 the weights are 0.375, 0.375 and
    // 0.125.
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t * c;
}

} // namespace

RefPtr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) { return makeRef<BezierBy>(duration, config); }

BezierBy::BezierBy(float duration, const BezierConfig& config) : config_(config) { setDuration(std::max(0.0f, duration)); }

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    const BezierConfig& c = config_;
    const Vec2 offset(cubic(c.control1.x, c.control2.x, c.endPosition.x, t), cubic(c.control1.y, c.control2.y, c.endPosition.y, t));
    previous_ = start_ + offset;
    target_->setPosition(previous_);
}

RefPtr<Action> BezierBy::clone() const { return create(duration_, config_); }

RefPtr<FiniteTimeAction> BezierBy::reverse() const {
    const Vec2 e = config_.endPosition;
    // Points are now measured from the old end, and the control points swap. With end (10, 0), a
    // control2 of (8, 4) becomes the first control (-2, 4).
    return create(duration_, BezierConfig{config_.control2 - e, config_.control1 - e, -e});
}

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) { return makeRef<BezierTo>(duration, config); }

BezierTo::BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), absolute_(config) {}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Needs start_ from the base call above.
    config_ = BezierConfig{absolute_.control1 - start_, absolute_.control2 - start_, absolute_.endPosition - start_};
}

// Copies absolute_, because config_ holds offsets once the action has started.
RefPtr<Action> BezierTo::clone() const { return create(duration_, absolute_); }

} // namespace engine
