// The splash and the version check's screen: the logo on white with its jingle handing over
// to the check after its fade-in and wait, the check's layout (background, panel, status line,
// nine mini chibis with their balloons), the balloons blinking in turn, the version request
// sent once the entering fade is over, touches ignored until an error, the listener cleared
// when the check leaves, and the portal sign-in opened without a stored portal user. Outcomes against a real server: tests/integration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "director/Director.h"
#include "net/KEPConnect.h"
#include "nodes/LayerColor.h"
#include "nodes/Sprite.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "startup/KEPCheckVersion.h"
#include "startup/KEPSplashScene.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

using namespace engine;

namespace {

// Finds a node of the running scene by its class name and gives null when there is no scene or no
// match. During a fade to another scene the new scene's nodes are not found yet, which the splash
// test uses to see when the fade ends.
template <class T>
T* find(const char* name) {
    T* found = nullptr;
    if (Node* root = Director::instance().getRunningScene())
        root->walk([&](Node* n) {
            // The walk goes on after a hit, so `found` guards the first match against later ones.
            // A node with the right name but another type leaves the result null.
            if (!found && std::string(name) == n->className()) found = dynamic_cast<T*>(n);
        });
    return found;
}

// Direct children only, and only those whose class name is exactly "Sprite". A sprite hanging on
// another sprite, such as a chibi's balloon, is therefore not in the list.
std::vector<Sprite*> spritesUnder(Node* parent) {
    std::vector<Sprite*> sprites;
    for (const auto& child : parent->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child.get()); s && std::string(s->className()) == "Sprite") sprites.push_back(s);
    return sprites;
}

// Leaves the connection mode to the screens under test, unlike a fixture that sets it; the splash
// test checks that it ends up online.
class StartupScreens : public ::testing::Test {
protected:
    void SetUp() override {
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setHttpClient(&http);
    }
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
    }
    // Asks for exactly one request in all, so a repeated version request or any other call makes
    // it false as well.
    bool versionRequested() const {
        return http.sent.size() == 1 && http.sent[0].request.url.ends_with("/version.php");
    }

    test::HeadlessEngine engine;
    test::RecordingHttpClient http;
    KEPConnect* connect = nullptr;
};

TEST_F(StartupScreens, TheSplashFadesTheLogoInOnWhiteThenHandsOverToTheCheck) {
    engine.launch([] { return KEPSplashScene::scene(); });
    auto* splash = find<KEPSplashScene>("KEPSplashScene");
    ASSERT_NE(splash, nullptr);
    auto* white = find<LayerColor>("LayerColor");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_EQ(white->getPosition(), Vec2(0, 0));
    // The white layer is not in this list because its class name differs, which leaves the logo as
    // the single entry.
    const std::vector<Sprite*> sprites = spritesUnder(splash);
    ASSERT_EQ(sprites.size(), 1u);
    Sprite* logo = sprites[0];
    EXPECT_EQ(logo->getPictureName(), "splash/splash_logo.png");
    EXPECT_EQ(logo->getPosition(), Vec2(320, 480));
    ASSERT_FALSE(engine.audio().events().empty());
    EXPECT_EQ(engine.audio().events()[0].call, RecordingAudioEngine::Call::PlayEffect);
    EXPECT_EQ(engine.audio().events()[0].path, "sfx/logo_intro_3.mp3");
    EXPECT_TRUE(engine.audio().events()[0].found);

    // The logo fades in over 5 s, stays 2 s, then a 0.5 s fade leads to the check. Frames
    // counted from the end of the launch.
    std::vector<uint8_t> opacity;
    // -1 stands for "not yet". Later it holds the number of opacity samples taken when the scene
    // change was first seen.
    int changeStarted = -1;
    // The expected 5 + 2 + 0.5 s make about 450 frames at 60 a second; the limit of 540 ends the
    // loop if the check never comes. The logo is read only while the check is not found, so it is
    // not touched after the splash has gone.
    for (int frame = 0; frame < 9 * 60 && find<KEPCheckVersion>("KEPCheckVersion") == nullptr; ++frame) {
        opacity.push_back(logo->getOpacity());
        if (changeStarted < 0 && Director::instance().isChangingScene()) changeStarted = int(opacity.size());
        if (changeStarted < 0) {
            EXPECT_TRUE(http.sent.empty()) << "the check starts once its fade is over";
        }
        engine.step();
    }
    // The index of the first fully opaque frame, from which the other times are measured.
    const int opaque = int(std::find(opacity.begin(), opacity.end(), 255) - opacity.begin());
    // Also keeps the index opaque - 150 below from becoming negative.
    ASSERT_GT(opaque, 150);
    // 150 frames are 2.5 s, half of the fade-in, where the opacity should be 255 / 2, about 128.
    // At 30 frames before the end nine tenths are done: 0.9 x 255 is about 230.
    EXPECT_NEAR(opacity[size_t(opaque - 150)], 128, 4) << "half way through the 5 s fade-in";
    EXPECT_NEAR(opacity[size_t(opaque - 30)], 230, 4) << "a tenth before its end";
    EXPECT_NEAR(changeStarted - opaque, 2 * 60, 2) << "the 2 s wait";
    EXPECT_NEAR(int(opacity.size()) - changeStarted, 30, 2) << "the 0.5 s fade to the check";
    EXPECT_NE(find<KEPCheckVersion>("KEPCheckVersion"), nullptr);
    EXPECT_EQ(find<KEPSplashScene>("KEPSplashScene"), nullptr);
    EXPECT_EQ(connect->getMode(), KEPConnect::kOnline);
    EXPECT_TRUE(versionRequested());
    // The check has made itself the listener, so the version reply will reach it.
    EXPECT_EQ(connect->getListener(), find<KEPCheckVersion>("KEPCheckVersion"));
}

