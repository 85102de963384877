// Scale changes, uniform or per axis (1 = natural size).
#pragma once

#include "actions/Action.h"

namespace engine {

/// Scales from the scale at start to (sx, sy) over `duration` seconds.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

/// Multiplies the scale at start by (fx, fy) over `duration` seconds.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static RefPtr<ScaleBy> create(float duration, float fx, float fy);
    ScaleBy(float duration, float fx, float fy);

    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;
    /// Divides by the factors; empty when a factor is 0.
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float factorX_, factorY_;
};

} // namespace engine
