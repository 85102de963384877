/*
 * Prepares one level: it settles which chibi, pet and monster take part, lets the player reserve
 * power-ups against their gold, and starts the match. Building runs once in initWithData, where
 * the later steps use the ids, sheets and sprites left by the earlier ones. Play then moves stage_
 * from Idle through Starting and Sent to Opening: the energy animation ends in the start request,
 * and its accepted reply opens the game scene. The store and the leave popup switch the scene's
 * input off while they are open and on again when closed.
 */
#include "progression/KEPPreparationScene.h"

#include <algorithm>

#include "actions/Actions.h"
#include "app/DesignRoot.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "bridge/KEPManager.h"
#include "collection/KEPDiaryLayer.h"
#include "collection/KEPFBLeaderboard.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "match/KEPGameScene.h"
#include "match/KEPShape.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnect.h"
#include "nodes/Animation.h"
#include "progression/KEPChooseChibi.h"
#include "progression/KEPPrepPopupScene.h"
#include "progression/KEPTutorial.h"
#include "progression/LevelMapRules.h"
#include "progression/PowerUpTable.h"
#include "progression/PreparationChoice.h"
#include "store/KEPBuyPopUp.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Layers of the scene, bottom to top.
constexpr int kTornPaperZ = 10, kTitleZ = 11, kOkMarkZ = 20;
// The energy is a child of the design node, while the friends, store, loading overlay and leave
// popup are children of the layer. The energy's 100 therefore orders it among the design node's
// children and is not compared with the store's 99.
constexpr int kFriendsZ = 1, kStoreZ = 99, kLoadingZ = 99, kEnergyZ = 100, kLeavePopupZ = 1000, kTutorialZ = 9999;
constexpr int kRarityEffectZ = 2, kRarityBubblesZ = 1;
constexpr int kToggleIconZ = 1, kToggleOkZ = 2; ///< over the toggle's own picture
constexpr int kPetZ = 1, kSpotlightZ = 1;

constexpr unsigned int kBackgroundColour = 0xFFE0ADA9;
const engine::Color3B kBrown{151, 107, 114};
const engine::Color3B kWhite{255, 255, 255};
const char* const kCuteFont = "fonts/Cutie Patootie.ttf";
const char* const kNumberFont = "fonts/aklatan.ttf";
constexpr float kPowerUpFontSize = 35, kHpFontSize = 24, kCoinFontSize = 25, kLoadingFontSize = 30;

const char* const kPowerUpOff = "UI/level_match/menu_btn_01.png";
const char* const kPowerUpOn = "UI/level_match/menu_btn_02.png";
const char* const kOkMark = "UI/level_match/icon_ok.png";
const char* const kPriceCoin = "UI/level_match/icon_coin.png";
const char* const kSpotlight = "UI/effects/spotlight_yellow.png";
constexpr uint8_t kSpotlightOpacity = 10;
const char* const kEnergyPattern = "UI/level_match/icon_energy_%d.png"; // 1 and 2

const char* const kTapPowerUpSound = "sfx/ok_btn_1.mp3";
const char* const kOpenSound = "sfx/ok_btn_2.mp3";
const char* const kPlaySound = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kEnergySound = "sfx/sfx_glitter_2.mp3";
const char* const kMusic = "bgm/BGM_Chibi_Main_Vox.mp3";
const char* const kTutorialShownKey = "tutorialPreparationShow";
const char* const kTutorialName = "preparation";

constexpr float kSceneFade = 0.5f;
constexpr float kGoldInterval = 1.0f;
constexpr float kRarityFade = 5.0f;
constexpr int kMirroredMonster = 44;

// The scene's places in design points (the design node is the 640 x 960 screen).
constexpr float kStageY = 710;       ///< the chibi, her pet and the monster stand here
constexpr float kBattlePictureY = 690;
const Vec2 kTitlePos(165, 640);
const Vec2 kMonsterPos(630, 710);
const Vec2 kRarityPos(320, 810);
const Vec2 kLargeSunburstPos(95, 800);
constexpr float kSmallSunburstY = 770;
constexpr float kSunburstScale = 1.75f;
constexpr float kPetLeftOfWidth = 50;   ///< the pet stands at its own width less this
constexpr float kNewBadgeAbove = 30;
const Vec2 kPlayPos(130, 130);
const Vec2 kEnergyStart(75, 710);
const Vec2 kEnergyTarget(275, 150);
const Vec2 kCoinPanelPos(630, 905);
const Vec2 kCoinLabelPos(160, 27);

// The power-up rows by tag: toggle at (100, y), name label at (200, y + 20 + 3), price label at
// (400, y + 20); the name labels sit 3 points higher on the 960-high design screen.
constexpr float kToggleX = 100, kNameX = 200, kPriceX = 400;
// Indexed by tag - 1: tag 1 is the top row at 540 and tag 4 the bottom row at 270, 90 points
// apart.
constexpr float kToggleY[4] = {540, 450, 360, 270};
constexpr float kLabelAboveToggle = 20, kNameRaise = 3;
// This comes to 400 - 200 - 12 = 188 points, which leaves a gap of 12 before the price.
constexpr float kNameWidth = kPriceX - kNameX - 12; ///< widest a name label is drawn
const engine::Size kWhiteTextShadow(2, -2);       ///< keeps a chosen row's white text legible

