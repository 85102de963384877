/*
 * Signs the player in through a chain of answers and then builds the menu buttons. firstEntry
 * picks the login panel, a sign-in without questions or a request to the bridge; logIn starts the
 * server requests, and stage_ tells onRequestSuccess which answer has come: dress list, login,
 * then kept purchases one by one. Stage and listener are therefore set before each request goes
 * out. A change of sign-in mode is stored first and then goes through refreshTheScene, whose new
 * menu reads it back in init and firstEntry. menu_ points at the menu in front, so enableInput
 * acts on that one.
 */
#include "startup/KEPMainScene.h"

#include <cstdlib>

#include "actions/Actions.h"
#include "app/DesignRoot.h"
#include "app/KEPGlobal.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "bridge/KEPManager.h"
#include "collection/KEPDiaryLayer.h"
#include "collection/KEPGroupScene.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPShape.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "progression/KEPMapRegionScene.h"
#include "progression/KEPReviveScene.h"
#include "settings/KEPOptionScene.h"
#include "settings/KEPSoundSettings.h"
#include "startup/SignInRules.h"
#include "store/KEPBuyPopUp.h"
#include "text/Label.h"

using engine::RefPtr;
using engine::Vec2;

// The order has no meaning, since markTutorialsShown sets every key alike. The size 13 stands in
// the header too: a shorter list here would still compile and leave null pointers at the end,
// which would then be passed on as keys.
const char* const KEPMainScene::kTutorialKeys[13] = {
    "tutorialBombShow",     "tutorialGameplayShow",    "tutorialBoutiqueShow", "tutorialWardrobeShow",
    "tutorialDiaryShow",    "tutorialPreparationShow", "tutorialReviveShow",   "tutorialChooseChibiShow",
    "tutorialSleepingChibiShow", "tutorialResultShow", "tutorialMonster",      "tutorialRegionMapShow",
    "tutorialWorldMapShow",
};

namespace {

const char* const kLoginStateKey = "loginState";
const char* const kClick = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kVoice = "sfx/vo_chibi_chibi.mp3";
const char* const kMusic = "bgm/BGM_Chibi_Main_Menu_REV.mp3";
const char* const kFont = "fonts/Cutie Patootie.ttf";
const engine::Color3B kTextColour(151, 107, 114);

constexpr float kDesignWidth = DesignRoot::kWidth;
constexpr float kScrollSeconds = 16;
// A heart starts every 2 s and falls for 10 s, so about five are on their way at once; at 45
// degrees per half second each makes a full turn in 4 s.
constexpr float kValentineInterval = 2;
constexpr float kValentineFall = 10;
constexpr float kValentineTurn = 45;
constexpr float kValentineTurnSeconds = 0.5f;
constexpr int kValentines = 4;
constexpr int kValentineZ = 100;
constexpr int kWelcomeZ = 99;
constexpr int kWarningZ = 101; ///< a modal cover: above the falling hearts too
constexpr float kMusicDelay = 3;
// Both delays count from the same tap on the Facebook button: the bridge is asked after 0.5 s and
// the button works again after 1.5 s, one second later.
constexpr float kLoginDelay = 0.5f;
constexpr float kButtonRest = 1.5f;

const Vec2 kLogoPos(30, 620);
constexpr int kSparklesPerKind = 5;
constexpr int kSparkleKinds = 3;
constexpr float kSparkleScale = 0.6f; ///< small, so that they glitter rather than cover the title

const Vec2 kLoginPanelPos(320, 290);
const Vec2 kFacebookLoginPos(320, 340);
const Vec2 kGuestLoginPos(320, 240);
const Vec2 kShareButtonPos(265, 40);
const Vec2 kSettingsButtonPos(375, 40);

constexpr unsigned kWarningCover = 0xffe0ada9;
const char* const kWarningText =
    "This game is free to play even if you sign in as a guest. But some features are not available to you. You won't "
    "be able to save your progress, see your friend's scores, create or join groups, or buy additional coins. Sign up "
    "with your Facebook account to unlock all features.";
constexpr float kWarningFontSize = 33;
/// The text's box is 460 wide and as high as the text needs (ten lines at this size).
const engine::Size kWarningBox(460, 0);

engine::Director& director() { return engine::Director::instance(); }
engine::Size winSize() { return director().getWinSize(); }
engine::UserDefault& settings() { return engine::UserDefault::instance(); }
KEPConnect* client() { return KEPConnect::singleton(); }
KEPManager* bridge() { return KEPManager::singleton(); }

/// A random number in [0, 1).
float random01() { return float(drand48()); }

// The position means the item's anchor point: its centre by default, the middle of its lower edge
// with {0.5, 0}, as the rows of the full menu use it.
RefPtr<engine::MenuItemImage> button(const char* normal, const char* pressed, engine::MenuItem::Callback onTap,
                                     Vec2 position, Vec2 anchor = {0.5f, 0.5f}) {
    auto item = engine::MenuItemImage::create(normal, pressed, std::move(onTap));
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    return item;
}

RefPtr<engine::Scene> sceneHolding(const RefPtr<engine::Node>& layer) {
    auto s = engine::Scene::create();
    s->addChild(layer);
    return s;
}

} // namespace

