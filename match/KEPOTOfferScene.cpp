/*
 * Offers one paid rescue for a lost match and carries the bought one out on the match below.
 * showOffer() has to run first, as it builds the panels, menus and store that the handlers use. A
 * row tap goes through selectRow(), the choose button buys or opens the coin store, and closing
 * either hands the loss back to the match or starts the rescue. rules_ holds the choice and the
 * purchase, while inputEnabled_ and closed_ decide whether a tap counts. The match is looked up as
 * the parent, so the layer must be its direct child.
 */
#include "match/KEPOTOfferScene.h"

#include <cstdlib>

#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "match/KEPBattleScene.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "store/KEPBuyPopUp.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;
using namespace offeroptions;

namespace {

// Layout, in design points (the offer covers the 640 x 960 screen).
const Vec2 kCentre(320, 480);
const Vec2 kTitlePos(320, 660);
constexpr float kFirstRowY = 960 - 370; // then 100 lower for each row: 590, 490, 390, 290
constexpr float kRowStep = 100;
constexpr float kRowX = 320, kIconX = 110, kCaptionX = 195, kPriceX = 505;
const Vec2 kChoosePos(320, 160);
constexpr float kCloseY = 960 - 250;
const Vec2 kCoinPanelPos(630, 905);
const Vec2 kCoinLabelPos(160, 27);
const Vec2 kReceivedTitlePos(320, 540);
const Vec2 kReceivedIconPos(320, 450);
const Vec2 kReceivedNamePos(320, 380);
const Vec2 kBossLinePos(320, 280);
constexpr float kBraceGap = 10;
constexpr float kCaptionGap = 14;  // least space between a row's caption and its price
constexpr float kNameWidth = 440;  // widest the bought rescue's name is drawn

// The three row values order the children of selectionPanel_; the others order this layer's own
// children, with the store above the coin panel, the coin panel above the buttons and the buttons
// above both panels.
constexpr int kPanelZ = 1, kRowMenuZ = 1, kRowMarkZ = 2, kRowTextZ = 3, kButtonsZ = 5, kCoinPanelZ = 10, kStoreZ = 99;

constexpr float kTitleSize = 30, kTextSize = 35, kNameSize = 50, kCoinSize = 25;
const char* const kFont = "fonts/Cutie Patootie.ttf";
const char* const kNumberFont = "fonts/aklatan.ttf";
const engine::Color3B kCaptionColour{169, 108, 91};
const engine::Color3B kRowColour{151, 107, 114};
const engine::Color3B kSelectedColour{255, 255, 255};
const engine::Color3B kNameColour{70, 198, 193};
const engine::Size kSelectedShadow(2, -2); // under the white texts of the chosen row

const char* const kTitle = "This is your last chance for victory!";
const char* const kReceivedTitle = "You received this power up";
const char* const kBossLine = "Go show the monster\nwho's the boss!";

const char* const kRowPicture = "UI/menu_btn_01.png";
const char* const kRowPressed = "UI/menu_btn_02.png";
const char* const kOkMark = "UI/level_match/icon_ok.png";

const char* const kPickSound = "sfx/sfx_pick_ok_btn_2.mp3";
const char* const kConfirmSound = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kMagicDiaryVoice = "sfx/vo_chibi_magicdiary.mp3";
// Seconds between the start of the heroine's attack and the monster's end; the hidden offer stays
// attached to the match for that long.
constexpr float kKillMonsterDelay = 3.0f;

void playSfx(const char* path) { engine::AudioEngine::instance().playEffect(path); }

RefPtr<engine::Label> text(const std::string& s, const char* font, float size, engine::Color3B colour) {
    auto label = engine::Label::create(s, font, size);
    label->setColor(colour);
    return label;
}

RefPtr<Sprite> hiddenSprite(const char* picture) {
    auto sprite = Sprite::create(picture);
    sprite->setVisible(false);
    return sprite;
}

} // namespace

RefPtr<KEPOTOfferScene> KEPOTOfferScene::create() {
    return engine::createWith<KEPOTOfferScene>([](KEPOTOfferScene& l) { return l.init(); });
}

bool KEPOTOfferScene::init() {
    if (!Layer::init()) return false;
    setTouchPriority(-1); // before the match under it
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setClaimsBackKey(true);
    return true;
}

// ---- building -----------------------------------------------------------------------------

