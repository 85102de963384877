/*
 * Holds one entry per target in targets_, while index_ maps each target to its position there.
 * Removing an action takes it out of its entry at once, but an emptied entry is dropped only by
 * sweep(), which also rebuilds index_. While updating_ is set, sweeping waits for the end of
 * update(), so positions stay valid when callbacks add or remove actions.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "nodes/Node.h"
#include "nodes/ReleasePool.h"

namespace engine {

// The pointer goes stale when targets_ grows or is swept, so don't hold it across calls that may
// do either.
ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &targets_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &targets_[it->second];
}

void ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    // `paused` counts only for a new entry; a target already listed keeps its own state.
    if (!e) {
        index_[target] = targets_.size();
        targets_.push_back(Entry{RefPtr<Node>(target), {}, paused});
        e = &targets_.back();
    }
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // The list is moved out before stop() runs, so a stop() that calls back into the manager
    // cannot change the vector being looped over.
    auto actions = std::move(e->actions);
    e->actions.clear();
    for (auto& a : actions) a->stop();
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The entry is found through the action's own target. An action already stopped has a null
    // target, which is not in index_, so removing it twice does nothing.
    Entry* e = find(action->getTarget());
    if (!e) return;
    auto it = std::find_if(e->actions.begin(), e->actions.end(), [&](const RefPtr<Action>& a) { return a.get() == action; });
    if (it == e->actions.end()) return;
    // Erasing may drop the last other reference; this one keeps the action alive for stop().
    RefPtr<Action> keep = *it;
    e->actions.erase(it);
    keep->stop();
    if (!updating_) sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a->getTag() == tag) {
            // Removes the first match only. Returning at once is necessary, because the call
            // erases from the vector this loop walks and may sweep the entry away.
            removeAction(a.get());
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets added during this pass are appended and not visited until next frame.
    const size_t count = targets_.size();
    for (size_t i = 0; i < count; ++i) {
        if (targets_[i].paused) continue;
        // The bare pointer holds for the whole pass, since the entry's reference is not given up
        // before sweep().
        Node* target = targets_[i].target.get();
        // Step a snapshot: callbacks may add or remove actions of any target.
        std::vector<RefPtr<Action>> actions = targets_[i].actions;
        for (auto& a : actions) {
            // Looked up again for each action, because a step may have added a target and moved
            // the entries, or paused this one.
            Entry* e = find(target);
            if (!e || e->paused) break;
            if (std::find(e->actions.begin(), e->actions.end(), a) == e->actions.end()) continue; // stopped meanwhile
            a->step(dt);
            // If the step already removed its own action, removeAction() finds nothing and
            // returns.
            if (a->isDone()) removeAction(a.get());
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (std::none_of(targets_.begin(), targets_.end(), [](const Entry& e) { return e.actions.empty(); })) return;
    std::vector<Entry> kept;
    kept.reserve(targets_.size());
    for (auto& e : targets_) {
        // A target whose last action ended may be owned by nobody else: let it go at the end of
        // the frame, not while one of its own methods may still be running.
        if (e.actions.empty()) ReleasePool::instance().add(std::move(e.target));
        else kept.push_back(std::move(e));
    }
    targets_ = std::move(kept);
    // Positions shift when an entry goes: with A, B, C and B empty, C moves from 2 to 1.
    index_.clear();
    for (size_t i = 0; i < targets_.size(); ++i) index_[targets_[i].target.get()] = i;
}

} // namespace engine
