/*
 * Builds a level pin for a region map and opens that level's preparation when it is tapped. The
 * state, worked out once from the pin number and the player's level, decides which of the two
 * buttons is visible. The tapped button's tag carries the level number through onPressedPin to
 * goToPreparationScene. setMapData has to run before a tap, because the ids and region it stores
 * are handed to the next scene.
 */
#include "progression/KEPPinMapRegion.h"

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/TextFormat.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "menu/Menu.h"
#include "progression/KEPPreparationScene.h"

using engine::RefPtr;

namespace {

const char* const kPinPicture = "UI/maps/region/pins/pin_%d_%d.png"; // pin number, kind
// Picture kinds: the current pin normal / pressed, the done pin normal / pressed.
constexpr int kCurrentNormal = 1, kCurrentPressed = 2, kDoneNormal = 3, kDonePressed = 4;
const char* const kPickSound = "sfx/sfx_pick_ok_btn_2.mp3";
constexpr float kSceneFade = 0.5f;

} // namespace

RefPtr<KEPPinMapRegion> KEPPinMapRegion::createWithParam(int pin, int local) {
    return engine::createWith<KEPPinMapRegion>([&](KEPPinMapRegion& p) { return p.initWithParam(pin, local); });
}

bool KEPPinMapRegion::initWithParam(int pin, int local) {
    if (!Node::init() || pin < 1 || pin > LevelMapRules::kPins) return false;
    pin_ = pin;
    // The state is local minus pin: with local 5, pin 3 gives 2 (done), pin 5 gives 0 (current)
    // and pin 8 gives -3 (locked).
    state_ = LevelMapRules::stateValue(pin, local);
    engine::log("ID-PIN: %d", pin);
    engine::log("SUBREG: %d", local);
    engine::log("ST: %d", state_);

    // Both buttons are built whatever the state, so neither getter returns null once init has
    // succeeded.
    current_ = addButton(kCurrentNormal, kCurrentPressed);
    done_ = addButton(kDoneNormal, kDonePressed);
    done_->setVisible(false);
    switch (getState()) {
    case LevelMapRules::PinState::Current: break;
    case LevelMapRules::PinState::Done:
        current_->setVisible(false);
        done_->setVisible(true);
        break;
    case LevelMapRules::PinState::Locked: setVisible(false); break;
    }
    return true;
}

// Pin 3 with kinds 1 and 2 loads pin_3_1.png and pin_3_2.png. The menu sits at the pin's origin,
// so moving the pin moves its button too.
RefPtr<engine::MenuItemImage> KEPPinMapRegion::addButton(int normalKind, int pressedKind) {
    auto button = engine::MenuItemImage::create(engine::format(kPinPicture, pin_, normalKind),
                                                engine::format(kPinPicture, pin_, pressedKind),
                                                [this](engine::MenuItem* sender) { onPressedPin(sender); });
    button->setTag(pin_);
    auto menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    addChild(menu);
    return button;
}

void KEPPinMapRegion::setMapData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId) {
    ids_ = {chibiId, petId, dressId, petCount, dressCount};
    regionId_ = regionId;
}

void KEPPinMapRegion::onPressedPin(engine::MenuItem* sender) {
    // One way out: a tap that arrives while the scene is already changing does nothing.
    if (!sender || engine::Director::instance().isChangingScene()) return;
    engine::AudioEngine::instance().playEffect(kPickSound);
    engine::log("PIN TAG: %d", sender->getTag());
    goToPreparationScene(sender->getTag());
}

void KEPPinMapRegion::goToPreparationScene(int level) {
    auto next = KEPPreparationScene::sceneWithData(ids_.chibiId, ids_.petId, ids_.dressId, ids_.petCount,
                                                   ids_.dressCount, regionId_, level);
    // When no preparation could be built, the map simply stays on screen.
    if (next) engine::Director::instance().replaceScene(engine::TransitionFade::create(kSceneFade, next));
}
