// Waking sleeping chibis for coins: tap the sleeping ones to mark them, pay 1000 coins each,
// and the server resets their sleep, one chibi at a time, the highest id first. Pushed over
// the running scene (the main menu when every chibi sleeps, the chibi selection); pops itself
// when the wake-up is done, or on back (button or key). The coins shown follow each reset's
// answer; a refused reset says so and gives the screen back. A reply that comes after the
// scene was left changes nothing and pops nothing.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/HttpClient.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "progression/KEPChibiTimerSprite.h"
#include "progression/OwnRequests.h"
#include "progression/ReviveMarks.h"
#include "text/Label.h"

class KEPReviveScene : public engine::Layer, public KEPConnectListener {
public:
    static constexpr int kChibis = ReviveMarks::kChibis;
    /// What the message line says when a reset did not go through.
    static constexpr const char* kResetFailedText = "The wake-up did not go through. Please try again.";

    KEPReviveScene();
    ~KEPReviveScene() override;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPReviveScene> create();
    bool init() override;
    const char* className() const override { return "KEPReviveScene"; }

    /// The marks, countdowns and the one-second refresh.
    void initUserData();
    /// Countdowns, marks (a chibi who woke by herself loses hers), the cost and the coins.
    void tickTimer(float dt);
    void onTapChibi(engine::MenuItem* sender);
    /// Opens the coin store when the gold does not cover the cost, else starts the resets.
    void onTapWakeUp(engine::MenuItem* sender);
    /// Sends the reset of the next chibi in the list; false when the list is empty.
    bool reqResetChibi();
    void onResponseReset(const engine::HttpResponse& response);
    void showBuyCoinPopUp(engine::MenuItem* sender);
    void onTapBack(engine::MenuItem* sender);
    void keyBackClicked() override { onTapBack(nullptr); }

    // KEPConnectListener: only the replies to this screen's own refresh count.
    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;

    // For tests and the driver.
    const ReviveMarks& getMarks() const { return marks_; }
    int getCost() const { return marks_.cost(); }
    engine::MenuItemImage* getChibiButton(int chibiId) const;
    KEPChibiTimerSprite* getTimer(int chibiId) const;
    engine::Label* getCountdownLabel(int chibiId) const;
    engine::Sprite* getCrown(int chibiId) const;
    engine::MenuItemImage* getWakeUpButton() const { return wakeUpBtn_.get(); }
    engine::MenuItemImage* getBackButton() const { return backBtn_.get(); }
    engine::Label* getCoinLabel() const { return coinLabel_.get(); }
    engine::Label* getCostLabel() const { return costLabel_.get(); }
    engine::Label* getMessageLabel() const { return messageLabel_.get(); }
    bool isLoading() const { return loading_ != nullptr; }
    /// The chibi ids still to be reset, the next one last.
    const std::vector<int>& getResetList() const { return resetList_; }

private:
    enum Request { kRefreshThenPop = 1, kRefreshAndStay = 2 };

    void addBackdrop();
    void addCoinPanel();
    void addCostPanel();
    void addButtons();
    void addTutorialOnce();
    void showLoading();
    void hideLoading();
    /// The chain stopped: the overlay goes, the message shows and the player data is asked
    /// for again, so the coins and sleep times follow the server.
    void stopResets();
    void refreshPlayerData(Request kind);
    /// False once the player has left (back, or the scene is no longer the running one).
    bool isHere() const;
    void cancelReset();

    ReviveMarks marks_;
    std::vector<int> resetList_;
    bool left_ = false;
    OwnRequests own_;
    /// Shared with the reset's callback, which does nothing once this scene is gone.
    std::shared_ptr<KEPReviveScene*> self_;
    engine::HttpClient::RequestId resetRequest_ = 0;

    std::array<engine::RefPtr<engine::MenuItemImage>, kChibis + 1> buttons_; ///< index = chibi id
    std::array<engine::RefPtr<KEPChibiTimerSprite>, kChibis + 1> timers_;
    std::array<engine::RefPtr<engine::Label>, kChibis + 1> labels_;
    std::array<engine::RefPtr<engine::Sprite>, kChibis + 1> crowns_;
    engine::RefPtr<engine::Label> coinLabel_, costLabel_, messageLabel_;
    engine::RefPtr<engine::MenuItemImage> wakeUpBtn_, backBtn_;
    engine::RefPtr<engine::Node> loading_;
};
