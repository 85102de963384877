// The four paid power-ups, one table for the preparation screen, the match entry and the
// game server's charge at the start of a match. The tag is the power-up's number: its place
// in the start-match request and in MATCH_PARAMS.
#pragma once

#include <array>
#include <cstddef>

namespace powerups {

struct PowerUp {
    int tag;             ///< 1..4
    const char* name;    ///< the preparation's name label
    int price;           ///< coins, charged by the server at the start of the match
    const char* iconOff; ///< the preparation's icon while not chosen
    const char* iconOn;  ///< and while chosen
};

inline constexpr std::array<PowerUp, 4> kPowerUps{{
    {1, "FREEZE", 1000, "UI/level_match/powerup_freeze_01.png", "UI/level_match/powerup_freeze_02.png"},
    {2, "REMOVE TOKEN", 1000, "UI/powerup/powerup_remove_1.png", "UI/powerup/powerup_remove_2.png"},
    {3, "SCORE BOOSTER", 5000, "UI/powerup/powerup_score_01.png", "UI/powerup/powerup_score_02.png"},
    {4, "ADD TIME", 3000, "UI/powerup/powerup_addtime_01.png", "UI/powerup/powerup_addtime_02.png"},
}};

/// The price of power-up `tag` (1..4), 0 outside.
inline constexpr int price(int tag) { return tag >= 1 && tag <= 4 ? kPowerUps[static_cast<std::size_t>(tag - 1)].price : 0; }

} // namespace powerups
