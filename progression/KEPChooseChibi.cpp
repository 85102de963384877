/*
 * Runs the screen where the player browses the nine chibis, chooses one, dresses her or goes to
 * wake her. sceneWithData stores the incoming values, fills the descriptions and builds the nodes,
 * in that order. From then on a tap goes through OnTapChibi, which updates selection_ and redraws,
 * while tickTimer polls the client's sleep times and switches between the choose and revive
 * buttons. Requests are sent through own_ with a tag, and the reply handlers act on that tag.
 * Leaving by choosing or closing replaces the scene; the revive and the dressing book are pushed
 * on top and return here.
 */
#include "progression/KEPChooseChibi.h"

#include "actions/Actions.h"
#include "app/ForegroundNotice.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/TextFormat.h"
#include "collection/KEPDiaryLayer.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "progression/DesignPlacement.h"
#include "progression/KEPPreparationScene.h"
#include "progression/KEPReviveScene.h"
#include "progression/KEPTutorial.h"
#include "progression/SleepCountdown.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

const char* const kBackground = "UI/choose_chibi/choosechibi_bg_all.png";
const char* const kTimerPanel = "UI/choose_chibi/panel_timer.png";
const char* const kCloseNormal = "UI/btn_close_01.png";
const char* const kClosePressed = "UI/btn_close_02.png";
const char* const kChooseNormal = "UI/btn_choose_01.png";
const char* const kChoosePressed = "UI/btn_choose_02.png";
// The id follows a literal 0, so the pattern fits single-digit ids: 3 gives
// "UI/chibis/chibi_btn_03_01.png".
const char* const kChibiButton = "UI/chibis/chibi_btn_0%d_01.png";        // chibi id
const char* const kChibiButtonSelected = "UI/chibis/chibi_btn_0%d_02.png"; // chibi id
const char* const kChibiButtonAsleep = "UI/chibis/chibi_btn_0%d_03.png";   // chibi id
const char* const kCrown = "UI/chibis/chibi_crown.png";
const char* const kChibiSheet = "chibi/chibi%i.plist";
const char* const kDressSheet = "dress%i.plist";
const char* const kNamePicture = "UI/choose_chibi/chibiname_0%d.png";
const char* const kDressNormal = "UI/choose_chibi/btn_dressingroom_1.png";
const char* const kDressPressed = "UI/choose_chibi/btn_dressingroom_2.png";
const char* const kReviveNormal = "UI/choose_chibi/btn_revive_1.png";
const char* const kRevivePressed = "UI/choose_chibi/btn_revive_2.png";
const char* const kIntroVoice = "sfx/intro_chibi_%d.mp3";
const char* const kOkSound = "sfx/ok_btn_2.mp3";
const char* const kTitleFont = "fonts/Cutie Patootie.ttf";
const char* const kCountFont = "fonts/aklatan.ttf";
const char* const kChooseTutorialFlag = "tutorialChooseChibiShow";
const char* const kSleepingTutorialFlag = "tutorialSleepingChibiShow";

const engine::Color3B kPanelTextColor{245, 255, 120};
const engine::Color3B kTextColor{151, 107, 114};
const engine::Color3B kWhite{255, 255, 255};

/// Design points of the chibi buttons, index = chibi id - 1.
constexpr Vec2 kChibiPoints[] = {{10, 780}, {130, 810}, {260, 780}, {380, 800}, {20, 670},
                                 {140, 700}, {260, 670}, {380, 680}, {500, 700}};
constexpr Vec2 kClosePoint{520, 825};
constexpr Vec2 kChoosePoint{128, 20};
constexpr Vec2 kChibiPoint{120, 430};
constexpr Vec2 kNamePoint{460, 510};
constexpr Vec2 kRevivePoint{520, 190};
constexpr Vec2 kTimerPanelPoint{320, 70};
constexpr Vec2 kDescriptionPoint{100, 400};
constexpr engine::Size kDescriptionBox{460, 200};

