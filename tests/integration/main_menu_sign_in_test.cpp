// The main menu's sign-in against the real game server on 127.0.0.1, with the graph API
// stand-in for the Facebook picture and a recording Java layer that the test answers: what
// each stored "loginState" shows and sends, the first guest sign-in and the relaunch that
// signs in without a tap, and the Facebook sign-in with its picture, kept for the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DevServices.h"
#include "bridge/KEPManager.h"
#include "director/Director.h"
#include "integration/ServerHarness.h"
#include "integration/TestServer.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "startup/KEPMainScene.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/RecordingJavaLayer.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
using Shown = KEPMainScene::Shown;

const char* const kAdaToken = "plumette-dev-token-ada";
const char* const kAdaLogin =
    R"({"msg":"LOGIN SUCCESS","userId":"100001","userName":"Ada Plum","accessToken":"plumette-dev-token-ada"})";

class MainMenuSignIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        devservices::mountDevServices(graph.routes(), {});
        graph.routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(graph.start());
        server.verifier.users[kAdaToken] = {"100001", "Ada Plum"};
        startProcess();
    }
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        KEPConnect::singleton()->resetState();
        KEPManager::singleton()->resetState();
    }

    /// A fresh process on this device: nothing in memory, the settings and files kept; the
    /// server client online, as the version check leaves it.
    void startProcess() {
        KEPConnect* connect = KEPConnect::singleton();
        connect->resetState();
        DeploymentConfig config = server.deployment();
        config.graphUrl = graph.url("/dev/graph");
        connect->setDeployment(config);
        connect->setMode(KEPConnect::kOnline);
        KEPManager::singleton()->resetState();
        KEPManager::singleton()->setJavaLayer(&java);
    }
    /// Opens the main menu with that "loginState" stored.
    void launch(const char* loginState) {
        UserDefault::instance().setStringForKey("loginState", loginState);
        Director::instance().reset();
        engine.launch([] { return KEPMainScene::scene(); });
    }
    void relaunch(const char* loginState) {
        startProcess();
        log.clear();
        launch(loginState);
    }

    static KEPMainScene* menu() {
        KEPMainScene* found = nullptr;
        Director::instance().getRunningScene()->walk([&](Node* n) {
            if (!found) found = dynamic_cast<KEPMainScene*>(n);
        });
        return found;
    }
    /// Frames until `done`, at most `wall` of real time (replies take real time).
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    bool fullMenuShown() {
        return stepUntil([&] {
            KEPMainScene* m = Director::instance().isChangingScene() ? nullptr : menu();
            return m && m->getShown() == Shown::FullMenu && !m->getWelcome()->isDownloading();
        });
    }
    bool tap(const std::string& picture) {
        auto items = findMenuItemsShowing(Director::instance().getRunningScene(), picture);
        if (items.empty()) return false;
        engine.touchDown(items.front()->getWorldCenter());
        engine.touchUp(items.front()->getWorldCenter());
        return true;
    }
    /// The requests sent, each as its address without the host ("/login.php", "/dev/graph/...").
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (auto& line : log.lines()) {
            if (line.rfind("REQUEST:", 0) != 0) continue;
            const size_t path = line.find('/', line.find("//") + 2);
            out.push_back(line.substr(path));
        }
        return out;
    }
    static std::string stored() { return UserDefault::instance().getStringForKey("loginState"); }

    ServerHarness server;
    TestServer graph;
    HeadlessEngine engine; // after the servers: its settings file and folders are the game's
    RecordingJavaLayer java;
    LogCapture log;
};

const char* const kPicture = "/dev/graph/v2.2/100001/picture?type=large&redirect=false&width=64&height=64";

