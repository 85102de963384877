/*
 * Shows the coin packs, lets the player pick one, runs its purchase in a scene pushed on top and
 * then asks the game server to credit the coins. Buying locks the input and shows the wait text;
 * onSuccessBuyItem() sends the credit request, and the reply handlers or onFailBuyItem() unlock
 * the popup again. creditRequest_ links a reply to that request, so that replies to other requests
 * are passed over. After a successful credit, or when the player closes the popup, back() returns
 * to the place named in showAndBackTo().
 */
#include "store/KEPBuyPopUp.h"

#include "app/DesignRoot.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "collection/KEPDiaryLayer.h"
#include "director/Director.h"
#include "menu/Menu.h"
#include "net/KEPConnect.h"
#include "net/PendingPurchases.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "match/KEPOTOfferScene.h"
#include "progression/KEPPreparationScene.h"
#include "store/CoinPacks.h"
#include "text/Label.h"
#include "store/KEPBuyPopVorrel.h"

namespace {

constexpr const char* kFont = "fonts/aklatan.ttf";
constexpr float kPackFontSize = 36;
constexpr float kWaitFontSize = 40;
const engine::Color3B kBrown{169, 108, 91};
constexpr const char* kWaitText = "please wait...";
constexpr const char* kNotCreditedYet = "Your coins are safe: they arrive at the next start.";
constexpr int kPopupZ = 99;
constexpr int kPurchaseZ = 100;

struct PackPlace {
    float x, y;
};
// Indexed like coinpacks::kPacks: three packs in the upper row and two in the lower. addPack()
// reads both tables with the same index, so they must keep the same length and order.
constexpr PackPlace kPlaces[5] = {{170, 540}, {320, 540}, {470, 540}, {240, 380}, {400, 380}};

constexpr const char* kPackNormal = "UI/buy_coins/buycoins_btn_01.png";
constexpr const char* kPackSelected = "UI/buy_coins/buycoins_btn_02.png";

void playSfx(const char* path) { engine::AudioEngine::instance().playEffect(path); }

} // namespace

engine::RefPtr<KEPBuyPopUp> KEPBuyPopUp::create() {
    return engine::createWith<KEPBuyPopUp>([](KEPBuyPopUp& p) { return p.init(); });
}

engine::RefPtr<engine::Scene> KEPBuyPopUp::scene(const std::string& target) {
    auto scene = engine::Scene::create();
    auto root = DesignRoot::create();
    auto popup = create();
    popup->setPosition({0, 0});
    root->addChild(popup, kPopupZ);
    scene->addChild(root);
    // No layer is handed over, so with the target "diary" this scene is popped without refreshing
    // a book.
    popup->showAndBackTo(target, nullptr);
    return scene;
}

