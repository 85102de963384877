#include "startup/KEPCheckVersion.h"

engine::RefPtr<engine::Scene> KEPCheckVersion::scene() {
    auto s = engine::Scene::create();
    s->addChild(create());
    return s;
}

engine::RefPtr<KEPCheckVersion> KEPCheckVersion::create() {
    return engine::createWith<KEPCheckVersion>([](KEPCheckVersion& l) { return l.init(); });
}

bool KEPCheckVersion::init() { return Layer::init(); }
