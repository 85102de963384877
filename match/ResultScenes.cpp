/*
 * Turns a result destination into the scene to open, handing the progression ids on unchanged.
 */
#include "match/ResultScenes.h"

#include "progression/KEPMapLevelScene.h"
#include "progression/KEPMapRegionScene.h"
#include "progression/KEPPreparationScene.h"
#include "startup/KEPMainScene.h"

namespace ResultScenes {

engine::RefPtr<engine::Scene> sceneFor(const ResultDestination& to, const ProgressionIds& ids) {
    switch (to.screen) {
    case ResultDestination::Screen::MainMenu: return KEPMainScene::scene();
    case ResultDestination::Screen::WorldMap:
        return KEPMapRegionScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount);
    case ResultDestination::Screen::LevelMap:
        return KEPMapLevelScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount, to.region);
    case ResultDestination::Screen::Preparation:
        return KEPPreparationScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount,
                                                  to.region, to.level);
    }
    // Reached only when `screen` holds none of the enumerators. Region and level are passed on
    // unchecked, so an empty scene for a bad region or level has to come from the called scene
    // class.
    return {};
}

} // namespace ResultScenes
