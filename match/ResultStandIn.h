// STAND-IN until the preparation exists: Replay (and a level map's pin) opens the match entry
// for that level instead, so a player can keep playing. The other result destinations open
// their real scenes: the world map, the region's level map, the main menu. Replace sceneFor() by the real scenes, one per
// ResultDestination::Screen, and remove this file's match-entry mapping with it.
#pragma once

#include "match/ResultDestination.h"
#include "nodes/Scene.h"
#include "startup/KEPMatchEntryScene.h"

namespace ResultStandIn {

/// The match the destination stands for: the preparation's own region and level, else the
/// level at progress level L (region ceil(L / 10); L 91 and above stays at region 9, level
/// 10; below 1 reads as 1). The ids' chibi, dress and pet (when there is one), no power-ups,
/// the level's monster.
MatchEntryChoice matchFor(const ResultDestination& to, const ProgressionIds& ids, int progressLevel);

/// The scene to open for `to`: the main menu, the world map, the level map, or for the
/// preparation the match entry of that level.
engine::RefPtr<engine::Scene> sceneFor(const ResultDestination& to, const ProgressionIds& ids);

} // namespace ResultStandIn
