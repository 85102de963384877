// The match's pause button and the three layers behind it: the pause panel (settings, back to
// the main menu, resume), the leave confirmation and the sound settings (music and effects on
// or off, shared with the options). Pausing stops the whole engine, so the clock, the board
// and every animation stand still; the application going to the background pauses through
// here too (pauseByApp, through the bridge singleton that keeps this screen registered).
// The decisions live in PauseFlow and OptionRows; this node shows them.
#pragma once

#include <cstdint>
#include <string>

#include "base/RefPtr.h"
#include "match/KEPPauseHost.h"
#include "match/PauseFlow.h"
#include "menu/Menu.h"
#include "menu/MenuItemImage.h"
#include "net/KEPConnectListener.h"
#include "nodes/Layer.h"
#include "settings/OptionRows.h"

class KEPPauseScreen : public engine::Layer, public KEPConnectListener {
public:
    /// Builds the button and the layers over `host` (the match, not owned) and registers
    /// with the bridge as the screen to pause; the registration ends when the screen leaves
    /// the running scene or dies.
    static engine::RefPtr<KEPPauseScreen> create(KEPPauseHost* host);
    bool initWithHost(KEPPauseHost* host);
    ~KEPPauseScreen() override;
    const char* className() const override { return "KEPPauseScreen"; }

    /// The match turns the pause button on after its countdown and after the offer's extra
    /// time, and off at game over.
    void enableBtnPause(bool enabled);
    /// Pauses, unless already paused or the pause button is off.
    void pauseByApp();

    /// The engine is paused by this screen; the match passes no touches to the board then.
    bool isPaused() const { return flow_.isPaused(); }
    /// Paused, or on the way out after the leave was confirmed: the match takes no touches.
    bool holdsMatch() const { return flow_.isPaused() || flow_.isLeaving(); }
    bool isLeaving() const { return flow_.isLeaving(); }
    PauseFlow::Shown shownLayer() const { return flow_.shown(); }
    bool isBtnPauseEnabled() const { return flow_.isButtonEnabled(); }
    engine::MenuItemImage* getPauseButton() const { return btnPause_.get(); }
    /// The ok (`ok` true) or no-way button of settings row 1..3; null until the settings
    /// layer was first shown.
    engine::MenuItemImage* rowButton(int row, bool ok) const;
    OptionRows::States rowStates(int row) const { return rows_.states(row); }

    // Handlers. pauseGame is the pause button's, the resume button's, the leave layer's close
    // and the settings' confirm: it pauses a running match and resumes a paused one.
    void pauseGame();
    void onTapSetting();
    void onTapHome();
    void onTapPopOk();
    void onTapOptOk(engine::MenuItem* sender);
    void onTapNoway(engine::MenuItem* sender);
    /// Pauses; on the pause panel resumes; on the leave or settings layer steps back to the panel.
    void keyBackClicked() override;

    /// While paused every touch stops here, so that nothing under the layers reacts.
    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;
    using engine::Layer::onExit;

    /// The abandoned match's report was taken (or failed): the main menu.
    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;

private:
    void buildPauseButton();
    void buildPauseLayer();
    void buildLeaveLayer();
    void buildSettingsLayer();
    engine::RefPtr<engine::Node> newLayer();
    void showLayers();
    void tapRow(int row, bool ok);
    void showRowStates(int row);
    void goToMainMenu();
    void unregister();

    KEPPauseHost* host_ = nullptr;
    PauseFlow flow_;
    OptionRows rows_;
    engine::RefPtr<engine::MenuItemImage> btnPause_;
    engine::RefPtr<engine::Node> pauseLayer_, leaveLayer_, settingsLayer_;
    engine::RefPtr<engine::Menu> leaveMenu_;
    engine::RefPtr<engine::MenuItemImage> okButtons_[OptionRows::kRows];
    engine::RefPtr<engine::MenuItemImage> nowayButtons_[OptionRows::kRows];
    uint64_t reportRequest_ = 0; ///< the server client's number of the leave's report, 0 = none
    bool menuOnItsWay_ = false;
};
