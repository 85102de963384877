// One level pin of a region's level map: the current-level button or the done button (a won
// level, playable again), or nothing for a level beyond the player's progress. Tapping a shown
// pin opens that level's preparation.
#pragma once

#include "base/RefPtr.h"
#include "match/ResultDestination.h"
#include "menu/MenuItemImage.h"
#include "nodes/Node.h"
#include "progression/LevelMapRules.h"

class KEPPinMapRegion : public engine::Node {
public:
    /// Pin `pin` (1..10) for the player's level `local` within the region.
    static engine::RefPtr<KEPPinMapRegion> createWithParam(int pin, int local);
    bool initWithParam(int pin, int local);
    const char* className() const override { return "KEPPinMapRegion"; }

    /// The values the pin hands on: the carried five and the region.
    void setMapData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId);

    /// Both buttons call this with their tag (the pin number): a click, then the level.
    void onPressedPin(engine::MenuItem* sender);
    /// Opens the preparation of level `level` (1..10 within the region) through a 0.5 s fade,
    /// with the carried values handed on.
    void goToPreparationScene(int level);

    int getPin() const { return pin_; }
    /// local - pin: negative locked, 0 current, positive done.
    int getStateValue() const { return state_; }
    LevelMapRules::PinState getState() const { return LevelMapRules::stateOf(state_); }
    engine::MenuItemImage* getCurrentButton() const { return current_.get(); }
    engine::MenuItemImage* getDoneButton() const { return done_.get(); }
    const ProgressionIds& getIds() const { return ids_; }
    int getRegionId() const { return regionId_; }

private:
    engine::RefPtr<engine::MenuItemImage> addButton(int normalKind, int pressedKind);

    int pin_ = 0;
    int state_ = -1;
    engine::RefPtr<engine::MenuItemImage> current_;
    engine::RefPtr<engine::MenuItemImage> done_;
    ProgressionIds ids_;
    int regionId_ = 1;
};