// The menus' 8 and 10 leave room for the crown's 7 and 9 from ChibiSelection::crownZ; changing one
// set means changing the other.
constexpr int kTopMenuZ = 8, kBottomMenuZ = 10, kCountdownZ = 10, kTimerPanelZ = 99, kTutorialZ = 9999;
// Must agree with the 4 in ChibiSelection::crownZ, or the crown would be layered for the wrong
// menu.
constexpr int kLastTopRowChibi = 4;
constexpr float kIdleFrameSeconds = 0.2f;
constexpr float kTickSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kPanelFontSize = 50, kTextFontSize = 25, kCountFontSize = 35;
constexpr float kPanelLabelY = -15;
constexpr float kDressButtonRaise = 20;
const char* const kTickKey = "tickTimer";

/// An item's position for a design point, with the item's own size.
Vec2 designPoint(Vec2 p, engine::Size size) { return {DWidth(p.x, size.width), DHeight(p.y, size.height)}; }

// Guards the id-indexed arrays, whose slot 0 belongs to no chibi.
bool isChibi(int id) { return id >= 1 && id <= KEPChooseChibi::kChibis; }

} // namespace

// own_ tracks this screen's requests on the shared client, so that replies meant for another
// screen can be told apart.
KEPChooseChibi::KEPChooseChibi() : own_(*KEPConnect::singleton()) {}

KEPChooseChibi::~KEPChooseChibi() {
    // The hook's callback captures this, so it must not outlive the layer. onExit normally has
    // removed it and set the handle to 0; this covers a layer destroyed without that call.
    if (foregroundHook_) ForegroundNotice::remove(foregroundHook_);
}

RefPtr<KEPChooseChibi> KEPChooseChibi::create() {
    return engine::createWith<KEPChooseChibi>([](KEPChooseChibi& c) { return c.init(); });
}

RefPtr<engine::Scene> KEPChooseChibi::sceneWithData(int chibiId, int petId, int dressId, int petCount, int dressCount,
                                                    int regionId, int level) {
    // The order of the calls below matters: initChibi indexes the buttons with the id that getData
    // has checked, and its label shows a text that initChibiDescription has filled in.
    auto chooser = create();
    if (!chooser) return {};
    chooser->getData(chibiId, petId, dressId, petCount, dressCount, regionId, level);
    chooser->initChibiDescription();
    chooser->initChibi();
    auto scene = engine::Scene::create();
    scene->addChild(chooser);
    return scene;
}

bool KEPChooseChibi::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    designNode_ = engine::Node::create();
    designNode_->setContentSize({640, 960});
    designNode_->setPosition(0, 0);
    // Stretches the 640 x 960 design area over the window, each axis by itself: a 768 x 1024
    // window gives 1.2 and about 1.067. The buttons and sprites are not children of this node;
    // they are placed through designPoint.
    designNode_->setScale(win.width / 640, win.height / 960);
    addChild(designNode_);
    // Passed to crownPosition as the factor for button and crown sizes.
    k_ = win.width == 1536 ? 2 : 1;
    auto background = engine::Sprite::create(kBackground);
    // At this height the background bypasses the design node: it is centred on the layer and
    // scaled evenly by scaleFactor. Otherwise it is stretched along with the node.
    if (win.height == 480) {
        background->setScale(KEPGlobal::scaleFactor);
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background);
    } else {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        designNode_->addChild(background);
    }
    // Lets the back key reach keyBackClicked, which closes the screen.
    setKeypadEnabled(true);
    return true;
}

void KEPChooseChibi::getData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId,
                             int level) {
    // An id outside 1..9 falls back to chibi 1, so that the later indexing of buttons_ finds a
    // real button.
    chibiId_ = isChibi(chibiId) ? chibiId : 1;
    petId_ = petId;
    dressId_ = dressId;
    petCount_ = petCount;
    dressCount_ = dressCount;
    regionId_ = regionId;
    level_ = level;
    // Starts a fresh visit in which the received chibi already counts as introduced; this is why
    // initChibi plays her voice itself.
    selection_ = ChibiSelection(chibiId_);
}

