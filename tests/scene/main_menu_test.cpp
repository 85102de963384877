// The main menu in the headless engine, the server client on a scripted transport: the login
// panel and the guest warning, the requests of a sign-in, the full menu with its welcome
// counters and the tutorial keys, where each button leads, the Java layer's messages, the
// voice and the music, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/KEPGlobal.h"
#include "audio/recording/RecordingAudioEngine.h"
#include "bridge/KEPManager.h"
#include "collection/KEPGroupScene.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "net/PendingPurchases.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "settings/KEPOptionScene.h"
#include "startup/KEPMainScene.h"
#include "collection/KEPDiaryLayer.h"
#include "progression/KEPMapRegionScene.h"
#include "progression/KEPReviveScene.h"
#include "store/KEPBuyPopUp.h"
#include "support/HeadlessEngine.h"
#include "text/Label.h"
#include "support/LogCapture.h"
#include "support/RecordingHttpClient.h"
#include "support/RecordingJavaLayer.h"

using engine::Director;
using Shown = KEPMainScene::Shown;
using Call = engine::RecordingAudioEngine::Call;

namespace {

// The reply the cases give to /listdress.php, the first request of a sign-in. The menu sends its
// second request once this has been answered.
const char* const kDressList = R"({"code":200,"dress":{"1":{"cost":"100"},"2":{"cost":"250"}}})";
// The effect expected first after a tap on a full-menu button. The diary and boutique cases expect
// the same file a second time, for the screen they open.
const char* const kClick = "sfx/sfx_home_back_btn_3_bal.mp3";

/// A guest player's login reply: that level and coins, three pets, two dresses, every chibi
/// asleep for `sleep` seconds (0: all awake).
std::string playerReply(int level, int gold = 5000, int sleep = 0) {
    // Builds the members of the "chibi" object: ids 1 to 9, each wearing the dress of its own
    // number, with a comma before each but the first. With sleep 300 the text begins
    // "1":{"equipped_dress":1,"wait_time":300},"2":{...
    std::string chibis;
    for (int id = 1; id <= 9; ++id) {
        if (id > 1) chibis += ",";
        chibis += "\"" + std::to_string(id) + "\":{\"equipped_dress\":" + std::to_string(id) +
                  ",\"wait_time\":" + std::to_string(sleep) + "}";
    }
    // Level and gold go in as quoted strings, the form the other replies here use too. The counter
    // checks rest on the rest of this text: pets 1, 3 and 12 make "3/90", dresses 2 and 5 make
    // "2/30". A change here changes those expectations.
    return R"({"code":200,"guest_id":4242,"player":{"level":")" + std::to_string(level) + R"(","gold":")" +
           std::to_string(gold) + R"(","chibi_id_equiped":"2","pet_id_equiped":"3","player_id":"g1"},"chibi":{)" + chibis +
           R"(},"pets":{"1":{"level":1},"3":{"level":2},"12":{"level":1}},"dress":{"2":{},"5":{}}})";
}

