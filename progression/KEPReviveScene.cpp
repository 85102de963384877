#include "progression/KEPReviveScene.h"

// Placeholder: the interface the menu and the selection push.
engine::RefPtr<engine::Scene> KEPReviveScene::scene() {
    auto scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::RefPtr<KEPReviveScene> KEPReviveScene::create() {
    return engine::createWith<KEPReviveScene>([](KEPReviveScene& r) { return r.init(); });
}

bool KEPReviveScene::init() { return Layer::init(); }
