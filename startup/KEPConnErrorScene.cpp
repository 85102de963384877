/*
 * Shows a notice picture and a back button whose tap builds the next scene through one factory
 * shared by all instances, so the target can still change while the notice is up.
 */
#include "startup/KEPConnErrorScene.h"

#include "base/Log.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "nodes/Sprite.h"

using engine::RefPtr;

namespace {
constexpr float kFadeSeconds = 0.5f;
const engine::Vec2 kBackButtonPos(80, 110);

// The function-local static is built on first use, so setBackSceneFactory works however early it
// is called; it starts empty, which onTapBack checks for.
KEPConnErrorScene::SceneFactory& backScene() {
    static KEPConnErrorScene::SceneFactory factory;
    return factory;
}
} // namespace

RefPtr<engine::Scene> KEPConnErrorScene::scene() {
    auto s = engine::Scene::create();
    s->addChild(create());
    return s;
}

RefPtr<KEPConnErrorScene> KEPConnErrorScene::create() {
    return engine::createWith<KEPConnErrorScene>([](KEPConnErrorScene& l) { return l.init(); });
}

bool KEPConnErrorScene::init() {
    if (!Layer::init()) return false;
    auto background = engine::Sprite::create("UI/notif/nointernet_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);

    auto back = engine::MenuItemImage::create("UI/btn_back_01.png", "UI/btn_back_02.png",
                                              [this](engine::MenuItem*) { onTapBack(); });
    if (!back) return false;
    back->setPosition(kBackButtonPos);
    auto menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void KEPConnErrorScene::setBackSceneFactory(SceneFactory factory) { backScene() = std::move(factory); }

void KEPConnErrorScene::onTapBack() {
    if (!backScene()) {
        engine::log("connection error: no scene to go back to");
        return;
    }
    // The factory runs at tap time, so the last one set counts; when it returns null the notice
    // stays up and the button can be tapped again.
    auto next = backScene()();
    if (next) engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}
