/*
 * Builds and runs an in-game book whose grid pages show pets, places and outfits, with a detail
 * panel for a tapped entry. init() lays out the pages, tabs, back button and coin panel; an opener
 * then stores its parameters and calls setDiaryType(), whose row in DiaryModes sets the visible
 * tabs, first grid, title and way of leaving. initItem() rebuilds the grid from tab_, page_,
 * shopView_ and mode_, so code that changes these sets them first and calls it afterwards.
 * Choosing, buying and dressing go through send(), and the reply comes back to onRequestSuccess()
 * or onRequestError(). waiting_ and leaving_ hold back taps while a reply is due or the book is
 * closing.
 */
#include "collection/KEPDiaryLayer.h"

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "collection/DiaryGrid.h"
#include "collection/DiaryTexts.h"
#include "collection/DressCatalogue.h"
#include "collection/DressingRule.h"
#include "collection/OutfitPanel.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "match/PetNames.h"
#include "net/KEPConnect.h"
#include "progression/KEPChooseChibi.h"
#include "progression/KEPPreparationScene.h"
#include "progression/KEPTutorial.h"
#include "store/KEPBuyPopUp.h"
#include "store/OwnScenePop.h"

using engine::RefPtr;
using engine::Vec2;
using Tab = DiaryModes::Tab;
using Button = DiaryModes::Button;

namespace {

const char* const kBackground = "updating/general_bg.png";
const char* const kRightPage = "UI/parchment_right.png";
const char* const kLeftPage = "UI/parchment_left.png";
const char* const kSlotNormal = "UI/diary/diary_btn_item_01.png";
const char* const kSlotPressed = "UI/diary/diary_btn_item_02.png";
const char* const kUnknown = "UI/diary/diary_icon_unknown.png";
// The zero is part of the file name, so page 3 gives diary_pet_region_03.png.
const char* const kRegionBanner = "UI/diary/diary_pet_region_0%d.png"; // page
const char* const kPetThumb = "UI/diary/pets/thumb/thumb_%d_%d.png";   // page, tag
// Used for the countdown bar of a resting pet: page 2, tag 5 gives thumb_2_5b.png beside the plain
// thumb_2_5.png.
const char* const kPetThumbWaiting = "UI/diary/pets/thumb/thumb_%d_%db.png";
const char* const kPlaceNormal = "UI/diary/places/places_%d_01.png";
const char* const kPlacePressed = "UI/diary/places/places_%d_02.png";
const char* const kOutfitThumb = "UI/diary/outfits/thumb/thumb_%d.png";
const char* const kArrowLeft = "UI/btn_arrow_left.png";
const char* const kArrowRight = "UI/btn_arrow_right.png";
const char* const kBackNormal = "UI/btn_backtomain02_01.png";
const char* const kBackPressed = "UI/btn_backtomain02_02.png";
const char* const kCoinPanel = "UI/level_match/levelmatch_coin_panel_3.png";
const char* const kAddCoin = "UI/level_match/btn_addcoin_4.png";
const char* const kPanelBackground = "UI/details_bg.png";
const char* const kCloseNormal = "UI/btn_close_01.png";
const char* const kClosePressed = "UI/btn_close_02.png";
const char* const kChooseNormal = "UI/btn_choose_01.png";
const char* const kChoosePressed = "UI/btn_choose_02.png";
const char* const kBuyNormal = "UI/btn_buy_01.png";
const char* const kBuyPressed = "UI/btn_buy_02.png";
const char* const kPetsPanel = "UI/diary/diary_pets_detailsbg.png";
const char* const kPetPicture = "UI/diary/pets/pets_%d_%d.png"; // page, tag
const char* const kScoreIcon = "UI/powerup/powerup_score_01.png";
const char* const kPlacesPanel = "UI/diary/diary_places_detailsbg2.png";
const char* const kPlacePicture = "UI/diary/places_%d.png";
const char* const kMonsterIcon = "UI/diary/monsters/monster_%d_%d.png"; // place, number
const char* const kMonsterUnknown = "UI/diary/monsters/diary_places_unknownmonsters_2.png";
const char* const kOutfitsPanel = "UI/diary/diary_outfits_detailsbg.png";
const char* const kOutfitPicture = "UI/diary/outfits/outfits_%d.png";
const char* const kCoinIcon = "UI/level_match/levelmatch_icon_coin_shadow.png";

const char* const kPickSound = "sfx/sfx_pick_ok_btn_2.mp3";
const char* const kBackSound = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kCoinSound = "sfx/ok_btn_2.mp3";
const char* const kTextFont = "fonts/Cutie Patootie.ttf";
const char* const kNumberFont = "fonts/aklatan.ttf";
// schedule() and unschedule() must be given this same key, or the countdown timer would keep
// running after closeBook().
const char* const kTickKey = "tickTimer";

const engine::Color3B kNameColor{73, 199, 212};
const engine::Color3B kTextColor{151, 107, 114};
const engine::Color3B kPageNumberColor{234, 128, 127};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kSoldOutTint{128, 128, 128};
const engine::Color3B kShadowColor{110, 70, 80};
const engine::Size kTextShadow{2, -2};

/// Normal, pressed and current pictures of the four tabs (per DiaryModes::Button), their y.
struct TabLook {
    const char* normal;
    const char* pressed;
    // Used as the normal image while the tab is selected, since a selected tab is disabled and has
    // no separate disabled picture here.
    const char* current;
    float y;
    // Seconds before the tab slides in, counted from when addTabs() starts the action.
    float delay;
};
// Indexed directly by DiaryModes::Button, so the rows must stay in the order of that enum. Outfits
// and shop share y 515; a mode that needs another height for a tab gives it through movedY.
const TabLook kTabs[DiaryModes::kTabButtons] = {
    {"UI/diary/diary_btn_outfits_01.png", "UI/diary/diary_btn_outfits_02.png", "UI/diary/diary_btn_outfits_03.png", 515, 1.1f},
    {"UI/diary/diary_btn_pets_01.png", "UI/diary/diary_btn_pets_02.png", "UI/diary/diary_btn_pets_03.png", 405, 1.2f},
    {"UI/diary/dressing_btn_shop_1.png", "UI/diary/dressing_btn_shop_2.png", "UI/diary/dressing_btn_shop_3.png", 515, 1.2f},
    {"UI/diary/diary_btn_places_01.png", "UI/diary/diary_btn_places_02.png", "UI/diary/diary_btn_places_03.png", 295, 1.3f},
};

// Layout, design points (on the right page where it holds them).
constexpr float kPageY = 45, kRightPageStartX = -460;
// x positions visited in turn: the page starts at -460, draws back to -484, overshoots to 24 and
// settles at 0. With the 0.5 s delay and three steps of 0.2 s it rests at 1.1 s, just when the
// first tab starts to slide in.
const float kPageSlideIn[] = {-484, 24, 0};
// The way in reversed: a nudge to 24, past the start to -484, then back to -460 where the page
// began.
const float kPageSlideOut[] = {24, -484, -460};
const Vec2 kContentAt{125, 165};
const Vec2 kBackAt{525, 118};
const Vec2 kCoinPanelAt{630, 905};
const Vec2 kCoinLabelAt{160, 27};
const Vec2 kTitleFrom{70, 960};
// The title falls from y 960 to 750, bounces up to 790 and settles at 770. Each entry pairs with
// the same index in kTitleSteps, so both arrays need the same length.
const float kTitleDrops[] = {750, 790, 770};
const Vec2 kBannerAt{136, 470};
const Vec2 kCountdownLabelAt{10, 10};
const Vec2 kLeftArrowAt{191, 82}, kRightArrowAt{404, 82};
const Vec2 kPageNumberAt{309, 93}, kSlashAt{323, 91}, kPageCountAt{351, 93};
const Vec2 kPanelBackgroundAt{320, 480};
const Vec2 kPanelPageAt{21, 138};
const Vec2 kCloseAt{483, 650};
const Vec2 kNameAt{360, 580};
constexpr float kNameWidth = 230; ///< from the name's x to the panel's inner edge
const Vec2 kPetPictureAt{142, 549};
const Vec2 kLongTextAt{100, 505};
const engine::Size kLongTextBox{460, 200};
const Vec2 kPetChooseAt{128, 105};
const float kPetBonusCentreX = 320, kPetBonusY = 260, kPetBonusGap = 10;
const Vec2 kPlacePictureAt{97, 525};
const float kMonsterX = 165, kMonsterStep = 65, kMonsterTopY = 280, kMonsterBottomY = 225;
// Splits the pets of a place into two rows in addPlacePanel().
constexpr int kMonstersPerRow = 5;
const Vec2 kOutfitPictureAt{90, 380};
const Vec2 kOutfitButtonAt{128, 120};
const Vec2 kOutfitTextAt{360, 560};
const engine::Size kOutfitTextBox{215, 96};
const Vec2 kPriceIconAt{500, 395};
const Vec2 kPriceAt{0, 10};
const Vec2 kMessageAt{320, 22};

constexpr float kNameSize = 33, kTextSize = 25, kPetBonusSize = 32, kDressBonusSize = 50, kPageNumberSize = 40;
constexpr float kCoinSize = 25, kCountdownSize = 35, kSoldOutSize = 20, kMessageSize = 28;
constexpr float kIconScale = 0.6f, kPanelScale = 1.5f, kDressBonusGap = 50;
// Stacking of the book's direct children: the panel (5) covers pages and tabs, the coin panel (10)
// stays above it, and the failure message (30) is above both. kCountdownZ orders children inside a
// single slot and is not compared with the others.
constexpr int kCountdownZ = 10, kPanelZ = 5, kCoinPanelZ = 10, kMessageZ = 30, kTutorialZ = 9999, kStoreZ = 99;
/// Picture menus are asked before the slot menu, so a tap on a picture opens it.
constexpr int kPictureTouchPriority = engine::Menu::kTouchPriority - 1;

// Timings, seconds.
constexpr float kPageDelay = 0.5f, kPageStep = 0.2f, kTabSlide = 0.1f, kMovedTabDelay = 1.2f;
// Until this delay has passed the back button is invisible, and keyBackClicked() ignores the back
// key for the same time.
constexpr float kBackDelay = 1.3f, kBackFade = 0.2f;
const float kTitleSteps[] = {0.5f, 0.2f, 0.2f};
constexpr float kTickSeconds = 1.0f, kFadeSeconds = 0.5f;

RefPtr<engine::Sprite> sprite(const std::string& picture, Vec2 at, Vec2 anchor = {0, 0}) {
    auto s = engine::Sprite::create(picture);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    return s;
}

RefPtr<engine::Label> label(const std::string& text, const char* font, float size, engine::Color3B color, Vec2 at,
                            Vec2 anchor = {0, 0}) {
    auto l = engine::Label::create(text, font, size);
    l->setColor(color);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return l;
}

// Builds one sequence of horizontal moves through xs at a fixed y, each taking kPageStep, so three
// positions take 0.6 s. A delay of 0 adds no waiting step.
RefPtr<engine::Sequence> slide(const float* xs, size_t n, float y, float delay) {
    std::vector<RefPtr<engine::FiniteTimeAction>> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    for (size_t i = 0; i < n; ++i) steps.push_back(engine::MoveTo::create(kPageStep, {xs[i], y}));
    return engine::Sequence::create(steps);
}

// Turns the mode number into the enum that OutfitPanel::button() takes.
DIARY_TYPE asMode(int mode) { return static_cast<DIARY_TYPE>(mode); }

} // namespace

