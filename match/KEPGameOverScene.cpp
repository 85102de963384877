/*
 * Builds a win or a loss result out of sprites, labels and menu buttons, runs its short timeline
 * and leaves for the next scene. The setters must come before onWin or onLose, since these read
 * the monster, region and level while building. Both schedule activateAllBtn, which sets
 * buttonsActive_; the tap handlers leave only while that flag is set, and leaveTo clears it again.
 * A win also schedules the change from monster to pet.
 */
#include "match/KEPGameOverScene.h"

#include <utility>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "match/ResultScenes.h"
#include "net/KEPConnect.h"
#include "nodes/Animation.h"
#include "platform/UserDefault.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Layout, in design points.
const Vec2 kPanelCentre(320, 420);
const Vec2 kActorOnPanel(180, 245);  // the monster's and pet's feet, on the panel
constexpr float kCaptionAcross = 0.75f; // captions' x, as a fraction of the panel's width
constexpr float kCaptionWidth = 216;   // the caption card drawn on the panel, less a margin
constexpr float kCapturedY = 400;
constexpr float kPetNameY = 300;
constexpr float kWinCoinsY = 160;
constexpr float kNextAbovePanelBottom = 10;
const Vec2 kLossCoinsAt(320, 360);
constexpr float kHomeRowY = 240;
const Vec2 kReplayPos(320, 420 - 960 / 3 + 10); // a third of the screen below the panel
// Factors on fontSize_: with 35 points the pet's name is 42 and the loss coins are 70.
constexpr float kPetNameScale = 1.2f;
constexpr float kLossCoinScale = 2;
constexpr int kLossCoins = 190;

// The loss coins and the buttons use kMenuZ, directly on the layer, so they must stay above the
// panel.
constexpr int kPanelZ = 4;
constexpr int kMenuZ = 5;
constexpr int kTutorialZ = 9999;

// Timings, seconds.
constexpr float kWinButtonsDelay = 7.0f;
constexpr float kLossButtonsDelay = 6.0f;
constexpr float kButtonFade = 0.5f;
// Counted from onWin: the puff runs from 2 to 3 seconds, well before the buttons at 7.
constexpr float kTurnToPetDelay = 2.0f;
constexpr float kIdleFrameSeconds = 0.2f;
constexpr int kIdleFrames = 3;
constexpr int kChangeFrames = 7;
constexpr float kChangeFrameSeconds = 1.0f / 7;
constexpr float kSceneFade = 0.5f;

const char* const kFont = "fonts/Cutie Patootie.ttf";
const engine::Color3B kCaptionColour{169, 108, 91};
const engine::Color3B kPetNameColour{0, 205, 169};

const char* const kWinSound = "sfx/Fanfare Win 3.mp3";
const char* const kLoseVoice = "sfx/vo_chibi_ohno.mp3";
const char* const kPuffSound = "sfx/puffMonster.mp3";
const char* const kClickSound = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kChangeFramePattern = "monster change effect/exmon %02d.png";
const char* const kTutorialShownKey = "tutorialResultShow";

KEPGameOverScene::TutorialFactory& tutorialFactory() {
    static KEPGameOverScene::TutorialFactory factory;
    return factory;
}

/// Point size of the captions for a window `width` points wide.
float fontSizeFor(float width) {
    // Exact widths only: 1536 is twice 768 and gets twice the size, while a width such as 800
    // falls through to 16.
    if (width == 640 || width == 768) return 35;
    if (width == 1536) return 70;
    return 16;
}

/// An actor of the panel showing its idle frames "<kind><id>_idle0..2.png" for ever.
RefPtr<Sprite> idleActor(const std::string& kind, int id) {
    const std::string stem = kind + std::to_string(id) + "_idle";
    auto actor = Sprite::createWithSpriteFrameName(stem + "0.png");
    // Anchored at the feet, so monster and pet stand on the same spot whatever their heights.
    actor->setAnchorPoint({0.5f, 0});
    actor->setPosition(kActorOnPanel);
    auto idle = engine::Animation::createWithFramePattern(stem + "%d.png", 0, kIdleFrames - 1, kIdleFrameSeconds);
    // With no frames found there is nothing to repeat; the actor stays on its first picture.
    if (!idle->frames().empty()) actor->runAction(engine::RepeatForever::create(engine::Animate::create(idle)));
    return actor;
}

