/*
 * Wraps a single sprite whose own position and visibility are changed while the node stays put.
 * The accessors use the picture unchecked, so initWithParam must have succeeded before any of them
 * is called.
 */
#include "progression/KEPObjMapRegion.h"

#include <string>

engine::RefPtr<KEPObjMapRegion> KEPObjMapRegion::createWithParam(int regionId) {
    return engine::createWith<KEPObjMapRegion>([&](KEPObjMapRegion& r) { return r.initWithParam(regionId); });
}

bool KEPObjMapRegion::initWithParam(int regionId) {
    if (!Node::init()) return false;
    regionId_ = regionId;
    picture_ = engine::Sprite::create("UI/maps/worldmap/region_" + std::to_string(regionId) + ".png");
    if (!picture_) return false;
    addChild(picture_);
    setMapActive(false);
    return true;
}

void KEPObjMapRegion::setMapPos(engine::Vec2 p) { picture_->setPosition(p); }

engine::Size KEPObjMapRegion::pictureSize() const { return picture_->boundingBox().size; }

engine::Rect KEPObjMapRegion::mapBox() const {
    engine::Rect box = picture_->boundingBox();
    // The picture's box is relative to this node, so the node's position is added.
    box.origin = box.origin + getPosition();
    return box;
}

void KEPObjMapRegion::setMapActive(bool active) {
    active_ = active;
    picture_->setVisible(active);
}