RefPtr<engine::Scene> KEPMainScene::scene() { return sceneHolding(create()); }

RefPtr<KEPMainScene> KEPMainScene::create() {
    return engine::createWith<KEPMainScene>([](KEPMainScene& l) { return l.init(); });
}

bool KEPMainScene::init() {
    if (!Layer::init()) return false;
    // Frees the frames nobody holds before this menu loads pictures of its own; frames a still
    // running scene uses stay.
    director().spriteFrameCache().removeUnusedSpriteFrames();

    KEPSoundSettings::loadStored();

    // Panels, logo and menus hang under root_ and use design coordinates. The falling hearts and
    // the guest warning are added to the layer itself, so they have to set their own scale.
    root_ = DesignRoot::create();
    addChild(root_);

    addBackground();
    // The timer starts in init, so hearts already fall during the fade in, while the backgrounds
    // still wait for onEnterTransitionDidFinish.
    schedule("valentine", [this](float) { dropValentine(); }, kValentineInterval);
    addLogo(SignInRules::known(settings().getStringForKey(kLoginStateKey, SignInRules::kNone)) == SignInRules::kNone);

    bridge()->setMsgListener(this);
    welcome_ = KEPFBWelcome::create();
    // The welcome panel has nobody to greet until afterLogin fills it. Its high z keeps it above
    // the login and menu panels, which join root_ later at the default z.
    root_->addChild(welcome_, kWelcomeZ);
    setKeypadEnabled(true);
    return true;
}

// ---- decoration ------------------------------------------------------------------------------

void KEPMainScene::addBackground() {
    for (int i = 0; i < 2; ++i) {
        background_[i] = engine::Sprite::create("UI/main_menu/update_bg_loop.png");
        background_[i]->setAnchorPoint({0, 0});
        auto filler = engine::Sprite::create("UI/main_menu/update_bg_filler.png");
        filler->setAnchorPoint({0.5f, 0});
        filler->setPosition(0, 0);
        background_[i]->addChild(filler);
        root_->addChild(background_[i]);
        scrollBackground(background_[i].get(), i == 0);
    }
    // They start moving once the menu is fully shown.
    pauseBackgrounds();
}

