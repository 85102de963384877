#include "progression/KEPTutorial.h"

engine::RefPtr<KEPTutorial> KEPTutorial::create() {
    return engine::createWith<KEPTutorial>([](KEPTutorial& l) { return l.init(); });
}

bool KEPTutorial::init() { return Layer::init(); }

void KEPTutorial::show(const std::string&, engine::Vec2) {}
