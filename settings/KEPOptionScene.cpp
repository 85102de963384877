/*
 * Shows the options: rows of ok and no-way buttons that switch music and sound effects, plus
 * log-out, credits and resume. rows_ holds which picture a button shows, while the buttons carry
 * their row number as tag; a tap travels from the button's callback through tapRow(), which
 * updates rows_, redraws the row when needed and hands the choice to KEPSoundSettings. The three
 * ways out share leaving_, so the first one taken wins and the others do nothing during the fade.
 */
#include "settings/KEPOptionScene.h"

#include "app/DesignRoot.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "nodes/Sprite.h"
#include "platform/UserDefault.h"
#include "settings/KEPCredisScene.h"
#include "settings/KEPMenuReturn.h"
#include "settings/KEPSignOut.h"
#include "settings/KEPSoundSettings.h"
#include "text/Label.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Layout, in the root node's 640 x 960 points.
const Vec2 kCentre(320, 480);
const Vec2 kMusicLabel(130, 580), kEffectsLabel(130, 480);
const Vec2 kMusicIcon(80, 600), kEffectsIcon(80, 500);
// Indexed by row - 1, as rows count from 1: row 1 has its ok button at (390, 585) and its no-way
// button at (520, 585).
const Vec2 kOkAt[OptionRows::kRows] = {{390, 585}, {390, 565}, {390, 470}};
const Vec2 kNowayAt[OptionRows::kRows] = {{520, 585}, {520, 565}, {520, 470}};
constexpr float kLogOutY = 350;
constexpr float kCreditsY = 300;
const Vec2 kResumeAt(500, 90);
constexpr float kLabelSize = 40;

const char* const kFont = "fonts/Cutie Patootie.ttf";
const engine::Color3B kTextColour{151, 107, 114};
const char* const kTapSound = "sfx/sfx_pick_ok_btn_2.mp3";
const char* const kBackSound = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kLoginStateKey = "loginState";

void playSfx(const char* path) { engine::AudioEngine::instance().playEffect(path); }

std::string okImage(int state) { return OptionRows::okPicture(state); }
std::string nowayImage(int state) { return OptionRows::nowayPicture(state); }

RefPtr<engine::Sprite> picture(const char* file, Vec2 at) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    return sprite;
}

RefPtr<engine::Label> rowLabel(const char* text, Vec2 at) {
    auto label = engine::Label::create(text, kFont, kLabelSize);
    label->setColor(kTextColour);
    // Anchored at the bottom left, so both labels start at x 130 however long their text is.
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    return label;
}

} // namespace

RefPtr<engine::Scene> KEPOptionScene::scene() {
    auto s = engine::Scene::create();
    s->addChild(create());
    return s;
}

RefPtr<KEPOptionScene> KEPOptionScene::create() {
    return engine::createWith<KEPOptionScene>([](KEPOptionScene& l) { return l.init(); });
}

bool KEPOptionScene::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    root_ = DesignRoot::create();
    addChild(root_);

    root_->addChild(picture("UI/settings/settings_bg_all.png", kCentre));
    root_->addChild(picture("UI/settings/settings_panel_01.png", kCentre));
    root_->addChild(rowLabel("Music", kMusicLabel));
    root_->addChild(rowLabel("Sound Effects", kEffectsLabel));
    root_->addChild(picture("UI/settings/settings_icon_music.png", kMusicIcon));
    root_->addChild(picture("UI/settings/settings_icon_sfx.png", kEffectsIcon));

    auto menu = engine::Menu::create();
    // With the menu at the origin, the items' positions are plain points of root_.
    menu->setPosition(0, 0);
    root_->addChild(menu);
    // The order matters: buildRows() picks its pictures from rows_, and the switched-off taps
    // further down redraw through the buttons buildRows() stores.
    initBtnState();
    buildRows(menu.get());

    logOut_ = engine::MenuItemImage::create("UI/settings/btn_logout_1.png", "UI/settings/btn_logout_2.png",
                                            [this](engine::MenuItem*) { onTapLogOut(); });
    logOut_->setAnchorPoint({0.5f, 0});
    logOut_->setPosition(win.width / 2, kLogOutY);
    // A missing key reads as "none", so the button stays hidden until some login state has been
    // stored.
    logOut_->setVisible(engine::UserDefault::instance().getStringForKey(kLoginStateKey, "none") != "none");
    menu->addItem(logOut_);

    auto resume = engine::MenuItemImage::create("UI/btn_resume_01.png", "UI/btn_resume_02.png",
                                                [this](engine::MenuItem* item) { onExit(item); });
    resume->setAnchorPoint({0, 0});
    resume->setPosition(kResumeAt);
    menu->addItem(resume);

    // Stored switched off: show it by tapping that row's no-way button.
    if (KEPGlobal::BGM_VOL == 0) tapRow(OptionRows::kMusicRow, false);
    // This is a full tap, not just a redraw: it also asks for the tap sound and applies the switch
    // again. It has to come after buildRows(), since showRowStates() uses the stored buttons.
    if (KEPGlobal::SFX_VOL == 0) tapRow(OptionRows::kEffectsRow, false);

    auto credits = engine::MenuItemImage::create("UI/settings/btn_credits_1.png", "UI/settings/btn_credits_2.png",
                                                 [this](engine::MenuItem*) { showCreditsScene(); });
    credits->setPosition(win.width / 2, kCreditsY);
    auto creditsMenu = engine::Menu::create({credits});
    creditsMenu->setPosition(0, 0);
    addChild(creditsMenu);

    setKeypadEnabled(true);
    return true;
}