void KEPMainScene::scrollBackground(engine::Sprite* copy, bool first) {
    // Two copies, one width apart, scroll one seamless picture to the right.
    const float width = copy->getContentSize().width;
    // Each loop lasts 32 s and the copies stay one width apart. With a picture 640 wide, after 8 s
    // they stand at 320 and -320; at 16 s the first is at 640, jumps to -640 and follows the
    // second, which is then at 0. The jump happens out of view, and each loop ends where it began,
    // so repeating shows no break.
    RefPtr<engine::ActionInterval> loop;
    if (first) {
        copy->setPosition(0, 0);
        loop = engine::Sequence::create({engine::MoveTo::create(kScrollSeconds, {width, 0}), engine::Place::create({-width, 0}),
                                         engine::MoveTo::create(kScrollSeconds, {0, 0})});
    } else {
        copy->setPosition(-width, 0);
        loop = engine::Sequence::create({engine::MoveTo::create(kScrollSeconds, {0, 0}),
                                         engine::MoveTo::create(kScrollSeconds, {width, 0}), engine::Place::create({-width, 0})});
    }
    copy->runAction(engine::RepeatForever::create(loop));
}

void KEPMainScene::dropValentine() {
    // The remainder is 0 to 3, so the file number runs from 1 to 4; a new picture needs
    // kValentines raised and the next number in its name.
    auto heart = engine::Sprite::create(engine::format("updating/icon_valentine%i.png", 1 + int(lrand48() % kValentines)));
    heart->setScale(KEPGlobal::scaleFactor);
    const float x = random01() * winSize().width;
    // Starts a whole picture height above the upper edge, so the heart slides into view instead of
    // popping up.
    heart->setPosition(x, winSize().height + heart->getContentSize().height);
    addChild(heart, kValentineZ);
    heart->runAction(engine::RepeatForever::create(engine::RotateBy::create(kValentineTurnSeconds, kValentineTurn)));
    // Turning and falling are separate actions because the turn repeats without end. RemoveSelf
    // closes the fall and takes the heart, with its turning, out of the layer; without it a new
    // node would stay behind every 2 s.
    heart->runAction(engine::Sequence::create({engine::MoveTo::create(kValentineFall, {x, 0}), engine::RemoveSelf::create()}));
}

void KEPMainScene::addLogo(bool shine) {
    logo_ = engine::Sprite::create("UI/updating/update_logo_tqz.png");
    logo_->setAnchorPoint({0, 0});
    logo_->setPosition(kLogoPos);
    root_->addChild(logo_);
    // The logo exists either way, so getLogo has something to return after init; with a stored
    // sign-in mode it is only hidden, and the shine is not built at all.
    logo_->setVisible(shine);
    if (shine) addShine();
}

void KEPMainScene::addShine() {
    KEPRandom::seedFromClock();
    const engine::Size logo = logo_->getContentSize();
    // A streak of light sweeps across the logo every few seconds.
    auto flash = engine::Sprite::create("UI/vfx/flash_01.png");
    // The streak's anchor is the middle of its lower edge, so on a logo 400 wide its middle
    // travels from -200 to 400. Both ends share the height -30, which keeps the sweep level.
    const Vec2 start(-logo.width / 2, -30);
    flash->setAnchorPoint({0.5f, 0});
    flash->setPosition(start);
    logo_->addChild(flash);
    // One round takes 3.5 s: 0.1 fading out, 3 waiting, 0.1 fading in, 0.2 sweeping, 0.1 fading
    // out. Place comes after the last fade, so the way back to the start is not seen.
    flash->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeOut::create(0.1f), engine::DelayTime::create(3), engine::FadeIn::create(0.1f),
         engine::MoveTo::create(0.2f, {logo.width, -30}), engine::FadeOut::create(0.1f), engine::Place::create(start)})));
    // And small hearts twinkle on it.
    for (int kind = 1; kind <= kSparkleKinds; ++kind) {
        for (int i = 0; i < kSparklesPerKind; ++i) {
            auto sparkle = engine::Sprite::create(engine::format("updating/icon_valentine%i.png", kind));
            sparkle->setPosition(random01() * logo.width, random01() * logo.height);
            sparkle->setScale(kSparkleScale);
            logo_->addChild(sparkle);
            // The random part of the wait gives each heart a round of its own length, between 2.5
            // and 3.5 s, so the fifteen of them drift apart instead of blinking together.
            sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeOut::create(0.1f), engine::DelayTime::create(1.5f + random01()), engine::FadeOut::create(0.3f),
                 engine::FadeIn::create(0.3f), engine::FadeOut::create(0.3f)})));
        }
    }
}

