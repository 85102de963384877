/*
 * Builds one region's level map in a single pass and hands the carried ids on when the player
 * leaves. initWithData takes the player's level and pets from KEPConnect, lays out monster row,
 * pictures and pins, and then gives the pins the ids they carry. The layout needs the pins created
 * before they are measured, placed or given data. Going back builds a new world map from the same
 * five ids.
 */
#include "progression/KEPMapLevelScene.h"

#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPBalancing.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnect.h"
#include "progression/KEPMapRegionScene.h"
#include "progression/KEPTutorial.h"
#include "progression/LevelMapLayout.h"
#include "progression/LevelMapRules.h"

using engine::RefPtr;

namespace {

const char* const kFiller = "UI/maps/region/filler_bg.png";
const char* const kRegionPicture = "UI/maps/region/reg_%d/regmap_%d.png"; // region id twice
const char* const kTornPaper = "UI/maps/map_tornpaper.png";
const char* const kPanel = "UI/maps/region/regmap_panel.png";
const char* const kBackNormal = "UI/maps/btn_mapback_1.png";
const char* const kBackPressed = "UI/maps/btn_mapback_2.png";
const char* const kOwnedPortrait = "UI/diary/monsters/monster_%d_%d.png"; // region id, k
const char* const kUnknownPortrait = "UI/diary/monsters/diary_places_unknownmonsters.png";
const char* const kBackSound = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kTutorialShownKey = "tutorialRegionMapShow";
const char* const kTutorialName = "regionmap";

constexpr int kPortraitZ = 10;
constexpr int kBackZ = 20;
constexpr int kTutorialZ = 9999;
constexpr float kSceneFade = 0.5f;

} // namespace

RefPtr<engine::Scene> KEPMapLevelScene::sceneWithData(int chibiId, int petId, int dressId, int petCount, int dressCount,
                                                      int regionId) {
    auto layer = createWithData(chibiId, petId, dressId, petCount, dressCount, regionId);
    if (!layer) return {};
    auto s = engine::Scene::create();
    s->addChild(layer);
    return s;
}

RefPtr<KEPMapLevelScene> KEPMapLevelScene::createWithData(int chibiId, int petId, int dressId, int petCount,
                                                          int dressCount, int regionId) {
    return engine::createWith<KEPMapLevelScene>(
        [&](KEPMapLevelScene& l) { return l.initWithData(chibiId, petId, dressId, petCount, dressCount, regionId); });
}

bool KEPMapLevelScene::initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId) {
    // The region names the pictures and the layout row: anything but 1..9 builds nothing.
    if (!Layer::init() || !LevelMapRules::isRegion(regionId)) return false;
    initLevelData(chibiId, petId, dressId, petCount, dressCount, regionId);
    initMonsterList(regionId);
    addPictureAtOrigin(kFiller);
    const int local = LevelMapRules::localLevel(KEPConnect::singleton()->getPlayerInt("level"), regionId);
    addPictureAtOrigin(engine::format(kRegionPicture, regionId, regionId));
    // The check at the top has left only 1..9, so the default case can stand for region 9.
    switch (regionId) {
    case 1: initLayoutRegion1(local); break;
    case 2: initLayoutRegion2(local); break;
    case 3: initLayoutRegion3(local); break;
    case 4: initLayoutRegion4(local); break;
    case 5: initLayoutRegion5(local); break;
    case 6: initLayoutRegion6(local); break;
    case 7: initLayoutRegion7(local); break;
    case 8: initLayoutRegion8(local); break;
    default: initLayoutRegion9(local); break;
    }
    // The pins exist only once the layout above has run. Before that pins_ holds null pointers, so
    // this loop has to stay below the switch.
    for (auto& pin : pins_) pin->setMapData(chibiId, petId, dressId, petCount, dressCount, regionId);
    // The paper and the panel are added after the pins at the same default z. The portraits, added
    // earlier, still lie above them through kPortraitZ.
    addPictureAtOrigin(kTornPaper);
    addPictureAtOrigin(kPanel);
    addBackButton();
    setKeypadEnabled(true);
    showTutorialOnce();
    return true;
}

void KEPMapLevelScene::initLevelData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId) {
    // The values go in by position, so their order here must match the members of ProgressionIds.
    ids_ = {chibiId, petId, dressId, petCount, dressCount};
    regionId_ = regionId;
}

