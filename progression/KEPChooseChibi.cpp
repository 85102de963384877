#include "progression/KEPChooseChibi.h"

// Placeholder: the interface the preparation opens.
engine::RefPtr<KEPChooseChibi> KEPChooseChibi::create() {
    return engine::createWith<KEPChooseChibi>([](KEPChooseChibi& c) { return c.init(); });
}

engine::RefPtr<engine::Scene> KEPChooseChibi::sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                            int dressCount, int regionId, int level) {
    auto scene = engine::Scene::create();
    auto chooser = create();
    chooser->getData(chibiId, petId, dressId, petCount, dressCount, regionId, level);
    chooser->initChibiDescription();
    chooser->initChibi();
    scene->addChild(chooser);
    return scene;
}

bool KEPChooseChibi::init() { return Layer::init(); }
void KEPChooseChibi::getData(int, int, int, int, int, int, int) {}
void KEPChooseChibi::initChibiDescription() {}
void KEPChooseChibi::initChibi() {}