// Stops the two background copies only; hearts, logo effects and the layer's timers go on. That
// matters to the login tap, which pauses here and counts on a timer of the layer to resume.
void KEPMainScene::pauseBackgrounds() {
    for (auto& copy : background_) copy->pauseSchedulerAndActions();
}

void KEPMainScene::resumeBackgrounds() {
    for (auto& copy : background_) copy->resumeSchedulerAndActions();
}

// ---- entry and sign-in ------------------------------------------------------------------------

void KEPMainScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    engine::AudioEngine::instance().playEffect(kVoice);
    // The volume is read when the timer fires, not when it is set, so a change made within those 3
    // s still counts. This runs on every entry, also on the way back from a pushed screen.
    scheduleOnce("music", [](float) {
        if (KEPGlobal::BGM_VOL > 0) engine::AudioEngine::instance().playBackgroundMusic(kMusic, true);
    }, kMusicDelay);
    resumeBackgrounds();
    // Signing in again on each return would add a second set of buttons, so firstEntry runs once
    // per menu. On a return, input comes back only in stage Idle; during a sign-in the answer
    // handlers decide about it.
    if (!entered_) {
        entered_ = true;
        firstEntry();
    } else if (stage_ == Stage::Idle) {
        enableInput(true); // back from a pushed screen
    }
}

void KEPMainScene::firstEntry() {
    const std::string stored = settings().getStringForKey(kLoginStateKey, SignInRules::kNone);
    engine::log("loginstate = %s", stored.c_str());
    // The choice depends on the stored mode and on whether the bridge already holds a token.
    // AskJava leaves the screen without buttons: the next step comes from receiveMsg, once the
    // bridge answers.
    switch (SignInRules::onEntry(stored, !bridge()->getAccessToken().empty())) {
    case SignInRules::Entry::LoginPanel: generateMenu(SignInRules::kNone); break;
    case SignInRules::Entry::GuestLogin: generateMenu(SignInRules::kGuest); break;
    case SignInRules::Entry::FacebookLogin: generateMenu(SignInRules::kFacebook); break;
    case SignInRules::Entry::AskJava:
        bridge()->setMsgListener(this);
        bridge()->loginFB();
        break;
    }
}

void KEPMainScene::generateMenu(const std::string& state) {
    if (state == SignInRules::kNone) return showLoginPanel();
    // The bridge's token must be gone before logIn, because afterDressList goes by that token and
    // not by the mode; one left over would turn a guest into a Facebook login.
    if (state == SignInRules::kGuest) {
        bridge()->clearAccessToken();
        client()->clearAccessToken();
    }
    logIn();
}

// The dress list comes first and the login waits for its answer, so a failure here means that no
// login was sent.
void KEPMainScene::logIn() {
    client()->setListener(this);
    stage_ = Stage::DressList;
    client()->reqDressList();
}

void KEPMainScene::onRequestSuccess() {
    switch (stage_) {
    case Stage::DressList: afterDressList(); break;
    case Stage::Login: afterLogin(); break;
    case Stage::Credit:
        if (!creditNextPending()) generateLoggedMenu();
        break;
    case Stage::Idle: break; // nothing of ours was asked
    }
}

void KEPMainScene::onRequestError(const std::string& message) {
    engine::log("Req ERROR: %s", message.c_str());
    // The first failed purchase ends the pass: those behind it are not tried by this menu. A
    // player who is already logged in still gets the full menu.
    if (stage_ == Stage::Credit) { // kept for the next start; the menu goes on
        stage_ = Stage::Idle;
        return generateLoggedMenu();
    }
    stage_ = Stage::Idle;
    enableInput(true);
}