// Runs the real menu against recorded doubles of the transport, the Java layer, the audio and the
// log. A case opens the menu, answers its requests one by one in the order they were sent, and
// then looks at the scene tree and the records.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server client and the manager are singletons that outlive a case, so they are reset
        // both before and after it. Otherwise a player or a message listener could carry over into
        // the next test.
        connect = KEPConnect::singleton();
        connect->resetState();
        KEPManager::singleton()->resetState();
    }
    void TearDown() override {
        // Every picture and sound the menu asked for exists in the content.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
        KEPManager::singleton()->resetState();
        KEPGlobal::BGM_VOL = KEPGlobal::BGM_VOL_MAX; // the menu read them from the store
        KEPGlobal::SFX_VOL = KEPGlobal::SFX_VOL_MAX;
    }

    /// Opens the main menu with that "loginState" (nullptr: none stored), the server client
    /// online on the scripted transport.
    void open(const char* loginState) {
        // A null state writes nothing, and it does not delete a value already stored either. A
        // caller that wants the key unset has to delete it first.
        if (loginState) settings().setStringForKey("loginState", loginState);
        // The transport and the mode must be set before the launch, because a menu with a stored
        // sign-in sends its first request while it opens. After open("guest") returns,
        // /listdress.php is already in http.sent.
        connect->setHttpClient(&http);
        connect->setMode(KEPConnect::kOnline);
        Director::instance().reset(); // a case of a table starts over
        engine.launch([] { return KEPMainScene::scene(); });
    }
    /// A stored guest's sign-in, up to the full menu.
    void signInAsGuest(int level, int gold = 5000, int sleep = 0) {
        // The path checks below count from the first request, so http.sent must be empty on entry.
        // Tests that call this in a loop clear it before each round.
        open("guest");
        ASSERT_EQ(paths(), std::vector<std::string>{"/listdress.php"});
        answer(kDressList);
        ASSERT_EQ(paths().size(), 2u);
        // A guest id stored by an earlier case logs in; else the guest is created.
        EXPECT_EQ(paths()[1], settings().getIntegerForKey("guestId") > 1 ? "/login.php" : "/createplayer.php");
        answer(playerReply(level, gold, sleep));
        ASSERT_EQ(menu()->getShown(), Shown::FullMenu);
    }

    static engine::UserDefault& settings() { return engine::UserDefault::instance(); }
    // Walks the whole tree and keeps the first KEPMainScene it meets. A null root gives null, so
    // the result of opened() can be passed in directly.
    static KEPMainScene* menuIn(engine::Node* root) {
        KEPMainScene* found = nullptr;
        if (root) root->walk([&](engine::Node* n) {
            if (!found) found = dynamic_cast<KEPMainScene*>(n);
        });
        return found;
    }
    // Looked up afresh at each call, since a finished sign-in from the login panel puts a new menu
    // in place of the old one. A pointer kept across that change would mean the earlier menu.
    static KEPMainScene* menu() { return menuIn(Director::instance().getRunningScene()); }
    /// The request paths sent so far.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        // Cuts the base URL off by its length, so the tests compare just "/login.php" and the
        // like, whatever server address the client holds.
        for (auto& s : http.sent) out.push_back(s.request.url.substr(connect->getURL().size()));
        return out;
    }
    // Replies to the newest request, so at least one must have been sent. The reply may itself
    // trigger the next request, which then becomes the newest.
    void answer(const std::string& body) { http.reply(http.sent.size() - 1, body); }
    /// Taps the visible, enabled item showing `picture`; false when there is none.
    bool tap(const std::string& picture) {
        auto items = engine::findMenuItemsShowing(Director::instance().getRunningScene(), picture);
        if (items.empty()) return false;
        // The tap is a real touch at the item's centre, not a call of its callback. Anything lying
        // over the item can therefore take the touch first, and true means that a touch was made,
        // not that the item reacted.
        const engine::Vec2 at = items.front()->getWorldCenter();
        engine.touchDown(at);
        engine.touchUp(at);
        return true;
    }
    // Looks at plain sprites as well as buttons, and counts a sprite only if its parents are
    // visible too. A panel that is built but hidden does not match.
    bool shows(const std::string& picture) const {
        bool found = false;
        Director::instance().getRunningScene()->walk([&](engine::Node* n) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            found = found || (s && s->getPictureName() == picture && s->isVisibleInTree());
        });
        return found;
    }
    /// The scene a button opened: the incoming scene of the fade running now, or null.
    static engine::Scene* opened() {
        // The cast succeeds only while the fade is the running scene. Ask in the middle of the
        // fade: before it starts and after it ends the answer is null.
        auto* fade = dynamic_cast<engine::TransitionFade*>(Director::instance().getRunningScene());
        return fade ? fade->incoming() : nullptr;
    }
    // A static function of one signature for each layer type, so that the button table can hold
    // its address. A null scene gives false, which makes a button that opened nothing fail its
    // check.
    template <typename Layer>
    static bool holds(engine::Scene* scene) {
        bool found = false;
        if (scene) scene->walk([&](engine::Node* n) { found = found || dynamic_cast<Layer*>(n) != nullptr; });
        return found;
    }
    // Gives the paths in the order played, counted from the last clearEvents(). Comparing the
    // whole list also catches a sound played twice or one too many.
    std::vector<std::string> played(Call call) const {
        std::vector<std::string> out;
        for (auto& e : engine.audio().events())
            if (e.call == call) out.push_back(e.path);
        return out;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the
    // transport, the Java layer and the log capture.
    engine::test::HeadlessEngine engine;
    engine::test::RecordingHttpClient http;
    engine::test::RecordingJavaLayer java;
    engine::test::LogCapture log;
    KEPConnect* connect = nullptr;
};