// own_ is tied to the shared client, which other screens use as well; it lets the reply handlers
// tell this book's requests from theirs.
KEPDiaryLayer::KEPDiaryLayer() : own_(*KEPConnect::singleton()) {}

KEPDiaryLayer::~KEPDiaryLayer() = default;

RefPtr<KEPDiaryLayer> KEPDiaryLayer::create() {
    return engine::createWith<KEPDiaryLayer>([](KEPDiaryLayer& d) { return d.init(); });
}

// An empty book gives an empty scene pointer, so callers have to check the result before showing
// it.
RefPtr<engine::Scene> KEPDiaryLayer::sceneWith(const RefPtr<KEPDiaryLayer>& book) {
    if (!book) return {};
    auto scene = engine::Scene::create();
    scene->addChild(book);
    return scene;
}

// ---- building -----------------------------------------------------------------------------

bool KEPDiaryLayer::init() {
    if (!Layer::init()) return false;
    engine::AudioEngine::instance().playEffect(kBackSound);
    pendingTag_.clear();
    // Reads the equipped dresses from the client once up front; dressChibi() and closing a panel
    // read them again.
    refreshEquippedDresses();
    addChild(sprite(kBackground, {0, 0}));
    addPages();
    addTabs();
    // Has to follow addTabs(), because the menu made here collects the four tabs together with the
    // back button.
    addBackButton();
    addCoinPanel();
    messageLabel_ = label(kFailureText, kTextFont, kMessageSize, kShadowColor, kMessageAt, {0.5f, 0});
    messageLabel_->setVisible(false);
    addChild(messageLabel_, kMessageZ);
    // page_ and tab_ must be set before initItem(), which reads both. This first grid is a
    // default; setDiaryType() builds it again for the chosen mode.
    page_ = 1;
    tab_ = DiaryModes::kOutfits;
    initItem();
    setKeypadEnabled(true);
    return true;
}

// rightPage_ has to exist before setContentBackground(), which attaches to it. The left page is
// added after the right one and so is drawn over it, which lets the right page slide out from
// underneath.
void KEPDiaryLayer::addPages() {
    rightPage_ = sprite(kRightPage, {kRightPageStartX, kPageY});
    rightPage_->setScale(KEPGlobal::scaleFactor);
    rightPage_->runAction(slide(kPageSlideIn, std::size(kPageSlideIn), kPageY, kPageDelay));
    addChild(rightPage_);
    auto leftPage = sprite(kLeftPage, {0, kPageY});
    leftPage->setScale(KEPGlobal::scaleFactor);
    addChild(leftPage);
    setContentBackground(DiaryModes::tabBackground(DiaryModes::kOutfits));
    itemMenu_ = engine::Node::create();
    itemMenu_->setPosition(0, 0);
    // The z of 1 keeps the grid above the content background, which is removed and added again at
    // the default z on every tab change.
    rightPage_->addChild(itemMenu_, 1);
}