// The frames of the idle loops: kind + id + "_idle" + frame number.
struct IdleLoop {
    int frames;
    float seconds; ///< per frame
};
constexpr IdleLoop kChibiIdle{2, 0.2f}, kDressIdle{2, 0.2f}, kPetIdle{3, 0.15f}, kMonsterIdle{3, 0.15f};

// Frame numbers start at 0, so the last one is the count less 1. Prefix "dress3" with suffix "_2"
// and two frames gives dress3_idle0_2.png and dress3_idle1_2.png.
RefPtr<engine::Animation> idleFrames(const std::string& prefix, const std::string& suffix, IdleLoop loop) {
    return engine::Animation::createWithFramePattern(prefix + "_idle%d" + suffix + ".png", 0, loop.frames - 1, loop.seconds);
}

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

} // namespace

RefPtr<engine::Scene> KEPPreparationScene::sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                         int dressCount, int regionId, int level) {
    auto layer = createWithData(chibiId, petId, dressId, petCount, dressCount, regionId, level);
    // An empty result tells the caller that nothing was built; the pin on the level map checks for
    // it before changing scene.
    if (!layer) return {};
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

RefPtr<KEPPreparationScene> KEPPreparationScene::createWithData(int chibiId, int petId, int dressId, int petCount,
                                                                int dressCount, int regionId, int level) {
    return engine::createWith<KEPPreparationScene>([&](KEPPreparationScene& s) {
        return s.initWithData(chibiId, petId, dressId, petCount, dressCount, regionId, level);
    });
}

bool KEPPreparationScene::initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId,
                                       int level) {
    // The region and level name the pictures and the monster: anything else builds nothing.
    if (!Layer::init() || !PreparationChoice::isRegion(regionId) || !PreparationChoice::isLevel(level)) return false;
    design_ = DesignRoot::create();
    addChild(design_);
    // This comes before the other building steps because it picks the ids they name their pictures
    // by and loads the sheets their sprites are cut from.
    initPreparationData(chibiId, petId, dressId, petCount, dressCount, regionId, level);
    initBackground();
    initChibiAndPet();
    initRandomMonster();
    initPowerUp();
    initOthers();
    addPlayButton();

    // The store is built once and kept hidden, so opening it later means showing this same layer.
    buyPopUp_ = KEPBuyPopUp::create();
    buyPopUp_->setPosition(0, 0);
    buyPopUp_->setVisible(false);
    addChild(buyPopUp_, kStoreZ);

    addBackButton();
    auto friends = KEPFBLeaderboard::createByData(regionId_, level_);
    // The friends' board may be missing; the preparation works without it.
    if (friends) {
        addChild(friends, kFriendsZ);
        friends->downloadFriends();
    }
    addLeavePopup();
    showTutorialOnce();

    // Run once by hand so that the coin label is right from the start instead of after the first
    // interval.
    updateGold(0);
    schedule("updateGold", [this](float dt) { updateGold(dt); }, kGoldInterval);
    return true;
}

// ---- building ---------------------------------------------------------------------------

void KEPPreparationScene::initPreparationData(int, int, int, int petCount, int dressCount, int regionId, int level) {
    // The chibi and pet are the player's equipped ones as the server last reported them.
    const KEPConnect* client = KEPConnect::singleton();
    // The two counts are not used for this scene's own choices; they are kept to be handed on to
    // the chibi chooser and the pet book.
    petCount_ = petCount;
    dressCount_ = dressCount;
    regionId_ = regionId;
    level_ = level;

    std::array<int, PreparationChoice::kChibis> sleep{};
    // Chibi ids start at 1 and the array at 0, so chibi 3's sleep time lands in sleep[2].
    for (int id = 1; id <= PreparationChoice::kChibis; ++id) sleep[size_t(id - 1)] = client->getChibiSleepTime(id);
    chibiId_ = PreparationChoice::chibiToPlay(client->getPlayerInt("chibi_id_equiped"), sleep);
    // The dress is looked up for the chibi that will really play, which chibiToPlay may have
    // chosen in place of the equipped one. The dress id passed to the scene is not used.
    dressId_ = client->getChibiEquippedDress(chibiId_);
    const int equippedPet = client->getPlayerInt("pet_id_equiped");
    // The wait time asked for is that of the equipped pet; petToPlay decides from it which pet
    // comes along.
    petId_ = PreparationChoice::petToPlay(equippedPet, client->getPetWaitTime(equippedPet));

    // The level map picked the region's monster; a pick of another region (or none, when the
    // preparation opens without the map) is made again here for this one.
    KEPBalancing* rules = KEPBalancing::singleton();
    // A monster that already belongs to this region is kept, so coming back from the chibi chooser
    // or the pet book does not roll a new one by itself.
    if (!PreparationChoice::isMonsterOfRegion(rules->getRandMonster(), regionId_))
        rules->generateRandMonster(regionId_, LevelMapRules(regionId_, 0, client->getPets()).rareChance());
    monsterId_ = rules->getRandMonster();
    // The sheet names contain the chibi, dress, pet and monster ids, so loading has to wait until
    // the four are settled.
    loadSheets();

    for (PowerUpRow& row : powerUpRows_) {
        // The marks are created once and stay hidden until choosePowerUp places and shows them. At
        // this point the toggles they will be aligned to do not exist yet.
        row.okMark = engine::Sprite::create(kOkMark);
        row.okMark->setAnchorPoint({0, 0});
        row.okMark->setVisible(false);
        design_->addChild(row.okMark, kOkMarkZ);
    }
}

