#include "progression/KEPMapLevelScene.h"

engine::RefPtr<engine::Scene> KEPMapLevelScene::sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                              int dressCount, int regionId) {
    auto s = engine::Scene::create();
    s->addChild(createWithData(chibiId, petId, dressId, petCount, dressCount, regionId));
    return s;
}

engine::RefPtr<KEPMapLevelScene> KEPMapLevelScene::createWithData(int chibiId, int petId, int dressId, int petCount,
                                                                  int dressCount, int regionId) {
    return engine::createWith<KEPMapLevelScene>(
        [&](KEPMapLevelScene& l) { return l.initWithData(chibiId, petId, dressId, petCount, dressCount, regionId); });
}

bool KEPMapLevelScene::initWithData(int, int, int, int, int, int) { return Layer::init(); }
