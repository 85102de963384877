// The preparation against the real game server: Play charges exactly the reserved power-ups
// and opens the match with them; leaving starts the match without any power-ups even when
// some were chosen, so nothing is charged, and opens the main menu.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "integration/ServerHarness.h"
#include "match/KEPBalancing.h"
#include "match/KEPGameScene.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "progression/KEPPrepPopupScene.h"
#include "progression/KEPPreparationScene.h"
#include "startup/KEPMainScene.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;
// Enough for either test's choice but not for both: freeze and add time take 4000 and leave 2000,
// the score booster takes 5000 and leaves 1000.
constexpr int kGold = 6000;

// Each test starts with a guest logged in over HTTP, the same 6000 gold on the server and in the
// client's store, and a preparation scene already on screen. Frames and replies then advance only
// through the engine, so a test taps, steps until a condition holds, and compares the two sides.
class PreparationOnTheServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setDeployment(server.deployment());
        // An empty scene is enough here: the login below needs a running engine, because stepUntil
        // waits for replies by stepping frames.
        engine.launch([] { return engine::Scene::create(); });
        auto& settings = UserDefault::instance();
        for (const char* key : {"tutorialPreparationShow", "tutorialMonster", "tutorialGameplayShow"})
            settings.setBoolForKey(key, true);
        connect->setMode(KEPConnect::kOnline);
        connect->reqLoginAsGuest();
        // This waits only for the request to finish, not for it to succeed; the guest id check
        // below is what proves the login.
        ASSERT_TRUE(stepUntil([] { return HttpClient::instance().outstanding() == 0; }));
        guestId = connect->getGuestId();
        ASSERT_GT(guestId, 1);
        // setGold changes the server's record alone. The client keeps the amount from its login
        // until reqGetPlayerData fetches the new one, and the preparation must not be built before
        // that.
        server.setGold(guestId, kGold);
        connect->reqGetPlayerData();
        ASSERT_TRUE(stepUntil([] { return HttpClient::instance().outstanding() == 0; }));
        ASSERT_EQ(connect->getPlayerInt("gold"), kGold);

        KEPBalancing::singleton()->generateRandMonster(1, false);
        prep = KEPPreparationScene::createWithData(1, 1, 0, 1, 1, 1, 1);
        ASSERT_NE(prep, nullptr);
        auto scene = engine::Scene::create();
        scene->addChild(prep);
        // The fade lasts 0.5 s and 0.6 s of frames are run, so the transition is over before a
        // test sends its first touch.
        Director::instance().replaceScene(TransitionFade::create(0.5f, scene));
        engine.advance(0.6f);
    }
    // Waits at most 400 times 5 ms, about 2 s, for replies still under way. They are delivered
    // before the reset because the connection is a singleton: a late reply would otherwise write
    // into the state the next test starts from.
    void TearDown() override {
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        connect->resetState();
    }

    /// Steps frames until `done`, at most `wall` of real time (replies take real time).
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 20s) {
        // The condition is tested first, so one that already holds costs no frame. The deadline is
        // looked at between frames, so a slow frame can overrun it.
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine.step();
        }
        return true;
    }
    // A failed ASSERT returns from this helper only: with a null item no touch is sent, the
    // failure is recorded and the calling test goes on.
    void tap(MenuItem* item) {
        ASSERT_NE(item, nullptr);
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
        engine.step();
    }
    template <class T>
    static bool running(const char* name) {
        // Finding the class is not enough, since a scene can already be in the tree while its
        // transition runs; both conditions together mean it has fully taken over.
        return findByClass<T>(Director::instance().getRunningScene(), name) && !Director::instance().isChangingScene();
    }

    ServerHarness server{ServerHarness::Setup{.keepAliveRequests = 1}}; // stops without waiting out kept-alive connections
    HeadlessEngine engine; // after the server: its settings file and folders are the game's
    KEPConnect* connect = nullptr;
    long long guestId = 0;
    RefPtr<KEPPreparationScene> prep; ///< kept past its scene, to read the record it sent
};

