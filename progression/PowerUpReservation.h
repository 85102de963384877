// The preparation's power-up choices apart from the drawing: which of the four power-ups are
// chosen and how many coins they hold back. A power-up can be chosen only with its price free
// after the earlier choices; the player's coins themselves never change here (the server
// charges the chosen ones when the match starts).
#pragma once

#include <array>
#include <cstddef>

#include "match/MATCH_PARAMS.h"

class PowerUpReservation {
public:
    static constexpr int kCount = 4; ///< power-ups 1..4 (freeze, remove, score booster, add time)

    /// What a tap on a power-up did.
    enum class Tap {
        Chosen,       ///< now chosen, its price held back
        Released,     ///< no longer chosen, its price free again
        Unaffordable, ///< not chosen: the coins free are short of its price (open the store)
        Ignored,      ///< not a power-up number
    };

    /// Chooses power-up `tag` (1..4) when it is not chosen and `gold` minus what is held back
    /// covers its price; releases it when it is chosen.
    Tap toggle(int tag, int gold);
    /// True when `tag` is not chosen and its price fits into `gold` minus what is held back.
    bool canAfford(int tag, int gold) const;
    void clear();

    bool isChosen(int tag) const { return isTag(tag) && chosen_[static_cast<std::size_t>(tag - 1)]; }
    /// Coins held back: the sum of the chosen power-ups' prices.
    int reserved() const { return reserved_; }
    /// The coin label's value: the player's coins less what is held back.
    int coinsShown(int gold) const { return gold - reserved_; }
    /// The four flags as the start-match request carries them, 0 or 1 in tag order.
    std::array<int, kCount> requestFlags() const;
    /// Sets the record's four power-up flags.
    void applyTo(MATCH_PARAMS& params) const;

    static bool isTag(int tag) { return tag >= 1 && tag <= kCount; }

private:
    std::array<bool, kCount> chosen_{};
    int reserved_ = 0;
};
