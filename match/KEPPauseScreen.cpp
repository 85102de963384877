#include "match/KEPPauseScreen.h"

#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/KEPManager.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/GoHomePanel.h"
#include "net/KEPConnect.h"
#include "nodes/Sprite.h"
#include "settings/KEPSoundSettings.h"
#include "startup/KEPMainScene.h"
#include "text/Label.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Touches: the layers' menus first, then this screen, which stops every other touch while
// paused; both ahead of every other menu of the match (Menu::kTouchPriority).
constexpr int kLayerMenuPriority = engine::Menu::kTouchPriority - 2;
constexpr int kBlockPriority = engine::Menu::kTouchPriority - 1;

constexpr float kPauseButtonX = 107;
const Vec2 kCentre(320, 480);
const Vec2 kResumeAt(110, 110);

const Vec2 kMusicLabel(130, 505), kEffectsLabel(130, 405);
const Vec2 kMusicIcon(80, 525), kEffectsIcon(80, 425);
constexpr float kOkX = 390, kNowayX = 520;
constexpr float kRowY[OptionRows::kRows] = {585, 490, 395};
const Vec2 kConfirmAt(80, 60);
constexpr float kLabelSize = 40;
constexpr float kMenuFade = 0.5f;

const char* const kFont = "fonts/Cutie Patootie.ttf";
const engine::Color3B kTextColour{151, 107, 114};
const char* const kTapSound = "sfx/sfx_pick_ok_btn_2.mp3";
const char* const kBackSound = "sfx/sfx_home_back_btn_3_bal.mp3";

void playSfx(const char* path) { engine::AudioEngine::instance().playEffect(path); }

RefPtr<engine::Sprite> picture(const char* file, Vec2 at) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    return sprite;
}

RefPtr<engine::Menu> layerMenu() {
    auto menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(kLayerMenuPriority);
    return menu;
}

} // namespace

RefPtr<KEPPauseScreen> KEPPauseScreen::create(KEPPauseHost* host) {
    return engine::createWith<KEPPauseScreen>([host](KEPPauseScreen& s) { return s.initWithHost(host); });
}

