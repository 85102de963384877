#include "collection/KEPGroupScene.h"

engine::RefPtr<KEPGroupScene> KEPGroupScene::create() {
    return engine::createWith<KEPGroupScene>([](KEPGroupScene& l) { return l.init(); });
}

bool KEPGroupScene::init() { return Layer::init(); }
