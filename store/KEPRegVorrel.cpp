/*
 * Builds the registration screen and sends its fields to the portal as one request. Input is
 * locked from the tap on the register button until an error comes back; after a success it stays
 * locked until the scene pops itself. The user id in the reply is not passed on, so registering
 * does not sign the player in: that still happens on the form underneath. Buttons, back key and
 * timer all leave through back().
 */
#include "store/KEPRegVorrel.h"

#include "actions/Actions.h"
#include "menu/MenuItemImage.h"
#include "nodes/Sprite.h"
#include "store/OwnScenePop.h"
#include "store/VorrelReply.h"
#include "store/VorrelSignInForm.h"

using engine::RefPtr;

namespace {
constexpr float kFieldX = 400;
constexpr float kFieldFontSize = 36;
constexpr float kStatusSize = 24;
constexpr float kStatusFadeSeconds = 3;
const engine::Size kFieldBox(300, 90);
const engine::Size kStatusBox(400, 150);
// Just above the register button, which reaches up to y 130 as drawn.
const engine::Vec2 kStatusPos(400, 160);
const char* const kPleaseWait = "please wait..";
const char* const kSuccess = "register success";

struct FieldSpec {
    const char* placeholder;
    float y;
    bool masked;
};
// Indexed by the Field enum, so the rows must keep its order: kPassword is 2 and picks the masked
// row at y 485. Rows lie 100 apart.
constexpr FieldSpec kFieldSpecs[KEPRegVorrel::kFields] = {
    {"EMAIL", 685, false},
    {"USERNAME", 585, false},
    {"PASSWORD", 485, true},
    {"CONFIRM PASSWORD", 385, true},
    {"REFERRAL ID (OPTIONAL)", 285, false},
};
} // namespace

RefPtr<engine::Scene> KEPRegVorrel::scene() {
    auto s = engine::Scene::create();
    if (auto layer = create()) s->addChild(layer);
    return s;
}

RefPtr<KEPRegVorrel> KEPRegVorrel::create() {
    return engine::createWith<KEPRegVorrel>([](KEPRegVorrel& l) { return l.init(); });
}

bool KEPRegVorrel::init() {
    if (!Layer::init()) return false;
    auto background = engine::Sprite::create("vorrel/register_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
    auto title = engine::Sprite::create("vorrel/register_title.png");
    title->setPosition(320, 870);
    addChild(title);

    // One handler serves both buttons, which handleButton tells apart by tag.
    auto tapped = [this](engine::MenuItem* item) { handleButton(item); };
    auto reg = engine::MenuItemImage::create("vorrel/btn_register_1.png", "vorrel/btn_register_1.png", tapped);
    reg->setTag(kTagRegister);
    reg->setPosition(400, 100);
    auto back = engine::MenuItemImage::create("UI/btn_back_01.png", "UI/btn_back_02.png", tapped);
    back->setTag(kTagBack);
    back->setPosition(70, 100);
    auto menu = engine::Menu::create({reg, back});
    menu->setPosition(0, 0);
    menu_ = menu.get();
    addChild(menu, 1);

    for (int f = 0; f < kFields; ++f) {
        const FieldSpec& spec = kFieldSpecs[f];
        auto box = engine::EditBox::create(kFieldBox, "UI/quillo/blank.png");
        box->setPosition(kFieldX, spec.y);
        box->setFont(VorrelSignInForm::kFont, kFieldFontSize);
        box->setFontColor(VorrelSignInForm::kColor);
        box->setPlaceHolder(spec.placeholder);
        box->setReturnType(engine::EditBox::ReturnType::Done);
        box->setSingleLine(true);
        if (spec.masked) box->setInputFlag(engine::EditBox::InputFlag::Password);
        fields_[f] = box.get();
        addChild(box, 2);
    }

    auto status = engine::Label::create("", VorrelSignInForm::kFont, kStatusSize, kStatusBox,
                                        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    status->setColor(VorrelSignInForm::kColor);
    status->setPosition(kStatusPos);
    engine::Label* label = status.get();
    // Each round sets full opacity and then fades to nothing over 3 s, for as long as the label
    // lives. A new text therefore appears at whatever opacity the round has reached.
    status->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([label] { label->setOpacity(255); }), engine::FadeOut::create(kStatusFadeSeconds)})));
    status_ = label;
    addChild(status, 3);
    setKeypadEnabled(true);
    setClaimsBackKey(true);
    return true;
}

void KEPRegVorrel::handleButton(engine::MenuItem* item) {
    if (item->getTag() == kTagBack) back();
    else if (item->getTag() == kTagRegister) registerAccount();
}

// Ignored while input is locked, so the key can neither abandon a running registration nor cut
// short the success message.
void KEPRegVorrel::keyBackClicked() {
    if (isInputEnabled()) back();
}

// Cancels the reply and the timer before popping, so neither can act on a screen that has been
// left. When the timer itself calls this, there is nothing left to cancel.
void KEPRegVorrel::back() {
    portal_.cancel();
    unschedule("leave");
    popOwnScene(this);
}

void KEPRegVorrel::enableInput(bool enabled) {
    for (engine::EditBox* box : fields_) box->setEnabled(enabled);
    menu_->setEnabled(enabled);
}

void KEPRegVorrel::registerAccount() {
    // Locking comes first because both early failures, different passwords and a request that
    // cannot be sent, unlock the form again before this method returns.
    enableInput(false);
    status_->setString(kPleaseWait);
    // The confirmation is compared here and never sent; the other fields are passed on as typed.
    if (fields_[kPassword]->getText() != fields_[kConfirm]->getText()) return onRegisterError(kMismatch);
    const auto request =
        VorrelRequest::registerAccount(VorrelPortalClient::credentials(), fields_[kReferral]->getText(),
                                       fields_[kUsername]->getText(), fields_[kEmail]->getText(),
                                       fields_[kPassword]->getText());
    portal_.send(request, [this](const engine::HttpResponse* response) { onRequestRegister(response); });
}

void KEPRegVorrel::onRequestRegister(const engine::HttpResponse* response) {
    const VorrelReply::Outcome outcome = VorrelReply::read(VorrelReply::Kind::Register, response);
    if (outcome.ok) onRegisterSuccess(outcome.text);
    else onRegisterError(outcome.text);
}

// Shows a fixed text in place of the portal's message. Input is deliberately not unlocked, which
// keeps a second registration from starting during the 2 s wait.
void KEPRegVorrel::onRegisterSuccess(const std::string&) {
    status_->setString(kSuccess);
    scheduleOnce("leave", [this](float) { back(); }, kLeaveSeconds);
}

void KEPRegVorrel::onRegisterError(const std::string& message) {
    status_->setString(message);
    enableInput(true);
}
