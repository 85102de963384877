// A region's level map: the region's picture with its ten level pins (done, current or not yet
// shown), the row of the region's ten monsters (owned ones as portraits), the pick of the
// region's random monster, and the way back to the world map (back button and back key).
#pragma once

#include <array>
#include <string>

#include "base/RefPtr.h"
#include "match/ResultDestination.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "progression/KEPPinMapRegion.h"

class KEPMapLevelScene : public engine::Layer {
public:
    /// A new scene with the level map of `regionId` (1..9); empty for any other region, so a
    /// caller's scene change does nothing.
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount, int dressCount,
                                                       int regionId);
    static engine::RefPtr<KEPMapLevelScene> createWithData(int chibiId, int petId, int dressId, int petCount,
                                                           int dressCount, int regionId);
    bool initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId);
    const char* className() const override { return "KEPMapLevelScene"; }

    void initLevelData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId);
    /// The monster row from the player's pets, then the region's random-monster pick.
    void initMonsterList(int regionId);
    /// Create and place the ten pins of that region for the player's level `local` within it.
    void initLayoutRegion1(int local) { initLayoutRegion(1, local); }
    void initLayoutRegion2(int local) { initLayoutRegion(2, local); }
    void initLayoutRegion3(int local) { initLayoutRegion(3, local); }
    void initLayoutRegion4(int local) { initLayoutRegion(4, local); }
    void initLayoutRegion5(int local) { initLayoutRegion(5, local); }
    void initLayoutRegion6(int local) { initLayoutRegion(6, local); }
    void initLayoutRegion7(int local) { initLayoutRegion(7, local); }
    void initLayoutRegion8(int local) { initLayoutRegion(8, local); }
    void initLayoutRegion9(int local) { initLayoutRegion(9, local); }

    /// A click, then the world map with the five carried values through a 0.5 s fade.
    void onTapBackBtn();
    void keyBackClicked() override { onTapBackBtn(); }

    const ProgressionIds& getIds() const { return ids_; }
    int getRegionId() const { return regionId_; }
    /// Pin 1..10 (null before the layout or out of range).
    KEPPinMapRegion* getPin(int pin) const;
    /// The portrait of monster k (1..10) of the region in the monster row.
    engine::Sprite* getPortrait(int k) const;
    /// Whether the random-monster pick allowed the region's rare monsters.
    bool getRareChance() const { return rareChance_; }

private:
    /// The pins of `regionId` from the shared layout table.
    void initLayoutRegion(int regionId, int local);
    void addPictureAtOrigin(const std::string& file);
    void addBackButton();
    void showTutorialOnce();

    ProgressionIds ids_;
    int regionId_ = 1;
    std::array<engine::RefPtr<KEPPinMapRegion>, LevelMapRules::kPins> pins_;
    std::array<engine::RefPtr<engine::Sprite>, LevelMapRules::kPins> portraits_;
    bool rareChance_ = false;
};
