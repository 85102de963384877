// The one-time offer against the real game server: a new guest with known coins loses a
// match of region 1 level 1 on the clock, and the offer is closed or each rescue bought; the
// server charges the rescue with the lost result, exactly once, and the player data shows the
// coins the server keeps. One coin short, the store opens and nothing is charged.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/KEPRandom.h"
#include "director/Director.h"
#include "integration/ServerHarness.h"
#include "match/KEPGameScene.h"
#include "match/KEPOTOfferScene.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "store/KEPBuyPopUp.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingListener.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
using namespace offeroptions;

constexpr int kLossCoins = 190;

class OfferOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setDeployment(server.deployment());
        connect->setMode(KEPConnect::kOnline);
        auto& settings = UserDefault::instance();
        settings.setBoolForKey("tutorialBombShow", true);
        settings.setBoolForKey("tutorialGameplayShow", true);
        settings.setBoolForKey("tutorialResultShow", true);
        KEPRandom::setFixedSeed(5);
        engine.launch([] { return Scene::create(); });
    }
    void TearDown() override {
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        connect->resetState();
    }

    /// Steps frames (game time) until `done`, at most `wall` of real time.
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 60s) {
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
        }
        return true;
    }
    bool request(const std::function<void()>& send) {
        RecordingListener listener;
        connect->setListener(&listener);
        send();
        const bool answered = stepUntil([&] { return !listener.heard.empty(); }, 10s);
        connect->setListener(nullptr);
        return answered && listener.heard[0] == "success";
    }
    KEPGameScene* match() const { return findByClass<KEPGameScene>(Director::instance().getRunningScene(), "KEPGameScene"); }
    KEPOTOfferScene* offer() const { return findByClass<KEPOTOfferScene>(match(), "KEPOTOfferScene"); }

    /// A new guest with `gold` coins has started a match and lost it on the clock; the offer.
    KEPOTOfferScene* loseMatch(long long guest, int gold) {
        server.setGold(guest, gold);
        UserDefault::instance().setIntegerForKey("guestId", int(guest));
        if (!request([&] { connect->reqLoginAsGuest(); }) || !request([&] { connect->reqStartMatch(1, 1, 0, 0, 0, 0); }))
            return nullptr;
        MATCH_PARAMS p;
        p.chibiId = 1;
        p.petId = 1;
        p.monsterId = 1;
        p.region = 1;
        p.level = 1;
        Director::instance().replaceScene(KEPGameScene::scene(&p));
        stepUntil([&] { return offer() && offer()->isVisible(); });
        return offer();
    }
    void tap(MenuItem* item) {
        ASSERT_NE(item, nullptr);
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
    }

    // The game plays headless: its match clock steps while the server's stands still.
    ServerHarness server{ServerHarness::Setup{.matchTimeScale = ServerHarness::kSteppedTimeScale}};
    HeadlessEngine engine; // after the server: its settings file and folders are the game's
    KEPConnect* connect = nullptr;
};

TEST_F(OfferOnServer, TheServerChargesTheRescueWithTheLostResultOnce) {
    struct Case {
        const char* name;
        int gold;
        int value; ///< the row bought, 0 to close at once
        int charged;
    } cases[] = {
        {"closed", 20000, 0, 0},
        {"extra time", 20000, kAddTime, 3000},
        {"final attack", 20000, kLastAttack, 5000},
        {"magic diary", 20000, kKillMonster, 10000},
        {"random", 20000, kRandom, 3000},
        {"one coin short", 2999, kAddTime, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long guest = server.newGuest();
        ASSERT_GT(guest, 0);
        KEPOTOfferScene* o = loseMatch(guest, c.gold);
        ASSERT_NE(o, nullptr) << "no offer";
        EXPECT_EQ(server.gold(guest), c.gold) << "nothing is charged while the offer waits";
        if (c.value != 0) {
            tap(o->getRowButton(c.value));
            tap(o->getChooseButton());
        }
        if (o->getBuyPopUp()->isVisible()) {
            EXPECT_EQ(c.charged, 0);
            o->getBuyPopUp()->back();
        }
        tap(o->getRules().bought() ? o->getConfirmedButton() : o->getCloseButton());
        // Extra time plays a second clock nobody uses: the match is lost again.
        ASSERT_TRUE(stepUntil([&] { return match()->getResult() != nullptr; }, 120s)) << "no result";
        EXPECT_FALSE(match()->isWin());
        const int expected = c.gold - c.charged + kLossCoins;
        EXPECT_EQ(server.gold(guest), expected);
        EXPECT_EQ(connect->getPlayerInt("gold"), expected) << "the reply carries the server's coins";
        EXPECT_EQ(match()->getOTOfferItem(), c.charged ? byValue(c.value)->item : 0);
    }
}

} // namespace
} // namespace engine::test
