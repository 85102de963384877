// An ordinary full-screen layer behind the nodes under test: counts the touches that reach it,
// so a test can tell which touches a menu or a view took and which fell through.
#pragma once

#include "nodes/Layer.h"

namespace engine::test {

class TouchCountingLayer : public Layer {
public:
    static RefPtr<TouchCountingLayer> create() {
        return createWith<TouchCountingLayer>([](TouchCountingLayer& l) {
            if (!l.init()) return false;
            l.setTouchEnabled(true);
            return true;
        });
    }
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

} // namespace engine::test
