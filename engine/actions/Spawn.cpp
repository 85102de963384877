/*
 * Drives several parts from one clock. update turns t into seconds and gives each running part the
 * fraction of its own duration. running_ marks the parts still due updates, so a finished part
 * gets 1 once, is stopped and is then skipped until startWithTarget sets the flags again.
 */
#include "actions/Spawn.h"

#include <algorithm>

#include "actions/ActionClone.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"

namespace engine {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (auto& a : actions)
        if (a) parts.push_back(a);
    if (parts.empty()) return {};
    return makeRef<Spawn>(std::move(parts));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions) : actions_(std::move(actions)), running_(actions_.size(), false) {
    float longest = 0;
    for (auto& a : actions_) longest = std::max(longest, a->getDuration());
    setDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = true;
    }
}

void Spawn::update(float t) {
    const bool atEnd = t >= 1;
    const float now = std::clamp(t, 0.0f, 1.0f) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* part = actions_[i].get();
        const float d = part->getDuration();
        // With d = 0 this is true at once, so now / d is not reached. With parts of 1 s and 4 s, t
        // = 0.5 gives now = 2: the first finishes and the second gets 0.5.
        const bool finished = atEnd || now >= d;
        part->update(finished ? 1.0f : now / d);
        if (!target_) return; // stopped from inside a part
        if (finished) {
            // Cleared before the call, so a stop() of this spawn reached from part->stop() does
            // not stop the part twice.
            running_[i] = false;
            part->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        actions_[i]->stop();
    }
    ActionInterval::stop();
}

RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (auto& a : actions_) parts.push_back(cloneAs(a));
    return makeRef<Spawn>(std::move(parts));
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (auto& a : actions_) {
        RefPtr<FiniteTimeAction> r = a->reverse();
        if (!r) return {};
        // A shorter part ended early going forwards, so going backwards it starts late.
        const float wait = duration_ - a->getDuration();
        // In a 4 s spawn, a 1 s part becomes a 3 s delay followed by its reverse.
        parts.push_back(wait > 0 ? RefPtr<FiniteTimeAction>(Sequence::create({DelayTime::create(wait), r})) : r);
    }
    return makeRef<Spawn>(std::move(parts));
}

} // namespace engine
