// The chibi selection: the nine chibis with their abilities and sleep countdowns; an awake
// one can be chosen for the prepared match, a sleeping one woken in the revive scene. Opened
// from the preparation and returning to it (choose sends the choice, close and the back key
// send nothing). The countdowns run on the device and stand still in the background, so the
// player data is fetched again on entering and on every return to the foreground.
#pragma once

#include <array>
#include <string>

#include "base/RefPtr.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnectListener.h"
#include "nodes/Animation.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "progression/ChibiSelection.h"
#include "progression/KEPChibiTimerSprite.h"
#include "progression/OwnRequests.h"
#include "text/Label.h"

class KEPChooseChibi : public engine::Layer, public KEPConnectListener {
public:
    static constexpr int kChibis = ChibiSelection::kChibis;

    KEPChooseChibi();
    ~KEPChooseChibi() override;

    static engine::RefPtr<KEPChooseChibi> create();
    /// A new scene holding a selection built from the preparation's values (create, getData,
    /// initChibiDescription, initChibi).
    static engine::RefPtr<engine::Scene> sceneWithData(int chibiId, int petId, int dressId, int petCount,
                                                       int dressCount, int regionId, int level);
    bool init() override;
    const char* className() const override { return "KEPChooseChibi"; }

    /// The preparation's seven values; the selected chibi becomes chibiId (1 when it is not 1..9).
    void getData(int chibiId, int petId, int dressId, int petCount, int dressCount, int regionId, int level);
    void initChibiDescription();
    /// Builds the buttons, the selected chibi, the countdowns and the first-visit tutorial.
    void initChibi();

    void OnTapChibi(engine::MenuItem* sender);
    void OnTapChoose(engine::MenuItem* sender);
    void OnTapClose(engine::MenuItem* sender);
    void OnTapPotion(engine::MenuItem* sender);
    /// The diary's outfit mode for the selected chibi, pushed over this scene.
    void onTapDressBtn(engine::MenuItem* sender);
    /// Refreshes every countdown and what the selected chibi's sleep shows; every 1.0 s.
    void tickTimer(float dt);
    /// Selects the last tapped chibi again (the diary's outfit mode, when it closes).
    void updateScene();
    /// The close, choose and revive buttons and the chibi buttons (the selected one stays
    /// disabled: she cannot be tapped again).
    void enableInput(bool enabled);
    /// Close, as the close button does.
    void keyBackClicked() override;

    void onEnter() override;
    void onExit() override;

    // KEPConnectListener: only replies to this screen's own requests count.
    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;

    // For tests and the driver.
    int getSelectedChibi() const { return selection_.selected(); }
    int getDressAnimationId() const { return dressAnimId_; }
    engine::MenuItemImage* getChibiButton(int chibiId) const;
    KEPChibiTimerSprite* getTimer(int chibiId) const;
    engine::Label* getCountdownLabel(int chibiId) const;
    engine::MenuItemImage* getChooseButton() const { return chooseBtn_.get(); }
    engine::MenuItemImage* getCloseButton() const { return closeBtn_.get(); }
    engine::MenuItemImage* getReviveButton() const { return reviveBtn_.get(); }
    engine::MenuItemImage* getDressButton() const { return dressBtn_.get(); }
    engine::Node* getTimerPanel() const { return timerPanel_.get(); }
    engine::Label* getTimerLabel() const { return timerLabel_.get(); }
    engine::Label* getDescriptionLabel() const { return descLabel_.get(); }
    engine::Label* getAbilityLabel() const { return abilityLabel_.get(); }
    engine::Sprite* getCrown() const { return crown_.get(); }
    engine::Sprite* getChibiSprite() const { return chibiSprite_.get(); }
    engine::Sprite* getDressSprite() const { return dressSprite_.get(); }
    engine::Sprite* getNamePicture() const { return namePicture_.get(); }
    const std::string& getDescription(int chibiId) const;

private:
    enum Request { kRefresh = 1, kChoose = 2 };

    void addTimerPanel();
    void addButtons();
    /// The large chibi in her dress and her name picture, for the selected chibi.
    void showSelectedChibi();
    void placeCrown(engine::MenuItem* button);
    void addCountdowns();
    void addDressAndReviveButtons();
    void showTutorialOnce(const char* flag, const char* name);
    /// Asks the server for the player data again (sleep times may have run out meanwhile).
    void refreshPlayerData();
    void backToPreparation(int chibiId);
    static void playSfxOk();

    int chibiId_ = 1, petId_ = 0, dressId_ = 0, petCount_ = 0, dressCount_ = 0, regionId_ = 1, level_ = 1;
    ChibiSelection selection_{1};
    int dressAnimId_ = 0;
    float k_ = 1; ///< 2 on a window 1536 wide, else 1
    bool inputEnabled_ = true;
    bool enteredOnce_ = false;
    int foregroundHook_ = 0;
    OwnRequests own_;

    std::array<std::string, kChibis + 1> descriptions_; ///< index = chibi id
    std::array<engine::RefPtr<engine::MenuItemImage>, kChibis + 1> buttons_;
    std::array<engine::RefPtr<KEPChibiTimerSprite>, kChibis + 1> timers_;
    std::array<engine::RefPtr<engine::Label>, kChibis + 1> labels_;
    engine::RefPtr<engine::Node> designNode_;
    engine::RefPtr<engine::Sprite> crown_, chibiSprite_, dressSprite_, namePicture_;
    engine::RefPtr<engine::Label> descLabel_, abilityLabel_, timerLabel_;
    engine::RefPtr<engine::MenuItemImage> closeBtn_, chooseBtn_, dressBtn_, reviveBtn_;
    engine::RefPtr<engine::Node> timerPanel_;
    engine::RefPtr<engine::MenuItem> lastTapped_;
    engine::RefPtr<engine::Animation> chibiIdle_, dressIdle_;
};
