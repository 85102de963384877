#include "progression/KEPPrepPopupScene.h"

#include <algorithm>
#include <vector>

#include "app/KEPGlobal.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/KEPConnect.h"
#include "nodes/Sprite.h"
#include "startup/KEPMainScene.h"
#include "text/Label.h"

using engine::RefPtr;

namespace {

const char* const kFont = "fonts/Cutie Patootie.ttf";
constexpr float kFontSize = 32;
const engine::Color3B kTextColour{134, 86, 93};
constexpr float kBackdropScale = 8;
constexpr uint8_t kBackdropOpacity = 100;
constexpr float kSceneFade = 0.5f;
constexpr float kTextMargin = 40; ///< between the lines and the panel's sides

/// The four lines, each with its height above the screen's middle.
struct Line {
    const char* text;
    float dy;
};
constexpr Line kLines[] = {
    {"Are you sure you want to go back?", 80},
    {"If you leave now, you probably won't get", 40},
    {"the chance to fight this monster again", 0},
    {"any time soon, you know.", -40},
};

const char* const kConfirmText = "That's okay!";
constexpr float kConfirmDx = -75, kConfirmDy = -200, kConfirmTextDx = 125;
constexpr float kCloseDx = 210, kCloseDy = 242;

engine::Vec2 middle() { return {KEPGlobal::screenSize.width / 2, KEPGlobal::screenSize.height / 2}; }

} // namespace

RefPtr<KEPPrepPopupScene> KEPPrepPopupScene::create() {
    return engine::createWith<KEPPrepPopupScene>([](KEPPrepPopupScene& p) { return p.init(); });
}

bool KEPPrepPopupScene::init() {
    if (!Layer::init()) return false;
    auto container = engine::Node::create();
    container->setScale(KEPGlobal::scaleFactor);
    container->setPosition(0, 0);
    addChild(container);
    addBackdrop(container.get());
    addLines(container.get());
    addButtons(container.get());
    setKeypadEnabled(true);
    return true;
}

void KEPPrepPopupScene::addBackdrop(engine::Node* container) {
    auto shade = engine::Sprite::create("Default.png");
    // At least eight times its size, and enough to dim the whole screen.
    const engine::Size tile = shade->getContentSize();
    const engine::Size screen = KEPGlobal::screenSize;
    float scale = kBackdropScale;
    if (tile.width > 0 && tile.height > 0)
        scale = std::max({scale, screen.width / tile.width, screen.height / tile.height});
    shade->setScale(scale);
    shade->setOpacity(kBackdropOpacity);
    shade->setPosition(middle());
    container->addChild(shade);
    for (const char* picture : {"UI/paused/paused_bg_blank.png", "UI/notif/gohome_panel.png"}) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(middle());
        container->addChild(sprite);
        panelWidth_ = sprite->getContentSize().width;
    }
}

void KEPPrepPopupScene::addLines(engine::Node* container) {
    std::vector<RefPtr<engine::Label>> labels;
    float widest = 0;
    for (const Line& line : kLines) {
        auto label = engine::Label::create(line.text, kFont, kFontSize);
        label->setColor(kTextColour);
        label->setPosition(middle() + engine::Vec2(0, line.dy));
        container->addChild(label);
        widest = std::max(widest, label->getContentSize().width);
        labels.push_back(label);
    }
    // The lines keep one size, small enough for the widest to stay on the panel.
    if (widest > panelWidth_ - 2 * kTextMargin && widest > 0)
        for (auto& label : labels) label->setScale((panelWidth_ - 2 * kTextMargin) / widest);
}

void KEPPrepPopupScene::addButtons(engine::Node* container) {
    const engine::Vec2 mid = middle();
    confirm_ = engine::MenuItemImage::create("UI/btn_confirmed_01.png", "UI/btn_confirmed_02.png",
                                             [this](engine::MenuItem* item) { onTapPopOk(item); });
    confirm_->setPosition(mid + engine::Vec2(kConfirmDx, kConfirmDy));
    close_ = engine::MenuItemImage::create("UI/btn_close_01.png", "UI/btn_close_02.png",
                                           [this](engine::MenuItem* item) { onTapNoWay(item); });
    close_->setPosition(mid + engine::Vec2(kCloseDx, kCloseDy));
    auto menu = engine::Menu::create({confirm_, close_});
    menu->setPosition(0, 0);
    container->addChild(menu);

    auto caption = engine::Label::create(kConfirmText, kFont, kFontSize);
    caption->setColor(kTextColour);
    caption->setPosition(confirm_->getPosition() + engine::Vec2(kConfirmTextDx, 0));
    container->addChild(caption);
}

void KEPPrepPopupScene::enableButtons(bool enabled) {
    confirm_->setEnabled(enabled);
    close_->setEnabled(enabled);
}

void KEPPrepPopupScene::show() {
    setVisible(true);
    enableButtons(true);
}

void KEPPrepPopupScene::onTapPopOk(engine::MenuItem*) {
    if (!isVisible() || isSent()) return;
    enableButtons(false);
    KEPConnect* client = KEPConnect::singleton();
    client->setListener(this);
    startRequest_ = client->requestsSent() + 1;
    // Leaving spends this match's start, without the power-ups the preparation reserved.
    client->reqStartMatch(chibiId_, petId_, 0, 0, 0, 0);
}

void KEPPrepPopupScene::onTapNoWay(engine::MenuItem*) {
    if (!isVisible() || isSent()) return;
    setVisible(false);
    if (onClose_) onClose_();
}

void KEPPrepPopupScene::keyBackClicked() {
    if (onBackKey_) onBackKey_();
}

void KEPPrepPopupScene::onRequestSuccess() {
    const uint64_t origin = KEPConnect::singleton()->replyOrigin();
    if (!isSent() || leaving_ || (origin != 0 && origin != startRequest_)) return;
    leaving_ = true; // one way out
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kSceneFade, KEPMainScene::scene()));
}

void KEPPrepPopupScene::onRequestError(const std::string&) {}