TEST_F(StartupScreens, TheCheckShowsItsPanelStatusLineAndNineChibisWithBalloons) {
    engine.launch([] { return KEPCheckVersion::scene(); });
    auto* check = find<KEPCheckVersion>("KEPCheckVersion");
    ASSERT_NE(check, nullptr);
    const std::vector<Sprite*> sprites = spritesUnder(check);
    // The background, the panel and nine chibis. The balloons are children of the chibis and do
    // not count here.
    ASSERT_EQ(sprites.size(), 11u);
    EXPECT_EQ(sprites[0]->getPictureName(), "updating/update_bg.png");
    EXPECT_EQ(sprites[0]->getPosition(), Vec2(320, 480));
    EXPECT_EQ(sprites[0]->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprites[1]->getPictureName(), "updating/update_panel.png");
    EXPECT_EQ(sprites[1]->getPosition(), Vec2(0, 40));
    EXPECT_EQ(sprites[1]->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(sprites[1]->getContentSize().width, 640);

    auto* label = find<Label>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "check internet connection..");
    EXPECT_EQ(label->getFontName(), "fonts/Cutie Patootie.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 35);
    EXPECT_EQ(label->getColor(), Color3B(151, 107, 114));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(label->getPosition(), Vec2(320, 150));

    // The four balloon pictures repeat, starting from the second: chibi i has picture i % 4 + 1,
    // so chibi 3 has 4, chibi 4 has 1 and chibi 9 has 2.
    const int balloonPicture[9] = {2, 3, 4, 1, 2, 3, 4, 1, 2};
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        // The background and the panel take indexes 0 and 1, so chibi 1 is at index 2. The chibis
        // stand 60 apart, from x = 80 to x = 560.
        Sprite* chibi = sprites[size_t(i + 1)];
        EXPECT_EQ(chibi->getPictureName(), "updating/minichibi_" + std::to_string(i) + ".png");
        EXPECT_EQ(chibi->getPosition(), Vec2(80 + 60 * (i - 1), 90));
        EXPECT_EQ(chibi->getZOrder(), 1);
        ASSERT_EQ(chibi->getChildrenCount(), 1u);
        auto* balloon = dynamic_cast<Sprite*>(chibi->getChildren()[0].get());
        ASSERT_NE(balloon, nullptr);
        const int b = balloonPicture[i - 1];
        EXPECT_EQ(balloon->getPictureName(), "updating/icon_balloon" + std::to_string(b) + ".png");
        EXPECT_EQ(balloon->getAnchorPoint(), Vec2(0.5f, 0));
        const Size size = chibi->getContentSize();
        // The balloon's foot rests on the chibi's top edge. Odd pictures are shifted 15 to the
        // left of the middle, even ones 10 to the right.
        EXPECT_EQ(balloon->getPosition(), Vec2(size.width / 2 + (b % 2 ? -15 : 10), size.height));
        // The tilt is not fixed, so only its grid is checked: a whole number of steps of about
        // 1.0467, at most two to either side, which leaves five possible values.
        const float steps = balloon->getRotation() / 1.0466666666666666f;
        EXPECT_NEAR(steps, std::round(steps), 1e-4);
        EXPECT_LE(std::fabs(steps), 2.0f + 1e-4f);
    }
}

