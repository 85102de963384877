/*
 * Lays out the world map and decides on each touch which signpost shows. The player's level gives
 * the open state, which switches region pictures on, and a touch is tested against the boxes and
 * active flags of those pictures. The build order matters: regions come first, since signposts are
 * placed from them, and both must exist before their visibility is set. The clouds run on endless
 * actions that call back into the layer to jump below the window.
 */
#include "progression/KEPMapRegionScene.h"

#include <string>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPShape.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnect.h"
#include "progression/KEPTutorial.h"
#include "startup/KEPMainScene.h"
#include "text/Label.h"

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

const char* const kBackClick = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kPopupSound = "sfx/sfx_ok_btn2_bal.mp3";
const char* const kCloud = "UI/maps/worldmap/map_cloud_right.png";
const char* const kFont = "fonts/Cutie Patootie.ttf";
const char* const kTutorialFlag = "tutorialWorldMapShow";
constexpr unsigned int kBackdropColour = 0xFFE0ADA9;
const engine::Color3B kCountColour{151, 107, 114};
constexpr float kCountSize = 40;

// z-orders
constexpr int kCloudZ = 10, kPopupZ = 10, kStripZ = 12, kPanelZ = 13, kBackZ = 20, kTutorialZ = 9999;

// Seconds each cloud takes for one leg up the edge.
constexpr float kCloudLeg[4] = {36, 36, 56, 64};

Size winSize() { return KEPGlobal::screenSize; }

} // namespace

RefPtr<engine::Scene> KEPMapRegionScene::sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                       int dressCount) {
    auto layer = createWithData(chibiId, petId, dressId, petCount, dressCount);
    if (!layer) return nullptr;
    auto s = engine::Scene::create();
    s->addChild(layer);
    return s;
}

RefPtr<KEPMapRegionScene> KEPMapRegionScene::createWithData(int chibiId, int petId, int dressId, int petCount,
                                                            int dressCount) {
    return engine::createWith<KEPMapRegionScene>(
        [&](KEPMapRegionScene& l) { return l.initWithData(chibiId, petId, dressId, petCount, dressCount); });
}

bool KEPMapRegionScene::initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount) {
    if (!Layer::init()) return false;
    // This empties the shared frame cache before the screen's own pictures are made, so frames
    // needed by name later have to be loaded again.
    engine::Director::instance().spriteFrameCache().removeSpriteFrames();
    initRegionData(chibiId, petId, dressId, petCount, dressCount);
    initBackground();
    initClouds();
    initRegions();

    const int level = KEPConnect::singleton()->getPlayerInt("level");
    engine::log("LEVEL: %d", level);
    // These two values are only logged, by plain integer division and remainder; what the map
    // shows comes from openState below.
    engine::log("REGION: %d", level / WorldMapRules::kLevelsPerRegion + 1);
    engine::log("SUB REGION: %d", level % WorldMapRules::kLevelsPerRegion);
    const int state = WorldMapRules::openState(level);
    setMapRegionState(state);

    initPopups();
    // The signpost of the furthest open region is left as it was created, and the other eight are
    // hidden.
    hideRegionOtherThan(state);
    initMonsterPanel();

    setTouchPriority(0);
    // onTouchBegan claims every touch, so swallowing would keep touches from any target that comes
    // after this layer.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    initBackButton();
    showTutorialOnFirstVisit();
    return true;
}

void KEPMapRegionScene::initRegionData(int chibiId, int petId, int dressId, int petCount, int dressCount) {
    ids_ = {chibiId, petId, dressId, petCount, dressCount};
}

void KEPMapRegionScene::initBackground() {
    const Size win = winSize();
    auto backdrop = KEPShape::createRect(win.width, win.height, kBackdropColour);
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    addChild(backdrop);
    auto world = engine::Sprite::create("UI/maps/worldmap/map_world.png");
    world->setScale(KEPGlobal::scaleFactor);
    world->setPosition(win.width / 2, win.height / 2);
    addChild(world);
}

