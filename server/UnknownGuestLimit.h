// Guest ids are a guest's only credential, so guessing them is slowed down per client
// address: an address that named `allowed` unknown guests within the last `window` seconds
// has its guest requests refused until the oldest of those falls out of the window. Other
// addresses, and their known guests, are unaffected. Safe to use from every request thread.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Economy.h"

class UnknownGuestLimit {
public:
    struct Settings {
        int allowed = economy::kUnknownGuestsAllowed;
        long long window = economy::kUnknownGuestWindowSeconds; ///< server seconds
    };

    UnknownGuestLimit()
        : UnknownGuestLimit(Settings{economy::kUnknownGuestsAllowed, economy::kUnknownGuestWindowSeconds}) {}
    explicit UnknownGuestLimit(Settings settings) : settings_(settings) {}

    /// Whether guest requests from address are refused at server time now.
    bool refuses(const std::string& address, long long now);
    /// A guest id from address named no player at server time now.
    void miss(const std::string& address, long long now);

private:
    /// Drops the misses of address that have left the window; true when none is left.
    bool expire(std::deque<long long>& misses, long long now) const;
    void forgetQuietAddresses(long long now);

    static constexpr size_t kSweepAbove = 4096; ///< addresses kept before quiet ones are dropped

    Settings settings_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<long long>> misses_; ///< times of recent misses
};
