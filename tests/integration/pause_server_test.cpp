// Leaving a match from the pause screen against the real game server: a match in which a rescue
// of the one-time offer was bought is reported lost with its rescue, once, and the server
// charges the rescue; the main menu follows the reply, and no result screen is shown.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "SceneQuery.h"
#include "app/KEPRandom.h"
#include "director/Director.h"
#include "integration/ServerHarness.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "server/Economy.h"
#include "startup/KEPMatchEntryScene.h"
#include "support/HeadlessEngine.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

constexpr int kStartCoins = 5000;
constexpr int kAddTime = 1; ///< the offer's extra-time rescue

class PauseServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setDeployment(server.deployment());
        KEPRandom::setFixedSeed(11);
        auto& settings = UserDefault::instance();
        settings.setBoolForKey("tutorialGameplayShow", true); // no first-time pages over the match
        settings.setBoolForKey("tutorialBombShow", true);
    }
    void TearDown() override {
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        connect->resetState();
    }

    void frame() { Director::instance().mainLoop(HeadlessEngine::kFrame, false); }
    /// Steps frames until `done`, at most `wall` of real time (replies take real time).
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
        }
        return true;
    }
    void steps(float seconds) {
        for (float t = 0; t < seconds; t += HeadlessEngine::kFrame) frame();
    }
    static Node* root() { return Director::instance().getRunningScene(); }
    KEPGameScene* match() const { return SceneQuery::findMatch(root()); }
    /// Taps the visible, enabled button showing `picture`; false when there is none.
    bool tapImage(const std::string& picture) {
        const auto at = SceneQuery::menuItemCentre(root(), picture);
        if (!at) return false;
        Director::instance().queueTouchBegan(0, *at);
        frame();
        Director::instance().queueTouchEnded(0, *at);
        frame();
        return true;
    }

    // The game plays headless: its match clock steps while the server's stands still.
    ServerHarness server{ServerHarness::Setup{.matchTimeScale = ServerHarness::kSteppedTimeScale}};
    HeadlessEngine engine; // after the server: its settings file and folders are the game's
    KEPConnect* connect = nullptr;
};

TEST_F(PauseServer, LeavingAfterABoughtRescueReportsTheLossOnceAndTheServerChargesIt) {
    MatchEntryChoice choice;
    choice.params.region = 1;
    choice.params.level = 1;
    choice.params.chibiId = 2;
    choice.chibiChosen = true;
    engine.launch([choice] { return KEPMatchEntryScene::sceneWithData(choice); });
    ASSERT_TRUE(stepUntil([&] { return match() && !Director::instance().isChangingScene(); }));
    const int guestId = connect->getGuestId();
    ASSERT_EQ(connect->getPlayerInt("gold"), kStartCoins);
    steps(5.0f); // the countdown
    match()->setOTOfferItem(kAddTime); // as the offer does when the rescue is bought

    ASSERT_TRUE(tapImage("UI/btn_pause_01.png"));
    ASSERT_TRUE(tapImage("UI/paused/main_btn_backtomain_01.png"));
    ASSERT_TRUE(tapImage("UI/btn_confirmed_01.png"));
    ASSERT_TRUE(stepUntil([&] { return SceneQuery::hasClass(root(), "KEPMainScene") && !match(); }))
        << "the main menu did not follow the report";
    EXPECT_FALSE(SceneQuery::hasClass(root(), "KEPGameOverScene"));
    EXPECT_FALSE(SceneQuery::hasClass(root(), "KEPConnErrorScene"));

    const int charged = kStartCoins - economy::kOfferPrice[kAddTime - 1] + economy::kLossCoins;
    EXPECT_EQ(server.gold(guestId), charged) << "the rescue is charged with the lost match, once";
    EXPECT_EQ(connect->getPlayerInt("gold"), charged);
    EXPECT_GT(connect->getChibiSleepTime(2), 0) << "a lost match puts the chibi to sleep";
    EXPECT_EQ(server.endMatch(guestId, KEPMatchOutcome{"lose", 1, 1, 1, 5, 0}, std::string(32, 'n')).status, 409)
        << "the match is over on the server";
}

} // namespace
} // namespace engine::test
