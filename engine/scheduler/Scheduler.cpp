/*
 * Keeps per-frame updates and timers in two lists and runs them in order on each tick. While a
 * tick runs, the lists keep their size: removals only mark entries dead and additions wait in the
 * pending lists. sweep then erases the dead and merges the pending, which keeps the indices and
 * references of the running loops valid.
 */
#include "scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::schedule(const void* target, const std::string& key, Fn fn, float interval, unsigned repeat, float delay,
                         bool paused) {
    unschedule(target, key);
    Timer t{target, key, std::move(fn), interval, delay, 0, repeat, 0, paused};
    if (ticking_) pendingTimers_.push_back(std::move(t));
    else timers_.push_back(std::move(t));
}

void Scheduler::scheduleUpdate(const void* target, Fn fn, int priority, bool paused) {
    unscheduleUpdate(target);
    Update u{target, std::move(fn), priority, paused};
    if (ticking_) {
        pendingUpdates_.push_back(std::move(u));
        return;
    }
    // upper_bound places the entry after those of equal priority, so equals run in the order they
    // were added.
    auto it = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const Update& e) { return p < e.priority; });
    updates_.insert(it, std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.target == target) u.dead = true;
    if (!ticking_) sweep();
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target && t.key == key) t.dead = true;
    if (!ticking_) sweep();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (!t.dead && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target) t.dead = true;
    // This call also sweeps outside a tick, which erases the timers marked above.
    unscheduleUpdate(target);
}

void Scheduler::pauseTarget(const void* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target) t.paused = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.target == target) u.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t.target == target) t.paused = false;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u.target == target) u.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    for (auto& t : timers_)
        if (t.target == target && !t.dead) return t.paused;
    for (auto& u : updates_)
        if (u.target == target && !u.dead) return u.paused;
    return false;
}

void Scheduler::update(float dt) {
    // At scale 0 updates that are not paused still run, with a dt of 0.
    dt *= timeScale_;
    ticking_ = true;
    // Index loops: callbacks may append to the pending lists but never to these vectors.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].paused) continue;
        Fn fn = updates_[i].fn; // the entry may be marked dead (not freed) during the call
        fn(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead || timers_[i].paused) continue;
        fireTimer(timers_[i], dt);
    }
    ticking_ = false;
    sweep();
}

// Fires at most once a tick and carries the rest over: with interval 0.5 and a dt of 1.25 it calls
// fn(0.5) and keeps 0.75, enough to fire again on the next tick.
void Scheduler::fireTimer(Timer& t, float dt) {
    t.elapsed += dt;
    // First call after `delay` (or after `interval` when there is no delay), then every interval.
    float due = t.started ? t.interval : (t.delay > 0 ? t.delay : t.interval);
    if (t.elapsed < due) return;
    if (t.interval > 0 || !t.started) t.elapsed -= due;
    else t.elapsed = 0;
    t.started = true;
    Fn fn = t.fn;
    // timesCalled does not yet count this call, so repeat = 2 makes the third call, at timesCalled
    // 2, the last.
    bool last = t.repeat != kRepeatForever && t.timesCalled >= t.repeat;
    ++t.timesCalled;
    // Marked before the call, so isScheduled no longer counts this entry inside its last callback.
    if (last) t.dead = true;
    fn(due > 0 ? due : dt);
}

// Must not run inside the tick's loops, since it moves and erases entries. Pending entries that
// were unscheduled in the same tick are dropped without ever running.
void Scheduler::sweep() {
    auto dead = [](const auto& e) { return e.dead; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
    for (auto& t : pendingTimers_)
        if (!t.dead) timers_.push_back(std::move(t));
    pendingTimers_.clear();
    for (auto& u : pendingUpdates_) {
        if (u.dead) continue;
        auto it = std::upper_bound(updates_.begin(), updates_.end(), u.priority,
                                   [](int p, const Update& e) { return p < e.priority; });
        updates_.insert(it, std::move(u));
    }
    pendingUpdates_.clear();
}

} // namespace engine