void KEPPreparationScene::loadSheets() {
    auto& frames = engine::Director::instance().spriteFrameCache();
    // The cache is emptied first, so frames from earlier scenes do not pile up next to the four
    // sheets loaded here.
    frames.removeSpriteFrames();
    // Dresses are drawn from the set this lookup returns, not from the dress id itself.
    // initChibiAndPet makes the same lookup for its frame names, so the two must stay in step.
    const int dressSet = KEPBalancing::singleton()->getDressIdForLoadAnimation(dressId_);
    for (const std::string& sheet : {engine::format("chibi/chibi%i.plist", chibiId_), engine::format("dress%i.plist", dressSet),
                                     engine::format("pet%i.plist", petId_), engine::format("monster%i.plist", monsterId_)})
        frames.addSpriteFramesWithFile(sheet);
}

void KEPPreparationScene::initBackground() {
    const engine::Size screen = KEPGlobal::screenSize;
    design_->addChild(KEPShape::createRect(screen.width, screen.height, kBackgroundColour));

    // An access token selects the current background and an empty one the "_old" picture: region 2
    // without a token loads levelmatch_bg_2_old.png.
    const bool facebook = !KEPManager::singleton()->getAccessToken().empty();
    auto background = engine::Sprite::create(
        engine::format(facebook ? "UI/levelmatch/levelmatch_bg_%i.png" : "UI/levelmatch/levelmatch_bg_%i_old.png", regionId_));
    background->setScale(KEPGlobal::scaleFactor);
    background->setPosition(screen.width / 2, screen.height / 2);
    design_->addChild(background);

    auto battle = engine::Sprite::create(engine::format("UI/gamefield/battle%i.png", regionId_));
    battle->setScale(KEPGlobal::scaleFactor);
    // Anchored at its bottom left, the battle picture rises from 690.
    battle->setAnchorPoint({0, 0});
    battle->setPosition(0, kBattlePictureY);
    design_->addChild(battle);

    auto tornPaper = engine::Sprite::create("updating/battle_tornpaper.png");
    tornPaper->setScale(KEPGlobal::scaleFactor);
    // Anchored at its top left, the paper hangs down from 710. It overlaps the lowest 20 points of
    // the battle picture and, with its higher layer, hides that edge.
    tornPaper->setAnchorPoint({0, 1});
    tornPaper->setPosition(0, kStageY);
    design_->addChild(tornPaper, kTornPaperZ);

    auto title = engine::Sprite::create(engine::format("UI/levelmatch/levelmatch_title_%i.png", regionId_));
    title->setScale(KEPGlobal::scaleFactor);
    title->setAnchorPoint({0, 0});
    title->setPosition(kTitlePos);
    design_->addChild(title, kTitleZ);
}

// Shared by the chibi, dress, pet and monster. The first frame is looked up by name in the sprite
// frame cache, so loadSheets has to have run before.
RefPtr<engine::Sprite> KEPPreparationScene::addIdleSprite(const std::string& firstFrame, Vec2 anchor, Vec2 at,
                                                          const RefPtr<engine::Animation>& idle, int z) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(firstFrame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    // Without frames there is nothing to loop, and the sprite stays still on its first frame.
    if (idle && !idle->frames().empty()) sprite->runAction(engine::RepeatForever::create(engine::Animate::create(idle)));
    idleAnimations_.push_back(idle);
    design_->addChild(sprite, z);
    return sprite;
}

void KEPPreparationScene::addSunburst(const char* picture, Vec2 at, int z) {
    auto burst = engine::Sprite::create(picture);
    burst->setAnchorPoint({0.5f, 0.5f});
    burst->setScale(kSunburstScale);
    burst->setPosition(at);
    // One round takes 11 seconds: half a second to appear, ten for half a turn, half a second to
    // vanish. The next round goes on from the angle reached, and the restart happens while the
    // burst is invisible.
    burst->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeIn::create(0.5f), engine::RotateBy::create(10.0f, 180), engine::FadeOut::create(0.5f)})));
    design_->addChild(burst, z);
}

void KEPPreparationScene::initChibiAndPet() {
    addSunburst("UI/effects/sunburst_m.png", kLargeSunburstPos, 0);
    const std::string chibi = engine::format("chibi%i", chibiId_);
    chibi_ = addIdleSprite(chibi + "_idle0.png", {0, 0}, {0, kStageY}, idleFrames(chibi, "", kChibiIdle));

    const std::string dress =
        engine::format("dress%i", KEPBalancing::singleton()->getDressIdForLoadAnimation(dressId_));
    const std::string ofChibi = engine::format("_%d", chibiId_);
    // The dress takes over the chibi's anchor and position so that the two pictures line up. Its
    // frames also name the wearer after the frame number: set 5 on chibi 2 starts with
    // dress5_idle0_2.png.
    dress_ = addIdleSprite(dress + "_idle0" + ofChibi + ".png", chibi_->getAnchorPoint(), chibi_->getPosition(),
                           idleFrames(dress, ofChibi, kDressIdle));

    const std::string pet = engine::format("pet%i", petId_);
    // The pet's feet are put level with the chibi's by using the lower edge of her box.
    pet_ = addIdleSprite(pet + "_idle0.png", {0, 0}, {0, chibi_->boundingBox().minY()}, idleFrames(pet, "", kPetIdle), kPetZ);
    // Set in a second step because the width is known only once the sprite exists. A pet 120
    // points wide starts at x = 70.
    pet_->setPositionX(pet_->getContentSize().width - kPetLeftOfWidth);
    addSpotlights();
}

