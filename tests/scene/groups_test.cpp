// The groups notice in the headless engine, opened as the main menu opens it: the same
// coming-soon notice every time, and the back button or the back key back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "collection/KEPGroupScene.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "menu/MenuItemSearch.h"
#include "platform/ContentMisses.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "text/Label.h"

using namespace engine;

using engine::test::findByClass;

namespace {

// Takes the main menu's place at the bottom of the scene stack, so the tests can tell when the way
// back has led there.
class MenuStandIn : public Layer {
public:
    // The tests look the layer up by this name, so it must match the string passed to running().
    const char* className() const override { return "MenuStandIn"; }
};

RefPtr<Scene> menuStandIn() {
    auto scene = Scene::create();
    auto layer = makeRef<MenuStandIn>();
    // The layer comes from makeRef rather than a create function, so it is initialised by hand.
    layer->init();
    scene->addChild(layer);
    return scene;
}

Node* runningScene() { return Director::instance().getRunningScene(); }
bool running(const char* name) { return findByClass(runningScene(), name) != nullptr; }

class GroupsTest : public ::testing::Test {
protected:
    // Any picture or sound that was asked for but not found in the content fails the test, even if
    // its own checks passed.
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    /// As the main menu does it: no group, no name, the home page, pushed through a 0.5 s fade.
    KEPGroupScene* openGroups() {
        auto layer = KEPGroupScene::create();
        layer->setGroupStatus(false);
        layer->setGroupName("");
        layer->initGroupHome();
        auto scene = Scene::create();
        scene->addChild(layer);
        Director::instance().pushScene(TransitionFade::create(0.5f, scene));
        // 0.6 s outlasts the 0.5 s fade, so the running scene searched next is the pushed one and
        // no longer the transition. The result is null if the layer is not there.
        engine.advance(0.6f);
        return findByClass<KEPGroupScene>(runningScene(), "KEPGroupScene");
    }

    test::HeadlessEngine engine;
};

TEST_F(GroupsTest, TheNoticeEachTimeAndTheWayBack) {
    engine.launch(menuStandIn);
    // Button, key, then button again: the later rounds show that the screen can be opened anew
    // after either way back.
    for (bool byKey : {false, true, false}) {
        KEPGroupScene* groups = openGroups();
        ASSERT_NE(groups, nullptr);
        // The menu stays on the stack beneath the groups scene; going back has to bring the count
        // down to 1.
        EXPECT_EQ(Director::instance().sceneStackSize(), 2u);
        engine.advance(0.7f); // the title has dropped in and bounced
        auto* notice = findByClass<Label>(groups, "Label");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getString(), "Coming soon!");
        auto* balloon = dynamic_cast<Sprite*>(notice->getParent());
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->getPictureName(), "UI/groups/home/groups_intro_balloonblank.png");
        // This is where the balloon's own origin falls in the world, which does not depend on its
        // anchor point as getPosition() would.
        EXPECT_EQ(balloon->convertToWorldSpace({0, 0}), Vec2(335, 512));
        const Size size = balloon->getContentSize();
        EXPECT_EQ(notice->getPosition(), Vec2(size.width / 2, size.height / 2)); // centred in the balloon
        EXPECT_EQ(notice->getAnchorPoint(), Vec2(0.5f, 0.5f));
        Sprite* title = nullptr;
        groups->walk([&](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            if (s && s->getPictureName() == "UI/groups/home/groups_title.png") title = s;
        });
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getPosition(), Vec2(70, 770));

        if (byKey) {
            Director::instance().queueBackKey();
        } else {
            const auto back = findMenuItemsShowing(runningScene(), "UI/btn_backtomain_01.png");
            // The touch below uses back[0], so the test stops here unless exactly one such item is
            // found.
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0]->convertToWorldSpace({0, 0}), Vec2(496, 43));
            Director::instance().queueTouchBegan(0, back[0]->getWorldCenter());
            Director::instance().queueTouchEnded(0, back[0]->getWorldCenter());
        }
        engine.step(2);
        EXPECT_TRUE(running("MenuStandIn")) << (byKey ? "back key" : "back button");
        EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    }
}

TEST_F(GroupsTest, BuildingTheHomeTwiceShowsOneNotice) {
    engine.launch(menuStandIn);
    auto layer = KEPGroupScene::create();
    // The layer is never added to a scene; walking it directly is enough to count its labels.
    layer->initGroupHome();
    layer->initGroupHome();
    int notices = 0;
    layer->walk([&](Node* n) {
        // The comparison adds 1 for a matching label and 0 for any other, so labels with different
        // text do not disturb the count.
        if (auto* label = dynamic_cast<Label*>(n)) notices += label->getString() == "Coming soon!";
    });
    EXPECT_EQ(notices, 1);
}

TEST_F(GroupsTest, BackAsTheOnlySceneStays) {
    engine.launch([] {
        auto scene = Scene::create();
        auto layer = KEPGroupScene::create();
        layer->initGroupHome();
        scene->addChild(layer);
        return scene;
    });
    // With nothing beneath it on the stack, the back key must neither remove this scene nor end
    // the director.
    Director::instance().queueBackKey();
    engine.step(2);
    EXPECT_TRUE(running("KEPGroupScene"));
    EXPECT_FALSE(Director::instance().hasEnded());
}

} // namespace
