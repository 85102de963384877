/*
 * Moves a node's scale in a straight line from the values read at start to an end pair. ScaleBy
 * reuses ScaleTo and only works out the end pair at start, so startWithTarget has to run before
 * update.
 */
#include "actions/ScaleActions.h"

#include <algorithm>

#include "nodes/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) { return makeRef<ScaleTo>(duration, sx, sy); }

ScaleTo::ScaleTo(float duration, float sx, float sy) : endX_(sx), endY_(sy) { setDuration(std::max(0.0f, duration)); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

RefPtr<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) { return makeRef<ScaleBy>(duration, fx, fy); }

ScaleBy::ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The constructor left the bare factors in endX_ and endY_. The real end needs the start
    // scale, so the base call comes first: start 2 with factor 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

RefPtr<FiniteTimeAction> ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) return {};
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

} // namespace engine
