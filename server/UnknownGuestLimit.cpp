/*
 * Keeps a queue of miss times for each address, oldest first; refuses() and miss() drop expired
 * times from the front, and both hold the mutex for the whole call.
 */
#include "server/UnknownGuestLimit.h"

// A miss exactly window old has expired: with window 60, a miss at 100 counts at 159 and is gone
// at 160.
bool UnknownGuestLimit::expire(std::deque<long long>& misses, long long now) const {
    while (!misses.empty() && misses.front() <= now - settings_.window) misses.pop_front();
    return misses.empty();
}

bool UnknownGuestLimit::refuses(const std::string& address, long long now) {
    std::lock_guard lock(mutex_);
    const auto it = misses_.find(address);
    if (it == misses_.end()) return false;
    if (expire(it->second, now)) {
        misses_.erase(it);
        return false;
    }
    return static_cast<int>(it->second.size()) >= settings_.allowed;
}

void UnknownGuestLimit::miss(const std::string& address, long long now) {
    std::lock_guard lock(mutex_);
    // Sweeping comes before the lookup, since the sweep may erase this address's own entry.
    if (misses_.size() > kSweepAbove) forgetQuietAddresses(now);
    std::deque<long long>& misses = misses_[address];
    expire(misses, now);
    misses.push_back(now);
    // Only the newest `allowed` matter: the address is refused while they are in the window.
    while (static_cast<int>(misses.size()) > settings_.allowed) misses.pop_front();
}

void UnknownGuestLimit::forgetQuietAddresses(long long now) {
    for (auto it = misses_.begin(); it != misses_.end();)
        it = expire(it->second, now) ? misses_.erase(it) : std::next(it);
}
