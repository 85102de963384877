// The last stop before a match: the chibi, her pet and the level's monster, four paid
// power-ups, the coin store, the friends strip, and Play, which sends the start of the match
// and opens it. Leaving asks first (KEPPrepPopupScene). The decisions are PreparationChoice's
// (who plays), MonsterRarity's and PowerUpReservation's (what the coins allow); this layer
// shows them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "match/MATCH_PARAMS.h"
#include "menu/Menu.h"
#include "menu/MenuItemToggle.h"
#include "net/KEPConnectListener.h"
#include "nodes/Animation.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "progression/MonsterRarity.h"
#include "progression/PowerUpReservation.h"
#include "text/Label.h"

class KEPBuyPopUp;
class KEPPrepPopupScene;

class KEPPreparationScene : public engine::Layer, public KEPConnectListener {
public:
    /// Where the way into the match stands.
    enum class Stage {
        Idle,     ///< choosing; inputs on unless the store or the leave popup is open
        Starting, ///< Play tapped: the energy flies, inputs off
        Sent,     ///< the start-match request is on its way (the Loading overlay shows)
        Opening,  ///< accepted: the match is fading in
    };

    /// A new scene holding the preparation of region `regionId` (1..9), level `level` (1..10
    /// within it); empty for any other region or level, so a caller's scene change does
    /// nothing. The chibi, pet and dress come from the player data, not from the arguments.
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                       int dressCount, int regionId, int level);
    static engine::RefPtr<KEPPreparationScene> createWithData(int chibiId, int petId, int dressId, int petCount,
                                                              int dressCount, int regionId, int level);
    const char* className() const override { return "KEPPreparationScene"; }

    bool initWithData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId, int level);
    /// Settles who plays (an awake chibi, a rested pet), the monster, and loads their sheets.
    void initPreparationData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId, int level);
    void initBackground();
    void initChibiAndPet();
    void initRandomMonster();
    void initPowerUp();
    void initOthers();

    /// Play, the power-ups, the add-coin and back buttons on or off; the chibi and pet
    /// spotlights shown or hidden.
    void enableInput(bool enabled);
    /// The coin label: the player's coins less the reserved ones. Runs every second.
    void updateGold(float dt);

    // Handlers.
    void onTapPowerUp(engine::MenuItem* sender);
    void showBuyCoinPopUp(engine::MenuItem* sender);
    void onSelectChibi(engine::MenuItem* sender);
    void onSelectPet(engine::MenuItem* sender);
    void onTapPlay(engine::MenuItem* sender);
    void onTapBackHome(engine::MenuItem* sender);
    /// The energy icon's flight; goToGameScene when it has faded.
    void runHeartAnim();
    /// The Loading overlay, then startMatch().
    void goToGameScene();
    /// Fills the match record, starts the match's texture preload and sends the start-match
    /// request with the chosen power-ups (this scene listens for the reply).
    void startMatch();
    /// The back key: opens the leave popup, or closes it when it is open; nothing while the
    /// store is open or the match is starting.
    void keyBackClicked() override;

    /// The rarity glows fade out; the preparation's music starts (when music is on).
    void onEnterTransitionDidFinish() override;
    /// The start was accepted: the match through a 0.5 s fade.
    void onRequestSuccess() override;
    /// Nothing: the server client's connection-error scene takes over.
    void onRequestError(const std::string& message) override;

    // For tests, the benchmark and the driver.
    Stage getStage() const { return stage_; }
    int getChibiId() const { return chibiId_; }
    int getPetId() const { return petId_; }
    int getDressId() const { return dressId_; }
    int getRegionId() const { return regionId_; }
    int getLevel() const { return level_; }
    int getMonsterId() const { return monsterId_; }
    int getMonsterHp() const { return monsterHp_; }
    bool isNewMonster() const { return newMonster_; }
    MonsterRarity::Kind getRarity() const { return MonsterRarity::of(monsterId_); }
    const PowerUpReservation& getPowerUps() const { return powerUps_; }
    int getReservedCoins() const { return powerUps_.reserved(); }
    bool isInputEnabled() const { return inputEnabled_; }
    /// The record the match opens with (filled when the start-match request is sent).
    const MATCH_PARAMS& getMatchParams() const { return matchParams_; }
    std::string getCoinText() const { return coinLabel_ ? coinLabel_->getString() : std::string(); }
    engine::MenuItemToggle* getPowerUpToggle(int tag) const;
    KEPBuyPopUp* getBuyPopUp() const { return buyPopUp_.get(); }
    KEPPrepPopupScene* getLeavePopup() const { return leavePopup_.get(); }
    engine::Node* getLoadingOverlay() const { return loading_.get(); }

private:
    struct PowerUpRow {
        engine::RefPtr<engine::MenuItemToggle> toggle;
        engine::RefPtr<engine::Label> name;
        engine::RefPtr<engine::Label> price;
        engine::RefPtr<engine::Sprite> okMark; ///< at the toggle's top-right corner
    };

    void loadSheets();
    engine::RefPtr<engine::Sprite> addIdleSprite(const std::string& firstFrame, engine::Vec2 anchor, engine::Vec2 at,
                                                 const engine::RefPtr<engine::Animation>& idle, int z = 0);
    void addSunburst(const char* picture, engine::Vec2 at, int z);
    void addSpotlights();
    void addRarityEffect();
    void addPowerUpRow(int tag);
    void choosePowerUp(int tag);
    void releasePowerUp(int tag);
    void setPowerUpIcon(int tag, bool on, float heightDivisor);
    void addPlayButton();
    void addBackButton();
    void addLeavePopup();
    void showTutorialOnce();
    void addLoadingOverlay();
    void onLeavePopupClosed();
    /// True for the reply to this scene's own start-match request.
    bool isOwnReply() const;

    engine::RefPtr<engine::Node> design_; ///< the 640 x 960 design node everything is laid out in
    int chibiId_ = 1;
    int petId_ = 1;
    int dressId_ = 0;
    int petCount_ = 0;
    int dressCount_ = 0;
    int regionId_ = 1;
    int level_ = 1;
    int monsterId_ = 0;
    int monsterHp_ = 0;
    bool newMonster_ = false;
    PowerUpReservation powerUps_;
    MATCH_PARAMS matchParams_;
    Stage stage_ = Stage::Idle;
    bool inputEnabled_ = true;
    uint64_t startRequest_ = 0; ///< the server client's number of our start-match request

    engine::RefPtr<engine::Label> coinLabel_;
    engine::RefPtr<engine::Menu> playMenu_, spotlightMenu_, powerUpMenu_, addCoinMenu_, backMenu_;
    engine::RefPtr<engine::Sprite> chibi_, dress_, pet_, monster_;
    engine::RefPtr<engine::Sprite> rarityEffect_, rarityBubbles_; ///< absent for a common monster
    std::array<PowerUpRow, PowerUpReservation::kCount> powerUpRows_;
    engine::RefPtr<KEPBuyPopUp> buyPopUp_;
    engine::RefPtr<KEPPrepPopupScene> leavePopup_;
    engine::RefPtr<engine::Node> loading_;
    /// The idle loops of the chibi, dress, pet and monster, kept for the scene's life.
    std::vector<engine::RefPtr<engine::Animation>> idleAnimations_;
};