TEST_F(PreparationOnTheServer, PlayChargesExactlyTheReservedPowerUps) {
    tap(prep->getPowerUpToggle(1)); // freeze, 1000
    tap(prep->getPowerUpToggle(4)); // add time, 3000
    engine.advance(1.0f);
    // The reserved prices are taken off the displayed amount before any start request is sent:
    // 6000 - 1000 - 3000 = 2000.
    EXPECT_EQ(prep->getCoinText(), "2000");
    auto play = findMenuItemsShowing(Director::instance().getRunningScene(), "updating/btn_start_01.png");
    // Exactly one match is required, because front() on an empty result would be undefined and a
    // second button would make the tap ambiguous.
    ASSERT_EQ(play.size(), 1u);
    tap(play.front());
    // Checked before waiting for the match: input is off from the tap on, so Play cannot be
    // pressed again while the start is pending.
    EXPECT_EQ(prep->getStage(), KEPPreparationScene::Stage::Starting);
    EXPECT_FALSE(prep->isInputEnabled());

    ASSERT_TRUE(stepUntil([] { return running<KEPGameScene>("KEPGameScene"); })) << "the match did not open";
    EXPECT_NE(prep->getLoadingOverlay(), nullptr);
    // A reference into the preparation, valid after its scene was replaced only because the
    // fixture still holds prep. Power-ups 1 and 4 must be set and 2 and 3 clear.
    const MATCH_PARAMS& sent = prep->getMatchParams();
    EXPECT_TRUE(sent.freeze);
    EXPECT_FALSE(sent.removeColour);
    EXPECT_FALSE(sent.scoreBooster);
    EXPECT_TRUE(sent.addTime);
    EXPECT_EQ(sent.region, 1);
    EXPECT_EQ(sent.level, 1);
    EXPECT_EQ(sent.chibiId, prep->getChibiId());
    EXPECT_EQ(sent.petId, prep->getPetId());
    EXPECT_EQ(sent.monsterId, prep->getMonsterId());
    // Needs no null check: the wait above ended only once this same search had succeeded.
    auto* match = findByClass<KEPGameScene>(Director::instance().getRunningScene(), "KEPGameScene");
    EXPECT_EQ(match->getMonsterId(), sent.monsterId);
    EXPECT_EQ(match->getChibiId(), sent.chibiId);

    // Both sides must read 2000: the server's own record, and the client's copy that the
    // preparation only displayed as reserved until now.
    EXPECT_EQ(server.gold(guestId), kGold - 4000) << "the server charged what was reserved";
    EXPECT_EQ(connect->getPlayerInt("gold"), kGold - 4000);
    EXPECT_GT(connect->getMatchInt("match_id"), 0);
}

TEST_F(PreparationOnTheServer, LeavingStartsTheMatchWithoutPowerUpsAndOpensTheMainMenu) {
    tap(prep->getPowerUpToggle(3)); // score booster, 5000
    // Guards the meaning of the test: if the booster had not been chosen, an unchanged balance at
    // the end would prove nothing.
    ASSERT_TRUE(prep->getPowerUps().isChosen(3));
    Director::instance().queueBackKey();
    engine.step();
    KEPPrepPopupScene* popup = prep->getLeavePopup();
    ASSERT_TRUE(popup->isVisible());
    tap(popup->getConfirmButton());
    // Both buttons go dead on the first confirm, so the popup can be neither confirmed twice nor
    // closed while the match start is on its way.
    EXPECT_FALSE(popup->getConfirmButton()->isEnabled());
    EXPECT_FALSE(popup->getCloseButton()->isEnabled());

    ASSERT_TRUE(stepUntil([] { return running<KEPMainScene>("KEPMainScene"); })) << "the main menu did not open";
    EXPECT_GT(connect->getMatchInt("match_id"), 0) << "the start of this match is spent";
    // The balance stays at 6000, where a charged booster would have left 1000, although the match
    // id above shows that a match was started.
    EXPECT_EQ(server.gold(guestId), kGold) << "nothing was charged";
}

} // namespace
} // namespace engine::test