void KEPMapRegionScene::initClouds() {
    const Size win = winSize();
    for (int i = 0; i < 4; ++i) {
        auto cloud = engine::Sprite::create(kCloud);
        cloud->setAnchorPoint({0, 0});
        cloud->setScale(KEPGlobal::scaleFactor);
        cloud->setFlipX(i < 2); // the left edge's clouds face the other way
        clouds_[i] = cloud;
        addChild(cloud, kCloudZ);
    }
    // All four clouds share one picture and scale, so the first one's size serves for all. It is
    // read after scaling, so it is the size on screen.
    const Size c = clouds_[0]->boundingBox().size;
    // The anchor is the lower left corner, so a cloud at top is wholly out of view. With a window
    // 1136 high and a cloud 200 high, top is 1236, which puts the cloud's lower edge 100 above the
    // window.
    const float left = 0, right = win.width - c.width, top = win.height + c.height / 2;
    using engine::CallFunc;
    using engine::MoveTo;
    auto forever = [](const RefPtr<engine::FiniteTimeAction>& a, const RefPtr<engine::FiniteTimeAction>& b,
                      const RefPtr<engine::FiniteTimeAction>& c3) {
        return engine::RepeatForever::create(engine::Sequence::create({a, b, c3}));
    };
    // The two clouds of one edge run half a cycle apart: one leaves at the top while the
    // other comes back in from below.
    clouds_[0]->setPosition(left, 0);
    // Cloud 1 starts at the bottom, climbs out in 36 seconds, jumps below the window and takes
    // another 36 to rise back to 0, a cycle of 72. Cloud 2 starts below and does the same legs in
    // the other order, so it reaches 0 just as cloud 1 reaches the top. Both legs last equally
    // long though the entry is much shorter, so clouds come in slowly and then speed up.
    clouds_[0]->runAction(forever(MoveTo::create(kCloudLeg[0], {left, top}), CallFunc::create([this] { resetBgCloud1(); }),
                                  MoveTo::create(kCloudLeg[0], {left, 0})));
    clouds_[1]->setPosition(left, -c.height);
    clouds_[1]->runAction(forever(MoveTo::create(kCloudLeg[1], {left, 0}), MoveTo::create(kCloudLeg[1], {left, top}),
                                  CallFunc::create([this] { resetBgCloud2(); })));
    clouds_[2]->setPosition(right, 0);
    // The right pair's legs last 56 and 64 seconds, so their cycles of 112 and 128 seconds shift
    // against each other as time goes on.
    clouds_[2]->runAction(forever(MoveTo::create(kCloudLeg[2], {right, top}),
                                  CallFunc::create([this] { resetBgCloud3(); }), MoveTo::create(kCloudLeg[2], {right, 0})));
    clouds_[3]->setPosition(right, -c.height);
    clouds_[3]->runAction(forever(MoveTo::create(kCloudLeg[3], {right, 0}), MoveTo::create(kCloudLeg[3], {right, top}),
                                  CallFunc::create([this] { resetBgCloud4(); })));
}

// MoveTo starts from wherever the cloud is, so without this jump it would sink back down through
// the window instead of entering from below.
void KEPMapRegionScene::resetBgCloud1() { clouds_[0]->setPosition(0, -clouds_[0]->boundingBox().size.height); }
void KEPMapRegionScene::resetBgCloud2() { clouds_[1]->setPosition(0, -clouds_[1]->boundingBox().size.height); }
void KEPMapRegionScene::resetBgCloud3() {
    const Size c = clouds_[2]->boundingBox().size;
    // The anchor is on the left, so the right edge's x is the window width less the cloud's width,
    // the same value initClouds moves the cloud along.
    clouds_[2]->setPosition(winSize().width - c.width, -c.height);
}
void KEPMapRegionScene::resetBgCloud4() {
    const Size c = clouds_[3]->boundingBox().size;
    clouds_[3]->setPosition(winSize().width - c.width, -c.height);
}

void KEPMapRegionScene::initRegions() {
    for (int id = 1; id <= WorldMapRules::kRegions; ++id) {
        auto r = KEPObjMapRegion::createWithParam(id);
        // The region has to exist first, because its position depends on the size of its picture.
        r->setMapPos(WorldMapRules::regionPosition(id, winSize(), r->pictureSize()));
        regions_[id - 1] = r;
        addChild(r, WorldMapRules::regionZOrder(id));
    }
}

void KEPMapRegionScene::initPopups() {
    for (int id = 1; id <= WorldMapRules::kRegions; ++id) {
        const KEPObjMapRegion* r = region(id);
        auto p = KEPPopMapRegion::createWithParam(id, ids_.chibiId, ids_.petId, ids_.dressId, ids_.petCount,
                                                  ids_.dressCount);
        // The signpost is placed from its region's picture, so initRegions must have run before
        // this.
        p->setPosition(WorldMapRules::popupPosition(id, {r->getXPos(), r->getYPos()}, r->pictureSize()));
        popups_[id - 1] = p;
        addChild(p, kPopupZ);
    }
}