TEST_F(MainMenuTest, WithoutASignInTheLoginPanelShowsAndNothingIsSent) {
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here. "Facebook" is among the unknown words because the value that counts is
    // "facebook", in lower case.
    for (const char* state : {static_cast<const char*>(nullptr), "none", "garbage", "Facebook"}) {
        SCOPED_TRACE(state ? state : "(unset)");
        if (!state) settings().deleteValueForKey("loginState");
        http.sent.clear();
        open(state);
        KEPMainScene* m = menu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getShown(), Shown::LoginPanel);
        EXPECT_TRUE(m->getLogo()->isVisible());
        EXPECT_TRUE(shows("UI/login/login_panel.png"));
        for (const char* button : {"UI/login/login_btn_fb_01.png", "UI/login/login_btn_guest_01.png",
                                   "UI/main_menu/main_btn_fb_01.png", "UI/main_menu/main_btn_settings_01.png"})
            EXPECT_EQ(engine::findMenuItemsShowing(m, button).size(), 1u) << button;
        EXPECT_TRUE(http.sent.empty());
        EXPECT_TRUE(java.sent.empty());
        // The menu listens for Java messages even when nobody is signed in, since the answer to a
        // Facebook login arrives that way.
        EXPECT_EQ(KEPManager::singleton()->getMsgListener(), m);
    }
}

TEST_F(MainMenuTest, TheGuestWarningLeadsToTheFirstGuestSignIn) {
    open("none");
    ASSERT_TRUE(tap("UI/login/login_btn_guest_01.png"));
    EXPECT_EQ(menu()->getShown(), Shown::GuestWarning);
    EXPECT_TRUE(shows("UI/notif/notif_guest_panel.png"));
    // The panel's buttons under the warning take no taps.
    tap("UI/login/login_btn_guest_01.png");
    tap("UI/main_menu/main_btn_settings_01.png");
    // The settings button would have started a fade to the options and the guest button a request.
    // No fade and no request mean that the warning kept both touches.
    EXPECT_EQ(opened(), nullptr);
    EXPECT_TRUE(http.sent.empty());

    // The words beside the tick take the tap too (players tap the text).
    engine::Label* okay = nullptr;
    Director::instance().getRunningScene()->walk([&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->getString() == "That's okay!") okay = l;
    });
    ASSERT_NE(okay, nullptr);
    // Aims at three quarters of the label's width and half its height, well into the words. For a
    // label 100 wide and 20 high that is the local point (75, 10).
    const engine::Vec2 words = okay->convertToWorldSpace({okay->getContentSize().width * 0.75f, okay->getContentSize().height / 2});
    engine.touchDown(words);
    engine.touchUp(words);
    EXPECT_EQ(menu()->getChosenMode(), "guest");
    EXPECT_FALSE(menu()->getMenu()->isEnabled()) << "no second tap while signing in";
    ASSERT_EQ(paths(), std::vector<std::string>{"/listdress.php"});
    answer(kDressList);
    ASSERT_EQ(paths(), (std::vector<std::string>{"/listdress.php", "/createplayer.php"}));
    answer(playerReply(1));
    EXPECT_EQ(settings().getStringForKey("loginState"), "guest");

    // A new menu signs in again by itself, this time with the stored guest id.
    engine.advance(0.6f);
    // By now the fade to the new menu is over. That menu found "guest" in the store and waits for
    // its dress list, so it shows neither the login panel nor the full menu.
    ASSERT_EQ(menu()->getShown(), Shown::Nothing);
    answer(kDressList);
    answer(playerReply(1));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/listdress.php", "/createplayer.php", "/listdress.php", "/login.php"}));
    EXPECT_EQ(menu()->getShown(), Shown::FullMenu);
    EXPECT_FALSE(menu()->getLogo()->isVisible());
    EXPECT_EQ(menu()->getWelcome()->getGreeting(), "Welcome, Guest,");
    // Two menus were opened, but only the second started with "guest" stored, so the line is
    // expected once.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "loginstate = guest"), 1);
}

