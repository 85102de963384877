// Which monsters a level can field: one of its region's ten (the ninth and tenth only with the
// rare chance, once eight of the region's monsters are owned) or the tutorial's monster, which
// the first pick on a device gives whatever the region. The level's random choice
// (KEPBalancing::generateRandMonster) builds its ids here; the game server checks the monster
// of a won result with canField.
#pragma once

class FieldableMonsters {
public:
    static constexpr int kPerRegion = 10;      ///< monsters k = 1..10 of a region
    static constexpr int kRegions = 9;         ///< regions with levels
    static constexpr int kTutorialMonster = 3; ///< the first pick on a device
    static constexpr int kFirstRareChanceK = 9; ///< k = 9 and 10 come up only with the rare chance

    /// Monster k (1..10) of region 1..9: (region - 1) * 10 + k.
    static constexpr int monsterOf(int region, int k) { return (region - 1) * kPerRegion + k; }
    /// Region 1..9 of an overall level 1..90.
    static constexpr int regionOfLevel(int levelIndex) { return (levelIndex - 1) / kPerRegion + 1; }
    /// Whether monsterId is a rare-chance monster (k = 9 or 10) of its region.
    static bool needsRareChance(int monsterId);

    /// Whether overall level levelIndex (1..90) can field monsterId; rareChance as the
    /// chooser is given it. False for a level outside 1..90.
    static bool canField(int levelIndex, int monsterId, bool rareChance);
};
