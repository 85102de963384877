/*
 * Lays out the page under root_ and leaves it by popping the scene. init() makes only an empty
 * root, so initGroupHome() has to follow it; calling that again rebuilds the page, since it clears
 * the root first. The menu button and the back key both end in onTapBackToMain(), where leaving_
 * lets a single pop through.
 */
#include "collection/KEPGroupScene.h"

#include "actions/Actions.h"
#include "app/DesignRoot.h"
#include "audio/AudioEngine.h"
#include "director/Director.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "nodes/Sprite.h"
#include "text/Label.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Layout, in the root node's 640 x 960 points.
const Vec2 kCentre(320, 480);
const float kTitleX = 70;
const float kTitleStartY = 960;
const float kTitleSteps[][2] = {{750, 0.5f}, {790, 0.2f}, {770, 0.2f}}; // y, seconds: drops in and bounces
const Vec2 kBackAt(496, 43);
const Vec2 kChibiAt(40, 440);
const Vec2 kBalloonAt(335, 512);

const char* const kFont = "fonts/Cutie Patootie.ttf";
constexpr float kNoticeSize = 40;
const engine::Color3B kNoticeColour{249, 243, 229};
const char* const kBackSound = "sfx/sfx_home_back_btn_3_bal.mp3";

// Anchors the picture at its lower left corner, so `at` is that corner and not the centre.
RefPtr<engine::Sprite> corneredPicture(const char* file, Vec2 at) {
    auto sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at);
    return sprite;
}

} // namespace

RefPtr<KEPGroupScene> KEPGroupScene::create() {
    return engine::createWith<KEPGroupScene>([](KEPGroupScene& l) { return l.init(); });
}

bool KEPGroupScene::init() {
    if (!Layer::init()) return false;
    root_ = DesignRoot::create();
    addChild(root_);
    setKeypadEnabled(true);
    return true;
}

void KEPGroupScene::initGroupHome() {
    root_->removeAllChildren();
    auto background = engine::Sprite::create("UI/groups/home/groups_bg_all.png");
    background->setPosition(kCentre);
    root_->addChild(background);

    auto title = corneredPicture("UI/groups/home/groups_title.png", {kTitleX, kTitleStartY});
    std::vector<RefPtr<engine::FiniteTimeAction>> drop;
    // Each step holds y first and seconds second. The title falls from 960 to 750 in 0.5 s, rises
    // to 790 and settles at 770 in 0.2 s each, 0.9 s in all, with x unchanged.
    for (const auto& step : kTitleSteps) drop.push_back(engine::MoveTo::create(step[1], {kTitleX, step[0]}));
    title->runAction(engine::Sequence::create(drop));
    root_->addChild(title);

    auto back = engine::MenuItemImage::create("UI/btn_backtomain_01.png", "UI/btn_backtomain_02.png",
                                              [this](engine::MenuItem*) { onTapBackToMain(); });
    back->setAnchorPoint({0, 0});
    back->setPosition(kBackAt);
    auto menu = engine::Menu::create({back});
    // With the menu at the origin, kBackAt can be read directly in the root's coordinates.
    menu->setPosition(0, 0);
    root_->addChild(menu);

    root_->addChild(corneredPicture("UI/groups/home/groups_chibi.png", kChibiAt));
    auto balloon = corneredPicture("UI/groups/home/groups_intro_balloonblank.png", kBalloonAt);
    auto notice = engine::Label::create("Coming soon!", kFont, kNoticeSize);
    notice->setColor(kNoticeColour);
    // The notice is a child of the balloon, so half the balloon's size is its centre wherever the
    // balloon stands.
    const engine::Size size = balloon->getContentSize();
    notice->setPosition(size.width / 2, size.height / 2);
    balloon->addChild(notice);
    root_->addChild(balloon);
}

void KEPGroupScene::onTapBackToMain() {
    auto& director = engine::Director::instance();
    // Pop only once, and never the last scene (that would end the game).
    if (leaving_ || director.sceneStackSize() < 2) return;
    // Set before the pop and not reset, so a second tap or back key during the change of scene is
    // ignored. The early return above leaves it false.
    leaving_ = true;
    engine::AudioEngine::instance().playEffect(kBackSound);
    director.popScene();
}
