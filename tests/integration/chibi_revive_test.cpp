// The chibi selection and the revive against the real game server on 127.0.0.1, whose clock
// the test moves: lost matches put chibis to sleep, the selection shows the server's time
// left (fetched again on entry and on the return to the foreground, however long the device
// stood still), the revive wakes two for 1000 coins each, the higher id first, and a reset
// the server refuses (it had woken her already) is reported and leaves the screen usable.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "integration/ServerHarness.h"
#include "net/HttpClient.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPChooseChibi.h"
#include "progression/KEPReviveScene.h"
#include "progression/SleepCountdown.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

class ChibiRevive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setDeployment(server.deployment());
        connect->setMode(KEPConnect::kOnline);
        auto& settings = UserDefault::instance();
        for (const char* flag : {"tutorialChooseChibiShow", "tutorialSleepingChibiShow", "tutorialReviveShow"})
            settings.setBoolForKey(flag, true);
        guest = server.newGuest();
        ASSERT_NE(guest, 0);
        settings.setIntegerForKey("guestId", int(guest));
        engine.launch([] { return Scene::create(); });
    }
    void TearDown() override {
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        settle();
        connect->resetState();
    }

    /// A match with that chibi, lost at once (the stepped clock): she sleeps 420 s from the server's now.
    void loseWith(int chibi) {
        ASSERT_EQ(server.startMatch(guest, chibi, 1).status, 200);
        const std::string n = std::to_string(++matches);
        const std::string nonce = std::string(32 - n.size(), 'r') + n;
        ASSERT_EQ(server.endMatch(guest, {"lose", 1, 1, 1, 100, 0}, nonce, 0).status, 200);
    }
    /// Frames until `done`, at most 20 s of real time (replies take real time).
    bool stepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    /// Until every request has been answered and no scene change runs.
    bool settle() {
        return stepUntil([] { return HttpClient::instance().outstanding() == 0 && !Director::instance().isChangingScene(); });
    }
    template <class T>
    static T* running(const char* name) {
        return findByClass<T>(Director::instance().getRunningScene(), name);
    }
    void tap(MenuItem* item) {
        ASSERT_NE(item, nullptr);
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
    }
    /// The chibi ids of the resets sent, in order, from the logged bodies.
    std::vector<std::string> resetsSent() const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines()) {
            const size_t at = line.find("\"chibi_id\":\"");
            if (line.rfind("POST:", 0) == 0 && at != std::string::npos) out.push_back(line.substr(at + 12, 1));
        }
        return out;
    }
    /// The label shows `seconds`, or the second before: the screen's own one-second refresh
    /// follows the store's countdown within a second.
    static bool showsAbout(const Label* label, int seconds) {
        return label->getString() == SleepCountdown::text(seconds) || label->getString() == SleepCountdown::text(seconds + 1);
    }
    /// The selection as the preparation opens it, with chibi 3.
    KEPChooseChibi* openSelection() {
        Director::instance().replaceScene(TransitionFade::create(0.5f, KEPChooseChibi::sceneWithData(3, 1, 0, 1, 0, 1, 1)));
        settle();
        return running<KEPChooseChibi>("KEPChooseChibi");
    }

    // The game plays headless: its match clock steps while the server's stands still.
    ServerHarness server{ServerHarness::Setup{.matchTimeScale = ServerHarness::kSteppedTimeScale}};
    HeadlessEngine engine; // after the server
    LogCapture log;
    KEPConnect* connect = nullptr;
    long long guest = 0;
    int matches = 0;
};

TEST_F(ChibiRevive, ALostMatchSleepsInTheSelectionUntilTheReviveWakesHerForHerPrice) {
    loseWith(3);
    loseWith(7);
    connect->reqLoginAsGuest(); // the device's copy, then it stands still for 355 s
    ASSERT_TRUE(settle());
    ASSERT_EQ(connect->getChibiSleepTime(3), 420);
    const int gold = connect->getPlayerInt("gold");
    server.now += 355;

    KEPChooseChibi* c = openSelection();
    ASSERT_NE(c, nullptr);
    const int left = connect->getChibiSleepTime(3);
    EXPECT_LE(left, 65) << "the server's time, fetched on entry";
    EXPECT_GE(left, 60);
    EXPECT_TRUE(showsAbout(c->getTimerLabel(), left)) << c->getTimerLabel()->getString();
    EXPECT_TRUE(c->getReviveButton()->isVisible());
    EXPECT_FALSE(c->getChooseButton()->isVisible());

    // Away for 30 s: the device counted nothing, the server did.
    engine.app().applicationDidEnterBackground();
    server.now += 30;
    engine.app().applicationWillEnterForeground();
    ASSERT_TRUE(settle());
    EXPECT_LE(connect->getChibiSleepTime(3), 35);
    EXPECT_TRUE(showsAbout(c->getCountdownLabel(3), connect->getChibiSleepTime(3)));

    tap(c->getReviveButton());
    ASSERT_TRUE(settle());
    KEPReviveScene* r = running<KEPReviveScene>("KEPReviveScene");
    ASSERT_NE(r, nullptr);
    tap(r->getChibiButton(3));
    tap(r->getChibiButton(7));
    EXPECT_EQ(r->getCostLabel()->getString(), "2000");
    log.clear();
    tap(r->getWakeUpButton());
    ASSERT_TRUE(stepUntil([&] { return running<KEPChooseChibi>("KEPChooseChibi") == c; })) << "it pops itself";
    EXPECT_EQ(resetsSent(), (std::vector<std::string>{"7", "3"}));
    EXPECT_EQ(server.gold(guest), gold - 2000);
    EXPECT_EQ(connect->getPlayerInt("gold"), gold - 2000);
    engine.step();
    EXPECT_TRUE(c->getChooseButton()->isVisible()) << "awake: she can be chosen";
    EXPECT_FALSE(c->getCountdownLabel(7)->isVisible());
}

TEST_F(ChibiRevive, AResetTheServerRefusesIsReportedAndChargesNothing) {
    loseWith(5);
    connect->reqLoginAsGuest();
    ASSERT_TRUE(settle());
    const int gold = connect->getPlayerInt("gold");
    server.now += 420; // woken by the server; the device still counts
    Director::instance().pushScene(TransitionFade::create(0.5f, KEPReviveScene::scene()));
    ASSERT_TRUE(settle());
    KEPReviveScene* r = running<KEPReviveScene>("KEPReviveScene");
    ASSERT_NE(r, nullptr);
    tap(r->getChibiButton(5));
    tap(r->getWakeUpButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(running<KEPReviveScene>("KEPReviveScene"), r) << "it stays";
    EXPECT_FALSE(r->isLoading());
    EXPECT_TRUE(r->getMessageLabel()->isVisible());
    EXPECT_EQ(connect->getChibiSleepTime(5), 0) << "the player data was asked for again";
    EXPECT_FALSE(r->getMarks().isMarked(5));
    EXPECT_EQ(server.gold(guest), gold);
    EXPECT_EQ(r->getCoinLabel()->getString(), std::to_string(gold));
    tap(r->getBackButton());
    engine.step(2);
    EXPECT_EQ(running<KEPReviveScene>("KEPReviveScene"), nullptr) << "back works";
}

} // namespace
} // namespace engine::test