void KEPChooseChibi::initChibiDescription() {
    // The index is the chibi id. The empty entry at 0 keeps ids and texts aligned and is what
    // getDescription returns for an id out of range.
    descriptions_ = {
        "",
        "Momo is a cheerful girl with a big red bow. When the beads line up she laughs so hard that happy time lasts a "
        "little longer.",
        "Calm and patient, Sunny tends the flower fields at dawn. Her steady hands win ten more seconds in every "
        "match.",
        "Hazel is a bookworm in a beret who counts every bead twice. Her careful chains score a tenth more.",
        "Stella is bright as the star in her hair and just as bold. She turns every match into a show and multiplies "
        "the score.",
        "Yuki was born in the first snow of winter. Her freeze holds the monsters ten seconds longer.",
        "Mei is sweet and stubborn, with her hair in two buns. When all seems lost she may still strike one last blow.",
        "Kiki is quick as a kitten and loves the fire beads best. Red beads score half again for her.",
        "Amber is a little princess in a silver tiara. Her grace adds a small multiplier to every attack.",
        "Luna is a young witch who brews potions from snow and starlight. Purple beads score half again for her.",
    };
}

const std::string& KEPChooseChibi::getDescription(int chibiId) const {
    return descriptions_[isChibi(chibiId) ? size_t(chibiId) : 0];
}

void KEPChooseChibi::initChibi() {
    // The building order matters: the crown and the countdowns read the buttons' positions, and
    // the revive button comes last because tickTimer takes its presence as the sign that the
    // timers and labels exist. OnTapChibi runs after all of them, since it updates the crown and
    // both labels.
    addTimerPanel();
    addButtons();
    lastTapped_ = buttons_[size_t(chibiId_)];
    showSelectedChibi();
    crown_ = engine::Sprite::create(kCrown);
    crown_->setScale(KEPGlobal::scaleFactor);
    crown_->setAnchorPoint({0, 0});
    addChild(crown_, ChibiSelection::crownZ(chibiId_));
    placeCrown(lastTapped_.get());
    // The received chibi introduces herself once; selecting her again below stays silent.
    auto& audio = engine::AudioEngine::instance();
    audio.stopAllEffects();
    audio.playEffect(engine::format(kIntroVoice, chibiId_));

    descLabel_ = engine::Label::create(getDescription(chibiId_), kTitleFont, kTextFontSize, kDescriptionBox,
                                       engine::TextHAlignment::Left);
    descLabel_->setAnchorPoint({0, 1});
    descLabel_->setPosition(kDescriptionPoint);
    descLabel_->setColor(kTextColor);
    addChild(descLabel_);
    // Holds the ability alone for now; OnTapChibi below replaces it with the text that includes
    // the match count.
    abilityLabel_ = engine::Label::create(KEPBalancing::singleton()->getChibiAbilityDesc(chibiId_), kTitleFont,
                                          kTextFontSize);
    abilityLabel_->setPosition(engine::Director::instance().getWinSize().width / 2, 200);
    abilityLabel_->setColor(kTextColor);
    addChild(abilityLabel_);

    addCountdowns();
    addDressAndReviveButtons();
    OnTapChibi(lastTapped_.get());
    tickTimer(0);
    // Each tick reads the sleep times afresh instead of subtracting a second, so a late tick does
    // not make the countdown drift.
    schedule(kTickKey, [this](float dt) { tickTimer(dt); }, kTickSeconds);
    showTutorialOnce(kChooseTutorialFlag, "choosechibi");
}

