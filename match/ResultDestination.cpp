#include "match/ResultDestination.h"

#include <algorithm>

namespace {
constexpr int kLevelsPerRegion = 10;
constexpr int kAllCleared = 91; ///< the progress level once the last level is won
} // namespace

ResultDestination ResultDestination::afterWin(int progressLevel) {
    const int level = std::clamp(progressLevel, 1, kAllCleared);
    // The first level of a region has just opened (or there is nothing left): choose a region.
    if (level > kLevelsPerRegion && level % kLevelsPerRegion == 1) return {Screen::WorldMap, 0, 0};
    return {Screen::LevelMap, (level + kLevelsPerRegion - 1) / kLevelsPerRegion, 0};
}