// Lays the tap areas for choosing another chibi or pet over their sprites, so both sprites must
// already stand in their final places.
void KEPPreparationScene::addSpotlights() {
    auto spotlight = [this](engine::Sprite* over, float scale, engine::MenuItem::Callback onTap) {
        auto item = engine::MenuItemImage::create(kSpotlight, kSpotlight, std::move(onTap));
        // At 10 of 255 the spotlight is barely visible, yet it is still a menu item that can be
        // tapped.
        item->setOpacity(kSpotlightOpacity);
        item->setScale(scale);
        // With the anchor at the bottom middle, the area stands on the sprite's lower edge and
        // stays centred on it when it is scaled.
        item->setAnchorPoint({0.5f, 0});
        const engine::Rect box = over->boundingBox();
        item->setPosition(box.midX(), box.minY());
        return item;
    };
    auto onChibi = spotlight(chibi_.get(), 1, [this](engine::MenuItem* item) { onSelectChibi(item); });
    // The pet stands in front of the chibi: its tap area, drawn over the chibi's, covers the
    // pet's own picture and no more, so the rest of the chibi's stays the chibi's.
    auto onPet = spotlight(pet_.get(), 1, [this](engine::MenuItem* item) { onSelectPet(item); });
    const engine::Rect petBox = pet_->boundingBox();
    // The scale is the wanted size over the picture's own: a pet 120 points wide under a spotlight
    // 240 wide gives 0.5. Width and height are scaled separately, since the two shapes need not
    // match.
    onPet->setScaleX(petBox.size.width / onPet->getContentSize().width);
    onPet->setScaleY(petBox.size.height / onPet->getContentSize().height);
    spotlightMenu_ = engine::Menu::create({onChibi, onPet});
    spotlightMenu_->setPosition(0, 0);
    design_->addChild(spotlightMenu_, kSpotlightZ);
    // One layer below the pet, so that the burst shines from behind it. The x comes from the pet's
    // tap area, which is centred on the pet.
    addSunburst("UI/effects/sunburst_s.png", {onPet->getPositionX(), kSmallSunburstY}, kPetZ - 1);
}

void KEPPreparationScene::initRandomMonster() {
    KEPBalancing* rules = KEPBalancing::singleton();
    // The monster was settled in initPreparationData and its sheet is already loaded. It is read
    // again here, not rolled again.
    monsterId_ = rules->getRandMonster();
    engine::log("init random monster at region %i monsterId %i", regionId_, monsterId_);
    monsterHp_ = rules->getMonsterHP(monsterId_, regionId_, level_);
    engine::log("monsterId %i region %i level %i hp %i", monsterId_, regionId_, level_, monsterHp_);
    const std::vector<int> pets = KEPConnect::singleton()->getPets();
    // A monster counts as new when it is missing from the player's pets: with pets 3 and 7,
    // monster 5 gets the badge and monster 7 does not.
    newMonster_ = std::find(pets.begin(), pets.end(), monsterId_) == pets.end();

    const std::string monster = engine::format("monster%i", monsterId_);
    // Anchored at its bottom right, the monster grows to the left from x = 630, which leaves 10
    // points to the edge of the 640-point screen.
    monster_ = addIdleSprite(monster + "_idle0.png", {1, 0}, kMonsterPos, idleFrames(monster, "", kMonsterIdle));
    // This one monster is drawn mirrored, unlike the rest.
    if (monsterId_ == kMirroredMonster) monster_->setFlipX(true);
    addRarityEffect();

    const engine::Rect box = monster_->boundingBox();
    auto hp = engine::Label::create(engine::format("HP:%d", monsterHp_), kNumberFont, kHpFontSize);
    hp->setColor(kWhite);
    hp->enableShadow(kWhiteTextShadow, 0.8f, kBrown); // over the light scenery
    hp->setAnchorPoint({0.5f, 0});
    hp->setPosition(box.midX(), box.minY());
    design_->addChild(hp);

    if (newMonster_) {
        auto badge = engine::Sprite::create("UI/icon_newmomon.png");
        badge->setAnchorPoint({0.3f, 0});
        // The badge and the HP label share the same centre line; the badge starts 30 points above
        // the monster's lower edge, where the label begins.
        badge->setPosition(box.midX(), box.minY() + kNewBadgeAbove);
        design_->addChild(badge);
    }
}

void KEPPreparationScene::addRarityEffect() {
    const MonsterRarity::Kind kind = MonsterRarity::of(monsterId_);
    // For a monster without a rarity both sprites stay null, which onEnterTransitionDidFinish
    // checks before fading them.
    if (kind == MonsterRarity::Kind::None) return;
    rarityEffect_ = engine::Sprite::create(MonsterRarity::effectPicture(kind));
    rarityEffect_->setPosition(kRarityPos);
    design_->addChild(rarityEffect_, kRarityEffectZ);
    rarityBubbles_ = engine::Sprite::create(MonsterRarity::bubblesPicture(kind));
    rarityBubbles_->setPosition(kRarityPos);
    design_->addChild(rarityBubbles_, kRarityBubblesZ);
}