void KEPChooseChibi::addTimerPanel() {
    timerPanel_ = engine::Node::create();
    timerPanel_->setPosition(kTimerPanelPoint);
    // Picture and label hang on this one node, so tickTimer shows or hides them together; the
    // panel stays hidden until the selected chibi is found asleep.
    timerPanel_->setVisible(false);
    auto panel = engine::Sprite::create(kTimerPanel);
    panel->setPosition(0, 0);
    timerPanel_->addChild(panel);
    timerLabel_ = engine::Label::create("00:00", kTitleFont, kPanelFontSize);
    timerLabel_->setColor(kPanelTextColor);
    timerLabel_->setPosition(0, kPanelLabelY);
    timerPanel_->addChild(timerLabel_);
    addChild(timerPanel_, kTimerPanelZ);
}

void KEPChooseChibi::addButtons() {
    const auto scaled = [](const RefPtr<engine::MenuItemImage>& item, Vec2 point) {
        item->setScale(KEPGlobal::scaleFactor);
        item->setAnchorPoint({0, 0});
        // The position is worked out from the unscaled size, as DWidth and DHeight apply the item
        // scale themselves. On a 320 x 480 window that scale is 0.5, so the point (10, 780) for a
        // 100 x 120 item becomes 10 / 540 x 270 = 5 and 780 / 840 x 420 = 390.
        item->setPosition(designPoint(point, item->getContentSize()));
    };
    closeBtn_ = engine::MenuItemImage::create(kCloseNormal, kClosePressed, [this](engine::MenuItem* s) { OnTapClose(s); });
    chooseBtn_ =
        engine::MenuItemImage::create(kChooseNormal, kChoosePressed, [this](engine::MenuItem* s) { OnTapChoose(s); });
    scaled(closeBtn_, kClosePoint);
    scaled(chooseBtn_, kChoosePoint);
    auto top = engine::Menu::create();
    auto bottom = engine::Menu::create();
    for (int id = 1; id <= kChibis; ++id) {
        // The third picture, for the disabled state, repeats the normal one, so the selected
        // chibi's button keeps its look when OnTapChibi disables it.
        auto button = engine::MenuItemImage::create(
            engine::format(kChibiButton, id), engine::format(kChibiButtonSelected, id), engine::format(kChibiButton, id),
            [this](engine::MenuItem* s) { OnTapChibi(s); });
        scaled(button, kChibiPoints[id - 1]);
        // The tag is how the shared callback learns which chibi was tapped; OnTapChibi ignores a
        // sender whose tag is not 1..9.
        button->setTag(id);
        (id <= kLastTopRowChibi ? top : bottom)->addChild(button, id);
        buttons_[size_t(id)] = button;
    }
    top->addChild(closeBtn_);
    bottom->addChild(chooseBtn_);
    top->setAnchorPoint({0, 0});
    top->setPosition(0, 0);
    bottom->setPosition(0, 0);
    addChild(top, kTopMenuZ);
    addChild(bottom, kBottomMenuZ);
}

