/*
 * Runs one coin purchase as a chain: portal sign-in, transaction, payment page, credit. With a
 * stored portal user buyStart goes straight to the transaction; without one the sign-in button
 * starts the chain, and both ways meet in onLoginSuccess. The transaction id is kept in
 * transactionId_ while the web view shows the payment page, until onVorrelBuy reports the result.
 * A failed sign-in or transaction shows its text and, after a delay, brings back the form or the
 * store. buyStart must come after init because it writes to the form, and left_ lets the popup
 * leave once.
 */
#include "store/KEPBuyPopVorrel.h"

#include "app/KEPGlobal.h"
#include "base/Log.h"
#include "bridge/KEPManager.h"
#include "net/KEPConnect.h"
#include "net/PendingPurchases.h"
#include "net/UrlEncoding.h"
#include "nodes/Sprite.h"
#include "text/Label.h"
#include "platform/UserDefault.h"
#include "store/CoinPacks.h"
#include "store/KEPBuyPopUp.h"
#include "store/KEPRegVorrel.h"
#include "store/OwnScenePop.h"
#include "store/VorrelReply.h"

using engine::RefPtr;

namespace {
constexpr float kBlinkSeconds = 1;
const char* const kProcessing = "processing..";
const char* const kAlreadySignedIn = "user already login\ncreate transaction..";
const char* const kTransactionSuccess = "transaction success";
const char* const kPaymentCancelled = "payment cancelled";
const char* const kStepKey = "step";
const char* const kPayOnThePage = "Finish paying on the\nVorrel Pay page:\nyour coins follow at once.";
constexpr float kHintSize = 30;
const engine::Size kHintBox{370, 160};
} // namespace

RefPtr<KEPBuyPopVorrel> KEPBuyPopVorrel::create() {
    return engine::createWith<KEPBuyPopVorrel>([](KEPBuyPopVorrel& p) { return p.init(); });
}

// The web view's handle removes the page; the listener base clears the bridge's slot.
KEPBuyPopVorrel::~KEPBuyPopVorrel() = default;

std::string KEPBuyPopVorrel::storedUser() { return engine::UserDefault::instance().getStringForKey(kUserKey, ""); }