void KEPPreparationScene::initPowerUp() {
    // The scene starts with nothing reserved, matching the toggles, which are all built switched
    // off.
    powerUps_.clear();
    // The menu has to exist before the rows, because addPowerUpRow puts its toggle into it.
    powerUpMenu_ = engine::Menu::create();
    powerUpMenu_->setPosition(0, 0);
    design_->addChild(powerUpMenu_);
    for (int tag = 1; tag <= PowerUpReservation::kCount; ++tag) addPowerUpRow(tag);
}

void KEPPreparationScene::addPowerUpRow(int tag) {
    // Tags run from 1 to kCount, the tables from 0. The same tag - 1 picks the power-up, its row
    // and its height, so the three must keep the same order.
    const powerups::PowerUp& kind = powerups::kPowerUps[size_t(tag - 1)];
    PowerUpRow& row = powerUpRows_[size_t(tag - 1)];
    const float y = kToggleY[tag - 1];

    // Index 0 is the off picture and index 1 the on picture; choosePowerUp and releasePowerUp rely
    // on this order.
    row.toggle = engine::MenuItemToggle::create([this](engine::MenuItem* item) { onTapPowerUp(item); },
                                                {engine::MenuItemImage::create(kPowerUpOff, kPowerUpOff),
                                                 engine::MenuItemImage::create(kPowerUpOn, kPowerUpOn)});
    // The tag is how onTapPowerUp finds out which power-up was tapped.
    row.toggle->setTag(tag);
    row.toggle->setScale(KEPGlobal::scaleFactor);
    row.toggle->setAnchorPoint({0, 0});
    row.toggle->setPosition(kToggleX, y);
    powerUpMenu_->addItem(row.toggle);
    // The first icon sits a ninth of its height down, later ones an eighth: an icon 72 points high
    // starts 8 points down and moves to 9 after a tap.
    setPowerUpIcon(tag, false, 9);

    row.name = engine::Label::create(kind.name, kCuteFont, kPowerUpFontSize);
    row.name->setPosition(kNameX, y + kLabelAboveToggle + kNameRaise);
    row.price = engine::Label::create(engine::format("%d", kind.price), kNumberFont, kPowerUpFontSize);
    row.price->setPosition(kPriceX, y + kLabelAboveToggle);
    for (const RefPtr<engine::Label>& label : {row.name, row.price}) {
        label->setColor(kBrown);
        label->setAnchorPoint({0, 0});
        design_->addChild(label);
    }
    // A long name is drawn smaller so that it ends before the price.
    const float nameWidth = row.name->getContentSize().width;
    // A name 235 points wide is scaled by 188 / 235 = 0.8 and then just fits. The anchor at its
    // left end keeps the start of the name in place.
    if (nameWidth > kNameWidth) row.name->setScale(kNameWidth / nameWidth);
    auto coin = engine::Sprite::create(kPriceCoin);
    coin->setScale(KEPGlobal::scaleFactor);
    coin->setAnchorPoint({0, 0});
    const engine::Size text = row.price->getContentSize();
    // The coin is a child of the price label, so its position counts from the label's corner. With
    // a text of 60 x 40 and a coin 24 wide it stands at (64, 5), just behind the number.
    coin->setPosition(text.width + coin->getContentSize().width / 6, text.height / 8);
    row.price->addChild(coin);
}

/// The icon on toggle `tag`, replacing the one there: its on or off picture, a quarter of its
/// width to the left and 1/`heightDivisor` of its height down.
void KEPPreparationScene::setPowerUpIcon(int tag, bool on, float heightDivisor) {
    const powerups::PowerUp& kind = powerups::kPowerUps[size_t(tag - 1)];
    engine::MenuItemToggle* toggle = powerUpRows_[size_t(tag - 1)].toggle.get();
    // The icon carries the toggle's own tag as a child tag, so the old one can be found and
    // removed. The tick added by choosePowerUp uses tag + 2 and is left alone: on toggle 1 the
    // icon is child 1 and the tick child 3.
    toggle->removeChildByTag(tag);
    auto icon = engine::Sprite::create(on ? kind.iconOn : kind.iconOff);
    const engine::Size size = icon->getContentSize();
    icon->setAnchorPoint({0, 0});
    // The negative offsets let the icon stick out past the toggle's left and lower edges.
    icon->setPosition(-size.width / 4, -size.height / heightDivisor);
    toggle->addChild(icon, kToggleIconZ, tag);
}

void KEPPreparationScene::initOthers() {
    auto panel = engine::Sprite::create("UI/level_match/levelmatch_coin_panel_3.png");
    panel->setAnchorPoint({1, 0});
    panel->setPosition(kCoinPanelPos);
    design_->addChild(panel);

    auto addCoin = engine::MenuItemImage::create("UI/level_match/btn_addcoin_4.png", "UI/level_match/btn_addcoin_4.png",
                                                 [this](engine::MenuItem* item) { showBuyCoinPopUp(item); });
    addCoin->setAnchorPoint({0, 0});
    addCoin->setPosition(0, 0);
    addCoinMenu_ = engine::Menu::create({addCoin});
    addCoinMenu_->setPosition(0, 0);
    // The add button and the coin label are children of the panel, so their positions count from
    // its corner and they move along with it.
    panel->addChild(addCoinMenu_);

    coinLabel_ = engine::Label::create(engine::format("%d", KEPConnect::singleton()->getPlayerInt("gold")), kNumberFont,
                                       kCoinFontSize);
    coinLabel_->setColor(kBrown);
    // Anchored at its right end, the number grows to the left as the coins gain digits.
    coinLabel_->setAnchorPoint({1, 0.5f});
    coinLabel_->setPosition(kCoinLabelPos);
    panel->addChild(coinLabel_);
}

