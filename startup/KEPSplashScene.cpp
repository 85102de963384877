/*
 * Builds the white opening screen with its logo and hands over to the version check. init() starts
 * the sound and one action sequence on the logo, and the end of that sequence calls
 * onFinishFadeIn(), which replaces the scene; no touch or timer is involved.
 */
#include "startup/KEPSplashScene.h"

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "startup/KEPCheckVersion.h"

using engine::RefPtr;

namespace {
constexpr float kFadeSeconds = 0.5f;
const engine::Color4B kWhite(255, 255, 255, 255);
} // namespace

RefPtr<engine::Scene> KEPSplashScene::scene() {
    auto s = engine::Scene::create();
    if (auto layer = create()) s->addChild(layer);
    return s;
}

RefPtr<KEPSplashScene> KEPSplashScene::create() {
    return engine::createWith<KEPSplashScene>([](KEPSplashScene& l) { return l.init(); });
}

bool KEPSplashScene::init() {
    if (!Layer::init()) return false;
    auto white = engine::LayerColor::create(kWhite);
    white->setPosition(0, 0);
    addChild(white);

    auto logo = engine::Sprite::create("splash/splash_logo.png");
    logo->setPosition(KEPGlobal::screenSize.width / 2, KEPGlobal::screenSize.height / 2);
    // Starts fully transparent, so the fade-in begins from plain white.
    logo->setOpacity(0);
    addChild(logo);
    engine::AudioEngine::instance().playEffect("sfx/logo_intro_3.mp3");
    // The steps run one after another: 5 seconds of fade and 2 of hold, so the scene change begins
    // about 7 seconds after the sequence starts.
    logo->runAction(engine::Sequence::create({engine::FadeIn::create(kFadeInSeconds), engine::DelayTime::create(kHoldSeconds),
                                              engine::CallFunc::create([this] { onFinishFadeIn(); })}));
    return true;
}

void KEPSplashScene::onFinishFadeIn() {
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, KEPCheckVersion::scene()));
}