bool KEPBuyPopVorrel::init() {
    if (!Layer::init()) return false;
    setContentSize(KEPGlobal::screenSize);
    auto background = engine::Sprite::create("UI/details_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    const engine::Size size = background->getContentSize();
    // Stretches the picture to 640 x 960 on each axis separately: a 320 x 480 image gets scale 2
    // and 2. The size test keeps an empty picture from dividing by zero.
    if (size.width > 0 && size.height > 0) background->setScale(640 / size.width, 960 / size.height);
    addChild(background);
    auto form = VorrelSignInForm::create([this](int tag) { handleButton(tag); });
    form_ = form.get();
    addChild(form, 1);
    auto hint = engine::Label::create(kPayOnThePage, VorrelSignInForm::kFont, kHintSize, kHintBox,
                                      engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    hint->setColor(VorrelSignInForm::kColor);
    hint->setPosition({KEPGlobal::screenSize.width / 2 + 25, KEPGlobal::screenSize.height / 2 + 50}); // beside the field badges
    hint->setVisible(false);
    addChild(hint, 2);
    paymentHint_ = hint.get();
    // With a stored user the sign-in fields would be useless, since buyStart goes on to the
    // transaction at once; the close button stays usable meanwhile.
    if (!storedUser().empty()) {
        form_->blinkStatus(kBlinkSeconds);
        form_->inputGroup()->setVisible(false);
        form_->setInputEnabled(false);
    } else {
        showInput();
    }
    setKeypadEnabled(true);
    setClaimsBackKey(true);
    return true;
}

void KEPBuyPopVorrel::buyStart(KEPBuyPopUp* store, int pack) {
    // The counted reference keeps the store alive until this popup has reported its result to it.
    store_ = RefPtr<KEPBuyPopUp>(store);
    pack_ = pack;
    const std::string user = storedUser();
    if (!user.empty()) onLoginSuccess(user, kAlreadySignedIn);
}

void KEPBuyPopVorrel::handleButton(int tag) {
    switch (tag) {
    case VorrelSignInForm::kTagClose: back(); break;
    case VorrelSignInForm::kTagSignIn: signIn(); break;
    case VorrelSignInForm::kTagRegister: engine::Director::instance().pushScene(KEPRegVorrel::scene()); break;
    default: break;
    }
}

void KEPBuyPopVorrel::showInput() {
    form_->inputGroup()->setVisible(true);
    form_->setInputEnabled(true);
    form_->status()->setVisible(true);
}

void KEPBuyPopVorrel::showBusy() {
    form_->inputGroup()->setVisible(false);
    form_->setInputEnabled(false);
    form_->status()->setVisible(true);
}

// All delayed steps share one key, so a new step replaces the one still waiting, and leaving needs
// a single unschedule to stop whichever is pending.
void KEPBuyPopVorrel::later(float seconds, void (KEPBuyPopVorrel::*step)()) {
    unschedule(kStepKey);
    scheduleOnce(kStepKey, [this, step](float) { (this->*step)(); }, seconds);
}

void KEPBuyPopVorrel::signIn() {
    form_->showStatus(kProcessing);
    // Must come before send(): when nothing can be sent, the error path runs inside that call, and
    // the form it schedules must not be hidden again afterwards.
    showBusy();
    const auto request = VorrelRequest::signIn(VorrelPortalClient::credentials(), form_->username()->getText(),
                                               form_->password()->getText());
    portal_.send(request, [this](const engine::HttpResponse* response) { onRequestLogin(response); });
}

void KEPBuyPopVorrel::onRequestLogin(const engine::HttpResponse* response) {
    const VorrelReply::Outcome outcome = VorrelReply::read(VorrelReply::Kind::SignIn, response);
    if (outcome.ok) onLoginSuccess(outcome.userId, outcome.text);
    else onLoginError(outcome.text);
}

void KEPBuyPopVorrel::onLoginSuccess(const std::string& userId, const std::string& message) {
    form_->showStatus(message);
    showBusy();
    auto& settings = engine::UserDefault::instance();
    // The purchase of a stored user passes here too, so the settings are written and flushed only
    // when the id has changed.
    if (settings.getStringForKey(kUserKey, "") != userId) {
        settings.setStringForKey(kUserKey, userId);
        settings.flush();
    }
    createTransaction(userId);
}

void KEPBuyPopVorrel::onLoginError(const std::string& message) {
    form_->showStatus(message);
    // showInput leaves the status text alone, so the reason stays readable after the fields return
    // 0.5 s later.
    later(kRetrySeconds, &KEPBuyPopVorrel::showInput);
}

void KEPBuyPopVorrel::createTransaction(const std::string& userId) {
    const coinpacks::CoinPack* pack = coinpacks::find(pack_);
    // An unknown pack fails here without a call to the portal, and takes the same way out as a
    // refused transaction.
    if (!pack) {
        engine::log("vorrel: no coin pack %i to buy", pack_);
        return onTransactionError(VorrelReply::kTransactionFail);
    }
    const auto request = VorrelRequest::createTransaction(VorrelPortalClient::credentials(), userId, *pack);
    portal_.send(request, [this](const engine::HttpResponse* response) { onRequestTransaction(response); });
}

void KEPBuyPopVorrel::onRequestTransaction(const engine::HttpResponse* response) {
    const VorrelReply::Outcome outcome = VorrelReply::read(VorrelReply::Kind::Transaction, response);
    if (outcome.ok) onTransactionSuccess(outcome.transactionId, outcome.text);
    else onTransactionError(outcome.text);
}

void KEPBuyPopVorrel::onTransactionSuccess(const std::string& transactionId, const std::string&) {
    transactionId_ = transactionId;
    // Recorded before the page opens, so the pack and its id are already on file while the player
    // pays; a cancelled payment removes the record in onVorrelBuy.
    PendingPurchases().remember(pack_, transactionId_);
    form_->showStatus(kTransactionSuccess);
    openWebView(paymentUrl(transactionId_));
}

void KEPBuyPopVorrel::onTransactionError(const std::string& message) {
    form_->showStatus(message);
    form_->blinkStatus(kBlinkSeconds);
    // onLoginSuccess stores the id before the transaction is requested, so a player who has just
    // signed in counts as stored too and returns to the store after 2 s.
    if (!storedUser().empty()) later(kBackSeconds, &KEPBuyPopVorrel::back);
    else later(kRetrySeconds, &KEPBuyPopVorrel::showInput);
}

std::string KEPBuyPopVorrel::paymentUrl(const std::string& transactionId) {
    // Encoding keeps a character such as & inside the id from starting a second parameter.
    return KEPConnect::singleton()->getDeployment().vorrelPayUrl + "?transaction_id=" +
           UrlEncoding::formValue(transactionId);
}

void KEPBuyPopVorrel::openWebView(const std::string& url) {
    if (!webView_) webView_ = KXWebView::create();
    // Registered before the page is shown, so that its result finds a listener.
    KEPManager::singleton()->setVorrelListener(this);
    paymentHint_->setVisible(true);
    webView_->showWebView(url.c_str(), 0, 0, KEPGlobal::screenSize.width, KEPGlobal::screenSize.height);
}

void KEPBuyPopVorrel::closeWebView() {
    webView_ = nullptr; // the handle removes the page
    paymentHint_->setVisible(false);
    // Clears the slot only while it still holds this popup, so a listener set by someone else in
    // the meantime stays.
    if (KEPManager::singleton()->getVorrelListener() == this) KEPManager::singleton()->setVorrelListener(nullptr);
}

void KEPBuyPopVorrel::onVorrelBuy(bool ok) {
    // closeWebView empties the handle, so a second report for the same page, or one that comes
    // after back(), ends here.
    if (!webView_) return; // no payment page of ours is open
    engine::log("vorrel payment finished..");
    closeWebView();
    if (ok) return buySuccess();
    // The id is needed to find the record, so it is cleared only afterwards; an empty id then
    // makes buySuccess refuse to credit.
    PendingPurchases().forget(transactionId_);
    transactionId_.clear();
    form_->showStatus(kPaymentCancelled);
    showInput();
}

void KEPBuyPopVorrel::buySuccess() {
    if (left_) return;
    if (transactionId_.empty()) {
        engine::log("vorrel: no transaction to credit");
        return;
    }
    // Set before the store is called, so that a back() arriving during or after the credit does
    // not also report that nothing was bought.
    left_ = true;
    unschedule(kStepKey);
    if (store_) {
        // The store has to be the server client's listener before it sends the credit request, or
        // the reply would go to whoever listened before.
        KEPConnect::singleton()->setListener(store_.get());
        store_->onSuccessBuyItem(pack_, transactionId_);
    }
    popOwnScene(this);
}

void KEPBuyPopVorrel::back() {
    if (left_) return; // a second tap, or the delayed back after a tap
    left_ = true;
    unschedule(kStepKey);
    portal_.cancel();
    closeWebView();
    // The empty message ends the store's wait without giving a reason. The pop comes last, once
    // the request, the page and the store are settled.
    if (store_) store_->onRequestError("");
    popOwnScene(this);
}
