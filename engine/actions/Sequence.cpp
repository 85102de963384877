/*
 * Maps one progress value onto parts laid end to end. The constructor adds up the durations into
 * end times; update turns t into seconds and walks on from current_, starting, updating and
 * stopping parts, several in one call if need be. The position never moves back until
 * startWithTarget resets it.
 */
#include "actions/Sequence.h"

#include <algorithm>

#include "actions/ActionClone.h"

namespace engine {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (auto& a : actions)
        if (a) parts.push_back(a);
    if (parts.empty()) return {};
    return makeRef<Sequence>(std::move(parts));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : actions_(std::move(actions)) {
    float end = 0;
    for (auto& a : actions_) {
        end += a->getDuration();
        ends_.push_back(end);
    }
    setDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const bool atEnd = t >= 1;
    const float now = std::clamp(t, 0.0f, 1.0f) * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float d = part->getDuration();
        // With parts of 1 s and 3 s, t = 0.5 gives now = 2: the first part gets 1 and is stopped,
        // then the second starts and gets (2 - 1) / 3.
        const bool finished = atEnd || now >= ends_[current_];
        // A zero-length part gets 1 directly, which avoids dividing by zero.
        part->update(finished || d <= 0 ? 1.0f : std::clamp((now - partStart(current_)) / d, 0.0f, 1.0f));
        // A part (a callback) may have stopped this sequence: it has then stopped its parts too.
        if (!target_ || !finished) return;
        part->stop();
        currentStarted_ = false;
        ++current_;
    }
}

void Sequence::stop() {
    // Only a started part is stopped: current_ may name one that has yet to begin.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (auto& a : actions_) parts.push_back(cloneAs(a));
    return makeRef<Sequence>(std::move(parts));
}

RefPtr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        RefPtr<FiniteTimeAction> r = (*it)->reverse();
        if (!r) return {};
        parts.push_back(r);
    }
    return makeRef<Sequence>(std::move(parts));
}

} // namespace engine
