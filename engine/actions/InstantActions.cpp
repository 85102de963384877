#include "actions/InstantActions.h"

#include "nodes/Node.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return makeRef<CallFunc>(std::move(fn)); }

void CallFunc::update(float t) {
    (void)t;
    if (!fn_) return;
    // Stopping the target's actions from inside may drop the last other owner of this action.
    RefPtr<CallFunc> keep(this);
    fn_();
}

void RemoveSelf::update(float t) {
    (void)t;
    if (target_) target_->removeFromParent(true); // the cleanup stops this action: touch nothing after
}

void Show::update(float t) {
    (void)t;
    if (target_) target_->setVisible(true);
}

RefPtr<FiniteTimeAction> Show::reverse() const { return Hide::create(); }

void Hide::update(float t) {
    (void)t;
    if (target_) target_->setVisible(false);
}

void ToggleVisibility::update(float t) {
    (void)t;
    if (target_) target_->setVisible(!target_->isVisible());
}

void Place::update(float t) {
    (void)t;
    if (target_) target_->setPosition(position_);
}

} // namespace engine