TEST_F(MainMenuTest, TheFullMenuAndItsCounters) {
    signInAsGuest(13, 5000);
    KEPMainScene* m = menu();
    for (const char* button : {"updating/main_btn_play_01.png", "UI/main_menu/home_btn_diary_01.png",
                               "UI/main_menu/home_btn_boutique_01.png", "UI/main_menu/home_btn_coins_1.png",
                               "UI/main_menu/home_btn_group_01.png", "UI/main_menu/home_btn_settings_1.png"})
        EXPECT_EQ(engine::findMenuItemsShowing(m, button).size(), 1u) << button;
    EXPECT_TRUE(shows("UI/main_menu/home_panel_3.png"));
    EXPECT_TRUE(shows("UI/main_menu/icon_guestuser.png"));
    KEPFBWelcome* w = m->getWelcome();
    // The level counter shows the levels finished, one less than the player's level: 13 gives
    // "12/90", and level 1 further down gives "0/90".
    EXPECT_EQ(w->getLevelText(), "12/90");
    EXPECT_EQ(w->getPetsText(), "3/90");
    EXPECT_EQ(w->getDressesText(), "2/30");
    EXPECT_EQ(w->getCoinsText(), "5000");

    // The counters follow the player data every second.
    engine::HttpResponse reply;
    reply.succeeded = true;
    // Pets and dresses are added to those already owned while level and gold are replaced: three
    // pets and pet 20 make 4, two dresses and dress 9 make 3, and 5000 coins become 40.
    reply.body = R"({"code":200,"player":{"level":"1","gold":"40"},"pets":{"20":{}},"dress":{"9":{}}})";
    connect->onReceive("reqUpdate", reply);
    // Half a second is short of the one-second refresh, so the old number still stands. The next
    // 0.6 seconds bring the total to 1.1 and take it past the refresh.
    engine.advance(0.5f);
    EXPECT_EQ(w->getCoinsText(), "5000");
    engine.advance(0.6f);
    EXPECT_EQ(w->getLevelText(), "0/90");
    EXPECT_EQ(w->getPetsText(), "4/90");
    EXPECT_EQ(w->getDressesText(), "3/30");
    EXPECT_EQ(w->getCoinsText(), "40");
}

TEST_F(MainMenuTest, AboveLevelOneTheTutorialsAreMarkedShown) {
    for (int level : {1, 2, 40}) {
        SCOPED_TRACE(level);
        // The store keeps its values from one round to the next. Without this, the keys set at
        // level 2 would let level 40 pass even if nothing were written there.
        for (const char* key : KEPMainScene::kTutorialKeys) settings().deleteValueForKey(key);
        http.sent.clear();
        signInAsGuest(level);
        for (const char* key : KEPMainScene::kTutorialKeys)
            EXPECT_EQ(settings().getBoolForKey(key, false), level > 1) << key;
    }
}