void KEPChooseChibi::showSelectedChibi() {
    const int id = selection_.selected();
    // Everything that depends on the chibi is rebuilt on each call, so the old sprites go first.
    // The pointers are still null on the first call.
    if (chibiSprite_) chibiSprite_->removeFromParent();
    if (dressSprite_) dressSprite_->removeFromParent();
    if (namePicture_) namePicture_->removeFromParent();
    auto& frames = engine::Director::instance().spriteFrameCache();
    // Emptying the frame cache keeps the sheets of earlier selections from piling up. Each sprite
    // below is therefore created after its own sheet has been loaded again.
    frames.removeSpriteFrames();
    frames.addSpriteFramesWithFile(engine::format(kChibiSheet, id));
    chibiSprite_ = engine::Sprite::createWithSpriteFrameName(engine::format("chibi%d_idle0.png", id));
    chibiSprite_->setScale(KEPGlobal::scaleFactor);
    chibiSprite_->setAnchorPoint({0, 0});
    chibiSprite_->setPosition(designPoint(kChibiPoint, chibiSprite_->getContentSize()));
    // The doubled percent sign survives the first formatting: chibi 3 gives "chibi3_idle%d.png",
    // which the animation fills with frames 0 and 1.
    chibiIdle_ = engine::Animation::createWithFramePattern(engine::format("chibi%d_idle%%d.png", id), 0, 1,
                                                           kIdleFrameSeconds);
    chibiSprite_->runAction(engine::RepeatForever::create(engine::Animate::create(chibiIdle_)));
    addChild(chibiSprite_);

    KEPBalancing* rules = KEPBalancing::singleton();
    // The dress comes from the client's record for this chibi and not from dressId_, so a change
    // made in the dressing book shows at the next rebuild. The rules then map it to the id used in
    // the sheet and frame names.
    dressAnimId_ = rules->getDressIdForLoadAnimation(KEPConnect::singleton()->getChibiEquippedDress(id));
    frames.addSpriteFramesWithFile(engine::format(kDressSheet, dressAnimId_));
    // The frame name carries both ids: dress animation 12 on chibi 3 gives "dress12_idle0_3.png".
    dressSprite_ = engine::Sprite::createWithSpriteFrameName(engine::format("dress%d_idle0_%d.png", dressAnimId_, id));
    dressSprite_->setScale(KEPGlobal::scaleFactor);
    // The dress is a separate sprite laid over the chibi. It copies her anchor and position, and
    // runs the same two frames at the same pace, so the two stay together; it is added after her
    // to be drawn on top.
    dressSprite_->setAnchorPoint(chibiSprite_->getAnchorPoint());
    dressSprite_->setPosition(chibiSprite_->getPosition());
    dressIdle_ = engine::Animation::createWithFramePattern(engine::format("dress%d_idle%%d_%d.png", dressAnimId_, id), 0,
                                                           1, kIdleFrameSeconds);
    dressSprite_->runAction(engine::RepeatForever::create(engine::Animate::create(dressIdle_)));
    addChild(dressSprite_);

    namePicture_ = engine::Sprite::create(engine::format(kNamePicture, id));
    namePicture_->setScale(KEPGlobal::scaleFactor);
    namePicture_->setAnchorPoint({0.5f, 0.5f});
    namePicture_->setPosition(designPoint(kNamePoint, namePicture_->getContentSize()));
    addChild(namePicture_);
}

void KEPChooseChibi::placeCrown(engine::MenuItem* button) {
    if (!crown_ || !button) return;
    // Takes the button's unscaled size, because k_ brings in the scale; passing a scaled size
    // would count it twice.
    crown_->setPosition(ChibiSelection::crownPosition(button->getPosition(), button->getContentSize(),
                                                      crown_->getContentSize().height, k_));
}

void KEPChooseChibi::addCountdowns() {
    // The width of button 1 serves for all nine. It is needed because the buttons are placed by
    // their left corner and the timers by their bottom centre.
    const float halfWidth = buttons_[1]->getContentSize().width / 2;
    KEPConnect* client = KEPConnect::singleton();
    for (int id = 1; id <= kChibis; ++id) {
        const std::string picture = engine::format(kChibiButtonAsleep, id);
        // The same picture serves as base and bar. The bar is tinted grey, so the part still to be
        // slept looks darkened and the plain picture reappears from the top.
        auto timer = KEPChibiTimerSprite::createByFile(picture.c_str(), picture.c_str());
        const Vec2 at = buttons_[size_t(id)]->getPosition();
        timer->setScale(KEPGlobal::scaleFactor);
        timer->setPosition(at.x + halfWidth, at.y);
        timer->setCounter(client->getChibiSleepTime(id), SleepCountdown::kFullSeconds);
        addChild(timer, kCountdownZ);
        timers_[size_t(id)] = timer;
        // Over the bar, along the button's lower edge.
        auto label = engine::Label::create("0", kCountFont, kCountFontSize);
        label->setColor(kWhite);
        label->setAnchorPoint({0, 0});
        // A quarter of the half width is an eighth of the button: 12.5 in from the left edge for a
        // button 100 wide.
        label->setPosition(at.x + halfWidth / 4, at.y);
        label->setVisible(false);
        addChild(label, kCountdownZ);
        labels_[size_t(id)] = label;
    }
}

