#include "startup/MenuStandIn.h"

#include "base/Log.h"
#include "match/ResultStandIn.h"
#include "net/KEPConnect.h"
#include "startup/KEPMatchEntryScene.h"

namespace MenuStandIn {

engine::RefPtr<engine::Scene> sceneFor(const char* screen, const ProgressionIds& ids) {
    engine::log("main menu: the %s is not built yet, the match entry stands in", screen);
    // The match at the player's progress level, as a map would lead to it.
    const int level = KEPConnect::singleton()->getPlayerInt("level");
    return KEPMatchEntryScene::sceneWithData(
        ResultStandIn::matchFor(ResultDestination{ResultDestination::Screen::WorldMap, 0, 0}, ids, level));
}

} // namespace MenuStandIn