void KEPMainScene::afterDressList() {
    stage_ = Stage::Login;
    client()->setListener(this);
    const std::string token = bridge()->getAccessToken();
    // The token alone decides which login is sent; the stored mode and the tapped button matter
    // only through having set or cleared it.
    if (!token.empty()) client()->reqLoginByFacebook(token);
    else client()->reqLoginAsGuest();
}

void KEPMainScene::afterLogin() {
    stage_ = Stage::Idle;
    const std::string stored = settings().getStringForKey(kLoginStateKey, SignInRules::kNone);
    // chosenMode_ is empty unless a login button was tapped in this very menu, so the rules can
    // tell a fresh choice from a sign-in by the stored mode.
    const SignInRules::AfterLogin next = SignInRules::afterLogin(stored, chosenMode_);
    settings().setStringForKey(kLoginStateKey, next.store);
    settings().flush();
    // The first sign-in on this device: the new menu logs in again through its first entry.
    if (next.rebuild) return refreshTheScene();
    if (!bridge()->getAccessToken().empty()) {
        engine::log("uid : %s\nname : %s", bridge()->getUserId().c_str(), bridge()->getUserName().c_str());
        welcome_->showAsFacebookUser(bridge()->getUserId(), bridge()->getUserName());
    } else {
        welcome_->showAsGuest();
    }
    // Works on a list taken once. A purchase that is still kept after its request is therefore not
    // sent again in this pass, and the loop of answers has to end.
    creditPass_ = PendingPurchases().all();
    if (!creditNextPending()) generateLoggedMenu();
}

bool KEPMainScene::creditNextPending() {
    // Each kept purchase is sent once a sign-in; the server credits a receipt once.
    if (creditPass_.empty()) {
        stage_ = Stage::Idle;
        return false;
    }
    const PendingPurchases::Purchase next = creditPass_.front();
    // Removed before sending, so the next success finds the following purchase in front. With two
    // kept, afterLogin sends the first, its success sends the second, and the success after that
    // finds the list empty, gets false and builds the menu. The copy above is needed because erase
    // ends the life of the front element.
    creditPass_.erase(creditPass_.begin());
    stage_ = Stage::Credit;
    client()->setListener(this);
    client()->reqBuyItem(next.pack, next.receipt);
    return true;
}

void KEPMainScene::receiveMsg(const std::string& message) {
    // The rules see the message together with the presence of a token, so the same text can lead
    // to different stored modes.
    const SignInRules::Answer answer = SignInRules::onMessage(message, !bridge()->getAccessToken().empty());
    switch (answer.kind) {
    case SignInRules::Answer::Kind::Rebuild:
        if (message == "LOGIN SUCCESS" && answer.store == SignInRules::kNone)
            engine::log("login: LOGIN SUCCESS without an access token counts as a failed login");
        // Must be stored before refreshTheScene, which builds the new menu on the spot; that menu
        // would otherwise start from the old mode.
        settings().setStringForKey(kLoginStateKey, answer.store);
        settings().flush();
        refreshTheScene();
        break;
    case SignInRules::Answer::Kind::ResumeBackgrounds: resumeBackgrounds(); break;
    case SignInRules::Answer::Kind::Ignore: break;
    }
}

void KEPMainScene::refreshTheScene() {
    // scene() runs init of the new menu while this one is still showing. From then on the new menu
    // is the bridge's listener, and later messages go there.
    director().replaceScene(engine::TransitionFade::create(kFadeSeconds, scene()));
}

void KEPMainScene::enableInput(bool enabled) {
    // There is no menu before the login panel or the full menu is built, for example during a
    // sign-in by the stored mode; the call then does nothing.
    if (menu_) menu_->setEnabled(enabled);
}

void KEPMainScene::keyBackClicked() { director().end(); }

// ---- the login panel and the guest warning ----------------------------------------------------