void KEPChooseChibi::addDressAndReviveButtons() {
    const engine::Size win = engine::Director::instance().getWinSize();
    dressBtn_ =
        engine::MenuItemImage::create(kDressNormal, kDressPressed, [this](engine::MenuItem* s) { onTapDressBtn(s); });
    const engine::Size dressSize = dressBtn_->getContentSize();
    // For a 640 x 960 window and a 100 x 80 button this gives x = 320 - 175 = 145 and y = 480 - 40
    // + 20 = 460.
    dressBtn_->setPosition(win.width / 2 - 1.75f * dressSize.width, win.height / 2 - dressSize.height / 2 + kDressButtonRaise);
    reviveBtn_ =
        engine::MenuItemImage::create(kReviveNormal, kRevivePressed, [this](engine::MenuItem* s) { OnTapPotion(s); });
    reviveBtn_->setPosition(designPoint(kRevivePoint, reviveBtn_->getContentSize()));
    // Stays hidden until tickTimer finds the selected chibi asleep.
    reviveBtn_->setVisible(false);
    auto menu = engine::Menu::create({dressBtn_, reviveBtn_});
    menu->setPosition(0, 0);
    addChild(menu);
}

void KEPChooseChibi::showTutorialOnce(const char* flag, const char* name) {
    KEPTutorial::showOnce(this, flag, name, kTutorialZ);
}

// ---- selecting ----------------------------------------------------------------------------

void KEPChooseChibi::OnTapChibi(engine::MenuItem* sender) {
    // Also covers a call without a sender, as updateScene passes on whatever was tapped last.
    if (!sender || !isChibi(sender->getTag())) return;
    // Remembered for updateScene, which repeats this tap, and for enableInput, which keeps this
    // button disabled.
    lastTapped_ = RefPtr<engine::MenuItem>(sender);
    const int id = sender->getTag();
    // The selection must change before tickTimer runs, because that call sets the revive and
    // choose buttons for the selected chibi, and the sleeping tutorial at the end depends on the
    // result.
    const bool introDue = selection_.select(id);
    tickTimer(0);
    if (introDue) {
        auto& audio = engine::AudioEngine::instance();
        audio.stopAllEffects();
        audio.playEffect(engine::format(kIntroVoice, id));
    }
    // Gives the previously selected button back its input before the new one is disabled. While a
    // choice is being sent, inputEnabled_ is false and all of them stay off.
    for (int other = 1; other <= kChibis; ++other) buttons_[size_t(other)]->setEnabled(inputEnabled_);
    showSelectedChibi();
    placeCrown(sender);
    sender->setEnabled(false);
    // The crown changes layer with the row: going from chibi 4 to chibi 5 moves it from 7 to 9.
    reorderChild(crown_.get(), ChibiSelection::crownZ(id));
    descLabel_->setString(getDescription(id));
    const int played = engine::UserDefault::instance().getIntegerForKey(ChibiSelection::matchCountKey(id).c_str(), 0);
    abilityLabel_->setString(ChibiSelection::abilityText(KEPBalancing::singleton()->getChibiAbilityDesc(id), played));
    // The revive button's visibility stands for "the selected chibi is asleep", as tickTimer has
    // just set it.
    if (reviveBtn_->isVisible()) showTutorialOnce(kSleepingTutorialFlag, "sleepingchibi");
}

// Repeats the last tap to load the dress again. No voice plays, since that chibi has already been
// marked as introduced.
void KEPChooseChibi::updateScene() { OnTapChibi(lastTapped_.get()); }

