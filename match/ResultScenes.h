// The scenes behind the result screen's destinations (ResultDestination): the main menu, the
// world map, a region's level map, and the preparation of a level (Replay, and the level map's
// pins). Kept apart from the result screen so that the decision stays testable on its own.
#pragma once

#include "match/ResultDestination.h"
#include "nodes/Scene.h"

namespace ResultScenes {

/// The scene to open for `to`, handed the ids; empty when `to` names no such scene (a region
/// or level out of range).
engine::RefPtr<engine::Scene> sceneFor(const ResultDestination& to, const ProgressionIds& ids);

} // namespace ResultScenes