void KEPPreparationScene::addPlayButton() {
    // The button calls onTapPlay, which does the checking; the menu is kept so that enableInput
    // can switch it off.
    auto play = engine::MenuItemImage::create("updating/btn_start_01.png", "updating/btn_start_02.png",
                                              [this](engine::MenuItem* item) { onTapPlay(item); });
    play->setScale(KEPGlobal::scaleFactor);
    play->setAnchorPoint({0, 0});
    play->setPosition(kPlayPos);
    playMenu_ = engine::Menu::create({play});
    playMenu_->setPosition(0, 0);
    design_->addChild(playMenu_);
}

void KEPPreparationScene::addBackButton() {
    auto back = engine::MenuItemImage::create("UI/btn_back_01.png", "UI/btn_back_02.png",
                                              [this](engine::MenuItem* item) { onTapBackHome(item); });
    const engine::Size size = back->getContentSize();
    // For a button of 80 x 60 on the 960-point-high screen this gives (60, 300): three button
    // heights below the middle.
    back->setPosition(0.75f * size.width, KEPGlobal::screenSize.height / 2 - 3 * size.height);
    backMenu_ = engine::Menu::create({back});
    backMenu_->setPosition(0, 0);
    design_->addChild(backMenu_);
}

void KEPPreparationScene::addLeavePopup() {
    leavePopup_ = KEPPrepPopupScene::create();
    // The popup sends its own start request, so it needs the chibi and pet chosen for this scene
    // rather than its defaults of 1.
    leavePopup_->setCharId(chibiId_);
    leavePopup_->setPetId(petId_);
    // Hidden but already added, because the back key has to reach it while it is not shown.
    leavePopup_->setVisible(false);
    leavePopup_->setOnClose([this] { onLeavePopupClosed(); });
    // The popup sits over the coin store, so the back key reaches the scene through it.
    leavePopup_->setOnBackKey([this] { keyBackClicked(); });
    addChild(leavePopup_, kLeavePopupZ);
}

void KEPPreparationScene::showTutorialOnce() {
    KEPTutorial::showOnce(this, kTutorialShownKey, kTutorialName, kTutorialZ);
}

// ---- input and coins --------------------------------------------------------------------

void KEPPreparationScene::enableInput(bool enabled) {
    // The flag is kept besides the menus' own state because the back key does not come through a
    // menu; keyBackClicked and the tap handlers test it.
    inputEnabled_ = enabled;
    // A menu that has not been built yet is skipped.
    for (engine::Menu* menu : {playMenu_.get(), powerUpMenu_.get(), addCoinMenu_.get(), backMenu_.get()})
        if (menu) menu->setEnabled(enabled);
    if (spotlightMenu_) spotlightMenu_->setVisible(enabled);
}

void KEPPreparationScene::updateGold(float) {
    // The player's gold is not changed by choosing a power-up; coinsShown works out the number to
    // display from it and the current reservations. Because this runs once a second, a choice or a
    // purchase shows up at the next tick.
    if (coinLabel_)
        coinLabel_->setString(engine::format("%i", powerUps_.coinsShown(KEPConnect::singleton()->getPlayerInt("gold"))));
}

engine::MenuItemToggle* KEPPreparationScene::getPowerUpToggle(int tag) const {
    // A tag outside the power-up range gives null instead of reading past the rows.
    return PowerUpReservation::isTag(tag) ? powerUpRows_[size_t(tag - 1)].toggle.get() : nullptr;
}

void KEPPreparationScene::onTapPowerUp(engine::MenuItem* sender) {
    if (!sender) return;
    audio().playEffect(kTapPowerUpSound);
    const int tag = sender->getTag();
    engine::log("Button = %d", tag);
    // The reservation decides what the tap means, given the player's current gold, and the row's
    // look then follows its answer. Keeping the decision in one place keeps the reserved set and
    // the pictures the same.
    switch (powerUps_.toggle(tag, KEPConnect::singleton()->getPlayerInt("gold"))) {
    case PowerUpReservation::Tap::Chosen: choosePowerUp(tag); break;
    case PowerUpReservation::Tap::Released: releasePowerUp(tag); break;
    case PowerUpReservation::Tap::Unaffordable:
        // The toggle has switched on by itself: back to off, and the store instead.
        getPowerUpToggle(tag)->setSelectedIndex(0);
        showBuyCoinPopUp(nullptr);
        break;
    case PowerUpReservation::Tap::Ignored: break;
    }
}

