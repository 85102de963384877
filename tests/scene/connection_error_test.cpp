// The connection-error scene and how a failed server request reaches it: its picture and
// back button, the whole scene stack replaced (also in the middle of a pushed overlay), the
// version request's failure leaving the scene, and the one-second countdown of the store.
#include <gtest/gtest.h>

#include "app/NodeTick.h"
#include "director/Director.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnect.h"
#include "nodes/Sprite.h"
#include "startup/KEPConnErrorScene.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingListener.h"

using namespace engine;

using engine::test::findByClass;

namespace {

/// A layer that only carries a class name, to tell scenes apart.
class MarkerLayer : public Layer {
public:
    // Only the pointer is kept, so the name has to outlive the layer. The tests pass string
    // literals, which do.
    explicit MarkerLayer(const char* name) : name_(name) {}
    const char* className() const override { return name_; }

private:
    const char* name_;
};

RefPtr<Scene> markedScene(const char* name) {
    auto scene = Scene::create();
    scene->addChild(makeRef<MarkerLayer>(name));
    return scene;
}

// Only the running scene is searched, so a scene further down the stack does not count.
bool running(const char* name) { return findByClass(Director::instance().getRunningScene(), name) != nullptr; }

class ConnectionErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.launch([] { return markedScene("HomeLayer"); });
        connect = KEPConnect::singleton();
        // The connection is one object shared by all tests, so whatever an earlier test left in it
        // is dropped before this test's listener is set.
        connect->resetState();
        connect->setListener(&listener);
    }
    void TearDown() override {
        connect->resetState();
        // The factory is static too and would otherwise stay set for the next test.
        KEPConnErrorScene::setBackSceneFactory({});
    }
    // The failure is handed straight to the receiving method, so no network is involved and the
    // outcome depends only on the request's tag.
    void failTransport(const std::string& tag) {
        HttpResponse failed;
        failed.tag = tag;
        failed.error = "Connection refused";
        connect->onReceive(tag, failed);
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the
    // listener.
    test::HeadlessEngine engine;
    test::RecordingListener listener;
    KEPConnect* connect = nullptr;
};

TEST_F(ConnectionErrorTest, PictureAndBackButton) {
    auto layer = KEPConnErrorScene::create();
    ASSERT_TRUE(layer);
    auto* background = findByClass<Sprite>(layer.get(), "Sprite");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPictureName(), "UI/notif/nointernet_bg.png");
    EXPECT_EQ(background->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(background->getPosition(), Vec2(0, 0));
    auto* back = findByClass<MenuItemImage>(layer.get(), "MenuItemImage");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->normalImageName(), "UI/btn_back_01.png");
    auto* pressed = dynamic_cast<Sprite*>(back->getSelectedImage());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->getPictureName(), "UI/btn_back_02.png");
    // This is the point that the tests of the back button touch, so moving the button means
    // changing them as well.
    EXPECT_EQ(back->convertToWorldSpace(back->getAnchorPointInPoints()), Vec2(80, 110));
}

TEST_F(ConnectionErrorTest, AFailedRequestReplacesTheWholeStack) {
    Director::instance().pushScene(markedScene("MatchLayer"));
    engine.advance(0.1f);
    ASSERT_EQ(Director::instance().sceneStackSize(), 2u);
    failTransport("reqEndMatch");
    // The wait gives the change of scene time to finish before the running scene is examined.
    engine.advance(0.6f);
    // The listener hears a general message, not the transport's own "Connection refused".
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"error: Request failed"}));
    EXPECT_TRUE(running("KEPConnErrorScene"));
    // Both the pushed scene and the one below it are gone, so nothing is left to return to.
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
}

TEST_F(ConnectionErrorTest, AFailedVersionRequestKeepsTheScene) {
    // The listener is told about this failure as about the others, but the tag of the version
    // request keeps the error scene from opening.
    failTransport("reqVersion");
    engine.advance(0.6f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"error: Request failed"}));
    EXPECT_TRUE(running("HomeLayer"));
}

TEST_F(ConnectionErrorTest, TheBackButtonOpensTheFirstScene) {
    KEPConnErrorScene::setBackSceneFactory([] { return markedScene("CheckLayer"); });
    failTransport("reqUpdate");
    engine.advance(0.6f);
    ASSERT_TRUE(running("KEPConnErrorScene"));
    engine.touchDown({80, 110});
    engine.touchUp({80, 110});
    engine.advance(0.6f);
    EXPECT_TRUE(running("CheckLayer"));
    EXPECT_FALSE(running("KEPConnErrorScene"));
}

TEST_F(ConnectionErrorTest, WithoutAFirstSceneTheBackButtonStays) {
    KEPConnErrorScene::setBackSceneFactory({}); // the application sets one at launch
    failTransport("reqUpdate");
    engine.advance(0.6f);
    engine.touchDown({80, 110});
    engine.touchUp({80, 110});
    engine.advance(0.6f);
    // With an empty factory there is no scene to open, so the press must leave the error scene
    // running.
    EXPECT_TRUE(running("KEPConnErrorScene"));
}

TEST_F(ConnectionErrorTest, TheOneSecondTickCountsTheStoreDown) {
    KEPConnect::attachTick();
    HttpResponse reply;
    reply.succeeded = true;
    // Chibi 1 starts with three seconds to wait and pet 4 with one, so they reach zero on
    // different ticks.
    reply.body = R"({"code":200,"chibi":{"1":{"wait_time":3}},"pets":{"4":{"wait_time":1}}})";
    connect->onReceive("reqUpdate", reply);
    connect->setMode(0);
    NodeTick* tick = NodeTick::shared();
    ASSERT_NE(tick, nullptr);
    // Steps frames until `n` more ticks have run (at most 10 s of game time).
    auto ticks = [&](unsigned n) {
        // The target is an absolute count, so ticks that ran before the call do not matter.
        const unsigned until = tick->ticks() + n;
        for (int frame = 0; frame < 600 && tick->ticks() < until; ++frame) engine.step();
    };
    ticks(1);
    EXPECT_EQ(connect->getChibiSleepTime(1), 2);
    EXPECT_EQ(connect->getPetWaitTime(4), 0);
    ticks(4);
    // Five ticks have now run. The chibi's time went 3, 2, 1, 0 and then stayed at 0, as the pet's
    // did after the first tick, so the countdown never goes negative.
    EXPECT_EQ(connect->getChibiSleepTime(1), 0);
    EXPECT_EQ(connect->getPetWaitTime(4), 0);
}

} // namespace