RefPtr<engine::Label> caption(const std::string& text, float size, engine::Color3B colour) {
    auto label = engine::Label::create(text, kFont, size);
    label->setColor(colour);
    return label;
}

void playSfx(const char* path) { engine::AudioEngine::instance().playEffect(path); }

} // namespace

RefPtr<KEPGameOverScene> KEPGameOverScene::create() {
    return engine::createWith<KEPGameOverScene>([](KEPGameOverScene& l) { return l.init(); });
}

bool KEPGameOverScene::init() {
    if (!Layer::init()) return false;
    fontSize_ = fontSizeFor(engine::Director::instance().getWinSize().width);
    return true;
}

void KEPGameOverScene::setRegionAndLevel(int region, int level) {
    region_ = region;
    level_ = level;
}

void KEPGameOverScene::setGameOverHeader(engine::Size size, engine::Vec2 origin) {
    headerSize_ = size;
    headerOrigin_ = origin;
}

void KEPGameOverScene::setTutorialFactory(TutorialFactory factory) { tutorialFactory() = std::move(factory); }

// ---- building -----------------------------------------------------------------------------

void KEPGameOverScene::onWin() {
    playSfx(kWinSound);
    scheduleButtons(kWinButtonsDelay);

    // The panel comes first: the actors become its children, and its size places the Next button
    // and the captions.
    panel_ = Sprite::create("UI/result/result_win_panel.png");
    panel_->setPosition(kPanelCentre);
    addChild(panel_, kPanelZ);
    monster_ = idleActor("monster", monsterId_);
    panel_->addChild(monster_);
    // The pet shares the monster's id, since it is the captured monster in its new form; petId_ is
    // the pet taken into the match and plays no part here.
    pet_ = idleActor("pet", monsterId_);
    pet_->setVisible(false);
    panel_->addChild(pet_);

    // The panel is not scaled and is anchored at its centre, so its bottom edge lies half its
    // height below that: a panel 600 high ends at y 120, and the button's anchor sits at 130.
    const float panelBottom = kPanelCentre.y - panel_->getContentSize().height / 2;
    nextButton_ = addHiddenButton("UI/btn_next_1.png", "UI/btn_next_2.png", &KEPGameOverScene::onTapNext);
    nextButton_->setAnchorPoint({0.5f, 0.25f});
    nextButton_->setPosition(kPanelCentre.x, panelBottom + kNextAbovePanelBottom);

    addWinCaptions();
    scheduleOnce("turnMonsterToPet", [this](float) { turnMonsterToPet(); }, kTurnToPetDelay);
    showTutorialOnce();
}

void KEPGameOverScene::addWinCaptions() {
    const float across = panel_->getContentSize().width * kCaptionAcross;
    capturedLabel_ = caption("You captured", fontSize_, kCaptionColour);
    capturedLabel_->setPosition(across, kCapturedY);
    panel_->addChild(capturedLabel_);
    petNameLabel_ = caption(KEPBalancing::singleton()->getPetName(monsterId_), fontSize_ * kPetNameScale, kPetNameColour);
    petNameLabel_->setPosition(across, kPetNameY);
    // A long name is drawn smaller rather than running off the panel's caption card.
    const float nameWidth = petNameLabel_->getContentSize().width;
    // Only shrinks: a name 288 wide is scaled by 0.75 to 216, and one of 200 keeps its size.
    if (nameWidth > kCaptionWidth) petNameLabel_->setScale(kCaptionWidth / nameWidth);
    panel_->addChild(petNameLabel_);
    const int coins = KEPBalancing::singleton()->getLevelCoin(region_, level_);
    addCoinRow(panel_.get(), engine::format("%i", coins), {panel_->getContentSize().width / 2, kWinCoinsY}, fontSize_, 0);
}