void KEPDiaryLayer::addTabs() {
    const auto make = [this](Button b, void (KEPDiaryLayer::*handler)(engine::MenuItem*)) {
        const TabLook& look = kTabs[b];
        auto tab = engine::MenuItemImage::create(look.normal, look.pressed, [this, handler](engine::MenuItem* s) { (this->*handler)(s); });
        tab->setAnchorPoint({0, 0});
        // The pets and places tabs follow the global scale; the outfits and shop tabs do not.
        if (b == DiaryModes::kPetsTab || b == DiaryModes::kPlacesTab) tab->setScale(KEPGlobal::scaleFactor);
        // Starts one full width left of the screen edge. The y must be set before slideTabIn(),
        // which reads it as the height to move along.
        tab->setPosition(-tab->getContentSize().width, look.y);
        slideTabIn(tab.get(), look.delay);
        return tab;
    };
    outfitsTab_ = make(DiaryModes::kOutfitsTab, &KEPDiaryLayer::onTapOutfits);
    petsTab_ = make(DiaryModes::kPetsTab, &KEPDiaryLayer::onTapPets);
    shopTab_ = make(DiaryModes::kShopTab, &KEPDiaryLayer::onTapBuyOutfits);
    placesTab_ = make(DiaryModes::kPlacesTab, &KEPDiaryLayer::onTapPlaces);
    shopTab_->setVisible(false); // the modes that sell show it
    // Matches the kOutfits tab that init() opens first.
    showTabCurrent(DiaryModes::kOutfitsTab, true);
}

// The button stays hidden for kBackDelay, then is made visible at opacity 0 and fades in over
// kBackFade, so it is fully shown after 1.5 s.
void KEPDiaryLayer::addBackButton() {
    backBtn_ = engine::MenuItemImage::create(kBackNormal, kBackPressed, [this](engine::MenuItem* s) { onTapBackToMain(s); });
    backBtn_->setScale(KEPGlobal::scaleFactor);
    backBtn_->setAnchorPoint({0, 0});
    backBtn_->setPosition(kBackAt);
    backBtn_->setVisible(false);
    backBtn_->runAction(engine::Sequence::create({engine::DelayTime::create(kBackDelay), engine::CallFunc::create([this] {
                                                      backBtn_->setVisible(true);
                                                      backBtn_->setOpacity(0);
                                                      backBtn_->runAction(engine::FadeIn::create(kBackFade));
                                                  })}));
    tabMenu_ = engine::Menu::create({outfitsTab_, petsTab_, placesTab_, shopTab_, backBtn_});
    tabMenu_->setPosition(0, 0);
    addChild(tabMenu_);
}

// The panel is anchored at its right edge, x 630, and the amount at its own right edge, so longer
// numbers grow to the left inside the panel. The add-coin button has a menu of its own and is not
// part of controls(), so opening a detail panel does not disable it.
void KEPDiaryLayer::addCoinPanel() {
    coinPanel_ = sprite(kCoinPanel, kCoinPanelAt, {1, 0});
    coinPanel_->setVisible(false);
    addChild(coinPanel_, kCoinPanelZ);
    auto addCoin = engine::MenuItemImage::create(kAddCoin, kAddCoin, [this](engine::MenuItem* s) { onTapBuyCoin(s); });
    addCoin->setAnchorPoint({0, 0});
    addCoin->setPosition(0, 0);
    auto menu = engine::Menu::create({addCoin});
    menu->setPosition(0, 0);
    coinPanel_->addChild(menu);
    coinLabel_ = label("0", kNumberFont, kCoinSize, kTextColor, kCoinLabelAt, {1, 0.5f});
    coinPanel_->addChild(coinLabel_);
    updateMoneyLabel();
}

// Replaces an earlier title, so calling setDiaryType() again does not stack two of them.
void KEPDiaryLayer::addTitle(const char* picture) {
    if (title_) title_->removeFromParent();
    title_ = sprite(picture, kTitleFrom);
    std::vector<RefPtr<engine::FiniteTimeAction>> drops;
    for (size_t i = 0; i < std::size(kTitleDrops); ++i)
        drops.push_back(engine::MoveTo::create(kTitleSteps[i], {kTitleFrom.x, kTitleDrops[i]}));
    title_->runAction(engine::Sequence::create(drops));
    addChild(title_);
}

// The target height is read when the action is built, not when it runs; a caller that moves a tab
// has to set its position first.
void KEPDiaryLayer::slideTabIn(engine::MenuItemImage* tab, float delay) {
    tab->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::MoveTo::create(kTabSlide, {0, tab->getPositionY()})}));
}

// kTabButtons is the count and not a button, so it gives nullptr, which showTabCurrent() ignores.
engine::MenuItemImage* KEPDiaryLayer::getTabButton(Button button) const {
    switch (button) {
    case DiaryModes::kOutfitsTab: return outfitsTab_.get();
    case DiaryModes::kPetsTab: return petsTab_.get();
    case DiaryModes::kShopTab: return shopTab_.get();
    case DiaryModes::kPlacesTab: return placesTab_.get();
    case DiaryModes::kTabButtons: break;
    }
    return nullptr;
}

// The selected tab shows its current picture and is disabled, so tapping it again does nothing;
// deselecting it restores the normal picture and the tap.
void KEPDiaryLayer::showTabCurrent(Button button, bool current) {
    engine::MenuItemImage* tab = getTabButton(button);
    if (!tab) return;
    tab->setNormalImage(engine::Sprite::create(current ? kTabs[button].current : kTabs[button].normal));
    tab->setEnabled(!current);
}

void KEPDiaryLayer::setContentBackground(const char* picture) {
    if (contentBackground_) contentBackground_->removeFromParent();
    contentBackground_ = sprite(picture, kContentAt);
    rightPage_->addChild(contentBackground_);
}

// ---- the openers' setters -----------------------------------------------------------------

void KEPDiaryLayer::setParam(const DiaryParam* param) {
    // A null param leaves the earlier values in place. Otherwise the dress and pet passed in also
    // become the initial selection, until a panel selects another.
    if (!param) return;
    chibiId_ = param->chibiId;
    dressId_ = param->dressId;
    petId_ = param->petId;
    dressCount_ = param->dressCount;
    petCount_ = param->petCount;
    selectedDress_ = param->dressId;
    selectedPet_ = param->petId;
    gold_ = param->gold;
}

