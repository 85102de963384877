/*
 * Turns a node by blending from its rotation at start. RotateTo picks the shorter way to an
 * absolute angle, while RotateBy applies its full delta, so 720 makes two turns. Both set the
 * rotation outright, so changes made by others between steps are overwritten.
 */
#include "actions/RotateActions.h"

#include <algorithm>
#include <cmath>

#include "nodes/Node.h"

namespace engine {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return makeRef<RotateTo>(duration, degrees); }

RotateTo::RotateTo(float duration, float degrees) : end_(degrees) { setDuration(std::max(0.0f, duration)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_ - start_, 360.0f);
    // fmod leaves the difference between -360 and 360, and these lines bring it within half a
    // turn. From 350 to 10 it is -340, which becomes 20.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RefPtr<Action> RotateTo::clone() const { return create(duration_, end_); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return makeRef<RotateBy>(duration, degrees); }

RotateBy::RotateBy(float duration, float degrees) : delta_(degrees) { setDuration(std::max(0.0f, duration)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RefPtr<Action> RotateBy::clone() const { return create(duration_, delta_); }

RefPtr<FiniteTimeAction> RotateBy::reverse() const { return create(duration_, -delta_); }

} // namespace engine