TEST_F(MainMenuSignIn, WhatEachStoredStateShowsAndSends) {
    struct Case {
        const char* state;
        Shown shown;
        std::vector<std::string> sent;      ///< to the game server
        std::vector<std::string> javaSent;  ///< to the Java layer
    } cases[] = {
        {"none", Shown::LoginPanel, {}, {}},
        {"guest", Shown::FullMenu, {"/listdress.php", "/createplayer.php"}, {}},
        {"facebook", Shown::Nothing, {}, {"LoginFB"}},
        {"garbage", Shown::LoginPanel, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        UserDefault::instance().setIntegerForKey("guestId", 0);
        java.sent.clear();
        relaunch(c.state);
        if (c.shown == Shown::FullMenu) ASSERT_TRUE(fullMenuShown());
        else engine.advance(2.0f);
        EXPECT_EQ(menu()->getShown(), c.shown);
        EXPECT_EQ(requests(), c.sent);
        EXPECT_EQ(java.sent, c.javaSent);
        EXPECT_EQ(menu()->getLogo()->isVisible(), c.shown == Shown::LoginPanel);
    }
}

TEST_F(MainMenuSignIn, TheFirstGuestSignInAndTheRelaunch) {
    launch("none");
    ASSERT_TRUE(tap("UI/login/login_btn_guest_01.png"));
    ASSERT_TRUE(tap("UI/btn_confirmed_01.png"));
    ASSERT_TRUE(fullMenuShown());
    // The guest login goes out twice: once before "guest" is stored, once in the new menu.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/listdress.php", "/createplayer.php", "/listdress.php", "/login.php"}));
    EXPECT_EQ(stored(), "guest");
    const int guestId = UserDefault::instance().getIntegerForKey("guestId");
    ASSERT_GT(guestId, 1);
    KEPFBWelcome* w = menu()->getWelcome();
    EXPECT_EQ(w->getGreeting(), "Welcome, Guest,");
    const nlohmann::json player = server.player(guestId)["player"];
    EXPECT_EQ(w->getLevelText(), std::to_string(std::stoi(player.value("level", "0")) - 1) + "/90");
    EXPECT_EQ(w->getCoinsText(), player.value("gold", "?"));

    // A later launch signs the same guest in without a tap.
    relaunch("guest");
    ASSERT_TRUE(fullMenuShown());
    EXPECT_EQ(requests(), (std::vector<std::string>{"/listdress.php", "/login.php"}));
    EXPECT_EQ(KEPConnect::singleton()->getGuestId(), guestId);
    EXPECT_EQ(menu()->getWelcome()->getGreeting(), "Welcome, Guest,");
    EXPECT_TRUE(java.sent.empty());
}

TEST_F(MainMenuSignIn, TheFacebookSignInWithItsPictureAndTheRelaunch) {
    launch("none");
    ASSERT_TRUE(tap("UI/login/login_btn_fb_01.png"));
    engine.advance(0.6f);
    ASSERT_EQ(java.sent, std::vector<std::string>{"LoginFB"});
    KEPManager::singleton()->receiveMsgFromJava(kAdaLogin);
    ASSERT_TRUE(fullMenuShown());
    EXPECT_EQ(stored(), "facebook");
    // A Facebook player new to the server is created on the refused first login.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/listdress.php", "/login.php", "/createplayer.php", kPicture,
                                                    "/dev/graph/pictures/100001.png"}));
    KEPFBWelcome* w = menu()->getWelcome();
    EXPECT_EQ(w->getGreeting(), "Welcome, Ada Plum");
    ASSERT_NE(w->getPicture(), nullptr);
    EXPECT_EQ(w->getPicture()->getPictureName(), FileUtils::instance().writablePath() + "me.png");

    // The next start: the Java layer is asked again, the kept picture is shown without a download.
    java.sent.clear();
    relaunch("facebook");
    engine.advance(0.2f);
    ASSERT_EQ(java.sent, std::vector<std::string>{"LoginFB"});
    KEPManager::singleton()->receiveMsgFromJava(kAdaLogin);
    ASSERT_TRUE(fullMenuShown());
    EXPECT_EQ(requests(), (std::vector<std::string>{"/listdress.php", "/login.php"}));
    ASSERT_NE(menu()->getWelcome()->getPicture(), nullptr);
    EXPECT_EQ(menu()->getWelcome()->getGreeting(), "Welcome, Ada Plum");
    EXPECT_EQ(java.sent, std::vector<std::string>{"LoginFB"}) << "asked once";
}

TEST_F(MainMenuSignIn, AFailedFacebookLoginReturnsToTheLoginPanel) {
    for (const char* answer : {R"({"msg":"LOGIN FAIL"})", R"({"msg":"LOGIN SUCCESS","userId":"100001","userName":"Ada"})"}) {
        SCOPED_TRACE(answer);
        java.sent.clear();
        relaunch("facebook");
        engine.advance(0.2f);
        KEPManager::singleton()->receiveMsgFromJava(answer);
        engine.advance(2.0f);
        EXPECT_EQ(stored(), "none");
        EXPECT_EQ(menu()->getShown(), Shown::LoginPanel);
        EXPECT_EQ(java.sent, std::vector<std::string>{"LoginFB"}) << "not asked again and again";
        EXPECT_TRUE(requests().empty());
    }
}

} // namespace
} // namespace engine::test