void KEPMapRegionScene::initMonsterPanel() {
    const Size win = winSize();
    const float scale = KEPGlobal::scaleFactor;
    auto strip = engine::Sprite::create("UI/maps/map_tornpaper.png");
    strip->setScale(scale);
    strip->setPosition(win.width / 2, strip->boundingBox().size.height / 2);
    addChild(strip, kStripZ);

    auto panel = engine::Sprite::create("UI/maps/worldmap/monster_panel.png");
    panel->setScale(scale);
    const Size ps = panel->boundingBox().size;
    // The panel keeps a gap to the corner. At 200 by 100 its centre is (150, 100), so it spans 50
    // to 250 across and 50 to 150 up; the icon then stands at x = 100 and the count begins at
    // (150, 75).
    panel->setPosition(0.75f * ps.width, ps.height);
    addChild(panel, kPanelZ);
    const Vec2 at = panel->getPosition();

    auto icon = engine::Sprite::create("UI/maps/worldmap/icon_monster.png");
    icon->setPosition(at.x - 0.25f * ps.width, at.y);
    addChild(icon, kPanelZ + 1);
    // The count is the petCount passed in by the caller and isn't read again from the player data;
    // the 90 is fixed text.
    auto count = engine::Label::create(engine::format("%d/90", ids_.petCount), kFont, kCountSize);
    count->setAnchorPoint({0, 0});
    count->setPosition(at.x, at.y - 0.25f * ps.height);
    count->setColor(kCountColour);
    addChild(count, kPanelZ + 1);
}

void KEPMapRegionScene::initBackButton() {
    backButton_ = engine::MenuItemImage::create("UI/maps/btn_mapback_1.png", "UI/maps/btn_mapback_2.png",
                                                [this](engine::MenuItem* sender) { onTapBackBtn(sender); });
    const Size b = backButton_->boundingBox().size;
    backButton_->setPosition(b.width / 2, winSize().height - b.height / 2);
    auto menu = engine::Menu::create({backButton_});
    menu->setPosition(0, 0);
    addChild(menu, kBackZ);
}

void KEPMapRegionScene::showTutorialOnFirstVisit() {
    KEPTutorial::showOnce(this, kTutorialFlag, "worldmap", kTutorialZ);
}

void KEPMapRegionScene::setMapRegionState(int state) {
    // Regions are created inactive, so a state outside the range leaves the whole map without
    // regions when the scene is being built.
    if (state < 1 || state > WorldMapRules::kRegions) return;
    for (int id = 1; id <= WorldMapRules::kRegions; ++id) region(id)->setMapActive(WorldMapRules::isOpen(state, id));
}

void KEPMapRegionScene::hideRegionOtherThan(int regionId) {
    if (regionId < 1 || regionId > WorldMapRules::kRegions) return;
    for (int id = 1; id <= WorldMapRules::kRegions; ++id)
        if (id != regionId) popup(id)->setVisible(false);
}

void KEPMapRegionScene::showPopupDialog(int regionId) {
    // The sound plays before the range check, so it is heard for any id. Other signposts stay as
    // they are; the touch handler hides them first.
    engine::AudioEngine::instance().playEffect(kPopupSound);
    if (regionId >= 1 && regionId <= WorldMapRules::kRegions) popup(regionId)->setVisible(true);
}

void KEPMapRegionScene::hidePopupDialog() {
    for (auto& p : popups_) p->setVisible(false);
}

WorldMapRules::Areas KEPMapRegionScene::areas() const {
    WorldMapRules::Areas out;
    // The list is put together afresh for each touch, so it follows the current active flags.
    // Region id sits at index id - 1.
    for (int id = 1; id <= WorldMapRules::kRegions; ++id) out[id - 1] = {region(id)->mapBox(), region(id)->isMapActive()};
    return out;
}

bool KEPMapRegionScene::onTouchBegan(engine::Touch* touch) {
    // The regions are children of this layer, so the touch is brought into the layer's space, the
    // one mapBox uses.
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    const int hit = WorldMapRules::regionAt(at, areas());
    // Zero means no region was hit, and a touch beside the regions closes every signpost.
    if (hit == 0) {
        hidePopupDialog();
    } else {
        hideRegionOtherThan(hit);
        showPopupDialog(hit);
    }
    return true;
}

void KEPMapRegionScene::onTapBackBtn(engine::MenuItem*) {
    engine::AudioEngine::instance().playEffect(kBackClick);
    // The main scene is built anew and gets none of the carried ids.
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, KEPMainScene::scene()));
}