void KEPOTOfferScene::showOffer() {
    // A second call would add every panel again over the first. keyBackClicked() reads the same
    // flag, because buyPopUp_ is null until the build is done.
    if (built_) return;
    built_ = true;
    auto backdrop = Sprite::create("UI/details_bg.png");
    backdrop->setPosition(kCentre);
    addChild(backdrop);
    buildSelectionPanel();
    buildButtons();
    buildCoinPanel();
    buildReceivedPanel();
    buildBuyPopUp();
    hearBackKeyFirst();
}

// The title, rows and their marks all hang on one node, so a purchase can hide the whole choice
// with a single setVisible(false).
void KEPOTOfferScene::buildSelectionPanel() {
    selectionPanel_ = engine::Node::create();
    addChild(selectionPanel_, kPanelZ);
    auto panel = Sprite::create("UI/offer/offer_panel.png");
    panel->setPosition(kCentre);
    selectionPanel_->addChild(panel);
    auto title = text(kTitle, kFont, kTitleSize, kCaptionColour);
    title->setPosition(kTitlePos);
    selectionPanel_->addChild(title, kRowTextZ);

    rowMenu_ = engine::Menu::create();
    rowMenu_->setPosition(0, 0);
    selectionPanel_->addChild(rowMenu_, kRowMenuZ);
    for (size_t i = 0; i < kOptions.size(); ++i) addRow(i);
}

// Builds row `index` from kOptions and keeps its parts in rows_ at the same index. The parts are
// stacked: the button lowest, the selected background over it, then icon, caption and price.
// Showing the background therefore covers the button's picture but not the texts, while taps still
// go to the button in rowMenu_.
void KEPOTOfferScene::addRow(size_t index) {
    using Handler = void (KEPOTOfferScene::*)();
    // Indexed like kOptions, so the two must keep the same order and length: a swapped entry would
    // make a tap select another row, and a fifth option would read past this array.
    static constexpr Handler kHandlers[] = {&KEPOTOfferScene::selectAddTime, &KEPOTOfferScene::selectLastAttack,
                                            &KEPOTOfferScene::selectKillMonster, &KEPOTOfferScene::selectRandom};
    const OfferOption& option = kOptions[index];
    // Row 2, for example, sits at 590 - 100 * 2 = 390.
    const float y = kFirstRowY - kRowStep * float(index);
    Row& r = rows_[index];
    const Handler handler = kHandlers[index];
    r.button = engine::MenuItemImage::create(kRowPicture, kRowPressed, [this, handler](engine::MenuItem*) { (this->*handler)(); });
    r.button->setPosition(kRowX, y);
    r.button->setTag(option.value);
    rowMenu_->addItem(r.button);

    r.selectedBackground = hiddenSprite(kRowPressed);
    r.selectedBackground->setPosition(kRowX, y);
    // The mark is a child of the selected background, with its right edge on the background's
    // right edge, so it shows and hides along with it.
    auto ok = Sprite::create(kOkMark);
    const engine::Size box = r.selectedBackground->getContentSize();
    ok->setAnchorPoint({1, 0.5f});
    ok->setPosition(box.width, box.height / 2);
    r.selectedBackground->addChild(ok);
    selectionPanel_->addChild(r.selectedBackground, kRowMarkZ);

    r.icon = Sprite::create(option.icon);
    r.icon->setPosition(kIconX, y);
    selectionPanel_->addChild(r.icon, kRowTextZ);
    // Lies exactly over the normal icon, which stays visible underneath; selectRow() only switches
    // this one.
    r.selectedIcon = hiddenSprite(option.iconSelected);
    r.selectedIcon->setPosition(kIconX, y);
    selectionPanel_->addChild(r.selectedIcon, kRowTextZ);

    r.caption = text(option.caption, kFont, kTextSize, kRowColour);
    r.caption->setAnchorPoint({0, 0.5f});
    r.caption->setPosition(kCaptionX, y);
    selectionPanel_->addChild(r.caption, kRowTextZ);
    // Anchored at its right end, so a longer price grows to the left and takes room from the
    // caption.
    r.price = text(engine::format("%i", option.price), kNumberFont, kTextSize, kRowColour);
    r.price->setAnchorPoint({1, 0.5f});
    r.price->setPosition(kPriceX, y);
    selectionPanel_->addChild(r.price, kRowTextZ);
    // A long caption shrinks to stay clear of its price.
    const float room = kPriceX - r.price->getContentSize().width - kCaptionGap - kCaptionX;
    // With a price 60 wide the room is 505 - 60 - 14 - 195 = 236, so a caption 295 wide is scaled
    // to 0.8. Shorter captions keep their size, and the check for a width above zero guards the
    // division.
    const float width = r.caption->getContentSize().width;
    if (width > room && width > 0) r.caption->setScale(room / width);
}

