#include "startup/MenuStandIn.h"

#include "base/Log.h"
#include "match/ResultStandIn.h"

namespace MenuStandIn {

engine::RefPtr<engine::Scene> sceneFor(const char* screen, const ProgressionIds& ids) {
    engine::log("main menu: the %s is not built yet, the match entry stands in", screen);
    // The result screen's stand-in reads the world map as the match at the progress level.
    return ResultStandIn::sceneFor(ResultDestination{ResultDestination::Screen::WorldMap, 0, 0}, ids);
}

} // namespace MenuStandIn