// Applies one DiaryModes row to the whole book. A type with no row returns before anything
// changes, mode_ included.
void KEPDiaryLayer::setDiaryType(DIARY_TYPE type) {
    const DiaryModes::Mode* mode = DiaryModes::find(type);
    if (!mode) return;
    mode_ = type;
    for (int b = 0; b < DiaryModes::kTabButtons; ++b) {
        getTabButton(Button(b))->setVisible(mode->visible[b]);
        showTabCurrent(Button(b), b == mode->current);
    }
    if (mode->movedY > 0) {
        engine::MenuItemImage* moved = getTabButton(mode->moved);
        // The slide started by addTabs() still aims at the old height; left running, it would pull
        // the tab back there from its new place.
        moved->stopAllActions();
        moved->setPosition(-moved->getContentSize().width, mode->movedY);
        slideTabIn(moved, kMovedTabDelay);
    }
    coinPanel_->setVisible(mode->coinPanel);
    addTitle(mode->title);
    setContentBackground(mode->background);
    // These three and mode_ above decide what the grid shows, so they are set before initItem().
    tab_ = mode->tab;
    page_ = 1;
    shopView_ = mode->shopView;
    initItem();
    // Removed first, so a second call leaves at most one timer, and switching to a mode without
    // countdowns stops the old one.
    unschedule(kTickKey);
    if (mode->countdowns) schedule(kTickKey, [this](float dt) { tickTimer(dt); }, kTickSeconds);
    if (mode->tutorialSet) KEPTutorial::showOnce(this, mode->tutorialKey, mode->tutorialSet, kTutorialZ);
}

// Only stores the values. The chibi, dress and pet ids go into the update request, and
// backToMainMenu() hands the whole set to the preparation scene; petId_ is replaced by choosePet()
// in between.
void KEPDiaryLayer::setChoosePetParam(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId,
                                      int level) {
    chibiId_ = chibiId;
    petId_ = petId;
    dressId_ = dressId;
    petCount_ = petCount;
    dressCount_ = dressCount;
    regionId_ = regionId;
    level_ = level;
}

// chibiId is the one whose dress dressChibi() changes. The chooser is held through a RefPtr until
// backToMainMenu() tells it to refresh.
void KEPDiaryLayer::setSetOutfitParam(int chibiId, KEPChooseChibi* chooser) {
    dressChibi_ = chibiId;
    chooser_ = RefPtr<KEPChooseChibi>(chooser);
}

// Refreshes the coin amount alone; the grid and an open panel stay as they are.
void KEPDiaryLayer::updateScene() { updateMoneyLabel(); }

// Shows the client's present gold rather than the gold_ copied by setParam(), so it follows
// purchases.
void KEPDiaryLayer::updateMoneyLabel() {
    if (coinLabel_) coinLabel_->setString(engine::format("%d", KEPConnect::singleton()->getPlayerInt("gold")));
}

// ---- tabs and paging ----------------------------------------------------------------------

void KEPDiaryLayer::onTapOutfits(engine::MenuItem*) {
    playSfxPick();
    // openTab() touches neither the shop tab nor shopView_, so leaving the shop is done here,
    // before the grid is rebuilt as the plain outfits list.
    showTabCurrent(DiaryModes::kShopTab, false);
    shopView_ = false;
    openTab(DiaryModes::kOutfits);
}

void KEPDiaryLayer::onTapPets(engine::MenuItem*) {
    playSfxPick();
    openTab(DiaryModes::kPets);
}

void KEPDiaryLayer::onTapPlaces(engine::MenuItem*) {
    playSfxPick();
    openTab(DiaryModes::kPlaces);
}

// Every tab change starts again at page 1, because the tabs have their own page counts and the old
// page number need not exist in the new one.
void KEPDiaryLayer::openTab(Tab tab) {
    showTabCurrent(DiaryModes::kOutfitsTab, tab == DiaryModes::kOutfits);
    showTabCurrent(DiaryModes::kPetsTab, tab == DiaryModes::kPets);
    showTabCurrent(DiaryModes::kPlacesTab, tab == DiaryModes::kPlaces);
    setContentBackground(DiaryModes::tabBackground(tab));
    tab_ = tab;
    page_ = 1;
    initItem();
}

void KEPDiaryLayer::onTapBuyOutfits(engine::MenuItem*) {
    playSfxPick();
    openShopView();
}

// The shop is not a tab value of its own: it is the outfits grid with shopView_ on. The outfits
// tab is therefore released, so that the player can tap it to go back to the plain list.
void KEPDiaryLayer::openShopView() {
    showTabCurrent(DiaryModes::kShopTab, true);
    showTabCurrent(DiaryModes::kOutfitsTab, false);
    setContentBackground(DiaryModes::kShopBackground);
    tab_ = DiaryModes::kOutfits;
    page_ = 1;
    shopView_ = true;
    initItem();
}

void KEPDiaryLayer::onTapNextBackBtn(engine::MenuItem* sender) {
    playSfxPick();
    if (!sender) return;
    // The arrow's tag tells pageAfter() the direction. An unchanged page means there is nothing
    // further that way, and the rebuild is skipped.
    const int next = DiaryGrid::pageAfter(tab_, page_, sender->getTag());
    if (next == page_) return;
    page_ = next;
    initItem();
}

// ---- the grid -----------------------------------------------------------------------------

void KEPDiaryLayer::initItem() {
    // The old grid and both countdown lists go together; otherwise tickTimer() would go on
    // updating sprites that are no longer shown.
    itemMenu_->removeAllChildren();
    countdowns_.clear();
    countdownLabels_.clear();
    auto container = engine::Node::create();
    container->setPosition(0, 0);
    itemMenu_->addChild(container);
    switch (tab_) {
    case DiaryModes::kPets: addPetSlots(container.get()); break;
    case DiaryModes::kPlaces: addPlaceSlots(container.get()); break;
    case DiaryModes::kOutfits: addOutfitSlots(container.get()); break;
    }
    addPagingRow(container.get());
    tickTimer(0); // the countdowns read right away, not a second later
}

// The frame has no handler, so tapping an unknown slot opens nothing; only a picture added by
// addPicture() leads to onTapItem().
RefPtr<engine::MenuItemImage> KEPDiaryLayer::addSlot(engine::Node* container, Vec2 at) {
    auto slot = engine::MenuItemImage::create(kSlotNormal, kSlotPressed);
    slot->setAnchorPoint({0, 0});
    slot->setPosition(at);
    auto menu = engine::Menu::create({slot});
    menu->setPosition(0, 0);
    container->addChild(menu);
    return slot;
}

// The tag is what onTapItem() later reads, and its meaning depends on the tab: the position on the
// page for pets, the place number for places, the dress id for outfits. The picture sits in the
// middle of the slot.
RefPtr<engine::MenuItemImage> KEPDiaryLayer::addPicture(engine::MenuItemImage* slot, const std::string& normal,
                                                        const std::string& pressed, int tag, int z) {
    auto picture = engine::MenuItemImage::create(normal, pressed, [this](engine::MenuItem* s) { onTapItem(s); });
    const engine::Size size = slot->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    picture->setTag(tag);
    auto menu = engine::Menu::create({picture});
    menu->setPosition(0, 0);
    menu->setTouchPriority(kPictureTouchPriority);
    slot->addChild(menu, z);
    return picture;
}

void KEPDiaryLayer::addUnknownMark(engine::MenuItemImage* slot) {
    const engine::Size size = slot->getContentSize();
    slot->addChild(sprite(kUnknown, {size.width / 2, size.height / 2}, {0.5f, 0.5f}));
}