void KEPMainScene::showLoginPanel() {
    auto panel = engine::Sprite::create("UI/login/login_panel.png");
    panel->setPosition(kLoginPanelPos);
    root_->addChild(panel);
    loginMenu_ = engine::Menu::create(
        {button("UI/login/login_btn_fb_01.png", "UI/login/login_btn_fb_02.png",
                [this](engine::MenuItem* b) { onTapLoginByFacebook(b); }, kFacebookLoginPos),
         button("UI/login/login_btn_guest_01.png", "UI/login/login_btn_guest_02.png",
                [this](engine::MenuItem*) { popGuestWarning(); }, kGuestLoginPos),
         button("UI/main_menu/main_btn_fb_01.png", "UI/main_menu/main_btn_fb_02.png",
                [this](engine::MenuItem*) { onTapFacebook(); }, kShareButtonPos, {0.5f, 0}),
         button("UI/main_menu/main_btn_settings_01.png", "UI/main_menu/main_btn_settings_02.png",
                [this](engine::MenuItem*) { onTapOption(); }, kSettingsButtonPos, {0.5f, 0})});
    loginMenu_->setPosition(0, 0);
    root_->addChild(loginMenu_);
    menu_ = loginMenu_;
    shown_ = Shown::LoginPanel;
}

void KEPMainScene::popGuestWarning() {
    playSfxClick();
    const engine::Size win = winSize();
    // The warning covers the panel; its own two buttons take the input meanwhile.
    auto warning = engine::Node::create();
    // Takes over root_'s scale because it hangs on the layer beside root_, where only its z can
    // lift it above the falling hearts.
    warning->setScale(root_->getScaleX(), root_->getScaleY());
    addChild(warning, kWarningZ);
    warning->addChild(KEPShape::createRect(KEPGlobal::screenSize.width, KEPGlobal::screenSize.height, kWarningCover));
    auto panel = engine::Sprite::create("UI/notif/notif_guest_panel.png");
    panel->setAnchorPoint({0.5f, 0.3f});
    panel->setPosition(win.width / 2, win.height / 2);
    warning->addChild(panel);

    auto confirm = button("UI/btn_confirmed_01.png", "UI/btn_confirmed_02.png",
                          [this](engine::MenuItem* b) { onTapLoginByGuest(b); }, {}, {0, 0});
    const engine::Size c = confirm->getContentSize();
    confirm->setPosition(win.width / 2 - 1.2f * c.width, panel->getPositionY() - 1.5f * c.height);
    auto okay = engine::Label::create("That's okay!", kFont, kWarningFontSize);
    okay->setColor(kTextColour);
    okay->setAnchorPoint({0, 0.5f});
    // The words are a child of the tick and start a sixth of its width to the right of it. With a
    // tick 60 wide and words 200 wide, they start at 70 and the item below becomes 270 wide.
    okay->setPosition(7.0f / 6 * c.width, c.height / 2);
    confirm->addChild(okay);
    // The whole line takes the tap, words included, not only the tick beside them.
    confirm->setContentSize({okay->getPositionX() + okay->getContentSize().width, c.height});

    auto facebook = button("UI/login/login_btn_fb_01.png", "UI/login/login_btn_fb_02.png",
                           [this](engine::MenuItem* b) { onTapLoginByFacebook(b); }, {}, {0.5f, 0});
    facebook->setPosition(win.width / 2, panel->getPositionY() - 4 * facebook->getContentSize().height);

    auto text = engine::Label::create(kWarningText, kFont, kWarningFontSize, kWarningBox, engine::TextHAlignment::Center);
    text->setColor(kTextColour);
    text->setAnchorPoint({0.5f, 0});
    text->setPosition(win.width / 2 + 20, win.height / 2);
    warning->addChild(text);

    auto menu = engine::Menu::create({confirm, facebook});
    menu->setPosition(0, 0);
    warning->addChild(menu);
    // The login menu still lies under the cover and would take taps through it, so it is switched
    // off. menu_ moves to the warning's menu, which enableInput then controls.
    if (loginMenu_) loginMenu_->setEnabled(false);
    menu_ = menu;
    shown_ = Shown::GuestWarning;
}