void KEPGameOverScene::onLose() {
    playSfx(kLoseVoice);
    scheduleButtons(kLossButtonsDelay);

    panel_ = Sprite::create("UI/result/result_lose_panel.png");
    panel_->setScale(KEPGlobal::scaleFactor);
    panel_->setPosition(kPanelCentre);
    addChild(panel_, kPanelZ);
    // Added to the layer, not to the panel as on a win, so the position is in layer coordinates
    // and the panel's scale does not touch the row.
    addCoinRow(this, engine::format("%i", kLossCoins), kLossCoinsAt, fontSize_ * kLossCoinScale, kMenuZ);
    addHomeRow();
    replayButton_ = addHiddenButton("UI/result/btn_replay_01.png", "UI/result/btn_replay_02.png", &KEPGameOverScene::onTapPlayAgain);
    replayButton_->setScale(KEPGlobal::scaleFactor);
    replayButton_->setPosition(kReplayPos);
}

void KEPGameOverScene::addHomeRow() {
    homeButton_ = addHiddenButton("UI/btn_backtomain_01.png", "UI/btn_backtomain_02.png", &KEPGameOverScene::onTapHome);
    homeButton_->setAnchorPoint({0, 0.5f});
    homeCaption_ = caption(" Back to Main Menu", fontSize_, kCaptionColour);
    homeCaption_->setAnchorPoint({0, 0.5f});
    // Starts transparent but visible; activateAllBtn fades it in together with the button.
    homeCaption_->setOpacity(0);
    // Button and caption centred together on the screen.
    const float buttonWidth = homeButton_->getContentSize().width;
    // With a button 80 wide and a caption 300 wide, left is 320 - 190 = 130; the caption begins at
    // 210 and ends at 510, as far from the middle as the button's left edge.
    const float left = kPanelCentre.x - (buttonWidth + homeCaption_->getContentSize().width) / 2;
    homeButton_->setPosition(left, kHomeRowY);
    homeCaption_->setPosition(left + buttonWidth, kHomeRowY);
    addChild(homeCaption_, kMenuZ);
}

void KEPGameOverScene::addCoinRow(engine::Node* parent, const std::string& amount, Vec2 centre, float fontSize, int z) {
    coinLabel_ = caption(amount, fontSize, kCaptionColour);
    coinLabel_->setPosition(centre);
    parent->addChild(coinLabel_, z);
    // The icons hang on the label's two edges, so the amount stays centred for any number of
    // digits: a label 100 wide at x 320 puts the plus's right edge at 270 and the coin's left edge
    // at 370.
    const float half = coinLabel_->getContentSize().width / 2;
    auto plus = Sprite::create("UI/result/result_icon_plus.png");
    plus->setAnchorPoint({1, 0.5f});
    plus->setPosition(centre.x - half, centre.y);
    parent->addChild(plus, z);
    auto coin = Sprite::create("UI/result/icon_coin_large.png");
    coin->setAnchorPoint({0, 0.5f});
    coin->setPosition(centre.x + half, centre.y);
    parent->addChild(coin, z);
}

// The result must be stored in one of the three button members, because activateAllBtn looks only
// there; a button kept elsewhere stays hidden.
RefPtr<engine::MenuItemImage> KEPGameOverScene::addHiddenButton(const char* normal, const char* pressed,
                                                                 void (KEPGameOverScene::*handler)()) {
    auto button = engine::MenuItemImage::create(normal, pressed, [this, handler](engine::MenuItem*) { (this->*handler)(); });
    button->setVisible(false);
    button->setOpacity(0);
    // The first button makes the menu; later ones join it. It sits at the origin so that item
    // positions equal layer positions.
    if (!menu_) {
        menu_ = engine::Menu::create();
        menu_->setPosition(0, 0);
        addChild(menu_, kMenuZ);
    }
    menu_->addItem(button);
    return button;
}

// ---- timeline -----------------------------------------------------------------------------

void KEPGameOverScene::scheduleButtons(float delay) {
    scheduleOnce("activateAllBtn", [this](float) { activateAllBtn(); }, delay);
}

