/*
 * Builds the sign-in form as a tree of nodes and reports taps through one handler, which tells the
 * buttons apart by tag. The form sends nothing itself: its owner reads the fields, then drives the
 * form through the enable and status calls. Those calls use plain pointers set while the tree is
 * built, so initWithHandler() has to run before them. The status line either stands still or
 * blinks, and each of its two calls first ends the blink already running.
 */
#include "store/VorrelSignInForm.h"

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "menu/MenuItemImage.h"
#include "nodes/Sprite.h"

using engine::RefPtr;

namespace {
constexpr int kFieldPictureZ = 98;
// Above the picture, which shows through because the box itself is given the blank image.
constexpr int kFieldBoxZ = 99;
constexpr float kFieldFontSize = 36;
constexpr float kTextSize = 32;
const engine::Size kFieldBox(320, 90);
// Below the sign-in button and wide enough for the longest text on one line: the button as
// drawn reaches down to H/2 - 150, so a line centred at H/2 - 90 would cover it.
const engine::Size kStatusBox(480, 150);
// The box is 150 high, so it spans h/2 - 100 to h/2 - 250, and a single centred line falls near
// h/2 - 175, above the hint at h/2 - 300.
constexpr float kStatusDy = -175;
const engine::Vec2 kClosePos(545, 800);
// Lets the running blink be found and stopped without keeping a pointer to it.
constexpr int kBlinkTag = 71;
const char* const kFieldPicture = "UI/quillo/textfield.png";
const char* const kFieldBlank = "UI/quillo/blank.png";
} // namespace

RefPtr<VorrelSignInForm> VorrelSignInForm::create(Handler handler) {
    return engine::createWith<VorrelSignInForm>([&](VorrelSignInForm& f) { return f.initWithHandler(std::move(handler)); });
}

bool VorrelSignInForm::initWithHandler(Handler handler) {
    handler_ = std::move(handler);
    const float w = KEPGlobal::screenSize.width, h = KEPGlobal::screenSize.height;
    auto tapped = [this](engine::MenuItem* item) {
        // Calling an empty std::function throws, so a form made without a handler ignores taps.
        if (handler_) handler_(item->getTag());
    };

    auto panel = engine::Sprite::create("UI/vpay/vpay_panel_blank.png");
    panel->setPosition(w / 2, h / 2 + 75);
    addChild(panel);

    auto group = engine::Node::create();
    // Must be set before the addField() calls below, which add their nodes to this group.
    inputGroup_ = group.get();
    addChild(group, 1);
    RefPtr<engine::EditBox> user, pass;
    addField(user, {w / 2 + 5, h / 2 + 100}, "Username");
    addField(pass, {w / 2 + 5, h / 2 - 5}, "Password");
    username_ = user.get();
    password_ = pass.get();
    password_->setInputFlag(engine::EditBox::InputFlag::Password);

    auto signIn = engine::MenuItemImage::create("UI/quillo/btn_login_1.png", "UI/quillo/btn_login_2.png", tapped);
    signIn->setTag(kTagSignIn);
    // Placed by the picture's own height: 75, for example, would put it at h/2 - 112.5.
    signIn->setPosition(w / 2, h / 2 - 1.5f * signIn->getContentSize().height);
    auto reg = engine::MenuItemImage::create("UI/vpay/btn_vpayreg_1.png", "UI/vpay/btn_vpayreg_2.png", tapped);
    reg->setTag(kTagRegister);
    reg->setPosition(w / 2, h / 2 - 380);
    auto buttons = engine::Menu::create({signIn, reg});
    buttons->setPosition(0, 0);
    buttons_ = buttons.get();
    group->addChild(buttons);
    auto hint = engine::Label::create("Don't have Vorrel Pay account?", kFont, kTextSize);
    hint->setColor(kColor);
    hint->setPosition(w / 2, h / 2 - 300);
    group->addChild(hint);

    auto close = engine::MenuItemImage::create("UI/btn_close_01.png", "UI/btn_close_02.png", tapped);
    close->setTag(kTagClose);
    close->setPosition(kClosePos);
    // A menu of its own, so that closing can be switched on and off apart from the other two
    // buttons.
    auto closeMenu = engine::Menu::create({close});
    closeMenu->setPosition(0, 0);
    closeMenu_ = closeMenu.get();
    addChild(closeMenu, 2);

    auto status = engine::Label::create("", kFont, kTextSize, kStatusBox, engine::TextHAlignment::Center,
                                        engine::TextVAlignment::Center);
    status->setColor(kColor);
    status->setPosition(w / 2, h / 2 + kStatusDy);
    status_ = status.get();
    addChild(status, 3);
    return true;
}

// Hands the new box back through `box`; the group holds it as well, so the caller may keep a plain
// pointer after its reference goes.
void VorrelSignInForm::addField(RefPtr<engine::EditBox>& box, engine::Vec2 at, const char* placeholder) {
    auto picture = engine::Sprite::create(kFieldPicture);
    picture->setPosition(at);
    inputGroup_->addChild(picture, kFieldPictureZ);
    box = engine::EditBox::create(kFieldBox, kFieldBlank);
    box->setPosition(at);
    box->setFont(kFont, kFieldFontSize);
    box->setFontColor(kColor);
    box->setPlaceHolder(placeholder);
    box->setMaxLength(kMaxUserName);
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setSingleLine(true);
    box->setAutoCorrection(false);
    inputGroup_->addChild(box, kFieldBoxZ);
}

void VorrelSignInForm::setInputEnabled(bool enabled) {
    username_->setEnabled(enabled);
    password_->setEnabled(enabled);
    buttons_->setEnabled(enabled);
}

// The password field is not asked, since setInputEnabled() switches it together with these two.
bool VorrelSignInForm::isInputEnabled() const { return buttons_->isEnabled() && username_->isEnabled(); }

void VorrelSignInForm::showStatus(const std::string& text) {
    status_->stopActionByTag(kBlinkTag);
    // A stopped fade leaves the label at whatever opacity it had reached, so the new text could
    // otherwise be faint or invisible.
    status_->setOpacity(255);
    status_->setString(text);
}

// Keeps the current text, so a caller sets it with showStatus() first; the reverse order would
// stop the blink.
void VorrelSignInForm::blinkStatus(float seconds) {
    status_->stopActionByTag(kBlinkTag);
    status_->setOpacity(255);
    engine::Label* label = status_;
    // Each round first jumps back to full opacity, because the fade before it ended at 0 and the
    // next would have nothing left to fade. With `seconds` at 1 the text dims for one second,
    // reappears at once and dims again.
    auto blink = engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([label] { label->setOpacity(255); }), engine::FadeOut::create(seconds)}));
    blink->setTag(kBlinkTag);
    status_->runAction(blink);
}