void KEPMainScene::onTapLoginByFacebook(engine::MenuItem* pressed) {
    playSfxClick();
    // Holds a reference, since the button is needed again when the rest timer fires 1.5 s later.
    pressed_ = RefPtr<engine::MenuItem>(pressed);
    if (pressed_) pressed_->setEnabled(false);
    chosenMode_ = SignInRules::kFacebook;
    pauseBackgrounds();
    scheduleOnce("loginFB", [this](float) {
        bridge()->setMsgListener(this);
        bridge()->loginFB();
    }, kLoginDelay);
    // The button comes back whether or not the bridge has answered, so a player who broke off the
    // Facebook login can try again.
    scheduleOnce("buttonRest", [this](float) {
        if (pressed_) pressed_->setEnabled(true);
        resumeBackgrounds();
    }, kButtonRest);
}

void KEPMainScene::onTapLoginByGuest(engine::MenuItem* pressed) {
    playSfxClick();
    if (pressed) pressed->setEnabled(false);
    chosenMode_ = SignInRules::kGuest;
    // Both tokens go before logIn, so that afterDressList finds none and asks for a guest login.
    bridge()->clearAccessToken();
    client()->clearAccessToken();
    engine::log("*** startPlay ***");
    // Blocks further taps while the requests run, as a second one would start the chain again;
    // onRequestError opens the menu again after a failure.
    enableInput(false);
    logIn();
}

void KEPMainScene::onTapFacebook() {
    playSfxClick();
    engine::log("share to facebook");
    // No timer ends this pause. The backgrounds move again when receiveMsg gets an answer that the
    // rules map to ResumeBackgrounds, or when the menu is entered anew.
    pauseBackgrounds();
    scheduleOnce("inviteFB", [this](float) {
        bridge()->setMsgListener(this);
        bridge()->inviteFB();
    }, kLoginDelay);
}

// ---- the full menu ------------------------------------------------------------------------------

void KEPMainScene::generateLoggedMenu() {
    // At level 1 the keys stay as they are; from level 2 on all thirteen are set, including those
    // of tutorials this device has never shown.
    if (client()->getPlayerInt("level") > 1) markTutorialsShown();
    auto panel = engine::Sprite::create("UI/main_menu/home_panel_3.png");
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    root_->addChild(panel);

    struct Row {
        const char* normal;
        const char* pressed;
        float y;
        void (KEPMainScene::*onTap)();
    };
    // One row per button: two pictures, the height of its lower edge in design units and the
    // handler. The lower five stand 100 apart, play 150 above them. A new button needs only a row
    // with a free height.
    static const Row kRows[] = {
        {"updating/main_btn_play_01.png", "updating/main_btn_play_02.png", 600, &KEPMainScene::onTapPlayAfterLogin},
        {"UI/main_menu/home_btn_diary_01.png", "UI/main_menu/home_btn_diary_02.png", 450, &KEPMainScene::onTapDiary},
        {"UI/main_menu/home_btn_boutique_01.png", "UI/main_menu/home_btn_boutique_02.png", 350, &KEPMainScene::onTapBoutique},
        {"UI/main_menu/home_btn_coins_1.png", "UI/main_menu/home_btn_coins_2.png", 250, &KEPMainScene::onTapBuyCoin},
        {"UI/main_menu/home_btn_group_01.png", "UI/main_menu/home_btn_group_02.png", 150, &KEPMainScene::onTapGroup},
        {"UI/main_menu/home_btn_settings_1.png", "UI/main_menu/home_btn_settings_2.png", 50, &KEPMainScene::onTapOption},
    };
    std::vector<RefPtr<engine::MenuItem>> items;
    for (const Row& row : kRows) {
        auto onTap = row.onTap;
        items.push_back(button(row.normal, row.pressed, [this, onTap](engine::MenuItem*) { (this->*onTap)(); },
                               {kDesignWidth / 2, row.y}, {0.5f, 0}));
    }
    menu_ = engine::Menu::create(items);
    menu_->setPosition(0, 0);
    root_->addChild(menu_);
    shown_ = Shown::FullMenu;
}

