#include "progression/LevelMapRules.h"

#include <algorithm>

LevelMapRules::LevelMapRules(int regionId, int playerLevel, const std::vector<int>& petIds)
    : region_(regionId), local_(localLevel(playerLevel, regionId)) {
    // The list comes from the server: an id out of range is skipped, never used as an index.
    for (int id : petIds)
        if (id >= 1 && id <= kMaxPetId) owned_[id] = true;
}

int LevelMapRules::localLevel(int playerLevel, int regionId) {
    // Wide arithmetic and a bound far outside every real level (-79..91), so a wild level
    // from the server cannot overflow; the pins read the same for any value past the bound.
    constexpr long long kBound = (kRegions + 1) * kPins;
    const long long local = static_cast<long long>(playerLevel) + kPins - static_cast<long long>(kPins) * regionId;
    return static_cast<int>(std::clamp(local, -kBound, kBound));
}

LevelMapRules::PinState LevelMapRules::stateOf(int stateValue) {
    if (stateValue < 0) return PinState::Locked;
    return stateValue == 0 ? PinState::Current : PinState::Done;
}

int LevelMapRules::ownedInRegion() const {
    int owned = 0;
    for (int k = 1; k <= kPins; ++k) owned += ownsMonster(k) ? 1 : 0;
    return owned;
}
