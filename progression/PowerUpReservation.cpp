/*
 * Keeps the chosen flags and the coins they hold back in step: toggle adds a price on choosing and
 * subtracts it on release, so reserved_ stays the sum of the chosen prices.
 */
#include "progression/PowerUpReservation.h"

#include "progression/PowerUpTable.h"

PowerUpReservation::Tap PowerUpReservation::toggle(int tag, int gold) {
    if (!isTag(tag)) return Tap::Ignored;
    bool& chosen = chosen_[static_cast<std::size_t>(tag - 1)];
    if (chosen) {
        chosen = false;
        reserved_ -= powerups::price(tag);
        return Tap::Released;
    }
    if (!canAfford(tag, gold)) return Tap::Unaffordable;
    chosen = true;
    reserved_ += powerups::price(tag);
    return Tap::Chosen;
}

bool PowerUpReservation::canAfford(int tag, int gold) const {
    // With 500 gold and 300 held back, 200 is free: a price of 200 passes, 201 does not.
    return isTag(tag) && !isChosen(tag) && gold - reserved_ >= powerups::price(tag);
}

void PowerUpReservation::clear() {
    chosen_ = {};
    reserved_ = 0;
}

std::array<int, PowerUpReservation::kCount> PowerUpReservation::requestFlags() const {
    std::array<int, kCount> flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = chosen_[i] ? 1 : 0;
    return flags;
}

void PowerUpReservation::applyTo(MATCH_PARAMS& params) const {
    // Flags sit at tag minus 1, so index 0 is power-up 1.
    params.freeze = chosen_[0];
    params.removeColour = chosen_[1];
    params.scoreBooster = chosen_[2];
    params.addTime = chosen_[3];
}
