// One region's picture on the world map. An inactive region is neither drawn nor tapped.
#pragma once

#include "base/RefPtr.h"
#include "math/Rect.h"
#include "nodes/Node.h"
#include "nodes/Sprite.h"

class KEPObjMapRegion : public engine::Node {
public:
    static engine::RefPtr<KEPObjMapRegion> createWithParam(int regionId);
    bool initWithParam(int regionId);
    const char* className() const override { return "KEPObjMapRegion"; }

    /// Centres the picture at `p` (in the node's parent space, the node itself staying at
    /// the origin).
    void setMapPos(engine::Vec2 p);
    float getXPos() const { return picture_->getPositionX(); }
    float getYPos() const { return picture_->getPositionY(); }
    engine::Size pictureSize() const;
    /// The picture's bounding box in the node's parent space.
    engine::Rect mapBox() const;

    void setMapActive(bool active);
    bool isMapActive() const { return active_; }
    int regionId() const { return regionId_; }
    engine::Sprite* picture() const { return picture_.get(); }

private:
    engine::RefPtr<engine::Sprite> picture_;
    int regionId_ = 0;
    bool active_ = false;
};