void KEPOTOfferScene::buildButtons() {
    chooseButton_ = engine::MenuItemImage::create("UI/btn_choose_01.png", "UI/btn_choose_02.png",
                                                  [this](engine::MenuItem*) { onTapChoose(); });
    chooseButton_->setPosition(kChoosePos);
    // Hidden until selectRow() accepts a first choice, so the player cannot press it with no row
    // chosen.
    chooseButton_->setVisible(false);

    // Over the panel's top right corner: three quarters across and half the icon's width on.
    const float iconWidth = Sprite::create(kOptions.back().icon)->getContentSize().width;
    // The sprite above is created only to measure the icon. An icon 80 wide gives x = 480 + 40 =
    // 520, with y = 710.
    const Vec2 closePos(0.75f * 640 + iconWidth / 2, kCloseY);
    closeButton_ = engine::MenuItemImage::create("UI/btn_close_01.png", "UI/btn_close_02.png",
                                                 [this](engine::MenuItem*) { onTapClose(); });
    closeButton_->setPosition(closePos);
    // Takes the close button's place after a purchase and shares its handler; onTapClose() tells
    // the two cases apart by rules_.bought(), not by the button.
    confirmedButton_ = engine::MenuItemImage::create("UI/btn_confirmed_01.png", "UI/btn_confirmed_02.png",
                                                     [this](engine::MenuItem*) { onTapClose(); });
    confirmedButton_->setPosition(closePos);
    confirmedButton_->setVisible(false);

    buttonMenu_ = engine::Menu::create({chooseButton_, closeButton_, confirmedButton_});
    buttonMenu_->setPosition(0, 0);
    addChild(buttonMenu_, kButtonsZ);
}

void KEPOTOfferScene::buildCoinPanel() {
    auto panel = Sprite::create("UI/level_match/levelmatch_coin_panel_3.png");
    panel->setAnchorPoint({1, 0});
    panel->setPosition(kCoinPanelPos);
    addChild(panel, kCoinPanelZ);
    addCoinButton_ = engine::MenuItemImage::create("UI/level_match/btn_addcoin_4.png", "UI/level_match/btn_addcoin_4.png",
                                                   [this](engine::MenuItem*) { onTapBuy(); });
    addCoinButton_->setAnchorPoint({0, 0});
    addCoinButton_->setPosition(0, 0);
    // The menu is a child of the coin panel, so its zero position is the panel's lower left
    // corner, not the screen's.
    coinMenu_ = engine::Menu::create({addCoinButton_});
    coinMenu_->setPosition(0, 0);
    panel->addChild(coinMenu_);
    coinLabel_ = text("", kNumberFont, kCoinSize, kCaptionColour);
    // Anchored on the right, so the number grows to the left when the amount gets more digits.
    coinLabel_->setAnchorPoint({1, 0.5f});
    coinLabel_->setPosition(kCoinLabelPos);
    panel->addChild(coinLabel_);
    // Fills the label created empty above, and so has to come after it.
    showCoins();
}

// Built hidden and without an icon. The name and braces get their text, scale and places in
// showReceived(), since these depend on which rescue was bought.
void KEPOTOfferScene::buildReceivedPanel() {
    receivedPanel_ = engine::Node::create();
    receivedPanel_->setVisible(false);
    addChild(receivedPanel_, kPanelZ);
    auto panel = Sprite::create("UI/offer/offer_panel_02.png");
    panel->setPosition(kCentre);
    receivedPanel_->addChild(panel);
    auto title = text(kReceivedTitle, kFont, kTextSize, kCaptionColour);
    title->setPosition(kReceivedTitlePos);
    receivedPanel_->addChild(title, 1);
    auto boss = text(kBossLine, kFont, kTextSize, kCaptionColour);
    boss->setHorizontalAlignment(engine::TextHAlignment::Center);
    boss->setPosition(kBossLinePos);
    receivedPanel_->addChild(boss, 1);

    receivedName_ = text("", kFont, kNameSize, kNameColour);
    receivedName_->setPosition(kReceivedNamePos);
    receivedPanel_->addChild(receivedName_, 1);
    openBrace_ = text("{", kFont, kNameSize, kNameColour);
    closeBrace_ = text("}", kFont, kNameSize, kNameColour);
    receivedPanel_->addChild(openBrace_, 1);
    receivedPanel_->addChild(closeBrace_, 1);
}

void KEPOTOfferScene::buildBuyPopUp() {
    buyPopUp_ = KEPBuyPopUp::create();
    buyPopUp_->setPosition(0, 0);
    buyPopUp_->setVisible(false);
    addChild(buyPopUp_, kStoreZ);
}