// Runs once, from the scheduled delay. A result builds either Next or Home and Replay, so the
// buttons of the other kind are null and skipped.
void KEPGameOverScene::activateAllBtn() {
    buttonsActive_ = true;
    for (engine::MenuItemImage* button : {nextButton_.get(), homeButton_.get(), replayButton_.get()}) {
        if (!button) continue;
        button->setVisible(true);
        button->setOpacity(0);
        button->runAction(engine::FadeIn::create(kButtonFade));
    }
    if (homeCaption_) homeCaption_->runAction(engine::FadeIn::create(kButtonFade));
}

void KEPGameOverScene::turnMonsterToPet() {
    using namespace engine;
    monster_->setVisible(false);
    pet_->setVisible(true);
    // The box is in the panel's coordinates, as the monster is its child, and so can place the
    // puff, which joins the same parent one step in front of the monster.
    const engine::Rect box = monster_->boundingBox();
    auto puff = Sprite::create(engine::format(kChangeFramePattern, 1));
    puff->setPosition(box.midX(), box.midY());
    panel_->addChild(puff, monster_->getZOrder() + 1);
    auto frames = Animation::createWithFilePattern(kChangeFramePattern, 1, kChangeFrames, kChangeFrameSeconds);
    puff->runAction(Sequence::create({Animate::create(frames), RemoveSelf::create()}));
    playSfx(kPuffSound);
}

void KEPGameOverScene::showTutorialOnce() {
    auto& settings = engine::UserDefault::instance();
    if (settings.getBoolForKey(kTutorialShownKey, false)) return;
    settings.setBoolForKey(kTutorialShownKey, true);
    settings.flush();
    // The application installs the overlay's factory at start-up; without one nothing shows.
    RefPtr<engine::Node> overlay = tutorialFactory() ? tutorialFactory()("result") : RefPtr<engine::Node>();
    if (!overlay) return;
    overlay->setPosition(0, 0);
    addChild(overlay, kTutorialZ);
}

// ---- buttons ------------------------------------------------------------------------------

void KEPGameOverScene::onTapNext() {
    if (!buttonsActive_) return;
    playSfx(kClickSound);
    engine::AudioEngine::instance().stopBackgroundMusic();
    leaveTo(ResultDestination::afterWin(KEPConnect::singleton()->getPlayerInt("level")), equippedIds());
}

void KEPGameOverScene::onTapHome() {
    playSfx(kClickSound);
    if (!buttonsActive_) return;
    engine::AudioEngine::instance().stopBackgroundMusic();
    leaveTo(ResultDestination::mainMenu(), equippedIds());
}

void KEPGameOverScene::onTapPlayAgain() {
    playSfx(kClickSound);
    if (!buttonsActive_) return;
    engine::AudioEngine::instance().stopBackgroundMusic();
    // Replaying goes back to the preparation for the same region and level with the match's own
    // ids, whereas Next and Home take the currently equipped pet and dress.
    leaveTo(ResultDestination::preparation(region_, level_), matchIds());
}

ProgressionIds KEPGameOverScene::equippedIds() const {
    const KEPConnect* connect = KEPConnect::singleton();
    // Starts from the match's ids so that the chibi and the pet and dress counts carry over; just
    // the pet and the dress are replaced.
    ProgressionIds ids = matchIds();
    ids.petId = connect->getPlayerInt("pet_id_equiped");
    ids.dressId = connect->getChibiEquippedDress(chibiId_);
    return ids;
}

ProgressionIds KEPGameOverScene::matchIds() const {
    const KEPConnect* connect = KEPConnect::singleton();
    // The last two are the sizes of KEPConnect's pet and dress lists, read when a button is
    // tapped.
    return {chibiId_, petId_, dressId_, int(connect->getPets().size()), int(connect->getDress().size())};
}

void KEPGameOverScene::leaveTo(const ResultDestination& to, const ProgressionIds& ids) {
    // One way out: a second tap during the fade only clicks.
    buttonsActive_ = false;
    destination_ = to;
    auto next = ResultScenes::sceneFor(to, ids);
    if (next) engine::Director::instance().replaceScene(engine::TransitionFade::create(kSceneFade, next));
}
