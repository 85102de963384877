// One region's signpost on the world map: the sign with the region's name and an arrow, both
// leading to that region's level map with the carried ids.
#pragma once

#include <functional>

#include "base/RefPtr.h"
#include "match/ResultDestination.h"
#include "menu/MenuItemSprite.h"
#include "nodes/Node.h"
#include "nodes/Scene.h"
#include "text/Label.h"

class KEPPopMapRegion : public engine::Node {
public:
    static engine::RefPtr<KEPPopMapRegion> createWithParam(int regionId, int chibiId, int petId, int dressId,
                                                           int petCount, int dressCount);
    bool initWithParam(int regionId, int chibiId, int petId, int dressId, int petCount, int dressCount);
    const char* className() const override { return "KEPPopMapRegion"; }

    void createPopDialog(int regionId);
    /// Opens the level map of the sender's region (its tag) through a 0.5 s fade.
    void showNext(engine::MenuItem* sender);

    int regionId() const { return regionId_; }
    engine::MenuItemSprite* signpost() const { return signpost_.get(); }
    engine::MenuItemSprite* arrow() const { return arrow_.get(); }
    engine::Label* captionLabel() const { return caption_.get(); }

    static constexpr float kFadeSeconds = 0.5f;

    /// Builds the level map a signpost opens from the carried ids and the region; empty means
    /// the real one (KEPMapLevelScene). Tests record the call here.
    using LevelMapFactory = std::function<engine::RefPtr<engine::Scene>(const ProgressionIds& ids, int regionId)>;
    static void setLevelMapFactory(LevelMapFactory factory);

private:
    ProgressionIds ids_;
    int regionId_ = 0;
    engine::RefPtr<engine::MenuItemSprite> signpost_;
    engine::RefPtr<engine::MenuItemSprite> arrow_;
    engine::RefPtr<engine::Label> caption_;
};
