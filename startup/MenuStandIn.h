// STAND-IN until the diary and the boutique exist: the main menu's buttons for them open the
// match entry at the player's progress level instead (region ceil(L / 10)), with the chibi,
// dress and pet the button would have handed on, through the same 0.5 s fade, always
// replacing the menu (the match entry leads on to the match and never back). Replace a call
// of sceneFor() by the real scene as each screen arrives, and remove this file with the last.
#pragma once

#include "base/RefPtr.h"
#include "match/ResultDestination.h"
#include "nodes/Scene.h"
#include "startup/KEPMatchEntryScene.h"

namespace MenuStandIn {

/// The match at progress level L (region ceil(L / 10); L 91 and above stays at region 9,
/// level 10; below 1 reads as 1): the ids' chibi, dress and pet (when there is one), no
/// power-ups, the level's monster.
MatchEntryChoice matchFor(const ProgressionIds& ids, int progressLevel);

/// The scene that stands in for `screen` ("diary", "boutique"; logged).
engine::RefPtr<engine::Scene> sceneFor(const char* screen, const ProgressionIds& ids);

} // namespace MenuStandIn
