#include "startup/MenuStandIn.h"

#include <algorithm>

#include "base/Log.h"
#include "net/KEPConnect.h"

namespace {
constexpr int kLevelsPerRegion = 10;
constexpr int kLastLevel = 90; ///< region 9, level 10
} // namespace

namespace MenuStandIn {

MatchEntryChoice matchFor(const ProgressionIds& ids, int progressLevel) {
    MatchEntryChoice choice;
    MATCH_PARAMS& p = choice.params;
    const int overall = std::clamp(progressLevel, 1, kLastLevel);
    p.region = (overall + kLevelsPerRegion - 1) / kLevelsPerRegion;
    p.level = overall - (p.region - 1) * kLevelsPerRegion;
    p.chibiId = ids.chibiId;
    p.petId = ids.petId;
    p.dressId = ids.dressId;
    choice.dressChosen = true;
    choice.petChosen = ids.petId > 0; // none equipped: the match entry picks the player's pet
    return choice;
}

engine::RefPtr<engine::Scene> sceneFor(const char* screen, const ProgressionIds& ids) {
    engine::log("main menu: the %s is not built yet, the match entry stands in", screen);
    // The match at the player's progress level, as a map would lead to it.
    return KEPMatchEntryScene::sceneWithData(matchFor(ids, KEPConnect::singleton()->getPlayerInt("level")));
}

} // namespace MenuStandIn