// Ownership is looked up by pet id, while pictures are tagged by position on the page;
// DiaryGrid::petId() links the two. Pets not owned get the unknown mark and no picture to tap.
void KEPDiaryLayer::addPetSlots(engine::Node* container) {
    ownedPet_ = DiaryGrid::ownedMarks(KEPConnect::singleton()->getPets(), DiaryGrid::kLastPet);
    container->addChild(sprite(engine::format(kRegionBanner, page_), kBannerAt));
    // Resting pets are marked only when a pet is being chosen; in the other modes their details
    // can be opened at any time.
    const bool countdowns = mode_ == DIARY_TYPE_CHOOSE_PET;
    for (int tag = 1; tag <= DiaryGrid::kPetsPerRegion; ++tag) {
        auto slot = addSlot(container, DiaryGrid::slotPosition(DiaryModes::kPets, tag));
        const int pet = DiaryGrid::petId(page_, tag);
        if (!ownedPet_[size_t(pet)]) {
            addUnknownMark(slot.get());
            continue;
        }
        const std::string thumb = engine::format(kPetThumb, page_, tag);
        const bool waiting = countdowns && KEPConnect::singleton()->getPetWaitTime(pet) > 0;
        // A resting pet's picture goes to z 0, so that the bar and text added at kCountdownZ lie
        // over it.
        auto picture = addPicture(slot.get(), thumb, thumb, tag, waiting ? 0 : kCountdownZ);
        if (waiting) addPetCountdown(slot.get(), picture.get(), pet);
    }
}

// Adds a bar and a text over a resting pet and appends one entry to each countdown list.
// tickTimer() pairs the lists by index, so both must grow together; that is why a failed bar
// returns before either is touched.
void KEPDiaryLayer::addPetCountdown(engine::MenuItemImage* slot, engine::MenuItemImage* picture, int petId) {
    const KEPConnect* client = KEPConnect::singleton();
    // Undoes petId() for the current page: on page 1 nothing is subtracted, on page 2 one
    // kPetsPerRegion.
    const int tag = petId - (page_ - 1) * DiaryGrid::kPetsPerRegion;
    const std::string bar = engine::format(kPetThumbWaiting, page_, tag);
    auto timer = KEPChibiTimerSprite::createByFile(bar.c_str(), bar.c_str());
    if (!timer) return;
    timer->setPosition(picture->getPositionX(), 0);
    // Here the tag is the full pet id, unlike the picture's tag, so tickTimer() can ask the client
    // without knowing the page.
    timer->setTag(petId);
    timer->setCounter(client->getPetWaitTime(petId), client->getPetSleepTime(petId));
    slot->addChild(timer, kCountdownZ);
    countdowns_.push_back(timer);
    auto text = label("0", kNumberFont, kCountdownSize, kWhite, kCountdownLabelAt);
    text->enableShadow(kTextShadow, 1.0f, kShadowColor); // white over the pet's light picture
    // Stays hidden until tickTimer(0) at the end of initItem() writes the real time.
    text->setVisible(false);
    slot->addChild(text, kCountdownZ);
    countdownLabels_.push_back(text);
}

// The player's level alone decides which places can be opened; locked ones show the unknown mark.
void KEPDiaryLayer::addPlaceSlots(engine::Node* container) {
    const int level = KEPConnect::singleton()->getPlayerInt("level");
    for (int place = 1; place <= DiaryGrid::kPlaces; ++place) {
        auto slot = addSlot(container, DiaryGrid::slotPosition(DiaryModes::kPlaces, place));
        if (DiaryGrid::placeUnlocked(place, level))
            addPicture(slot.get(), engine::format(kPlaceNormal, place), engine::format(kPlacePressed, place), place);
        else
            addUnknownMark(slot.get());
    }
}

void KEPDiaryLayer::addOutfitSlots(engine::Node* container) {
    // Rebuilt from the client with each outfits grid; buyDress() reads the same marks to tell
    // whether the dress is already owned.
    ownedDress_ = DiaryGrid::ownedMarks(KEPConnect::singleton()->getDress(), DiaryGrid::kLastDress);
    for (int s = 1; s <= DiaryGrid::kDressesPerPage; ++s) {
        const int dress = DiaryGrid::dressId(page_, s);
        if (dress == 0) continue; // past the last dress: the slot stays empty and hidden
        auto slot = addSlot(container, DiaryGrid::slotPosition(DiaryModes::kOutfits, s));
        const std::string thumb = engine::format(kOutfitThumb, dress);
        // The same ownership leads to different slots depending on shopView_, so the shop and the
        // plain list share this loop.
        switch (DiaryGrid::outfitSlot(ownedDress_[size_t(dress)], shopView_)) {
        case DiaryGrid::OutfitSlot::Unknown: addUnknownMark(slot.get()); break;
        case DiaryGrid::OutfitSlot::Tappable: addPicture(slot.get(), thumb, thumb, dress); break;
        case DiaryGrid::OutfitSlot::SoldOut: {
            const engine::Size size = slot->getContentSize();
            // A plain sprite with no menu item, so a sold-out dress cannot be opened or bought
            // again from here.
            auto picture = sprite(thumb, {size.width / 2, size.height / 2}, {0.5f, 0.5f});
            picture->setColor(kSoldOutTint);
            picture->setTag(dress);
            slot->addChild(picture);
            // Beside the picture rather than in it, so the grey tint does not reach the text.
            auto soldOut = label("Sold Out!", kNumberFont, kSoldOutSize, kWhite, picture->getPosition(), {0.5f, 0.5f});
            soldOut->enableShadow(kTextShadow, 1.0f, kShadowColor);
            slot->addChild(soldOut, 1);
            break;
        }
        }
    }
}

// Both arrows are always created and merely hidden where there is no page to go to. Their tags are
// the values pageAfter() expects.
void KEPDiaryLayer::addPagingRow(engine::Node* container) {
    auto back = engine::MenuItemImage::create(kArrowLeft, kArrowLeft, [this](engine::MenuItem* s) { onTapNextBackBtn(s); });
    back->setTag(DiaryGrid::kArrowBack);
    back->setAnchorPoint({0, 0});
    back->setPosition(kLeftArrowAt);
    back->setVisible(DiaryGrid::backArrowShown(page_));
    auto next = engine::MenuItemImage::create(kArrowRight, kArrowRight, [this](engine::MenuItem* s) { onTapNextBackBtn(s); });
    next->setTag(DiaryGrid::kArrowNext);
    next->setAnchorPoint({0, 0});
    next->setPosition(kRightArrowAt);
    next->setVisible(DiaryGrid::nextArrowShown(tab_, page_));
    pagingMenu_ = engine::Menu::create({back, next});
    pagingMenu_->setPosition(0, 0);
    container->addChild(pagingMenu_);
    // Anchored at its right edge, while the page count below is anchored at its left, so a number
    // with two digits grows away from the slash between them.
    container->addChild(label(engine::format("%d", page_), kNumberFont, kPageNumberSize, kPageNumberColor, kPageNumberAt, {1, 0}));
    container->addChild(label("/", kNumberFont, kPageNumberSize, kNameColor, kSlashAt));
    container->addChild(label(engine::format("%d", DiaryGrid::pageCount(tab_)), kNumberFont, kPageNumberSize,
                              kPageNumberColor, kPageCountAt));
}

