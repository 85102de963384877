// The world map: the nine regions, opened as the player progresses, each with its signpost
// popup leading to the region's level map; the collected-monster count, four clouds drifting up
// the edges, and the way back to the main menu (back button or back key).
#pragma once

#include <array>

#include "base/RefPtr.h"
#include "match/ResultDestination.h"
#include "menu/MenuItemSprite.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "progression/KEPObjMapRegion.h"
#include "progression/KEPPopMapRegion.h"
#include "progression/WorldMapRules.h"

class KEPMapRegionScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount, int dressCount);
    static engine::RefPtr<KEPMapRegionScene> createWithData(int chibiId, int petId, int dressId, int petCount,
                                                            int dressCount);
    bool initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount);
    const char* className() const override { return "KEPMapRegionScene"; }

    void initRegionData(int chibiId, int petId, int dressId, int petCount, int dressCount);

    /// Regions 1..state shown and tappable, the rest hidden; a state outside 1..9 changes nothing.
    void setMapRegionState(int state);
    /// Hides every signpost but region's (left as it is); nothing for a region outside 1..9.
    void hideRegionOtherThan(int region);
    void showPopupDialog(int region);
    void hidePopupDialog();

    void resetBgCloud1();
    void resetBgCloud2();
    void resetBgCloud3();
    void resetBgCloud4();

    void onTapBackBtn(engine::MenuItem* sender);
    void keyBackClicked() override { onTapBackBtn(nullptr); }
    /// The region hit test; always claims the touch.
    bool onTouchBegan(engine::Touch* touch) override;

    KEPObjMapRegion* region(int id) const { return regions_[id - 1].get(); }
    KEPPopMapRegion* popup(int id) const { return popups_[id - 1].get(); }
    engine::Sprite* cloud(int n) const { return clouds_[n - 1].get(); }
    engine::MenuItemSprite* backButton() const { return backButton_.get(); }
    const ProgressionIds& carried() const { return ids_; }

    static constexpr float kFadeSeconds = 0.5f;

private:
    void initBackground();
    void initClouds();
    void initRegions();
    void initPopups();
    void initMonsterPanel();
    void initBackButton();
    void showTutorialOnFirstVisit();
    void showPopups(const WorldMapRules::Popups& shown);
    WorldMapRules::Areas areas() const;

    ProgressionIds ids_;
    std::array<engine::RefPtr<KEPObjMapRegion>, WorldMapRules::kRegions> regions_;
    std::array<engine::RefPtr<KEPPopMapRegion>, WorldMapRules::kRegions> popups_;
    std::array<engine::RefPtr<engine::Sprite>, 4> clouds_;
    engine::RefPtr<engine::MenuItemSprite> backButton_;
};