// Turns the row to its chosen look. releasePowerUp undoes these steps one by one, so a change here
// needs its counterpart there.
void KEPPreparationScene::choosePowerUp(int tag) {
    PowerUpRow& row = powerUpRows_[size_t(tag - 1)];
    row.toggle->setSelectedIndex(1);
    const engine::Rect box = row.toggle->boundingBox();
    const engine::Size mark = row.okMark->getContentSize();
    // The mark is anchored at its bottom left, so taking off its size puts its top right corner on
    // the toggle's: a right edge at 200 and a mark 30 wide give x = 170.
    row.okMark->setPosition(box.maxX() - mark.width, box.maxY() - mark.height);
    row.okMark->setVisible(true);

    // This second mark is a child of the toggle and is placed in the toggle's unscaled size.
    // Dividing by 1.5 lets a third of it hang over the right edge: on a toggle 90 wide, a tick of
    // 30 starts at 70.
    auto tick = engine::Sprite::create(kOkMark);
    tick->setAnchorPoint({0, 0});
    tick->setPosition(row.toggle->getContentSize().width - tick->getContentSize().width / 1.5f, 0);
    // Offset by 2 from the tag so that setPowerUpIcon, which removes the child with the plain tag,
    // does not take the tick away.
    row.toggle->addChild(tick, kToggleOkZ, tag + 2);
    setPowerUpIcon(tag, true, 8);
    for (const RefPtr<engine::Label>& label : {row.name, row.price}) {
        label->setColor(kWhite);
        label->enableShadow(kWhiteTextShadow, 0.9f, kBrown);
    }
}

void KEPPreparationScene::releasePowerUp(int tag) {
    PowerUpRow& row = powerUpRows_[size_t(tag - 1)];
    row.toggle->setSelectedIndex(0);
    row.okMark->setVisible(false);
    // The tick is removed here and created anew at the next choice, while the row's other mark is
    // only hidden and used again.
    row.toggle->removeChildByTag(tag + 2);
    setPowerUpIcon(tag, false, 8);
    for (const RefPtr<engine::Label>& label : {row.name, row.price}) {
        label->setColor(kBrown);
        label->disableShadow();
    }
}

void KEPPreparationScene::showBuyCoinPopUp(engine::MenuItem*) {
    audio().playEffect(kOpenSound);
    // Input goes off before the store opens, so the controls beneath cannot be used; with the flag
    // down, keyBackClicked does not bring up the leave popup over the store either.
    enableInput(false);
    // The store hides itself when closed and calls enableInput(true) on this layer.
    buyPopUp_->showAndBackTo("preparation", nullptr);
}

// ---- leaving ----------------------------------------------------------------------------

void KEPPreparationScene::onSelectChibi(engine::MenuItem* sender) {
    auto& director = engine::Director::instance();
    // A second tap during the fade is ignored, so one tap leads to one scene change.
    if (director.isChangingScene()) return;
    audio().playEffect(kOpenSound);
    // The item is switched off as well, so it takes no more taps while the next scene is being
    // built.
    if (sender) sender->setEnabled(false);
    // The level and region go along so that the chooser knows which preparation it was opened
    // from.
    auto next = KEPChooseChibi::sceneWithData(chibiId_, petId_, dressId_, petCount_, dressCount_, regionId_, level_);
    if (next) director.replaceScene(engine::TransitionFade::create(kSceneFade, next));
}

void KEPPreparationScene::onSelectPet(engine::MenuItem* sender) {
    auto& director = engine::Director::instance();
    if (director.isChangingScene()) return;
    audio().playEffect(kOpenSound);
    auto book = KEPDiaryLayer::create();
    // Checked before the item is switched off, so the pet can still be tapped when no book could
    // be made.
    if (!book) return;
    if (sender) sender->setEnabled(false);
    // The book closes into a new preparation of this level with the pet chosen there.
    book->setChoosePetParam(chibiId_, petId_, dressId_, petCount_, dressCount_, regionId_, level_);
    // The values here are ordered dress, pet, chibi, dress count, pet count, gold, unlike the
    // chibi-first order of the call above. They are all ids and counts, so a swapped pair would be
    // easy to miss.
    const DiaryParam param{dressId_, petId_, chibiId_, dressCount_, petCount_,
                           KEPConnect::singleton()->getPlayerInt("gold")};
    book->setParam(&param);
    book->setDiaryType(DIARY_TYPE_CHOOSE_PET);
    director.replaceScene(engine::TransitionFade::create(kSceneFade, KEPDiaryLayer::sceneWith(book)));
}

void KEPPreparationScene::onTapBackHome(engine::MenuItem*) {
    // Leaving is possible only before Play and while no popup holds the input. Sender is not used,
    // which lets keyBackClicked pass null.
    if (!inputEnabled_ || stage_ != Stage::Idle) return;
    enableInput(false);
    leavePopup_->show();
}

// Undoes the enableInput(false) made in onTapBackHome before the popup was shown.
void KEPPreparationScene::onLeavePopupClosed() { enableInput(true); }

void KEPPreparationScene::keyBackClicked() {
    // Once Play has been tapped the back key does nothing, so the start cannot be interrupted
    // halfway.
    if (stage_ != Stage::Idle) return;
    // With the popup open, the key acts as its close button. After a confirm has been sent
    // onTapNoWay refuses, and the popup stays until its reply.
    if (leavePopup_->isVisible()) return leavePopup_->onTapNoWay(nullptr);
    if (inputEnabled_) onTapBackHome(nullptr); // not while the store is open
}

// ---- starting the match ------------------------------------------------------------------

void KEPPreparationScene::onTapPlay(engine::MenuItem*) {
    if (!inputEnabled_ || stage_ != Stage::Idle) return;
    audio().playEffect(kPlaySound);
    // The stage changes before the animation starts, so a second tap or the back key is refused
    // during the seconds it runs.
    stage_ = Stage::Starting;
    runHeartAnim();
    enableInput(false);
}