// Asks the client for the remaining time on every tick instead of counting down itself. When the
// wait reaches 0 the text is hidden, but the bar stays until the next initItem().
void KEPDiaryLayer::tickTimer(float) {
    const KEPConnect* client = KEPConnect::singleton();
    for (size_t i = 0; i < countdowns_.size() && i < countdownLabels_.size(); ++i) {
        const int pet = countdowns_[i]->getTag();
        const int wait = client->getPetWaitTime(pet);
        countdowns_[i]->setCounter(wait, client->getPetSleepTime(pet));
        countdownLabels_[i]->setString(DiaryGrid::countdownText(wait));
        countdownLabels_[i]->setVisible(wait > 0);
    }
}

// ---- the detail panel ---------------------------------------------------------------------

void KEPDiaryLayer::onTapItem(engine::MenuItem* sender) {
    playSfxPick();
    if (!sender || leaving_ || waiting_) return;
    // Read before openPanel(), which removes the grid that holds the sender.
    const int tag = sender->getTag();
    // The wait is asked afresh here, so a pet whose rest has just ended can be opened without
    // rebuilding the grid.
    if (mode_ == DIARY_TYPE_CHOOSE_PET && tab_ == DiaryModes::kPets &&
        KEPConnect::singleton()->getPetWaitTime(DiaryGrid::petId(page_, tag)) > 0)
        return; // still resting
    // Tabs and back button are off while the panel is open; restoreControls() turns them on again.
    saveAndDisableControls();
    openPanel();
    switch (tab_) {
    case DiaryModes::kPets: addPetPanel(tag); break;
    case DiaryModes::kPlaces: addPlacePanel(tag); break;
    case DiaryModes::kOutfits: addOutfitPanel(tag); break;
    }
    // Added after the panel's contents, for whichever tab it was; panelMenu_ exists only once
    // openPanel() has run.
    addPanelButton(kCloseNormal, kClosePressed, kCloseAt, tag, &KEPDiaryLayer::onTapCloseInfo);
}

// Clears the grid and the countdown lists, since the timer may still be running, and starts a
// fresh panel. The panel left by closePanel() is an empty node and is removed here. The menu sits
// at z 1, above the pictures that the add...Panel() methods put on the panel.
void KEPDiaryLayer::openPanel() {
    itemMenu_->removeAllChildren();
    countdowns_.clear();
    countdownLabels_.clear();
    if (panel_) panel_->removeFromParent();
    buyBtn_.reset();
    panel_ = engine::Node::create();
    panel_->setPosition(0, 0);
    addChild(panel_, kPanelZ);
    auto background = sprite(kPanelBackground, kPanelBackgroundAt, {0.5f, 0.5f});
    background->setScale(kPanelScale);
    panel_->addChild(background);
    panelMenu_ = engine::Menu::create();
    panelMenu_->setPosition(0, 0);
    panel_->addChild(panelMenu_, 1);
}

// The button goes into panelMenu_, so openPanel() must come first.
RefPtr<engine::MenuItemImage> KEPDiaryLayer::addPanelButton(const char* normal, const char* pressed, Vec2 at, int tag,
                                                           void (KEPDiaryLayer::*handler)(engine::MenuItem*)) {
    auto button = engine::MenuItemImage::create(normal, pressed, [this, handler](engine::MenuItem* s) { (this->*handler)(s); });
    button->setAnchorPoint({0, 0});
    button->setPosition(at);
    button->setTag(tag);
    panelMenu_->addItem(button);
    return button;
}

void KEPDiaryLayer::addPanelTexts(const std::string& name, const std::string& description, engine::Size box, Vec2 at) {
    auto title = label(name, kTextFont, kNameSize, kNameColor, kNameAt);
    // A long name shrinks to stay on the panel.
    const float width = title->getContentSize().width;
    // A name 460 wide gets scale 230 / 460 = 0.5; one of 230 or less keeps its size.
    if (width > kNameWidth) title->setScale(kNameWidth / width);
    panel_->addChild(title);
    auto text = engine::Label::create(description, kTextFont, kTextSize, box, engine::TextHAlignment::Left);
    text->setColor(kTextColor);
    // Anchored at the top left, so the given position is where the text begins and longer texts
    // run downwards.
    text->setAnchorPoint({0, 1});
    text->setPosition(at);
    panel_->addChild(text);
}

void KEPDiaryLayer::addPetPanel(int tag) {
    // choosePet() works on this selection, not on the button's tag.
    selectedPet_ = DiaryGrid::petId(page_, tag);
    panel_->addChild(sprite(kPetsPanel, kPanelPageAt));
    panel_->addChild(sprite(engine::format(kPetPicture, page_, tag), kPetPictureAt));
    const char* name = petDisplayName(selectedPet_);
    const char* description = DiaryTexts::petDescription(selectedPet_);
    addPanelTexts(name ? name : "", description ? description : "", kLongTextBox, kLongTextAt);

    // The score bonus line, centred under the text.
    const int bonus = KEPBalancing::singleton()->getPetMultiplier(selectedPet_,
                                                                    KEPConnect::singleton()->getPetLevel(selectedPet_));
    auto group = engine::Node::create();
    auto icon = sprite(kScoreIcon, {0, 0}, {0, 0.5f});
    icon->setScale(kIconScale);
    group->addChild(icon);
    // getContentSize() ignores the scale, so it is applied by hand to get the width seen on the
    // screen.
    const float iconWidth = icon->getContentSize().width * kIconScale;
    auto text = label(engine::format("Score bonus %d%%", bonus), kTextFont, kPetBonusSize, kTextColor,
                      {iconWidth + kPetBonusGap, 0}, {0, 0.5f});
    group->addChild(text);
    // Centres icon, gap and text as one block. With an icon 100 wide (60 once scaled) and a text
    // of 190 the block is 60 + 10 + 190 = 260, so it starts at 320 - 130 = 190.
    group->setPosition(kPetBonusCentreX - (iconWidth + kPetBonusGap + text->getContentSize().width) / 2, kPetBonusY);
    panel_->addChild(group);

    // In the other modes the pet panel is for reading only.
    if (mode_ == DIARY_TYPE_CHOOSE_PET)
        addPanelButton(kChooseNormal, kChoosePressed, kPetChooseAt, tag, &KEPDiaryLayer::onTapChoose);
}

// The place number serves as the region number too: the pets listed are those petId() gives for
// that region. Pets the player does not own appear as the unknown monster.
void KEPDiaryLayer::addPlacePanel(int tag) {
    panel_->addChild(sprite(kPlacesPanel, kPanelPageAt));
    panel_->addChild(sprite(engine::format(kPlacePicture, tag), kPlacePictureAt));
    const char* name = DiaryTexts::placeName(tag);
    const char* description = DiaryTexts::placeDescription(tag);
    addPanelTexts(name ? name : "", description ? description : "", kLongTextBox, kLongTextAt);
    ownedPet_ = DiaryGrid::ownedMarks(KEPConnect::singleton()->getPets(), DiaryGrid::kLastPet);
    for (int i = 1; i <= DiaryGrid::kPetsPerRegion; ++i) {
        const int pet = DiaryGrid::petId(tag, i);
        const bool top = i <= kMonstersPerRow;
        // The first five go in the top row and the rest start again at the left below: i = 1 is at
        // (165, 280), i = 5 at (425, 280), i = 6 at (165, 225).
        const Vec2 at{kMonsterX + kMonsterStep * float(top ? i - 1 : i - 1 - kMonstersPerRow),
                      top ? kMonsterTopY : kMonsterBottomY};
        // The range is checked before the marks are read, so an id outside the list counts as not
        // owned.
        const bool owned = pet >= 0 && size_t(pet) < ownedPet_.size() && ownedPet_[size_t(pet)];
        panel_->addChild(sprite(owned ? engine::format(kMonsterIcon, tag, i) : std::string(kMonsterUnknown), at));
    }
}

