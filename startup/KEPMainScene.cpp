#include "startup/KEPMainScene.h"

engine::RefPtr<engine::Scene> KEPMainScene::scene() {
    auto s = engine::Scene::create();
    s->addChild(create());
    return s;
}

engine::RefPtr<KEPMainScene> KEPMainScene::create() {
    return engine::createWith<KEPMainScene>([](KEPMainScene& l) { return l.init(); });
}

bool KEPMainScene::init() { return Layer::init(); }