bool KEPPauseScreen::initWithHost(KEPPauseHost* host) {
    if (!Layer::init()) return false;
    host_ = host;
    buildPauseButton();
    // Stored switched off: shown through the off handler, as the options do.
    if (KEPGlobal::BGM_VOL == 0) tapRow(OptionRows::kMusicRow, false);
    if (KEPGlobal::SFX_VOL == 0) tapRow(OptionRows::kEffectsRow, false);
    showLayers();
    setTouchPriority(kBlockPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    KEPManager::singleton()->setPauseScreen(this);
    return true;
}

KEPPauseScreen::~KEPPauseScreen() { unregister(); }

void KEPPauseScreen::onExit() {
    unregister();
    Layer::onExit();
}

void KEPPauseScreen::unregister() {
    KEPManager* bridge = KEPManager::singleton();
    if (bridge->getPauseScreen() == this) bridge->setPauseScreen(nullptr);
}

void KEPPauseScreen::buildPauseButton() {
    btnPause_ = engine::MenuItemImage::create("UI/btn_pause_01.png", "UI/btn_pause_02.png",
                                              [this](engine::MenuItem*) { pauseGame(); });
    btnPause_->setScale(KEPGlobal::scaleFactor);
    btnPause_->setPosition(kPauseButtonX, btnPause_->getContentSize().height / 2);
    btnPause_->setEnabled(false);
    auto menu = engine::Menu::create({btnPause_});
    menu->setPosition(0, 0);
    addChild(menu);
}

RefPtr<engine::Node> KEPPauseScreen::newLayer() {
    auto layer = engine::Node::create();
    layer->setScale(KEPGlobal::scaleFactor);
    layer->setPosition(0, 0);
    layer->setVisible(false);
    return layer; // added once filled: its menus register their touch priority as they enter
}

void KEPPauseScreen::buildPauseLayer() {
    pauseLayer_ = newLayer();
    pauseLayer_->addChild(GoHomePanel::dimmer());
    pauseLayer_->addChild(picture("UI/paused/paused_bg_blank.png", kCentre));
    pauseLayer_->addChild(picture("UI/paused/paused_panel.png", kCentre));

    auto settings = engine::MenuItemImage::create("UI/paused/main_btn_settings_01.png", "UI/paused/main_btn_settings_02.png",
                                                  [this](engine::MenuItem*) { onTapSetting(); });
    auto home = engine::MenuItemImage::create("UI/paused/main_btn_backtomain_01.png", "UI/paused/main_btn_backtomain_02.png",
                                              [this](engine::MenuItem*) { onTapHome(); });
    // Side by side about the centre, their centres the second's width apart.
    const float apart = home->getContentSize().width;
    settings->setPosition(kCentre + Vec2(-apart / 2, 0));
    home->setPosition(kCentre + Vec2(apart / 2, 0));
    // The resume picture carries its caption, so it is shown the right way round.
    auto resume = engine::MenuItemImage::create("UI/btn_resume_01.png", "UI/btn_resume_02.png",
                                                [this](engine::MenuItem*) { pauseGame(); });
    resume->setPosition(kResumeAt);
    auto menu = layerMenu();
    for (auto& item : {settings, home, resume}) menu->addItem(item);
    pauseLayer_->addChild(menu);
    addChild(pauseLayer_);
}

void KEPPauseScreen::buildLeaveLayer() {
    leaveLayer_ = newLayer();
    GoHomePanel::Buttons buttons = GoHomePanel::build(leaveLayer_.get(), [this] { onTapPopOk(); }, [this] { pauseGame(); });
    leaveMenu_ = buttons.menu;
    leaveMenu_->setTouchPriority(kLayerMenuPriority);
    addChild(leaveLayer_);
}

void KEPPauseScreen::buildSettingsLayer() {
    settingsLayer_ = newLayer();
    settingsLayer_->addChild(GoHomePanel::dimmer());
    settingsLayer_->addChild(picture("UI/settings/settings_bg_all.png", kCentre));
    settingsLayer_->addChild(picture("UI/settings/settings_panel.png", kCentre));
    for (const auto& [text, at] : {std::pair{"Music", kMusicLabel}, std::pair{"Sound Effects", kEffectsLabel}}) {
        auto label = engine::Label::create(text, kFont, kLabelSize);
        label->setColor(kTextColour);
        label->setAnchorPoint({0, 0});
        label->setPosition(at);
        settingsLayer_->addChild(label);
    }
    settingsLayer_->addChild(picture("UI/settings/settings_icon_music.png", kMusicIcon));
    settingsLayer_->addChild(picture("UI/settings/settings_icon_sfx.png", kEffectsIcon));

    auto menu = layerMenu();
    for (int row = 1; row <= OptionRows::kRows; ++row) {
        const OptionRows::States s = rows_.states(row);
        auto ok = engine::MenuItemImage::create(OptionRows::okPicture(s.ok), OptionRows::okPicture(3),
                                                [this](engine::MenuItem* b) { onTapOptOk(b); });
        auto noway = engine::MenuItemImage::create(OptionRows::nowayPicture(s.noway), OptionRows::nowayPicture(3),
                                                   [this](engine::MenuItem* b) { onTapNoway(b); });
        ok->setPosition(kOkX, kRowY[row - 1]);
        noway->setPosition(kNowayX, kRowY[row - 1]);
        for (auto* button : {ok.get(), noway.get()}) {
            button->setAnchorPoint({0, 0});
            button->setVisible(row != OptionRows::kHiddenRow);
        }
        menu->addChild(ok, row, row);
        menu->addChild(noway, row, row);
        okButtons_[row - 1] = ok;
        nowayButtons_[row - 1] = noway;
    }
    auto confirm = engine::MenuItemImage::create("UI/settings/btn_confirmed_01.png", "UI/settings/btn_confirmed_02.png",
                                                 [this](engine::MenuItem*) { pauseGame(); });
    confirm->setPosition(kConfirmAt);
    menu->addItem(confirm);
    settingsLayer_->addChild(menu);
    addChild(settingsLayer_);
}

// Each layer is built when it is first shown, so that a match that is never paused does not
// decode their full-screen pictures while it starts.
void KEPPauseScreen::showLayers() {
    const PauseFlow::Shown shown = flow_.shown();
    if (shown == PauseFlow::Shown::Pause && !pauseLayer_) buildPauseLayer();
    if (shown == PauseFlow::Shown::Leave && !leaveLayer_) buildLeaveLayer();
    if (shown == PauseFlow::Shown::Settings && !settingsLayer_) buildSettingsLayer();
    if (pauseLayer_) pauseLayer_->setVisible(shown == PauseFlow::Shown::Pause);
    if (leaveLayer_) leaveLayer_->setVisible(shown == PauseFlow::Shown::Leave);
    if (settingsLayer_) settingsLayer_->setVisible(shown == PauseFlow::Shown::Settings);
    btnPause_->setEnabled(flow_.isButtonEnabled());
    // Under a layer the button is off anyway, and the resume button would sit on top of it.
    btnPause_->setVisible(shown == PauseFlow::Shown::None);
}

engine::MenuItemImage* KEPPauseScreen::rowButton(int row, bool ok) const {
    if (row < 1 || row > OptionRows::kRows) return nullptr;
    return (ok ? okButtons_ : nowayButtons_)[row - 1].get();
}

void KEPPauseScreen::enableBtnPause(bool enabled) {
    flow_.enableButton(enabled);
    btnPause_->setEnabled(flow_.isButtonEnabled());
}

void KEPPauseScreen::pauseByApp() {
    if (flow_.mayPause()) pauseGame();
}

void KEPPauseScreen::pauseGame() {
    auto& director = engine::Director::instance();
    if (!flow_.isPaused()) {
        if (!flow_.pause()) return;
        director.pause();
    } else {
        if (!flow_.resume()) return;
        director.resume();
    }
    playSfx(kBackSound);
    showLayers();
}

void KEPPauseScreen::onTapSetting() {
    if (!flow_.open(PauseFlow::Shown::Settings)) return;
    playSfx(kTapSound);
    engine::log("PAUSE >>> SETTING");
    showLayers();
}

void KEPPauseScreen::onTapHome() {
    if (!flow_.open(PauseFlow::Shown::Leave)) return;
    playSfx(kTapSound);
    engine::log("PAUSE >> SHOW POP");
    showLayers();
}

void KEPPauseScreen::keyBackClicked() {
    switch (flow_.onBack()) {
    case PauseFlow::Back::Pause:
    case PauseFlow::Back::Resume: pauseGame(); break;
    case PauseFlow::Back::ToPausePanel:
        flow_.backToPausePanel();
        playSfx(kBackSound);
        showLayers();
        break;
    case PauseFlow::Back::Nothing: break;
    }
}

// The match stops where it stands before the engine runs again, so that neither its clock nor
// a late attack can end it (and report it) while the main menu fades in.
void KEPPauseScreen::onTapPopOk() {
    if (!flow_.leave()) return;
    leaveMenu_->setEnabled(false);
    if (host_) host_->abandonMatch();
    engine::Director::instance().resume();
    engine::AudioEngine::instance().stopBackgroundMusic();
    playSfx(kBackSound);
    if (!host_ || !PauseFlow::reportsLeaving(host_->getOTOfferItem())) return goToMainMenu();
    // The bought rescue is charged with the match's result: the lost match goes to the server
    // first, and the menu follows its reply.
    reportRequest_ = KEPConnect::singleton()->requestsSent() + 1;
    host_->reportAbandonedMatch(this);
}

bool KEPPauseScreen::onTouchBegan(engine::Touch*) { return holdsMatch(); }

void KEPPauseScreen::onRequestSuccess() {
    const uint64_t origin = KEPConnect::singleton()->replyOrigin();
    if (reportRequest_ == 0 || (origin != 0 && origin != reportRequest_)) return;
    goToMainMenu();
}

// A failed report leaves for the menu as well; the server client's connection-error scene,
// which every failed request leads to, then takes its place.
void KEPPauseScreen::onRequestError(const std::string&) {
    if (reportRequest_ != 0) goToMainMenu();
}

void KEPPauseScreen::goToMainMenu() {
    if (menuOnItsWay_) return;
    menuOnItsWay_ = true;
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kMenuFade, KEPMainScene::scene()));
}

void KEPPauseScreen::onTapOptOk(engine::MenuItem* sender) {
    if (sender) tapRow(sender->getTag(), true);
}

void KEPPauseScreen::onTapNoway(engine::MenuItem* sender) {
    if (sender) tapRow(sender->getTag(), false);
}

void KEPPauseScreen::tapRow(int row, bool ok) {
    playSfx(kTapSound);
    if (rows_.tap(row, ok)) showRowStates(row);
    // Whatever the previous state, the chosen volume is applied and stored again.
    KEPSoundSettings::applySwitch(row, ok);
    if (row == OptionRows::kMusicRow && ok && host_) host_->musicSwitchedOn();
}

void KEPPauseScreen::showRowStates(int row) {
    if (!okButtons_[row - 1]) return; // not built yet: the buttons take the states when they are
    const OptionRows::States s = rows_.states(row);
    okButtons_[row - 1]->setNormalImage(engine::Sprite::create(OptionRows::okPicture(s.ok)));
    nowayButtons_[row - 1]->setNormalImage(engine::Sprite::create(OptionRows::nowayPicture(s.noway)));
}
