/*
 * Asks whether to leave the preparation and, on confirm, sends a start-match request whose success
 * opens the main menu. The request number remembered in onTapPopOk both blocks further taps and
 * lets onRequestSuccess recognise its own reply. The owner hears of closing and of the back key
 * through callbacks.
 */
#include "progression/KEPPrepPopupScene.h"

#include "app/KEPGlobal.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/GoHomePanel.h"
#include "net/KEPConnect.h"
#include "startup/KEPMainScene.h"

using engine::RefPtr;

namespace {
constexpr float kSceneFade = 0.5f;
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
    GoHomePanel::Buttons buttons = GoHomePanel::build(
        container.get(), [this] { onTapPopOk(confirm_.get()); }, [this] { onTapNoWay(close_.get()); });
    confirm_ = buttons.confirm;
    close_ = buttons.close;
    setKeypadEnabled(true);
    return true;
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
    // The number is taken before sending, so it is already set if the reply arrives during the
    // call: after 7 requests this one is 8.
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
    // A reply to another request is ignored; origin 0 is accepted as well.
    if (!isSent() || leaving_ || (origin != 0 && origin != startRequest_)) return;
    leaving_ = true; // one way out
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kSceneFade, KEPMainScene::scene()));
}

void KEPPrepPopupScene::onRequestError(const std::string&) {}