bool KEPBuyPopUp::init() {
    if (!Layer::init()) return false;
    setContentSize({DesignRoot::kWidth, DesignRoot::kHeight});
    setAnchorPoint({0, 0});
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setClaimsBackKey(true);

    auto background = engine::Sprite::create("UI/details_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition({0, 0});
    const engine::Size size = background->getContentSize();
    // An empty picture size would mean a division by zero below. Width and height are scaled
    // separately, so the picture fills the design area whatever its proportions.
    if (size.width > 0 && size.height > 0)
        background->setScale(DesignRoot::kWidth / size.width, DesignRoot::kHeight / size.height);
    addChild(background);

    auto panel = engine::Sprite::create("UI/buy_coins/buycoins_panel.png");
    panel->setPosition({320, 480});
    addChild(panel, 1);

    auto handle = [this](engine::MenuItem* item) { handleButton(item); };
    auto close = engine::MenuItemImage::create("UI/btn_close_01.png", "UI/btn_close_02.png", handle);
    close->setPosition({545, 730});
    close->setTag(kTagClose);
    auto buy = engine::MenuItemImage::create("UI/btn_buy_01.png", "UI/btn_buy_02.png", handle);
    buy->setPosition({320, 200});
    buy->setTag(kTagBuy);
    auto buttons = engine::Menu::create({close, buy});
    buttons->setPosition({0, 0});
    addChild(buttons, 2);
    buttonMenu_ = buttons.get();

    auto packs = engine::Menu::create();
    packs->setPosition({0, 0});
    addChild(packs, 2);
    packMenu_ = packs.get();
    // packMenu_ must be set by now, because addPack() puts its button there. It also fills
    // packButtons_, which the next line needs in order to mark the first pack as picked.
    for (int i = 0; i < 5; ++i) addPack(i);
    packButtons_[0]->setNormalImage(engine::Sprite::create(kPackSelected));

    auto wait = engine::Label::create(kWaitText, kFont, kWaitFontSize);
    wait->setColor(kBrown);
    wait->setPosition({KEPGlobal::screenSize.width / 2, KEPGlobal::screenSize.height - 330});
    wait->setVisible(false);
    addChild(wait, 99);
    waitLabel_ = wait.get();

    enableInput(true);
    return true;
}

void KEPBuyPopUp::addPack(int index) {
    const coinpacks::CoinPack& pack = coinpacks::kPacks[static_cast<size_t>(index)];
    const PackPlace place = kPlaces[index];
    auto button = engine::MenuItemImage::create(kPackNormal, kPackSelected,
                                                [this](engine::MenuItem* item) { handleRadio(item); });
    button->setPosition({place.x, place.y});
    // The tag is the pack's number, 1 to 5, not its index; handleRadio() copies it to selected_,
    // and from there it goes to the purchase.
    button->setTag(pack.number);
    packMenu_->addItem(button);
    packButtons_[static_cast<size_t>(index)] = button.get();

    // The coin amount and the coin picture, centred together on the button.
    auto amount = engine::Node::create();
    amount->setPosition({place.x, place.y - 5});
    auto label = engine::Label::create(engine::format("%iK", pack.thousands), kFont, kPackFontSize);
    label->setAnchorPoint({0, 0.5f});
    auto coin = engine::Sprite::create("UI/buy_coins/buycoins_icon_coin.png");
    coin->setAnchorPoint({1, 0.5f});
    // Half the joint width of text and coin. With a 60 wide label and a 40 wide coin q is 50: the
    // label runs from -40 to 20 and the coin from 20 to 60, so they touch, and the pair is centred
    // 10 to the right of the button's middle.
    const float q = (label->getContentSize().width + coin->getContentSize().width) / 2;
    label->setPosition({10 - q, 0});
    coin->setPosition({q + 10, 0});
    amount->addChild(label);
    amount->addChild(coin);
    addChild(amount, 3);

    auto price = engine::Label::create(engine::format("%.0f VP", double(pack.pricePoints)), kFont, kPackFontSize);
    price->setColor(kBrown);
    price->setAnchorPoint({0.5f, 0.5f});
    price->setPosition({place.x, place.y - 75});
    addChild(price, 3);
}

// Sets where back() will lead; a target it does not know makes back() do nothing. For "diary" the
// layer must be a KEPDiaryLayer that is still alive when the popup closes, since back() casts the
// untyped pointer without a check. For other targets the pointer is dropped.
void KEPBuyPopUp::showAndBackTo(const std::string& target, void* layer) {
    setVisible(true);
    backTarget_ = target;
    backLayer_ = target == "diary" ? layer : nullptr;
}

void KEPBuyPopUp::enableInput(bool enabled) {
    inputEnabled_ = enabled;
    if (buttonMenu_) buttonMenu_->setEnabled(enabled);
    if (packMenu_) packMenu_->setEnabled(enabled);
}

// Visible text alone does not mean waiting: after a failed credit the same label shows the reason
// while input is already on again.
bool KEPBuyPopUp::isWaiting() const { return waitLabel_ && waitLabel_->isVisible() && !inputEnabled_; }

std::string KEPBuyPopUp::getWaitText() const {
    return waitLabel_ && waitLabel_->isVisible() ? waitLabel_->getString() : std::string();
}

bool KEPBuyPopUp::onTouchBegan(engine::Touch*) { return isVisible(); } // nothing under the popup

void KEPBuyPopUp::keyBackClicked() {
    // During a purchase the back key is ignored, as the menus are, so the popup stays in place to
    // receive the result.
    if (!isVisible() || !inputEnabled_) return;
    playSfxClose();
    back();
}

void KEPBuyPopUp::handleRadio(engine::MenuItem* sender) {
    playSfxPick();
    // Every button gets its picture anew, which clears the earlier pick without having to remember
    // it.
    for (engine::MenuItemImage* button : packButtons_)
        button->setNormalImage(engine::Sprite::create(button == sender ? kPackSelected : kPackNormal));
    selected_ = sender->getTag();
}

void KEPBuyPopUp::handleButton(engine::MenuItem* sender) {
    if (sender->getTag() == kTagClose) {
        playSfxClose();
        back();
    } else if (sender->getTag() == kTagBuy) {
        playSfxCring();
        showWait(kWaitText);
        // Stays off until a reply handler or onFailBuyItem() turns it on again; meanwhile a second
        // tap cannot start another purchase.
        enableInput(false);
        startPurchase();
    }
}

// The purchase gets a scene of its own on top of the current one, and this popup is passed along
// as the receiver of the result.
void KEPBuyPopUp::startPurchase() {
    auto scene = engine::Scene::create();
    auto holder = DesignRoot::create();
    auto purchase = KEPBuyPopVorrel::create();
    purchase->setPosition({0, 0});
    holder->addChild(purchase, kPurchaseZ);
    scene->addChild(holder);
    engine::Director::instance().pushScene(scene);
    purchase->buyStart(this, selected_);
}

void KEPBuyPopUp::back() {
    // The store is either a pushed scene, which is popped, or a child of the offer or the
    // preparation, which is only hidden so that it can be shown again. In the child case the
    // parent's type is checked, and with a different parent nothing beyond the hiding happens.
    auto& director = engine::Director::instance();
    if (backTarget_ == "main") {
        playSfxConfirm();
        director.popScene();
    } else if (backTarget_ == "revive") {
        director.popScene();
    } else if (backTarget_ == "diary") {
        // The book below shows the coins the store may have added.
        if (backLayer_) static_cast<KEPDiaryLayer*>(backLayer_)->updateScene();
        director.popScene();
    } else if (backTarget_ == "offer") {
        // The one-time offer keeps the store as its child and takes over here.
        setVisible(false);
        if (auto* offer = dynamic_cast<KEPOTOfferScene*>(getParent())) offer->hideBuyPopUp();
    } else if (backTarget_ == "preparation") {
        // The preparation keeps the store as its child and takes over here.
        setVisible(false);
        if (auto* preparation = dynamic_cast<KEPPreparationScene*>(getParent())) preparation->enableInput(true);
    }
}

void KEPBuyPopUp::showWait(const std::string& text) {
    if (!waitLabel_) return;
    waitLabel_->setString(text);
    waitLabel_->setVisible(true);
}

void KEPBuyPopUp::hideWait() {
    if (waitLabel_) waitLabel_->setVisible(false);
}

// Accepts the reply to the credit request and replies with origin 0. While no credit is
// outstanding creditRequest_ is 0, so any numbered reply is turned away.
bool KEPBuyPopUp::isOwnReply() const {
    const uint64_t origin = KEPConnect::singleton()->replyOrigin();
    return origin == 0 || origin == creditRequest_;
}

// ---- the purchase's end -------------------------------------------------------------------

void KEPBuyPopUp::onSuccessBuyItem(int item, const std::string& token) {
    if (token == "vorrelpay") engine::log("vorrelpay success!");
    // The token is masked before it reaches the log.
    engine::log("success buy item %i token:%s", item, engine::maskSecret(token).c_str());
    KEPConnect* client = KEPConnect::singleton();
    client->setListener(this);
    // The number the next request will get: after 7 sent requests it is 8. It has to be taken
    // right before reqBuyItem(), as another request in between would take that number and the
    // credit's own reply would be ignored.
    creditRequest_ = client->requestsSent() + 1;
    client->reqBuyItem(item, token);
}

void KEPBuyPopUp::onRequestSuccess() {
    if (!isOwnReply()) return;
    creditRequest_ = 0;
    onConsumeAllItemsOver();
}

void KEPBuyPopUp::onConsumeAllItemsOver() {
    hideWait();
    enableInput(true);
    back();
}

void KEPBuyPopUp::onRequestError(const std::string& message) {
    if (!isOwnReply()) return;
    // Read before the reset below, which would otherwise erase the difference between a failed
    // credit and an error with no credit under way.
    const bool credit = creditRequest_ != 0;
    creditRequest_ = 0;
    hideWait();
    enableInput(true);
    if (!credit || message.empty()) return; // the purchase popup was closed
    // A purchase still kept is credited at the next start; a refused one says why.
    showWait(PendingPurchases().empty() ? message : kNotCreditedYet);
}

// No credit request is sent and back() is not called, so the popup stays open with the same pack
// selected.
void KEPBuyPopUp::onFailBuyItem() {
    engine::log("fail buy item!");
    hideWait();
    enableInput(true);
}

void KEPBuyPopUp::playSfxPick() { playSfx("sfx/sfx_pick_ok_btn_2.mp3"); }
void KEPBuyPopUp::playSfxClose() { playSfx("sfx/sfx_cancel_btn_3_bal.mp3"); }
void KEPBuyPopUp::playSfxCring() { playSfx("sfx/sfx_buy_btn_1.mp3"); }
void KEPBuyPopUp::playSfxConfirm() { playSfx("sfx/sfx_home_back_btn_3_bal.mp3"); }
