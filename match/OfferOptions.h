// The one-time offer's four rescues, one table for the offer screen and the game server's
// charge at the end of the match. The value is the offer row's menu tag; the item (value / 100)
// is what the end-of-match request reports and what the server charges.
#pragma once

#include <array>
#include <cstddef>

namespace offeroptions {

struct OfferOption {
    int value;                ///< 100, 200, 300, 400: the row's tag
    int item;                 ///< 1..4, reported as "one_time_offer"
    const char* caption;      ///< the row's caption
    int price;                ///< coins, charged by the server with the match's result
    const char* icon;         ///< the row's icon
    const char* iconSelected; ///< the row's icon while it is chosen, and the received panel's
    const char* boughtName;   ///< the name the received panel shows
};

inline constexpr int kAddTime = 100;
inline constexpr int kLastAttack = 200;
inline constexpr int kKillMonster = 300;
inline constexpr int kRandom = 400;

inline constexpr std::array<OfferOption, 4> kOptions{{
    {kAddTime, 1, "ADD TIME", 3000, "UI/powerup/powerup_addtime_01.png", "UI/powerup/powerup_addtime_02.png",
     "EXTRA TIME"},
    {kLastAttack, 2, "LAST ATTACK", 5000, "UI/powerup/powerup_lastattack_01.png",
     "UI/powerup/powerup_lastattack_02.png", "FINAL ATTACK"},
    {kKillMonster, 3, "KILL MONSTER", 10000, "UI/powerup/powerup_killmon_01.png", "UI/powerup/powerup_killmon_02.png",
     "MAGIC DIARY ATTACK"},
    {kRandom, 4, "RANDOM", 3000, "UI/powerup/powerup_random_01.png", "UI/powerup/powerup_random_02.png",
     "RANDOM BONUS"},
}};

/// The option of that row value, or nullptr.
inline constexpr const OfferOption* byValue(int value) {
    for (const OfferOption& option : kOptions)
        if (option.value == value) return &option;
    return nullptr;
}

/// The price of item `item` (1..4), 0 outside.
inline constexpr int price(int item) {
    return item >= 1 && item <= static_cast<int>(kOptions.size()) ? kOptions[static_cast<std::size_t>(item - 1)].price : 0;
}

} // namespace offeroptions