void KEPOptionScene::initBtnState() { rows_.initBtnState(); }

void KEPOptionScene::buildRows(engine::Node* menu) {
    for (int row = 1; row <= OptionRows::kRows; ++row) {
        engine::log("i = %d", row);
        const OptionRows::States s = rows_.states(row);
        // Picture 3 is the pressed look whatever the row's state; the normal picture follows the
        // state and is the one showRowStates() later replaces.
        auto ok = engine::MenuItemImage::create(okImage(s.ok), okImage(3), [this](engine::MenuItem* b) { onTapOk(b); });
        auto noway = engine::MenuItemImage::create(nowayImage(s.noway), nowayImage(3),
                                                   [this](engine::MenuItem* b) { onTapNoway(b); });
        ok->setPosition(kOkAt[row - 1]);
        noway->setPosition(kNowayAt[row - 1]);
        for (auto* button : {ok.get(), noway.get()}) {
            button->setAnchorPoint({0, 0});
            // The hidden row is still built and stored, so the button arrays have no gap and
            // rowButton() or showRowStates() can use its number like the others.
            button->setVisible(row != OptionRows::kHiddenRow);
        }
        // The second number is the drawing order, the third the tag from which onTapOk() and
        // onTapNoway() read the row. Both buttons of a row share the tag; which callback runs
        // tells them apart.
        menu->addChild(ok, row, row);
        menu->addChild(noway, row, row);
        okButtons_[row - 1] = ok;
        nowayButtons_[row - 1] = noway;
    }
}

engine::MenuItemSprite* KEPOptionScene::rowButton(int row, bool ok) const {
    // Takes rows from 1: row 1 reads index 0, while 0 or kRows + 1 gives nullptr instead of
    // reading outside the arrays.
    if (row < 1 || row > OptionRows::kRows) return nullptr;
    return (ok ? okButtons_ : nowayButtons_)[row - 1].get();
}

void KEPOptionScene::onTapOk(engine::MenuItem* sender) {
    if (sender) tapRow(sender->getTag(), true);
}

void KEPOptionScene::onTapNoway(engine::MenuItem* sender) {
    if (sender) tapRow(sender->getTag(), false);
}

void KEPOptionScene::tapRow(int row, bool ok) {
    // Asked for before the new volume is applied, so the tap that switches effects off does not
    // silence its own sound beforehand.
    playSfx(kTapSound);
    // The pictures are rebuilt only when tap() reports true; otherwise the row keeps the ones it
    // has.
    if (rows_.tap(row, ok)) showRowStates(row);
    // Whatever the previous state, the chosen volume is applied and stored again.
    KEPSoundSettings::applySwitch(row, ok);
}

// Expects a row from 1 to kRows, since it indexes with row - 1 and does no check of its own.
void KEPOptionScene::showRowStates(int row) {
    const OptionRows::States s = rows_.states(row);
    okButtons_[row - 1]->setNormalImage(engine::Sprite::create(okImage(s.ok)));
    nowayButtons_[row - 1]->setNormalImage(engine::Sprite::create(nowayImage(s.noway)));
}

void KEPOptionScene::onTapLogOut() {
    if (leaving_) return;
    // Matters most here: the restart fades for 5 seconds, during which a tap on resume or credits
    // would otherwise start another scene change.
    leaving_ = true;
    // Comes before the restart, so the version check scene is created after the sign-out has run.
    KEPSignOut::logOut();
    playSfx(kBackSound);
    KEPMenuReturn::restartFromVersionCheck();
}

void KEPOptionScene::showCreditsScene() {
    if (leaving_) return;
    leaving_ = true;
    auto credits = KEPCredisScene::create();
    // The credits take this scene's place, so they must also take over how to leave. Opened over
    // the main menu the stack is two deep, stays two deep with the credits on top, and their pop
    // lands on the menu.
    if (popOnExit_) credits->setPopSceneOnExit();
    auto s = engine::Scene::create();
    s->addChild(credits);
    engine::Director::instance().replaceScene(engine::TransitionFade::create(KEPMenuReturn::kFadeSeconds, s));
}

void KEPOptionScene::onExit(engine::MenuItem*) {
    if (leaving_) return;
    // Set before the scene change, so a second tap cannot pop the scene underneath as well.
    leaving_ = true;
    playSfx(kBackSound);
    KEPMenuReturn::backToMainMenu(popOnExit_);
}
