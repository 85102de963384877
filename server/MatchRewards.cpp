/*
 * Pays a flat sum for a loss and the region's table entry for a win; regions count from 1, the
 * table from 0.
 */
#include "server/MatchRewards.h"

#include "match/BalancingTables.h"
#include "match/FieldableMonsters.h"
#include "server/Economy.h"

int MatchRewards::coins(bool won, int levelComplete) {
    if (!won) return economy::kLossCoins;
    const int region = FieldableMonsters::regionOfLevel(levelComplete);
    if (levelComplete < 1 || region > FieldableMonsters::kRegions) return 0;
    return BalancingTables::kLevelCoin[static_cast<size_t>(region - 1)];
}