// The base call comes first, so that the back key is claimed again after anything that entering
// registers. showOffer() alone would not cover a later entry.
void KEPOTOfferScene::onEnter() {
    Layer::onEnter();
    hearBackKeyFirst();
}

// The coin store under it claims the back key even while hidden, so the offer registers again
// after it, to hear the key first (and hand it to the store while the store is open).
void KEPOTOfferScene::hearBackKeyFirst() {
    setKeypadEnabled(false);
    setKeypadEnabled(true);
}

// ---- choosing and buying ------------------------------------------------------------------

void KEPOTOfferScene::selectAddTime() { selectRow(kAddTime); }
void KEPOTOfferScene::selectLastAttack() { selectRow(kLastAttack); }
void KEPOTOfferScene::selectKillMonster() { selectRow(kKillMonster); }
void KEPOTOfferScene::selectRandom() { selectRow(kRandom); }

void KEPOTOfferScene::selectRow(int value) {
    // The input check stands first, so a tap made while the store is open does not reach rules_.
    // When choose() refuses the value, no sound plays and the marks stay as they are.
    if (!inputEnabled_ || !rules_.choose(value)) return;
    playSfx(kPickSound);
    // Each row is set, not just the new one, which also clears the marks of the row chosen before.
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        const bool chosen = kOptions[i].value == value;
        r.selectedBackground->setVisible(chosen);
        r.selectedIcon->setVisible(chosen);
        for (engine::Label* label : {r.caption.get(), r.price.get()}) {
            label->setColor(chosen ? kSelectedColour : kRowColour);
            if (chosen) label->enableShadow(kSelectedShadow, 0.9f, kCaptionColour);
            else label->disableShadow();
        }
    }
    chooseButton_->setVisible(true);
}

// Buys the chosen rescue with the player's gold. Too little gold leads to the store and leaves the
// selection panel as it is; only a completed purchase swaps the panels and buttons.
void KEPOTOfferScene::onTapChoose() {
    if (!inputEnabled_ || closed_) return;
    switch (rules_.buy(KEPConnect::singleton()->getPlayerInt("gold"))) {
    case OneTimeOffer::Buy::Ignored: return;
    case OneTimeOffer::Buy::NeedCoins: return onTapBuy();
    case OneTimeOffer::Buy::Bought: break;
    }
    playSfx(kConfirmSound);
    // Stored at the moment of purchase, before the offer closes, so the match already holds the
    // item when it sends its result.
    if (KEPGameScene* scene = match()) scene->setOTOfferItem(rules_.reportedItem());
    chooseButton_->setVisible(false);
    closeButton_->setVisible(false);
    confirmedButton_->setVisible(true);
    selectionPanel_->setVisible(false);
    // The dereference relies on chosen() being set after a successful buy().
    showReceived(*rules_.chosen());
}

void KEPOTOfferScene::showReceived(const OfferOption& option) {
    receivedIcon_ = Sprite::create(option.iconSelected);
    receivedIcon_->setPosition(kReceivedIconPos);
    receivedPanel_->addChild(receivedIcon_, 1);
    receivedName_->setString(option.boughtName);
    // Measured after setString(), as the label was empty until then. A name 550 wide gets the
    // scale 440 / 550 = 0.8, and the braces shrink by the same factor.
    const float width = receivedName_->getContentSize().width;
    const float scale = width > kNameWidth ? kNameWidth / width : 1.0f;
    for (engine::Label* label : {receivedName_.get(), openBrace_.get(), closeBrace_.get()}) label->setScale(scale);
    // Half the drawn width plus the gap: for that name 220 + 10 = 230, which puts the braces at x
    // = 90 and x = 550.
    const float half = width * scale / 2 + kBraceGap;
    openBrace_->setPosition(kReceivedNamePos.x - half, kReceivedNamePos.y);
    closeBrace_->setPosition(kReceivedNamePos.x + half, kReceivedNamePos.y);
    receivedPanel_->setVisible(true);
}

// ---- the coin store -----------------------------------------------------------------------

void KEPOTOfferScene::onTapBuy() {
    if (!inputEnabled_ || closed_) return;
    // Taps on the offer's menus and its close path stay blocked until hideBuyPopUp() turns them on
    // again.
    enableMenus(false);
    buyPopUp_->showAndBackTo("offer", nullptr);
}

void KEPOTOfferScene::hideBuyPopUp() {
    enableMenus(true);
    // The gold may have changed in the store, so the label is read afresh.
    showCoins();
}