void KEPDiaryLayer::addOutfitPanel(int dress) {
    // For outfits the tag is already the dress id, so no page is needed. dressChibi() reads this
    // selection, while buyDress() takes the id from the button's tag.
    selectedDress_ = dress;
    panel_->addChild(sprite(kOutfitsPanel, kPanelPageAt));
    panel_->addChild(sprite(engine::format(kOutfitPicture, dress), kOutfitPictureAt));
    // Buy and Choose both lead to onTapChoose(), which tells them apart by shopView_.
    switch (OutfitPanel::button(asMode(mode_), shopView_)) {
    case OutfitPanel::Button::Buy:
        buyBtn_ = addPanelButton(kBuyNormal, kBuyPressed, kOutfitButtonAt, dress, &KEPDiaryLayer::onTapChoose);
        break;
    case OutfitPanel::Button::Choose:
        addPanelButton(kChooseNormal, kChoosePressed, kOutfitButtonAt, dress, &KEPDiaryLayer::onTapChoose);
        break;
    case OutfitPanel::Button::None: break;
    }
    const char* name = DressCatalogue::name(dress);
    const char* description = DressCatalogue::description(dress);
    addPanelTexts(name ? name : "", description ? description : "", kOutfitTextBox, kOutfitTextAt);
    auto coin = sprite(kCoinIcon, kPriceIconAt);
    // The price is a child of the coin and anchored at its right edge, so it ends where the coin
    // begins and longer prices grow to the left.
    coin->addChild(label(engine::format("%d", KEPConnect::singleton()->getDressPrice(dress)), kNumberFont, kCoinSize,
                         kTextColor, kPriceAt, {1, 0.15f}));
    panel_->addChild(coin);
    addDressBonus(dress);
}

// getDressData() fills both values through references; they start at 0. OutfitPanel::bonusLines()
// turns them into the lines to show, with their icon, place and format.
void KEPDiaryLayer::addDressBonus(int dressId) {
    int addTime = 0, scoreBonus = 0;
    KEPBalancing::singleton()->getDressData(dressId, addTime, scoreBonus);
    for (const OutfitPanel::BonusLine& line : OutfitPanel::bonusLines(addTime, scoreBonus)) {
        auto icon = sprite(line.icon, line.at);
        icon->setScale(kIconScale);
        // As a child of the icon the text shrinks with it: size 50 at scale 0.6 appears as 30, and
        // the gap of 50 as 30.
        icon->addChild(label(engine::format(line.format, line.value), kTextFont, kDressBonusSize, kTextColor,
                             {icon->getContentSize().width + kDressBonusGap, line.textY}));
        panel_->addChild(icon);
    }
}

void KEPDiaryLayer::onTapCloseInfo(engine::MenuItem*) {
    // While a reply is due the panel has to stay, because the reply handlers close it or leave it
    // open themselves.
    if (leaving_ || waiting_) return;
    playSfxBack();
    refreshEquippedDresses();
    closePanel();
    restoreControls();
    // openPanel() removed the grid, so it is built again, on the same tab and page.
    initItem();
}

// Empties the panel but keeps its node until the next openPanel(). The buttons are dropped too, so
// panelMenu_ must not be used before then.
void KEPDiaryLayer::closePanel() {
    if (panel_) panel_->removeAllChildren();
    buyBtn_.reset();
    panelMenu_.reset();
}

// What comes back depends on the mode. The diary enables its three tabs, the selected one
// included; dressing a chibi restores the states stored by saveAndDisableControls(); any other
// mode gets the back button alone.
void KEPDiaryLayer::restoreControls() {
    if (mode_ == DIARY_TYPE_DIARY)
        for (engine::MenuItemImage* tab : {outfitsTab_.get(), petsTab_.get(), placesTab_.get()}) tab->setEnabled(true);
    backBtn_->setEnabled(true);
    if (mode_ == DIARY_TYPE_SET_OUTFIT) {
        const auto all = controls();
        for (size_t i = 0; i < all.size(); ++i) all[i]->setEnabled(savedEnabled_[i]);
    }
}

// ---- choosing, buying, dressing -----------------------------------------------------------

void KEPDiaryLayer::onTapChoose(engine::MenuItem* sender) {
    // Shared by the Choose and Buy buttons; the open tab, shopView_ and the mode decide the
    // action. A missing sender gives dress 0, which buyDress() refuses by its range check.
    if (leaving_ || waiting_) return;
    switch (tab_) {
    case DiaryModes::kPets: choosePet(); break;
    case DiaryModes::kOutfits:
        if (shopView_)
            buyDress(sender ? sender->getTag() : 0);
        else if (mode_ == DIARY_TYPE_SET_OUTFIT)
            dressChibi();
        break;
    case DiaryModes::kPlaces: break;
    }
}

// petId_ has to be set before the request, which sends it along with the chibi and dress. The
// panel is closed before the reply comes, so on failure only the controls need restoring.
void KEPDiaryLayer::choosePet() {
    KEPConnect* client = KEPConnect::singleton();
    if (client->getPetWaitTime(selectedPet_) > 0) return;
    petId_ = selectedPet_;
    closePanel();
    initItem();
    send(kUpdate, "update", [&] { client->reqUpdate(chibiId_, dressId_, petId_); });
}

void KEPDiaryLayer::buyDress(int dressId) {
    playSfxPick();
    if (dressId < 1 || dressId > DiaryGrid::kLastDress) return;
    KEPConnect* client = KEPConnect::singleton();
    const int coins = client->getPlayerInt("gold");
    const int price = client->getDressPrice(dressId);
    const bool owned = size_t(dressId) < ownedDress_.size() && ownedDress_[size_t(dressId)];
    // The rule sees ownership, coins and price: it may stop, send the player to the coin store, or
    // let the purchase go on.
    const OutfitPanel::Purchase purchase = OutfitPanel::purchase(owned, coins, price);
    if (purchase == OutfitPanel::Purchase::Nothing) return;
    engine::log("buy outfits! coin:%i price:%i", coins, price);
    if (purchase == OutfitPanel::Purchase::CoinStore) return openCoinStore();
    // Marked before the server answers; onRequestError() reads the marks from the client again if
    // the purchase fails.
    ownedDress_[size_t(dressId)] = true;
    updateMoneyLabel();
    send(kShop, "shop", [&] { client->reqBuyDress(dressId); });
}