void KEPPreparationScene::runHeartAnim() {
    audio().playEffect(kEnergySound);
    // Plays the energy flying to the start button; the request is sent when it ends, not when Play
    // is tapped.
    auto energy = engine::Sprite::create(engine::format(kEnergyPattern, 1));
    energy->setAnchorPoint({0, 0});
    energy->setPosition(kEnergyStart);
    design_->addChild(energy, kEnergyZ);
    // Two actions run side by side on one sprite: this one swaps the two pictures every 0.15 s,
    // and the next one moves it.
    energy->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFilePattern(kEnergyPattern, 1, 2, 0.15f))));
    // The steps take 1.5 + 0.5 + 0.5 = 2.5 seconds, and then goToGameScene is called. Without that
    // last step the stage would stay at Starting and no request would go out.
    energy->runAction(engine::Sequence::create({engine::MoveTo::create(1.5f, kEnergyTarget), engine::ScaleTo::create(0.5f, 3),
                                                engine::FadeOut::create(0.5f),
                                                engine::CallFunc::create([this] { goToGameScene(); })}));
}

void KEPPreparationScene::goToGameScene() {
    // A start that has been sent or is opening is not repeated, so one play spends one start.
    if (stage_ == Stage::Sent || stage_ == Stage::Opening) return;
    addLoadingOverlay();
    startMatch();
}

void KEPPreparationScene::addLoadingOverlay() {
    // Built at most once; loading_ doubles as the sign that it is already there.
    if (loading_) return;
    loading_ = engine::Node::create();
    auto dim = engine::Sprite::create("UI/details_bg.png");
    dim->setAnchorPoint({0, 0});
    dim->setPosition(0, 0);
    loading_->addChild(dim);
    const Vec2 middle(KEPGlobal::screenSize.width / 2, KEPGlobal::screenSize.height / 2);
    auto panel = engine::Sprite::create("UI/main_menu/stats_panel.png");
    panel->setPosition(middle);
    loading_->addChild(panel);
    auto text = engine::Label::create("Loading..", kCuteFont, kLoadingFontSize);
    text->setColor(kBrown);
    text->setPosition(middle);
    loading_->addChild(text);
    auto hourglass = engine::Sprite::create("UI/gamefield/icon_hourglass.png");
    // Anchored at its right middle, the hourglass ends 5 points before the text and is level with
    // its centre.
    hourglass->setAnchorPoint({1, 0.5f});
    const engine::Rect box = text->boundingBox();
    hourglass->setPosition(box.minX() - 5, box.midY());
    loading_->addChild(hourglass);
    addChild(loading_, kLoadingZ);
}

void KEPPreparationScene::startMatch() {
    // The stage, the parameters and the request number are set before sending, because an offline
    // start answers inside reqStartMatch. onRequestSuccess would otherwise find the wrong stage
    // and drop the reply.
    stage_ = Stage::Sent;
    // Reset to defaults first, so that fields not set below hold no leftovers. The member is kept
    // because the reply uses it after this method has returned.
    matchParams_ = MATCH_PARAMS{};
    matchParams_.monsterId = monsterId_;
    matchParams_.level = level_;
    matchParams_.region = regionId_;
    matchParams_.chibiId = chibiId_;
    matchParams_.dressId = dressId_;
    matchParams_.petId = petId_;
    matchParams_.reserved = 0;
    powerUps_.applyTo(matchParams_);

    KEPConnect* client = KEPConnect::singleton();
    client->setListener(this);
    // The client counts its requests, so the next one has the current count plus 1: after 12 sent,
    // this start is 13.
    startRequest_ = client->requestsSent() + 1;
    const std::array<int, PowerUpReservation::kCount> use = powerUps_.requestFlags();
    // The flags are passed in tag order, so use[0] belongs to the top row and use[3] to the bottom
    // one.
    client->reqStartMatch(chibiId_, petId_, use[0], use[1], use[2], use[3]);
    // Decoded while the request is on its way (an offline start has answered already).
    KEPGameScene::preloadTextures(matchParams_);
}

// With the start sent as request 13, a late reply to request 12 is refused. Origin 0 names no
// request and is accepted.
bool KEPPreparationScene::isOwnReply() const {
    const uint64_t origin = KEPConnect::singleton()->replyOrigin();
    return origin == 0 || origin == startRequest_;
}

void KEPPreparationScene::onRequestSuccess() {
    if (stage_ != Stage::Sent || !isOwnReply()) return;
    // Moving on at once means that a second success is stopped by the check above and the match
    // opens once.
    stage_ = Stage::Opening;
    auto match = KEPGameScene::scene(&matchParams_);
    if (match) engine::Director::instance().replaceScene(engine::TransitionFade::create(kSceneFade, match));
}

void KEPPreparationScene::onRequestError(const std::string&) {}

void KEPPreparationScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The glow starts to fade only when the transition has finished, so the player sees the full
    // five seconds of it.
    for (engine::Sprite* glow : {rarityEffect_.get(), rarityBubbles_.get()})
        if (glow) glow->runAction(engine::FadeOut::create(kRarityFade));
    // With the music volume at 0 nothing is started; otherwise the tune playing before is stopped
    // and this one loops.
    if (KEPGlobal::BGM_VOL > 0) {
        audio().stopBackgroundMusic();
        audio().playBackgroundMusic(kMusic, true);
    }
}