void KEPOTOfferScene::enableMenus(bool enabled) {
    // The flag is needed besides the disabled menus, because the back key calls onTapClose()
    // without passing through a menu.
    inputEnabled_ = enabled;
    for (engine::Menu* menu : {rowMenu_.get(), buttonMenu_.get(), coinMenu_.get()}) menu->setEnabled(enabled);
}

void KEPOTOfferScene::showCoins() { coinLabel_->setString(engine::format("%i", KEPConnect::singleton()->getPlayerInt("gold"))); }

// ---- closing ------------------------------------------------------------------------------

void KEPOTOfferScene::onTapClose() {
    if (!inputEnabled_ || closed_) return;
    // Set before anything else happens, so a second tap or back key cannot start the ending twice.
    closed_ = true;
    playSfx(kConfirmSound);
    // Hiding also lets touches through to the match, since onTouchBegan() claims them only while
    // the offer is visible.
    setVisible(false);
    if (!rules_.bought()) {
        if (KEPGameScene* scene = match()) scene->gameOver(false);
        return;
    }
    processOneTimeOffer();
}

// Asks rules_ for the ending and runs the matching rescue on the match. The parent is fetched once
// at the start, because match() would find nothing after removeFromParent().
void KEPOTOfferScene::processOneTimeOffer() {
    KEPGameScene* scene = match();
    if (!scene) return;
    switch (rules_.close(lrand48())) {
    case OneTimeOffer::Ending::Lose: break;
    case OneTimeOffer::Ending::AddTime:
        scene->doAddTime();
        // Comes last in its case: removal can release this layer, so no member may be used after
        // it.
        removeFromParent();
        break;
    case OneTimeOffer::Ending::LastAttack:
        scene->doLastAttack();
        removeFromParent();
        break;
    case OneTimeOffer::Ending::KillMonster: {
        using namespace engine;
        // A counted reference, captured by the callback below, keeps the stage alive through the
        // wait.
        RefPtr<KEPBattleScene> stage(battle());
        stage->runCharaAttackAnimationDelayed();
        scene->doKillMonster();
        playSfx(kMagicDiaryVoice);
        // The match runs the wait: this layer goes with its end.
        RefPtr<KEPOTOfferScene> self(this);
        // The callback holds the offer too, so removing it from the match does not destroy it
        // while the callback is still running.
        scene->runAction(Sequence::create({DelayTime::create(kKillMonsterDelay), CallFunc::create([self, stage] {
                                               self->removeFromParent();
                                               stage->runKillMonsterAnimation();
                                           })}));
        break;
    }
    }
}

bool KEPOTOfferScene::onTouchBegan(engine::Touch*) { return isVisible(); } // nothing under the offer

// Ignored once the offer is hidden, which covers the wait before the monster's end. An open store
// gets the key first, so one press closes at most one of the two.
void KEPOTOfferScene::keyBackClicked() {
    if (!isVisible() || !built_) return;
    if (buyPopUp_->isVisible()) return buyPopUp_->keyBackClicked(); // the store's own back key
    onTapClose();
}

// ---- lookups ------------------------------------------------------------------------------

KEPGameScene* KEPOTOfferScene::match() const { return dynamic_cast<KEPGameScene*>(getParent()); }

KEPBattleScene* KEPOTOfferScene::battle() const {
    KEPGameScene* scene = match();
    // Null when the offer is not a direct child of the match.
    return scene ? scene->getBattle() : nullptr;
}

// Finds a row by its option value, not its position, relying on rows_ and kOptions sharing their
// order. An unknown value gives null, which the getters below pass on.
const KEPOTOfferScene::Row* KEPOTOfferScene::row(int value) const {
    for (size_t i = 0; i < kOptions.size(); ++i)
        if (kOptions[i].value == value) return &rows_[i];
    return nullptr;
}

engine::MenuItemImage* KEPOTOfferScene::getRowButton(int value) const {
    const Row* r = row(value);
    // Also null before showOffer(), when the row exists but its button has not been built.
    return r ? r->button.get() : nullptr;
}

engine::Label* KEPOTOfferScene::getRowCaption(int value) const {
    const Row* r = row(value);
    return r ? r->caption.get() : nullptr;
}

engine::Label* KEPOTOfferScene::getRowPrice(int value) const {
    const Row* r = row(value);
    return r ? r->price.get() : nullptr;
}

engine::Sprite* KEPOTOfferScene::getRowSelectedBackground(int value) const {
    const Row* r = row(value);
    return r ? r->selectedBackground.get() : nullptr;
}
