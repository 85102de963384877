/*
 * Moves a node by a delta scaled with progress, measured from a start point that follows outside
 * movement. MoveTo works out its delta at each start and leaves the rest to MoveBy.
 */
#include "actions/MoveActions.h"

#include <algorithm>

#include "nodes/Node.h"

namespace engine {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return makeRef<MoveBy>(duration, delta); }

MoveBy::MoveBy(float duration, Vec2 delta) : delta_(delta) { setDuration(std::max(0.0f, duration)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the target since our last step (another action, the game) is kept.
    start_ += target_->getPosition() - previous_;
    // With delta 10, t = 0.2 puts x at 2. If something else moves it to 5, the start becomes 3 and
    // t = 0.3 gives 6.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

RefPtr<Action> MoveBy::clone() const { return create(duration_, delta_); }

RefPtr<FiniteTimeAction> MoveBy::reverse() const { return create(duration_, -delta_); }

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return makeRef<MoveTo>(duration, position); }

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), end_(position) {}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base start, which reads start_.
    delta_ = end_ - start_;
}

RefPtr<Action> MoveTo::clone() const { return create(duration_, end_); }

} // namespace engine
