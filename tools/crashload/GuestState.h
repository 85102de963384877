// What the crash test knows of one guest: the coins, level, owned dresses and best scores the
// server last acknowledged. Equal states are the check; a reply or the store fills one in.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>

struct GuestState {
    long long gold = 0;
    int level = 0;
    std::set<int> dresses;
    std::map<int, long long> scores; ///< best score per level played
    bool chibiSleeping = false;      ///< chibi 1, which the load plays; not part of the check

    bool operator==(const GuestState& o) const {
        return gold == o.gold && level == o.level && dresses == o.dresses && scores == o.scores;
    }
    /// A player reply's coins, level, dresses and chibi 1 (scores are not in it); nullopt when
    /// the reply is not one.
    static std::optional<GuestState> fromReply(const nlohmann::json& reply);
    /// A best score after a result of `score` on `level`.
    void keepBest(int level, long long score);
    std::string describe() const;
};
