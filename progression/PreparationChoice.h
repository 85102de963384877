// Who goes into the prepared match, apart from the drawing: the chibi (the equipped one, or
// while she sleeps the last awake one met going round the nine after her, i.e. the nearest
// awake one before her), the pet (the equipped one unless she is resting, then the starter
// pet), and whether the balance rules' random monster belongs to the level's region.
#pragma once

#include <array>
#include <cstddef>

class PreparationChoice {
public:
    static constexpr int kChibis = 9;    ///< chibi ids 1..9
    static constexpr int kStarterPet = 1; ///< never rests, owned from the start

    /// `sleepSeconds[i]` is chibi i + 1's sleep time left; an equipped id outside 1..9 reads
    /// as chibi 1. When every chibi sleeps, the equipped one stays.
    static int chibiToPlay(int equippedChibi, const std::array<int, kChibis>& sleepSeconds);
    /// The starter pet for a resting pet (wait time above 0) or none equipped (below 1).
    static int petToPlay(int equippedPet, int waitSeconds);
    /// Whether `monsterId` is one of region `regionId`'s ten monsters.
    static bool isMonsterOfRegion(int monsterId, int regionId);
    static bool isRegion(int regionId) { return regionId >= 1 && regionId <= 9; }
    static bool isLevel(int level) { return level >= 1 && level <= 10; }
};