TEST_F(MainMenuTest, PurchasesKeptFromAnEarlierRunAreCreditedAfterTheSignIn) {
    struct Case {
        const char* what;
        const char* reply; ///< nullptr: the server cannot be reached
        bool kept;
    } cases[] = {
        {"credited", R"({"code":200,"description":"Success","player":{"gold":"185000"}})", false},
        {"server still down", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        http.sent.clear();
        // Each use makes a new PendingPurchases object, so the list lives in storage behind it and
        // not in the object. The purchase has to be there before the menu opens and signs in.
        PendingPurchases().remember(2, "tx-kept");
        // The steps of signInAsGuest are written out here because that helper expects the full
        // menu right after the player reply, and here /buyitem.php comes in between.
        open("guest");
        answer(kDressList);
        answer(playerReply(5));
        ASSERT_EQ(paths().back(), "/buyitem.php");
        EXPECT_NE(http.sent.back().request.body.find(R"("receipt":"tx-kept")"), std::string::npos);
        EXPECT_NE(menu()->getShown(), Shown::FullMenu) << "the menu waits for the credit";
        if (c.reply) answer(c.reply);
        else http.reply(http.sent.size() - 1, "", false);
        // The menu opens whether or not the credit succeeded. A server that cannot be reached
        // leaves the purchase kept for a later sign-in but does not block the player.
        EXPECT_EQ(menu()->getShown(), Shown::FullMenu);
        EXPECT_EQ(paths().size(), 3u) << "each kept purchase is sent once a sign-in";
        EXPECT_EQ(!PendingPurchases().empty(), c.kept);
        // The second case leaves its purchase in storage, where it would add a request to later
        // guest sign-ins.
        PendingPurchases().forget("tx-kept");
    }
}

TEST_F(MainMenuTest, WhereEachButtonLeads) {
    struct Case {
        const char* button;
        int sleep; ///< every chibi's sleep time
        // A pushed screen lies on top of the menu and leaves two scenes on the stack; a replacing
        // one leaves one. With a chibi awake, play replaces the menu by the map; with all nine
        // asleep it pushes the revive screen.
        bool pushed;
        bool (*holdsScreen)(engine::Scene*);
        bool openingSound = false; ///< the screen plays one of its own as it is built
    } cases[] = {
        {"updating/main_btn_play_01.png", 0, false, &holds<KEPMapRegionScene>},
        {"updating/main_btn_play_01.png", 300, true, &holds<KEPReviveScene>}, // all nine asleep
        {"UI/main_menu/home_btn_diary_01.png", 0, true, &holds<KEPDiaryLayer>, true},
        {"UI/main_menu/home_btn_boutique_01.png", 0, true, &holds<KEPDiaryLayer>, true},
        {"UI/main_menu/home_btn_coins_1.png", 0, true, &holds<KEPBuyPopUp>},
        {"UI/main_menu/home_btn_group_01.png", 0, true, &holds<KEPGroupScene>},
        {"UI/main_menu/home_btn_settings_1.png", 0, true, &holds<KEPOptionScene>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        http.sent.clear();
        signInAsGuest(5, 5000, c.sleep);
        // Drops the sounds of the menu's opening, so that the list compared below holds just what
        // the tap caused.
        engine.audio().clearEvents();
        KEPMainScene* m = menu();
        ASSERT_TRUE(tap(c.button));
        std::vector<std::string> sounds{kClick};
        if (c.openingSound) sounds.push_back("sfx/sfx_home_back_btn_3_bal.mp3"); // the book opening
        EXPECT_EQ(played(Call::PlayEffect), sounds);
        EXPECT_FALSE(m->getMenu()->isEnabled());
        // At 0.3 seconds the fade is still running and opened() can see the new scene. A further
        // 0.3 seconds finish it, and then the stack size is final.
        engine.advance(0.3f);
        EXPECT_TRUE(c.holdsScreen(opened()));
        engine.advance(0.3f);
        EXPECT_EQ(Director::instance().sceneStackSize(), c.pushed ? 2u : 1u);
        if (c.pushed) {
            // Back from the pushed screen, the menu takes taps again.
            Director::instance().popScene();
            engine.step(2);
            ASSERT_NE(menu(), nullptr);
            // The tap had disabled this menu, and returning to it has to enable it again.
            // Otherwise the player would come back to buttons that do nothing.
            EXPECT_TRUE(menu()->getMenu()->isEnabled());
        }
    }
}

TEST_F(MainMenuTest, TheLoginPanelsSettingsButtonPushesTheOptions) {
    open("none");
    ASSERT_TRUE(tap("UI/main_menu/main_btn_settings_01.png"));
    engine.advance(0.3f);
    EXPECT_TRUE(holds<KEPOptionScene>(opened()));
}

TEST_F(MainMenuTest, FacebookButtonsAskTheJavaLayer) {
    open("none");
    ASSERT_TRUE(tap("UI/login/login_btn_fb_01.png"));
    EXPECT_EQ(menu()->getChosenMode(), "facebook");
    // The search finds visible, enabled items only, so an empty result means that the button
    // cannot be tapped again for now.
    EXPECT_TRUE(engine::findMenuItemsShowing(menu(), "UI/login/login_btn_fb_01.png").empty()) << "the pressed button rests";
    EXPECT_TRUE(java.sent.empty());
    // The request to the Java layer goes out with a delay: none right after the tap, one within
    // half a second. The button comes back a second later, even though no answer has arrived.
    engine.advance(0.5f);
    EXPECT_EQ(java.sent, std::vector<std::string>{"LoginFB"});
    engine.advance(1.0f);
    EXPECT_EQ(engine::findMenuItemsShowing(menu(), "UI/login/login_btn_fb_01.png").size(), 1u);

    ASSERT_TRUE(tap("UI/main_menu/main_btn_fb_01.png"));
    engine.advance(0.5f);
    EXPECT_EQ(java.sent, (std::vector<std::string>{"LoginFB", "InviteFB"}));
    KEPManager::singleton()->receiveMsgFromJava(R"({"msg":"SHARE SUCCESS"})");
    engine.step(2);
    EXPECT_EQ(menu()->getShown(), Shown::LoginPanel) << "a share answer changes nothing else";
    EXPECT_EQ(opened(), nullptr);
}

TEST_F(MainMenuTest, LoginAnswersFromTheJavaLayer) {
    struct Case {
        const char* message;
        const char* stored;
    } cases[] = {
        {R"({"msg":"LOGIN SUCCESS","userId":"100001","userName":"Ada Plum","accessToken":"tok-ada"})", "facebook"},
        {R"({"msg":"LOGIN SUCCESS","userId":"100001","userName":"Ada Plum"})", "none"},
        {R"({"msg":"LOGIN SUCCESS","userId":"100001","accessToken":""})", "none"},
        {R"({"msg":"LOGIN FAIL"})", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case needs a manager without the token an earlier login left behind, because the
        // menu asks the Java layer only when it has none.
        KEPManager::singleton()->resetState();
        java.sent.clear();
        open("facebook");
        EXPECT_EQ(java.sent, std::vector<std::string>{"LoginFB"}) << "no token yet: the Java layer is asked";
        EXPECT_TRUE(http.sent.empty());
        KEPManager::singleton()->receiveMsgFromJava(c.message);
        engine.step(2);
        // What counts is a token that is present and not empty. A success message without one, or
        // with "", is stored as "none", just like a failed login.
        EXPECT_EQ(settings().getStringForKey("loginState"), c.stored);
        ASSERT_NE(opened(), nullptr) << "a new main menu";
        EXPECT_NE(menuIn(opened()), nullptr);
        engine.advance(0.6f);
        // A login without a token does not ask again: the new menu shows the login panel.
        if (std::string(c.stored) == "none") {
            EXPECT_EQ(menu()->getShown(), Shown::LoginPanel);
            EXPECT_EQ(java.sent, std::vector<std::string>{"LoginFB"});
        } else {
            // With a token the new menu goes on by itself, and its first request is the dress
            // list, as for a guest.
            EXPECT_EQ(paths().back(), "/listdress.php");
        }
        // The first case leaves a request in the list, and the next one expects it to be empty
        // after opening.
        http.sent.clear();
    }
}

TEST_F(MainMenuTest, VoiceThenMusicUnlessSwitchedOff) {
    struct Case {
        // The stored volume is held to the range 0 to 1: -3 becomes 0 and 7 becomes 1, while 0.25
        // stays as it is.
        float stored, volume;
    } cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {-3.0f, 0.0f}, {7.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const float bgm = c.volume;
        settings().setFloatForKey("bgm", c.stored);
        open("none");
        // The voice is expected in all four cases, also at volume 0: this setting governs the
        // music, not the effects.
        EXPECT_EQ(played(Call::PlayEffect), std::vector<std::string>{"sfx/vo_chibi_chibi.mp3"});
        engine.audio().clearEvents();
        // The music follows the voice within 3.1 seconds. At volume 0 it is not started at all,
        // rather than started silently.
        engine.advance(3.1f);
        EXPECT_EQ(played(Call::PlayMusic),
                  bgm > 0 ? std::vector<std::string>{"bgm/BGM_Chibi_Main_Menu_REV.mp3"} : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(engine.audio().backgroundMusicVolume(), bgm);
        EXPECT_FLOAT_EQ(KEPGlobal::BGM_VOL, bgm);
    }
}

TEST_F(MainMenuTest, FallingHeartsComeAndGo) {
    open("none");
    // Counts sprites that are direct children of the menu and whose picture name begins with the
    // heart prefix; rfind with position 0 tests just the start of the name.
    auto hearts = [&] {
        int n = 0;
        menu()->walk([&](engine::Node* node) {
            auto* s = dynamic_cast<engine::Sprite*>(node);
            n += s && s->getParent() == menu() && s->getPictureName().rfind("updating/icon_valentine", 0) == 0;
        });
        return n;
    };
    engine.advance(7.0f);
    EXPECT_GE(hearts(), 3);
    const int soon = hearts();
    // At three or more hearts in 7 seconds, another 30 seconds would add about a dozen if none
    // were removed. The upper limit of 6 shows that they go, the lower one that new ones keep
    // coming.
    engine.advance(30.0f);
    EXPECT_LE(hearts(), 6) << "each heart is removed when it has fallen";
    EXPECT_GE(hearts(), soon - 1);
}

TEST_F(MainMenuTest, TheBackKeyEndsTheApplication) {
    open("none");
    // The key is only queued here; the step that follows handles it.
    Director::instance().queueBackKey();
    engine.step();
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(MainMenuTest, ARequestFailureLeadsToTheConnectionErrorScene) {
    open("guest");
    // The third argument marks the transport as failed, so the empty body is no server answer.
    // Request 0 is the dress list, which means that even the first step of a sign-in leads to the
    // error scene.
    http.reply(0, "", false);
    EXPECT_TRUE(std::find(log.lines().begin(), log.lines().end(), "Req ERROR: Request failed") != log.lines().end());
    engine.step(2);
    EXPECT_NE(opened(), nullptr) << "the connection-error scene";
}

} // namespace