void KEPChooseChibi::tickTimer(float) {
    // A layer entered after create() alone has no timers or labels yet, and onEnter calls this
    // function too.
    if (!reviveBtn_) return; // not built yet
    KEPConnect* client = KEPConnect::singleton();
    for (int id = 1; id <= kChibis; ++id) {
        const int s = client->getChibiSleepTime(id);
        timers_[size_t(id)]->setCounter(s, SleepCountdown::kFullSeconds);
        buttons_[size_t(id)]->setVisible(true);
        const std::string text = SleepCountdown::text(s);
        labels_[size_t(id)]->setString(text);
        labels_[size_t(id)]->setVisible(ChibiSelection::countdownShown(s));
        // The countdowns above are updated for all nine chibis; the big panel and the two buttons
        // below follow the selected one alone.
        if (id != selection_.selected()) continue;
        // With 90 seconds left the revive button and the panel show and the choose button is
        // hidden; at 0 it is the other way round.
        const ChibiSelection::SelectedView view = ChibiSelection::viewFor(s);
        reviveBtn_->setVisible(view.reviveShown);
        chooseBtn_->setVisible(view.chooseShown);
        timerLabel_->setString(text);
        timerPanel_->setVisible(view.panelShown);
    }
}

void KEPChooseChibi::enableInput(bool enabled) {
    // The dress button is not switched below; its handler checks this flag instead. The last
    // tapped chibi stays disabled in both cases, because she is already selected.
    inputEnabled_ = enabled;
    closeBtn_->setEnabled(enabled);
    chooseBtn_->setEnabled(enabled);
    reviveBtn_->setEnabled(enabled);
    for (int id = 1; id <= kChibis; ++id)
        buttons_[size_t(id)]->setEnabled(enabled && buttons_[size_t(id)].get() != lastTapped_.get());
}

// ---- leaving ------------------------------------------------------------------------------

void KEPChooseChibi::OnTapChoose(engine::MenuItem*) {
    // The second test stops a tap during a fade from starting another scene change.
    if (!inputEnabled_ || engine::Director::instance().isChangingScene()) return;
    playSfxOk();
    // Keeps the selection fixed until the reply arrives; onRequestError switches the inputs on
    // again.
    enableInput(false);
    KEPConnect* client = KEPConnect::singleton();
    // Set before sending, so that the reply comes to this screen.
    client->setListener(this);
    // The dress is not part of the request; the server equips the chibi and the pet.
    own_.send(kChoose, [&] { client->reqUpdate(selection_.selected(), dressId_, petId_); });
}

void KEPChooseChibi::OnTapClose(engine::MenuItem*) {
    if (!inputEnabled_ || engine::Director::instance().isChangingScene()) return;
    playSfxOk();
    // The inputs are not switched on again here, as the scene is about to be replaced. The id
    // passed on is the one received at the start, so whatever was selected while browsing is
    // dropped.
    enableInput(false);
    // Nothing is sent: the preparation reads the equipped chibi itself.
    backToPreparation(chibiId_);
}

// Takes the same path as the close button, including its checks, so the back key does nothing
// while a choice is being sent.
void KEPChooseChibi::keyBackClicked() { OnTapClose(closeBtn_.get()); }

void KEPChooseChibi::OnTapPotion(engine::MenuItem*) {
    auto& director = engine::Director::instance();
    if (!inputEnabled_ || director.isChangingScene()) return;
    playSfxOk();
    // The revive pops itself; the countdowns here go on from the player data it refreshed.
    director.pushScene(engine::TransitionFade::create(kFadeSeconds, KEPReviveScene::scene()));
}

