#include "progression/KEPMapRegionScene.h"

engine::RefPtr<engine::Scene> KEPMapRegionScene::sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                               int dressCount) {
    auto s = engine::Scene::create();
    s->addChild(createWithData(chibiId, petId, dressId, petCount, dressCount));
    return s;
}

engine::RefPtr<KEPMapRegionScene> KEPMapRegionScene::createWithData(int chibiId, int petId, int dressId, int petCount,
                                                                    int dressCount) {
    return engine::createWith<KEPMapRegionScene>(
        [&](KEPMapRegionScene& l) { return l.initWithData(chibiId, petId, dressId, petCount, dressCount); });
}

bool KEPMapRegionScene::initWithData(int, int, int, int, int) { return Layer::init(); }
