/*
 * Routes each finger from touch down to its end. A began walks entries_ in sorted order and notes
 * in claims_ the owners that accepted; moves and the end then go to those owners alone, looked up
 * afresh through entryFor. dispatching_ counts nested dispatches, and while it is above zero
 * entries_ keeps its size: removals only mark entries dead and additions wait in pending_. The
 * outermost dispatch settles both in applyPending.
 */
#include "input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addTargetedDelegate(const void* owner, int priority, bool swallows, Handler handler) {
    Entry e{owner, priority, nextOrder_++, swallows, std::move(handler)};
    if (dispatching_) {
        pending_.push_back(std::move(e));
        return;
    }
    // An owner has one live entry, so registering again replaces the old one and drops its claims
    // on touches in progress. The fresh order number puts it last among equals: a new priority 0
    // joining -128, 0, 0 goes to the end.
    removeDelegate(owner);
    auto it = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return a.priority < b.priority || (a.priority == b.priority && a.order < b.order);
    });
    entries_.insert(it, std::move(e));
}

void TouchDispatcher::removeDelegate(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.dead = true;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.owner == owner; }),
                   pending_.end());
    for (auto& [id, owners] : claims_) owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
    if (!dispatching_)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }), entries_.end());
}

bool TouchDispatcher::hasDelegate(const void* owner) const {
    for (auto& e : entries_)
        if (e.owner == owner && !e.dead) return true;
    for (auto& e : pending_)
        if (e.owner == owner) return true;
    return false;
}

TouchDispatcher::Entry* TouchDispatcher::entryFor(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner && !e.dead) return &e;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (touches_.count(id)) finish(id, touches_[id].location, true); // a lost end: cancel the old one
    Touch& t = touches_[id];
    t = Touch{id, location, location, location};
    claims_[id].clear();
    ++dispatching_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || !entries_[i].handler.began) continue;
        auto began = entries_[i].handler.began; // the handler may unregister itself
        const void* owner = entries_[i].owner;
        bool swallows = entries_[i].swallows;
        if (began(&t)) {
            claims_[id].push_back(owner);
            if (swallows) break;
        }
    }
    --dispatching_;
    applyPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    it->second.previous = it->second.location;
    it->second.location = location;
    // Handlers get a copy, and the owners are copied too, because a handler may end this touch or
    // unregister an owner, which changes touches_ and claims_ under the loop.
    Touch t = it->second;
    ++dispatching_;
    auto owners = claims_[id];
    for (const void* owner : owners) {
        Entry* e = entryFor(owner);
        if (e && e->handler.moved) {
            auto moved = e->handler.moved;
            moved(&t);
        }
    }
    --dispatching_;
    applyPending();
}

void TouchDispatcher::touchEnded(int id, Vec2 location) { finish(id, location, false); }
void TouchDispatcher::touchCancelled(int id, Vec2 location) { finish(id, location, true); }

void TouchDispatcher::finish(int id, Vec2 location, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Touch t = it->second;
    t.previous = t.location;
    t.location = location;
    // The touch and its claims are taken out before the handlers run, so a handler that calls
    // cancelAll cannot finish this touch a second time.
    touches_.erase(it);
    auto owners = std::move(claims_[id]);
    claims_.erase(id);
    ++dispatching_;
    for (const void* owner : owners) {
        Entry* e = entryFor(owner);
        if (!e) continue;
        auto fn = cancelled ? e->handler.cancelled : e->handler.ended;
        if (fn) fn(&t);
    }
    --dispatching_;
    applyPending();
}

void TouchDispatcher::cancelAll() {
    // Works from a list of ids because finish erases from touches_; each id is looked up again
    // since a handler may have ended it meanwhile.
    std::vector<int> ids;
    for (auto& [id, t] : touches_) ids.push_back(id);
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it != touches_.end()) finish(id, it->second.location, true);
    }
}

void TouchDispatcher::applyPending() {
    if (dispatching_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }), entries_.end());
    // Moved out first, because addTargetedDelegate calls removeDelegate, which erases from
    // pending_ and would disturb this loop.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& e : pending) addTargetedDelegate(e.owner, e.priority, e.swallows, std::move(e.handler));
}

} // namespace engine