TEST_F(StartupScreens, TheBalloonsBlinkInTurnEveryHalfSecond) {
    engine.launch([] { return KEPCheckVersion::scene(); });
    auto* check = find<KEPCheckVersion>("KEPCheckVersion");
    ASSERT_NE(check, nullptr);
    std::vector<Sprite*> balloons;
    // Having exactly one child tells the chibis from the background and the panel, and the order
    // of the children keeps balloon 1 first.
    for (Sprite* chibi : spritesUnder(check))
        if (chibi->getChildrenCount() == 1) balloons.push_back(dynamic_cast<Sprite*>(chibi->getChildren()[0].get()));
    ASSERT_EQ(balloons.size(), 9u);
    // Lists the balloons with any opacity left, by number from 1 and in rising order, whichever of
    // them started first.
    auto showing = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 9; ++i)
            if (balloons[size_t(i)]->getOpacity() > 0) shown.push_back(i + 1);
        return shown;
    };
    // The check's 0.5 s fade ended 0.1 s before the launch's steps did: balloon 1 blinked
    // then, the next ones every 0.5 s, each fading for 0.75 s.
    EXPECT_EQ(showing(), std::vector<int>({1}));
    // Counted from balloon 1's start it is now 0.6 s: balloon 1 lasts until 0.75 s and balloon 2
    // began at 0.5 s.
    engine.advance(0.5f); // balloon 2 starts while 1 is still fading out
    EXPECT_EQ(showing(), std::vector<int>({1, 2}));
    engine.advance(0.5f);
    EXPECT_EQ(showing(), std::vector<int>({2, 3}));
    // At 4.1 s balloon 8, begun at 3.5 s, fades until 4.25 s, and balloon 9 has just begun at 4.0
    // s.
    engine.advance(3.0f);
    EXPECT_EQ(showing(), std::vector<int>({8, 9}));
    // At 4.6 s balloon 9 is still fading and balloon 1 began anew at 4.5 s. The list is sorted by
    // number, so 1 comes first.
    engine.advance(0.5f); // after 9 comes 1 again
    EXPECT_EQ(showing(), std::vector<int>({1, 9}));
}

TEST_F(StartupScreens, TouchesDoNothingUntilAnErrorStopsTheCheck) {
    engine.launch([] { return KEPCheckVersion::scene(); });
    ASSERT_TRUE(versionRequested());
    // A whole tap while the version request is unanswered must not end the game.
    engine.touchDown({320, 480});
    engine.touchUp({320, 480});
    EXPECT_FALSE(Director::instance().hasEnded());
    // The code is 200, so it is the maintenance flag and not a failed request that stops the
    // check.
    http.reply(0, R"({"code":200,"version":2,"underMaintenance":1})");
    auto* check = find<KEPCheckVersion>("KEPCheckVersion");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getState(), KEPCheckVersion::kStopped);
    EXPECT_EQ(check->getStatusText(), "Sorry, server still under maintenance.");
    // The press and the lift are checked apart, away from the middle of the screen: once the check
    // has stopped, the lift ends the game and the press alone does not.
    engine.touchDown({100, 800});
    EXPECT_FALSE(Director::instance().hasEnded()) << "the tap ends when the finger lifts";
    engine.touchUp({100, 800});
    EXPECT_TRUE(Director::instance().hasEnded());
}

TEST_F(StartupScreens, LeavingTheCheckClearsTheServerClientsListener) {
    engine.launch([] { return KEPCheckVersion::scene(); });
    ASSERT_NE(connect->getListener(), nullptr);
    // Replaced without a transition, so one step is enough for the check to leave and give up its
    // place as listener.
    Director::instance().replaceScene(Scene::create());
    engine.step();
    EXPECT_EQ(connect->getListener(), nullptr);
    http.reply(0, R"({"code":200,"version":2,"underMaintenance":0})"); // a late reply reaches no one
}

TEST_F(StartupScreens, ThePortalSignInOpensAtOnceOnlyWithoutAStoredPortalUser) {
    KEPCheckVersion::setPortalLoginFactory({});
    for (const char* stored : {"", "500001"}) {
        Director::instance().reset();
        engine.launch([] { return KEPCheckVersion::scene(); });
        // Stored after the screen has been launched and before GameUpToDate runs, so the choice
        // must be made from the value at that call and not from one read while the screen was
        // built.
        UserDefault::instance().setStringForKey("vorrelUserId", stored);
        auto* check = find<KEPCheckVersion>("KEPCheckVersion");
        ASSERT_NE(check, nullptr);
        // Called directly, which skips the version request and its reply.
        check->GameUpToDate();
        engine.step();
        const bool signIn = *stored == '\0';
        // One frame later the sign-in is already in place, while the way to the main scene is
        // still in its transition.
        EXPECT_EQ(Director::instance().isChangingScene(), !signIn) << "the sign-in opens without transition";
        engine.advance(0.6f);
        // The class name does the matching, so casting to the Layer base is enough. The 0.6 s
        // before it let the transition finish, because nodes of an incoming scene are not found
        // earlier.
        EXPECT_EQ(find<Layer>("KEPLoginVorrel") != nullptr, signIn) << stored;
        EXPECT_EQ(find<Layer>("KEPMainScene") != nullptr, !signIn) << stored;
    }
}

} // namespace
