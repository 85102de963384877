/*
 * Opens the scene behind a result destination, with the match entry standing in for the
 * preparation. sceneFor() returns the menu and map scenes directly and sends the rest through
 * matchFor(), which fills in the match's parameters.
 */
#include "match/ResultStandIn.h"

#include <algorithm>

#include "net/KEPConnect.h"
#include "progression/KEPMapLevelScene.h"
#include "progression/KEPMapRegionScene.h"
#include "startup/KEPMainScene.h"

namespace {
constexpr int kLevelsPerRegion = 10;
constexpr int kLastLevel = 90; ///< region 9, level 10
} // namespace

namespace ResultStandIn {

MatchEntryChoice matchFor(const ResultDestination& to, const ProgressionIds& ids, int progressLevel) {
    MatchEntryChoice choice;
    MATCH_PARAMS& p = choice.params;
    if (to.screen == ResultDestination::Screen::Preparation) {
        p.region = to.region;
        p.level = to.level;
    } else {
        // Level 20 gives region (20 + 9) / 10 = 2 and level 20 - 10 = 10; level 21 gives region 3,
        // level 1. The clamp turns 91 into 90, which is region 9, level 10.
        const int overall = std::clamp(progressLevel, 1, kLastLevel);
        p.region = (overall + kLevelsPerRegion - 1) / kLevelsPerRegion;
        p.level = overall - (p.region - 1) * kLevelsPerRegion;
    }
    p.chibiId = ids.chibiId;
    p.petId = ids.petId;
    p.dressId = ids.dressId;
    choice.dressChosen = true;
    choice.petChosen = ids.petId > 0; // none equipped: the match entry picks the player's pet
    return choice;
}

engine::RefPtr<engine::Scene> sceneFor(const ResultDestination& to, const ProgressionIds& ids) {
    switch (to.screen) {
    case ResultDestination::Screen::MainMenu: return KEPMainScene::scene();
    case ResultDestination::Screen::WorldMap:
        return KEPMapRegionScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount);
    case ResultDestination::Screen::LevelMap:
        return KEPMapLevelScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount, to.region);
    case ResultDestination::Screen::Preparation: break;
    }
    // The stored progress level goes unused for a preparation, which brings its own region and
    // level.
    return KEPMatchEntryScene::sceneWithData(matchFor(to, ids, KEPConnect::singleton()->getPlayerInt("level")));
}

} // namespace ResultStandIn
