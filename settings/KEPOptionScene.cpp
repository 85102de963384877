#include "settings/KEPOptionScene.h"

engine::RefPtr<engine::Scene> KEPOptionScene::scene() {
    auto s = engine::Scene::create();
    s->addChild(create());
    return s;
}

engine::RefPtr<KEPOptionScene> KEPOptionScene::create() {
    return engine::createWith<KEPOptionScene>([](KEPOptionScene& l) { return l.init(); });
}

bool KEPOptionScene::init() { return Layer::init(); }
