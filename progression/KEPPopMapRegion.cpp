/*
 * Shows a region's sign, caption and arrow on the world map and replaces the scene with that
 * region's level map when the sign or arrow is tapped. Both buttons carry the region as their tag
 * and share one callback, showNext, which combines the tag with the ids stored at init. The level
 * map comes from a replaceable factory shared by all signposts, or from KEPMapLevelScene when that
 * factory is empty.
 */
#include "progression/KEPPopMapRegion.h"

#include <string>

#include "app/KEPGlobal.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "menu/Menu.h"
#include "nodes/Sprite.h"
#include "progression/KEPMapLevelScene.h"
#include "progression/WorldMapRules.h"

using engine::RefPtr;

namespace {

const char* const kClick = "sfx/sfx_home_back_btn_3_bal.mp3";
const char* const kFont = "fonts/Cutie Patootie.ttf";
constexpr float kCaptionSize = 40;
const engine::Color3B kCaptionColour{134, 86, 93};
const char* const kArrow = "UI/maps/worldmap/btn_arrow_right.png";

/// A button showing `picture` both normally and while pressed, scaled like the map.
RefPtr<engine::MenuItemSprite> pictureButton(const std::string& picture, int tag, engine::MenuItem::Callback onTap) {
    auto item = engine::MenuItemSprite::create(engine::Sprite::create(picture), engine::Sprite::create(picture),
                                               std::move(onTap));
    item->setScale(KEPGlobal::scaleFactor);
    item->setTag(tag);
    return item;
}

// The factory lives in a function-local static, so it is constructed on first use and does not
// depend on the start-up order of other globals.
KEPPopMapRegion::LevelMapFactory& levelMapFactory() {
    static KEPPopMapRegion::LevelMapFactory factory;
    return factory;
}

RefPtr<engine::Scene> levelMap(const ProgressionIds& ids, int region) {
    if (levelMapFactory()) return levelMapFactory()(ids, region);
    return KEPMapLevelScene::sceneWithData(ids.chibiId, ids.petId, ids.dressId, ids.petCount, ids.dressCount, region);
}

RefPtr<engine::Menu> menuAtOrigin(const RefPtr<engine::MenuItem>& item) {
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    return menu;
}

} // namespace

RefPtr<KEPPopMapRegion> KEPPopMapRegion::createWithParam(int regionId, int chibiId, int petId, int dressId,
                                                         int petCount, int dressCount) {
    return engine::createWith<KEPPopMapRegion>([&](KEPPopMapRegion& p) {
        return p.initWithParam(regionId, chibiId, petId, dressId, petCount, dressCount);
    });
}

bool KEPPopMapRegion::initWithParam(int regionId, int chibiId, int petId, int dressId, int petCount, int dressCount) {
    if (!Node::init()) return false;
    // The ids are stored before the dialog is built, so they are in place before a button exists
    // that could use them.
    ids_ = {chibiId, petId, dressId, petCount, dressCount};
    createPopDialog(regionId);
    return true;
}

// The sign has to be built first: its size, taken after scaling, places the caption and the arrow.
// The style picks both the sign's picture and the matching offsets.
void KEPPopMapRegion::createPopDialog(int regionId) {
    regionId_ = regionId;
    const int style = WorldMapRules::signpostStyle(regionId);
    auto onTap = [this](engine::MenuItem* sender) { showNext(sender); };

    signpost_ = pictureButton("UI/maps/worldmap/pin_" + std::to_string(style) + ".png", regionId, onTap);
    addChild(menuAtOrigin(signpost_));
    const engine::Size sign = signpost_->boundingBox().size;

    caption_ = engine::Label::create(WorldMapRules::caption(regionId), kFont, kCaptionSize);
    caption_->setColor(kCaptionColour);
    caption_->setPosition(WorldMapRules::captionOffset(style, sign));
    addChild(caption_);

    arrow_ = pictureButton(kArrow, regionId, onTap);
    arrow_->setPosition(WorldMapRules::arrowOffset(style, sign));
    addChild(menuAtOrigin(arrow_));
}

void KEPPopMapRegion::showNext(engine::MenuItem* sender) {
    engine::AudioEngine::instance().playEffect(kClick);
    // A call without a sender falls back to the region this signpost was built for.
    const int region = sender ? sender->getTag() : regionId_;
    engine::log("PENCET %d", region);
    engine::Director::instance().replaceScene(engine::TransitionFade::create(kFadeSeconds, levelMap(ids_, region)));
}

// Passing an empty function brings the real level map back.
void KEPPopMapRegion::setLevelMapFactory(LevelMapFactory factory) { levelMapFactory() = std::move(factory); }
