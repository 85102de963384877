// The main menu, the hub of the game. Until the player has chosen how to sign in it shows
// the login panel (Facebook or guest, with a warning before playing as a guest); once
// signed in it logs in on the game server, loads the dress catalogue and shows the full
// menu (play, diary, boutique, coins, groups, settings) under the welcome panel. The chosen
// mode is kept as "loginState", so later launches sign in by themselves; the decisions are
// SignInRules', this layer shows them. It is the bridge's message listener for the
// Facebook login and share answers. The back key ends the application.
#pragma once

#include <string>

#include "base/RefPtr.h"
#include "bridge/KEPMsgListener.h"
#include "collection/DiaryParam.h"
#include "collection/KEPFBWelcome.h"
#include "match/ResultDestination.h"
#include "menu/Menu.h"
#include "menu/MenuItem.h"
#include "net/KEPConnectListener.h"
#include "net/PendingPurchases.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"

class KEPMainScene : public engine::Layer, public KEPConnectListener, public KEPMsgListener {
public:
    static constexpr float kFadeSeconds = 0.5f;
    /// The thirteen tutorial keys the full menu marks as shown once the player's level is above 1.
    static const char* const kTutorialKeys[13];

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<KEPMainScene> create();
    bool init() override;
    const char* className() const override { return "KEPMainScene"; }

    /// The voice, then the music; the first entry's sign-in (once per menu).
    void onEnterTransitionDidFinish() override;
    void keyBackClicked() override;
    void onRequestSuccess() override;
    void onRequestError(const std::string& message) override;
    void receiveMsg(const std::string& message) override;

    /// Enables or disables the menu shown now.
    void enableInput(bool enabled);
    /// A new main menu in place of this one, through a 0.5 s fade.
    void refreshTheScene();

    // Button handlers.
    void onTapLoginByFacebook(engine::MenuItem* button);
    void popGuestWarning();
    void onTapLoginByGuest(engine::MenuItem* button);
    void onTapFacebook();
    void onTapOption();
    void onTapPlayAfterLogin();
    void onTapDiary();
    void onTapBoutique();
    void onTapBuyCoin();
    void onTapGroup();

    /// What the menu shows now.
    enum class Shown { Nothing, LoginPanel, GuestWarning, FullMenu };
    Shown getShown() const { return shown_; }
    engine::Menu* getMenu() const { return menu_.get(); }
    KEPFBWelcome* getWelcome() const { return welcome_.get(); }
    engine::Sprite* getLogo() const { return logo_.get(); }
    /// "guest" or "facebook" once a login button chose; "" before.
    const std::string& getChosenMode() const { return chosenMode_; }

private:
    /// Where the sign-in with the game server stands.
    enum class Stage { Idle, DressList, Login, Credit };

    void addBackground();
    void scrollBackground(engine::Sprite* copy, bool first);
    void dropValentine();
    void addLogo(bool shine);
    void addShine();
    void firstEntry();
    void generateMenu(const std::string& state);
    void showLoginPanel();
    void logIn();
    void afterDressList();
    void afterLogin();
    /// Credits the next purchase paid earlier but not yet answered by the server; false
    /// when none is left in this pass.
    bool creditNextPending();
    void generateLoggedMenu();
    void markTutorialsShown();
    void pauseBackgrounds();
    void resumeBackgrounds();
    void push(const engine::RefPtr<engine::Scene>& scene);
    /// Pushes the diary book in `type` (the diary or the boutique).
    void openDiary(DIARY_TYPE type);
    /// The ids handed on from the equipped chibi and pet.
    static ProgressionIds equippedIds();
    static void playSfxClick();

    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<engine::Sprite> background_[2];
    engine::RefPtr<engine::Sprite> logo_;
    engine::RefPtr<KEPFBWelcome> welcome_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::Menu> loginMenu_;
    engine::RefPtr<engine::MenuItem> pressed_; ///< the Facebook button pressed last
    std::string chosenMode_;
    Stage stage_ = Stage::Idle;
    std::vector<PendingPurchases::Purchase> creditPass_; ///< kept purchases still to send after this sign-in
    Shown shown_ = Shown::Nothing;
    bool entered_ = false;
};
