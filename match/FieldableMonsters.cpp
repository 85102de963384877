/*
 * Checks monster ids against the range a level's region can field.
 */
#include "match/FieldableMonsters.h"

bool FieldableMonsters::needsRareChance(int monsterId) {
    // Id 19 gives 18 % 10 + 1 = 9 and is rare; id 18 gives 8 and is not.
    return monsterId >= 1 && (monsterId - 1) % kPerRegion + 1 >= kFirstRareChanceK;
}

bool FieldableMonsters::canField(int levelIndex, int monsterId, bool rareChance) {
    if (levelIndex < 1 || levelIndex > kRegions * kPerRegion) return false;
    // Tested before the range, since id 3 lies outside that of regions 2 to 9.
    if (monsterId == kTutorialMonster) return true;
    const int region = regionOfLevel(levelIndex);
    if (monsterId < monsterOf(region, 1) || monsterId > monsterOf(region, kPerRegion)) return false;
    return rareChance || !needsRareChance(monsterId);
}
