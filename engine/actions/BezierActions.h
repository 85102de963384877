// Cubic Bezier paths. Like MoveBy, concurrent motion from other actions is kept.
#pragma once

#include "actions/Action.h"
#include "math/Vec2.h"

namespace engine {

/// Two control points and the end point of a cubic curve that starts at the target.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 endPosition;
};

/// Follows a curve whose points are relative to the start position.
class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float duration, const BezierConfig& config);
    BezierBy(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    /// The same curve walked backwards from its end.
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    BezierConfig config_; // relative to start_ while running
    Vec2 start_;
    Vec2 previous_;
};

/// Follows a curve given in the parent's space (made relative when it starts).
class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    BezierTo(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return {}; }

private:
    BezierConfig absolute_;
};

} // namespace engine