void KEPMapLevelScene::initMonsterList(int regionId) {
    const KEPConnect* connect = KEPConnect::singleton();
    // One set of rules answers both questions below: which monsters are owned and whether rare
    // ones may be picked.
    const LevelMapRules rules(regionId, connect->getPlayerInt("level"), connect->getPets());
    for (int k = 1; k <= LevelMapRules::kPins; ++k) {
        auto portrait = engine::Sprite::create(rules.ownsMonster(k) ? engine::format(kOwnedPortrait, regionId, k)
                                                                    : std::string(kUnknownPortrait));
        // Portrait k is centred k steps from the left edge, so the third stands at three times
        // kPortraitStep. Its height above the bottom is the picture's own full height.
        portrait->setPosition(LevelMapLayout::kPortraitStep * k, portrait->getContentSize().height);
        addChild(portrait, kPortraitZ);
        // Monsters count from 1 and the array from 0, so monster 10 is kept at index 9.
        portraits_[k - 1] = portrait;
    }
    // The balance rules keep the pick; the level's match reads it.
    rareChance_ = rules.rareChance();
    // This runs each time the map is built, so entering the region again asks for a new pick.
    KEPBalancing::singleton()->generateRandMonster(regionId, rareChance_);
}

void KEPMapLevelScene::initLayoutRegion(int regionId, int local) {
    // Every pin is made before any is placed, because the spacing below is measured on the first
    // one.
    for (int pin = 1; pin <= LevelMapRules::kPins; ++pin) pins_[pin - 1] = KEPPinMapRegion::createWithParam(pin, local);
    // Pins are not scaled: their spacing is in units of pin 1's own picture.
    const engine::Size size = pins_[0]->getCurrentButton()->getContentSize();
    const float midX = KEPGlobal::screenSize.width / 2;
    for (int pin = 1; pin <= LevelMapRules::kPins; ++pin) {
        const LevelMapLayout::PinSpot spot = LevelMapLayout::pinSpot(regionId, pin);
        // Spots are offsets from the middle, counted in pin sizes. On a screen 640 wide with pins
        // 100 wide, a kx of 1.5 gives x = 320 + 150 = 470. The vertical middle is a fixed constant
        // and doesn't follow the screen's height.
        pins_[pin - 1]->setPosition(midX + spot.kx * size.width, LevelMapLayout::kPinsMidY + spot.ky * size.height);
        addChild(pins_[pin - 1]);
    }
}

void KEPMapLevelScene::addPictureAtOrigin(const std::string& file) {
    auto picture = engine::Sprite::create(file);
    picture->setScale(KEPGlobal::scaleFactor);
    // With the anchor in the lower left corner, scaling stretches the picture up and to the right
    // and leaves its corner at the origin.
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    addChild(picture);
}

void KEPMapLevelScene::addBackButton() {
    auto back = engine::MenuItemImage::create(kBackNormal, kBackPressed, [this](engine::MenuItem*) { onTapBackBtn(); });
    const engine::Size size = back->getContentSize();
    back->setPosition(size.width / 2, KEPGlobal::screenSize.height - size.height / 2);
    auto menu = engine::Menu::create({back});
    // The menu sits at the origin, so the button's position above counts in the layer's own
    // coordinates.
    menu->setPosition(0, 0);
    addChild(menu, kBackZ);
}

void KEPMapLevelScene::showTutorialOnce() {
    // The key holds no region id, so all nine level maps share one flag.
    KEPTutorial::showOnce(this, kTutorialShownKey, kTutorialName, kTutorialZ);
}

void KEPMapLevelScene::onTapBackBtn() {
    // One way out: the back key or a tap while the scene is already changing does nothing.
    auto& director = engine::Director::instance();
    if (director.isChangingScene()) return;
    engine::AudioEngine::instance().playEffect(kBackSound);
    auto worldMap = KEPMapRegionScene::sceneWithData(ids_.chibiId, ids_.petId, ids_.dressId, ids_.petCount, ids_.dressCount);
    // The world map can come back empty when its layer fails to build. In that case the player
    // stays on this map.
    if (worldMap) director.replaceScene(engine::TransitionFade::create(kSceneFade, worldMap));
}

KEPPinMapRegion* KEPMapLevelScene::getPin(int pin) const {
    return pin >= 1 && pin <= LevelMapRules::kPins ? pins_[pin - 1].get() : nullptr;
}

engine::Sprite* KEPMapLevelScene::getPortrait(int k) const {
    return k >= 1 && k <= LevelMapRules::kPins ? portraits_[k - 1].get() : nullptr;
}