void KEPChooseChibi::onTapDressBtn(engine::MenuItem*) {
    auto& director = engine::Director::instance();
    if (!inputEnabled_ || director.isChangingScene()) return;
    auto book = KEPDiaryLayer::create();
    // Checked before the sound, so a book that cannot be made leaves the screen as it was.
    if (!book) return;
    playSfxOk();
    // The book dresses the selected chibi and calls updateScene() here as it closes.
    book->setDiaryType(DIARY_TYPE_SET_OUTFIT);
    // The book gets a pointer to this layer, which stays valid because the scene remains on the
    // stack beneath the book.
    book->setSetOutfitParam(selection_.selected(), this);
    director.pushScene(engine::TransitionFade::create(kFadeSeconds, KEPDiaryLayer::sceneWith(book)));
}

void KEPChooseChibi::backToPreparation(int chibiId) {
    // Apart from the chibi, the values go back just as getData received them.
    auto next = KEPPreparationScene::sceneWithData(chibiId, petId_, dressId_, petCount_, dressCount_, regionId_, level_);
    if (next) engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}

// ---- the player data ----------------------------------------------------------------------

void KEPChooseChibi::onEnter() {
    Layer::onEnter();
    tickTimer(0); // back from the revive: its refreshed data shows at once
    // The handle 0 means no hook is registered, so entering again cannot register a second one.
    if (!foregroundHook_) foregroundHook_ = ForegroundNotice::add([this] { refreshPlayerData(); });
    // Coming back from a pushed scene does not ask the server again; a refresh after that comes
    // from the foreground hook.
    if (!enteredOnce_) {
        enteredOnce_ = true;
        refreshPlayerData();
    }
}

void KEPChooseChibi::onExit() {
    // While another scene covers this one, a return to the foreground must not make this screen
    // take over the listener.
    if (foregroundHook_) ForegroundNotice::remove(foregroundHook_);
    // Lets onEnter register again and keeps the destructor from removing the same hook twice.
    foregroundHook_ = 0;
    Layer::onExit();
}

void KEPChooseChibi::refreshPlayerData() {
    KEPConnect* client = KEPConnect::singleton();
    // Without a signed-in player there is nothing to ask (a login would create one).
    if (client->getAccessToken().empty() && client->getGuestId() == 0) return;
    if (own_.pending(kRefresh)) return; // the one on its way answers this too
    // Taken again for each request, since another screen may have become the listener in the
    // meantime.
    client->setListener(this);
    own_.send(kRefresh, [client] { client->reqGetPlayerData(); });
}

void KEPChooseChibi::onRequestSuccess() {
    // The callback does not say which request was answered, so the tag from own_ decides.
    switch (own_.take()) {
    // The selection is still the one that was sent, because the inputs have been off since then.
    case kChoose: backToPreparation(selection_.selected()); break;
    case kRefresh: tickTimer(0); break;
    default: break; // another screen's reply
    }
}

void KEPChooseChibi::onRequestError(const std::string&) {
    // The server client shows the connection-error scene; a refused choice leaves the inputs on.
    if (own_.take() == kChoose) enableInput(true);
}

// ---- for tests ----------------------------------------------------------------------------

engine::MenuItemImage* KEPChooseChibi::getChibiButton(int chibiId) const {
    // An id out of range gives null instead of an invalid index; a valid one also gives null until
    // addButtons has run.
    return isChibi(chibiId) ? buttons_[size_t(chibiId)].get() : nullptr;
}

KEPChibiTimerSprite* KEPChooseChibi::getTimer(int chibiId) const {
    // Null for a valid id as well until addCountdowns has filled the slot.
    return isChibi(chibiId) ? timers_[size_t(chibiId)].get() : nullptr;
}

engine::Label* KEPChooseChibi::getCountdownLabel(int chibiId) const {
    return isChibi(chibiId) ? labels_[size_t(chibiId)].get() : nullptr;
}

// Does not stop other effects, so an introduction voice that is still playing goes on under the
// click.
void KEPChooseChibi::playSfxOk() { engine::AudioEngine::instance().playEffect(kOkSound); }