void KEPMainScene::markTutorialsShown() {
    for (const char* key : kTutorialKeys) settings().setBoolForKey(key, true);
    settings().flush();
}

void KEPMainScene::onTapOption() {
    playSfxClick();
    // Input goes off before the next scene is built, so a second tap cannot push another one
    // during the fade. If creation fails it is given back at once; otherwise
    // onEnterTransitionDidFinish does so on the return.
    enableInput(false);
    auto options = KEPOptionScene::create();
    if (!options) return enableInput(true);
    options->setPopSceneOnExit();
    push(sceneHolding(options));
}

void KEPMainScene::onTapGroup() {
    playSfxClick();
    enableInput(false);
    auto groups = KEPGroupScene::create();
    if (!groups) return enableInput(true);
    groups->setGroupStatus(false);
    groups->setGroupName("");
    groups->initGroupHome();
    push(sceneHolding(groups));
}

void KEPMainScene::onTapPlayAfterLogin() {
    playSfxClick();
    enableInput(false);
    const KEPConnect* c = client();
    const int chibi = SignInRules::firstAwakeChibi([c](int id) { return c->getChibiSleepTime(id); });
    // Zero means that no chibi is awake. The revive screen is pushed, so this menu waits
    // underneath, while the map below replaces the menu for good.
    if (chibi == 0) return push(KEPReviveScene::scene()); // it pops itself
    ProgressionIds ids = equippedIds();
    // The awake chibi may differ from the equipped one, and the dress belongs to a chibi, so both
    // are replaced together. Pet and counts stay as equippedIds gave them.
    ids.chibiId = chibi;
    ids.dressId = c->getChibiEquippedDress(chibi);
    director().replaceScene(engine::TransitionFade::create(
        kFadeSeconds, KEPMapRegionScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount)));
}

void KEPMainScene::onTapDiary() { openDiary(DIARY_TYPE_DIARY); }

void KEPMainScene::onTapBoutique() { openDiary(DIARY_TYPE_BOUTIQUE); }

void KEPMainScene::openDiary(DIARY_TYPE type) {
    playSfxClick();
    enableInput(false);
    auto book = KEPDiaryLayer::create();
    if (!book) return enableInput(true);
    const ProgressionIds ids = equippedIds();
    // Filled by position: dress, pet, chibi, dress count, pet count, gold. sceneWithData takes
    // chibi, pet, dress, pet count, dress count instead, so the two lists must not be copied from
    // one another.
    const DiaryParam param{ids.dressId, ids.petId, ids.chibiId, ids.dressCount, ids.petCount,
                           client()->getPlayerInt("gold")};
    book->setParam(&param);
    book->setDiaryType(type);
    push(KEPDiaryLayer::sceneWith(book)); // the book pops itself
}

void KEPMainScene::onTapBuyCoin() {
    playSfxClick();
    enableInput(false);
    push(KEPBuyPopUp::scene("main"));
}

ProgressionIds KEPMainScene::equippedIds() {
    const KEPConnect* c = client();
    ProgressionIds ids;
    const int chibi = c->getPlayerInt("chibi_id_equiped");
    // Values outside 1 to 9 become 1: a missing 0 or a 12 gives chibi 1, while 9 stays. The dress
    // is looked up afterwards, so it fits the corrected id.
    ids.chibiId = chibi >= 1 && chibi <= 9 ? chibi : 1;
    ids.dressId = c->getChibiEquippedDress(ids.chibiId);
    ids.petId = c->getPlayerInt("pet_id_equiped");
    ids.petCount = int(c->getPets().size());
    ids.dressCount = int(c->getDress().size());
    return ids;
}

void KEPMainScene::push(const RefPtr<engine::Scene>& next) {
    director().pushScene(engine::TransitionFade::create(kFadeSeconds, next));
}

void KEPMainScene::playSfxClick() { engine::AudioEngine::instance().playEffect(kClick); }
