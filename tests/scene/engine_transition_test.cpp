// A fade between scenes and the director's reset while it runs: whichever scene is on show
// leaves the touch dispatcher with it, so a later touch never reaches a freed layer.
#include <gtest/gtest.h>

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

using namespace engine;

namespace {

/// A full-screen layer that counts the touches it is given.
class CountingLayer : public Layer {
public:
    static RefPtr<CountingLayer> create(int* began) {
        return createWith<CountingLayer>([began](CountingLayer& l) {
            if (!l.init()) return false;
            l.began_ = began;
            l.setTouchEnabled(true);
            return true;
        });
    }
    bool onTouchBegan(Touch*) override {
        ++*began_;
        return true;
    }

private:
    int* began_ = nullptr;
};

RefPtr<Scene> sceneCounting(int* began) {
    auto s = Scene::create();
    s->addChild(CountingLayer::create(began));
    return s;
}

void frame(float dt = 1 / 60.f) { Director::instance().mainLoop(dt, false); }
void touch() {
    Director::instance().queueTouchBegan(1, {320, 480});
    frame();
    Director::instance().queueTouchEnded(1, {320, 480});
    frame();
}

} // namespace

TEST(TransitionFade, HandsTouchesFromTheOldSceneToTheNewAtTheEnd) {
    Director& d = Director::instance();
    d.reset();
    int oldTouches = 0, newTouches = 0;
    d.runWithScene(sceneCounting(&oldTouches));
    frame();
    d.replaceScene(TransitionFade::create(1.0f, sceneCounting(&newTouches)));
    for (int i = 0; i < 90; ++i) frame();
    touch();
    EXPECT_EQ(oldTouches, 0);
    EXPECT_EQ(newTouches, 1);
    d.reset();
}

TEST(TransitionFade, AResetInEitherHalfLeavesNoLayerRegistered) {
    for (float into : {0.2f, 0.7f}) {
        SCOPED_TRACE(into);
        Director& d = Director::instance();
        d.reset();
        int oldTouches = 0, newTouches = 0, afterTouches = 0;
        d.runWithScene(sceneCounting(&oldTouches));
        frame();
        d.replaceScene(TransitionFade::create(1.0f, sceneCounting(&newTouches)));
        frame(); // the fade becomes the running scene
        frame(into);
        d.reset(); // frees the scenes of the fade
        d.runWithScene(sceneCounting(&afterTouches));
        frame();
        touch();
        EXPECT_EQ(oldTouches + newTouches, 0);
        EXPECT_EQ(afterTouches, 1);
        d.reset();
    }
}
