/*
 * Signs the player in at the portal before the main menu, or lets them skip it. The sign-in button
 * locks the form and sends the request; the reply either stores the user id and goes on, or shows
 * the reason and unlocks the form. Success, the close button and the back key all end in next(),
 * where leaving_ makes the first one count.
 */
#include "store/KEPLoginVorrel.h"

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "nodes/Sprite.h"
#include "platform/UserDefault.h"
#include "startup/KEPMainScene.h"
#include "store/KEPRegVorrel.h"
#include "store/VorrelReply.h"

using engine::RefPtr;

namespace {
constexpr float kFadeSeconds = 0.5f;
const char* const kProcessing = "processing..";
} // namespace

RefPtr<engine::Scene> KEPLoginVorrel::scene() {
    auto s = engine::Scene::create();
    if (auto layer = create()) s->addChild(layer);
    return s;
}

RefPtr<KEPLoginVorrel> KEPLoginVorrel::create() {
    return engine::createWith<KEPLoginVorrel>([](KEPLoginVorrel& l) { return l.init(); });
}

bool KEPLoginVorrel::init() {
    if (!Layer::init()) return false;
    auto background = engine::Sprite::create("updating/update_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
    auto form = VorrelSignInForm::create([this](int tag) { handleButton(tag); });
    form_ = form.get();
    addChild(form, 1);
    setKeypadEnabled(true);
    return true;
}

void KEPLoginVorrel::handleButton(int tag) {
    switch (tag) {
    case VorrelSignInForm::kTagClose: next(); break;
    case VorrelSignInForm::kTagSignIn: signIn(); break;
    case VorrelSignInForm::kTagRegister: engine::Director::instance().pushScene(KEPRegVorrel::scene()); break;
    default: break;
    }
}

// The back key follows the close button's state, so it does nothing while a sign-in is running or
// the menu is fading in.
void KEPLoginVorrel::keyBackClicked() {
    if (form_->isCloseEnabled()) next();
}

void KEPLoginVorrel::enableInput(bool enabled) {
    form_->setInputEnabled(enabled);
    form_->setCloseEnabled(enabled);
}

void KEPLoginVorrel::signIn() {
    form_->showStatus(kProcessing);
    // Locked before sending, because a request that cannot go out reports its error inside send()
    // and unlocks the form there; locking afterwards would leave it dead.
    enableInput(false);
    const auto request = VorrelRequest::signIn(VorrelPortalClient::credentials(), form_->username()->getText(),
                                               form_->password()->getText());
    portal_.send(request, [this](const engine::HttpResponse* response) { onRequestLogin(response); });
}

void KEPLoginVorrel::onRequestLogin(const engine::HttpResponse* response) {
    const VorrelReply::Outcome outcome = VorrelReply::read(VorrelReply::Kind::SignIn, response);
    if (outcome.ok) onLoginSuccess(outcome.userId, outcome.text);
    else onLoginError(outcome.text);
}

void KEPLoginVorrel::onLoginSuccess(const std::string& userId, const std::string& message) {
    form_->showStatus(message);
    auto& settings = engine::UserDefault::instance();
    // Stored and flushed before the scene changes, so the id is on record by the time the menu is
    // built.
    settings.setStringForKey(kUserKey, userId);
    settings.flush();
    next();
}

void KEPLoginVorrel::onLoginError(const std::string& message) {
    form_->showStatus(message);
    enableInput(true);
}

void KEPLoginVorrel::next() {
    if (leaving_) return; // a second tap during the fade opens no second menu
    leaving_ = true;
    // Drops a sign-in reply still on its way, which could otherwise store a user after the player
    // chose to skip.
    portal_.cancel();
    enableInput(false);
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, KEPMainScene::scene()));
}