void KEPDiaryLayer::dressChibi() {
    // The equip request carries the dresses of nine chibis at once, not just the changed one, so
    // the others must be up to date or old values would be sent back for them.
    refreshEquippedDresses();
    DressingRule::Nine current{};
    // equippedDress_ is indexed by chibi number from 1, the array for the rule from 0: chibi 1
    // goes to index 0.
    for (int c = 1; c <= DressingRule::kChibis; ++c) current[size_t(c - 1)] = equippedDress_[size_t(c)];
    const auto next = DressingRule::dress(current, dressChibi_, selectedDress_);
    // An empty result means there is nothing to send, and the panel stays open.
    if (!next) return;
    const DressingRule::Nine& d = *next;
    KEPConnect* client = KEPConnect::singleton();
    send(kEquip, "equip", [&] { client->reqUpdateChibi(d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]); });
}

// Common way out for the three requests. The state is set before the request runs, so a reply
// finds waiting_ and the listener in place; the listener is set each time because the client is
// shared. The callers' lambdas capture locals by reference, so request must have run before this
// returns.
void KEPDiaryLayer::send(Request kind, const char* tag, const std::function<void()>& request) {
    pendingTag_ = tag;
    waiting_ = true;
    messageLabel_->setVisible(false);
    KEPConnect::singleton()->setListener(this);
    own_.send(kind, request);
}

void KEPDiaryLayer::onRequestSuccess() {
    const int kind = own_.take();
    if (kind == 0) return; // another screen's reply
    // Cleared only after the check above, so a reply meant for another screen does not release the
    // taps while this book's own is still due.
    waiting_ = false;
    switch (kind) {
    // The update and equip replies close the book; a purchase keeps it open and shows the grid
    // again.
    case kUpdate:
        backBtn_->runAction(engine::FadeOut::create(kBackFade));
        closeBook();
        break;
    case kShop:
        closePanel();
        if (mode_ == DIARY_TYPE_SET_OUTFIT) restoreControls();
        backBtn_->setEnabled(true);
        updateMoneyLabel(); // the coins the server took
        initItem();
        break;
    case kEquip:
        closePanel();
        initItem();
        backBtn_->runAction(engine::FadeOut::create(kBackFade));
        closeBook();
        break;
    default: break;
    }
}

void KEPDiaryLayer::onRequestError(const std::string&) {
    const int kind = own_.take();
    if (kind == 0) return;
    waiting_ = false;
    // Stays visible until the next send() hides it.
    messageLabel_->setVisible(true);
    if (kind == kShop) {
        // Not bought: the dress can be tried again.
        ownedDress_ = DiaryGrid::ownedMarks(KEPConnect::singleton()->getDress(), DiaryGrid::kLastDress);
        updateMoneyLabel();
    } else if (kind == kUpdate) {
        restoreControls(); // the panel is closed already
    }
    // An equip failure leaves its panel open, as it was.
}

void KEPDiaryLayer::openCoinStore() {
    auto& director = engine::Director::instance();
    // A second tap during the fade would otherwise push another store.
    if (director.isChangingScene()) return;
    engine::AudioEngine::instance().playEffect(kCoinSound);
    auto scene = engine::Scene::create();
    auto holder = engine::Layer::create();
    auto store = KEPBuyPopUp::create();
    if (!store) return;
    store->setPosition(0, 0);
    holder->addChild(store, kStoreZ);
    scene->addChild(holder);
    // The book is passed as void*, so whoever reads it back must cast it to KEPDiaryLayer* and not
    // to one of its base classes.
    store->showAndBackTo("diary", static_cast<void*>(this));
    // Pushed rather than replaced, so the book stays beneath with its tab, page and panel.
    director.pushScene(engine::TransitionFade::create(kFadeSeconds, scene));
}

void KEPDiaryLayer::onTapBuyCoin(engine::MenuItem*) {
    if (leaving_) return;
    openCoinStore();
}

// ---- leaving ------------------------------------------------------------------------------

std::array<engine::MenuItemImage*, KEPDiaryLayer::kControls> KEPDiaryLayer::controls() const {
    // The order matters: savedEnabled_ is filled and read back by index into this array.
    return {outfitsTab_.get(), petsTab_.get(), placesTab_.get(), shopTab_.get(), backBtn_.get()};
}

// Must not run twice without a restore in between, as the second call would store every control as
// disabled.
void KEPDiaryLayer::saveAndDisableControls() {
    const auto all = controls();
    for (size_t i = 0; i < all.size(); ++i) {
        savedEnabled_[i] = all[i]->isEnabled();
        all[i]->setEnabled(false);
    }
}

void KEPDiaryLayer::onTapBackToMain(engine::MenuItem*) {
    if (leaving_ || waiting_) return;
    saveAndDisableControls();
    playSfxBack();
    backBtn_->runAction(engine::FadeOut::create(kBackFade));
    closeBook();
}

// The back key follows what is on the screen: it first closes an open panel, and leaves the book
// only when the back button is visible and enabled.
void KEPDiaryLayer::keyBackClicked() {
    if (leaving_ || waiting_ || engine::Director::instance().isChangingScene()) return;
    if (isPanelOpen()) return onTapCloseInfo(nullptr);
    if (backBtn_->isVisible() && backBtn_->isEnabled()) onTapBackToMain(backBtn_.get());
}

void KEPDiaryLayer::closeBook() {
    // Set first, so no tap or back key can start anything during the 0.6 s the page takes to slide
    // away.
    leaving_ = true;
    unschedule(kTickKey);
    auto out = slide(kPageSlideOut, std::size(kPageSlideOut), kPageY, 0);
    // Stops a slide-in that may still be running and would fight the slide-out. backToMainMenu()
    // is called once the page has finished moving.
    rightPage_->stopAllActions();
    rightPage_->runAction(engine::Sequence::create({out, engine::CallFunc::create([this] { backToMainMenu(); })}));
}

void KEPDiaryLayer::backToMainMenu() {
    const DiaryModes::Mode* mode = DiaryModes::find(mode_);
    auto& director = engine::Director::instance();
    // A mode without a row is left by simply popping the scene.
    switch (mode ? mode->exit : DiaryModes::Exit::Pop) {
    case DiaryModes::Exit::Pop: popOwnScene(this); break;
    case DiaryModes::Exit::Preparation: {
        director.resume();
        // This exit builds a new preparation scene from the stored parameters, with petId_ holding
        // the pet chosen here.
        auto next = KEPPreparationScene::sceneWithData(chibiId_, petId_, dressId_, petCount_, dressCount_, regionId_, level_);
        if (next) director.replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
        break;
    }
    case DiaryModes::Exit::NotifyChooserPop:
        // The chooser refreshes before the pop, so it already shows the new dress when it appears.
        if (chooser_) chooser_->updateScene();
        popOwnScene(this);
        break;
    }
}

// Copies the client's values by chibi number, 1 to kChibis; index 0 is not written.
void KEPDiaryLayer::refreshEquippedDresses() {
    const KEPConnect* client = KEPConnect::singleton();
    for (int c = 1; c <= DressingRule::kChibis; ++c) equippedDress_[size_t(c)] = client->getChibiEquippedDress(c);
}

void KEPDiaryLayer::playSfxPick() { engine::AudioEngine::instance().playEffect(kPickSound); }

void KEPDiaryLayer::playSfxBack() { engine::AudioEngine::instance().playEffect(kBackSound); }
