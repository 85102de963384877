#include "progression/KEPPreparationScene.h"

// Placeholder: the interface the other screens open.
engine::RefPtr<engine::Scene> KEPPreparationScene::sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                                 int dressCount, int regionId, int level) {
    auto scene = engine::Scene::create();
    scene->addChild(createWithData(chibiId, petId, dressId, petCount, dressCount, regionId, level));
    return scene;
}

engine::RefPtr<KEPPreparationScene> KEPPreparationScene::createWithData(int chibiId, int petId, int dressId,
                                                                        int petCount, int dressCount, int regionId,
                                                                        int level) {
    return engine::createWith<KEPPreparationScene>([&](KEPPreparationScene& s) {
        return s.initWithData(chibiId, petId, dressId, petCount, dressCount, regionId, level);
    });
}

bool KEPPreparationScene::initWithData(int, int, int, int, int, int regionId, int level) {
    if (!Layer::init()) return false;
    regionId_ = regionId;
    level_ = level;
    return true;
}

void KEPPreparationScene::enableInput(bool) {}
