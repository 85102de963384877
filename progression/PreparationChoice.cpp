/*
 * Picks the chibi and pet for a match and checks monster ids with stateless arithmetic on 1-based
 * ids, so a chibi's seconds sit at id - 1.
 */
#include "progression/PreparationChoice.h"

namespace {
constexpr int kMonstersPerRegion = 10;
}

int PreparationChoice::chibiToPlay(int equippedChibi, const std::array<int, kChibis>& sleepSeconds) {
    const int equipped = equippedChibi >= 1 && equippedChibi <= kChibis ? equippedChibi : 1;
    auto awake = [&](int id) { return sleepSeconds[static_cast<std::size_t>(id - 1)] <= 0; };
    if (awake(equipped)) return equipped;
    int chosen = equipped;
    // With 3 equipped and only 1 and 5 awake, the walk runs 4, 5 ... 9, 1, 2, 3; 5 is chosen, then
    // replaced by 1.
    for (int step = 1; step <= kChibis; ++step) {
        const int id = (equipped - 1 + step) % kChibis + 1;
        if (awake(id)) chosen = id;
    }
    return chosen;
}

int PreparationChoice::petToPlay(int equippedPet, int waitSeconds) {
    return equippedPet < 1 || waitSeconds > 0 ? kStarterPet : equippedPet;
}

bool PreparationChoice::isMonsterOfRegion(int monsterId, int regionId) {
    // Region 3 gives 21, so it owns 21..30.
    const int first = (regionId - 1) * kMonstersPerRegion + 1;
    return isRegion(regionId) && monsterId >= first && monsterId < first + kMonstersPerRegion;
}
