// The sleeping-chibi revive in the headless engine on a scripted transport: marking, the
// cost and the coins, 1999 against 2000 coins for two marked chibis (the coin store or two
// resets, the higher id first), a marked chibi who wakes by herself, a refused reset (the
// message, the overlay gone, the screen usable again), the coins following each reset's
// answer, and replies that come after the player left popping nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPReviveScene.h"
#include "store/KEPBuyPopUp.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

using engine::Director;
using engine::test::findByClass;

namespace {

/// A guest's player reply: chibi id -> seconds asleep (the others awake), that gold.
std::string playerReply(const std::map<int, int>& asleep, int gold) {
    // Chibis absent from the map get wait_time 0, so each reply lists all nine ids. For {{4, 290}}
    // the entry of id 4 carries 290 and the other eight carry 0. The comma goes in front of ids 2
    // to 9, which keeps the JSON free of a trailing one.
    std::string chibis;
    for (int id = 1; id <= 9; ++id) {
        const auto it = asleep.find(id);
        chibis += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + "\":{\"equipped_dress\":0,\"wait_time\":" +
                  std::to_string(it == asleep.end() ? 0 : it->second) + "}";
    }
    // Level and gold are written as quoted strings, while guest_id and the sleep times are bare
    // numbers. The guest_id 4242 comes back later in the reset requests' bodies.
    return R"({"code":200,"guest_id":4242,"player":{"level":"12","gold":")" + std::to_string(gold) +
           R"(","player_id":"g1"},"chibi":{)" + chibis + "}}";
}

// Every test signs in through a made-up reply, pushes the revive screen over a plain scene and
// then plays the server by answering recorded requests by index. The server client is a singleton
// that outlives the tests, so its state is reset both before and after each one.
class ReviveTest : public ::testing::Test {
protected:
    void SetUp() override {
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setHttpClient(&http);
        connect->setMode(KEPConnect::kOnline);
        engine::UserDefault::instance().setBoolForKey("tutorialReviveShow", true);
        // The plain scene at the bottom of the stack is what remains once the revive screen pops,
        // so a stack size of 1 means the screen is gone.
        engine.launch([] { return engine::Scene::create(); });
    }
    // Any picture, font or sound that was asked for and not found fails the test here, even when
    // its own checks passed.
    void TearDown() override {
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
    }

    /// The revive pushed over a plain scene, after a sign-in that left these sleep times and coins.
    KEPReviveScene* open(const std::map<int, int>& asleep, int gold) {
        // The sign-in reply is handed straight to onReceive instead of going through the
        // transport. Nothing is added to http.sent that way, so the first reset a test causes has
        // index 0.
        engine::HttpResponse reply;
        reply.succeeded = true;
        reply.body = playerReply(asleep, gold);
        connect->onReceive("reqLoginAsGuest", reply);
        Director::instance().pushScene(engine::TransitionFade::create(0.5f, KEPReviveScene::scene()));
        // The fade lasts 0.5 s. After 0.6 s it is over and the revive is the running scene, which
        // revive() needs in order to find it.
        engine.advance(0.6f);
        return revive();
    }
    // Gives null when the running scene holds no revive screen, for instance after it has been
    // popped.
    static KEPReviveScene* revive() {
        return findByClass<KEPReviveScene>(Director::instance().getRunningScene(), "KEPReviveScene");
    }
    // Presses and lifts at the item's centre. The assertion leaves only this helper when the item
    // is null; the calling test goes on with its next line.
    void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
    }
    /// The chibi ids of the reset requests sent so far, in order.
    std::vector<std::string> resets() const {
        // Collects from the recorded requests, so it can be called again at any moment and shows
        // the chain of resets as far as it has come.
        std::vector<std::string> out;
        for (auto& s : http.sent) {
            const std::string& url = s.request.url;
            // "/reset.php" is 10 characters long. Shorter addresses are skipped first, because
            // size() - 10 would wrap round for them and compare() would throw.
            if (url.size() < 10 || url.compare(url.size() - 10, 10, "/reset.php") != 0) continue;
            const std::string& body = s.request.body;
            // The searched key with its colon and opening quote is 12 characters, so `at` is the
            // first character of the id. From "chibi_id":"8" the text up to the next quote is 8.
            // It relies on reset bodies carrying the id as a quoted string.
            const size_t at = body.find("\"chibi_id\":\"") + 12;
            out.push_back(body.substr(at, body.find('"', at) - at));
        }
        return out;
    }
    // Needs at least one request sent, since back() on an empty list is undefined. It keeps the
    // slash, giving for example "/login.php".
    std::string lastPath() const {
        const std::string& url = http.sent.back().request.url;
        return url.substr(url.rfind('/'));
    }

    KEPConnect* connect = nullptr;
    engine::test::RecordingHttpClient http;
    // Declared after the transport, so it is built after it and destroyed before it.
    engine::test::HeadlessEngine engine;
};

TEST_F(ReviveTest, MarkingShowsCrownsAndTheCostAndOnlySleepingChibisTakeTaps) {
    // Only 2 and 7 sleep. Chibi 1 is not in the map, so she counts as awake and her button must
    // refuse taps.
    KEPReviveScene* r = open({{2, 100}, {7, 420}}, 5000);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->getChibiButton(1)->isEnabled()) << "awake";
    EXPECT_TRUE(r->getChibiButton(2)->isEnabled());
    EXPECT_FALSE(r->getWakeUpButton()->isEnabled()) << "nothing marked";
    EXPECT_EQ(r->getCoinLabel()->getString(), "5000");
    // 420 s is 7 minutes exactly, hence "07:00".
    EXPECT_EQ(r->getCountdownLabel(7)->getString(), "07:00");
    EXPECT_TRUE(r->getCountdownLabel(7)->isVisible());
    // A mark swaps what is shown over the chibi: the crown appears, and the countdown and timer
    // hide. One mark costs 1000 coins and is enough to enable the wake-up button.
    tap(r->getChibiButton(7));
    EXPECT_TRUE(r->getCrown(7)->isVisible());
    EXPECT_FALSE(r->getCountdownLabel(7)->isVisible());
    EXPECT_FALSE(r->getTimer(7)->isVisible());
    EXPECT_EQ(r->getCostLabel()->getString(), "1000");
    EXPECT_TRUE(r->getWakeUpButton()->isEnabled());
    tap(r->getChibiButton(7));
    EXPECT_FALSE(r->getCrown(7)->isVisible()) << "tapped again: unmarked";
    EXPECT_EQ(r->getCostLabel()->getString(), "0");
}

TEST_F(ReviveTest, TwoMarkedChibisOpenTheCoinStoreWith1999CoinsAndAreResetHighestFirstWith2000) {
    {
        // Two marks cost 2 x 1000 = 2000, so this player is one coin short. The second half
        // repeats the same taps with exactly 2000 and must get through, which pins the limit from
        // both sides.
        KEPReviveScene* r = open({{4, 300}, {8, 300}}, 1999);
        ASSERT_NE(r, nullptr);
        tap(r->getChibiButton(4));
        tap(r->getChibiButton(8));
        EXPECT_EQ(r->getCostLabel()->getString(), "2000");
        tap(r->getWakeUpButton());
        engine.advance(0.6f);
        EXPECT_NE(findByClass<KEPBuyPopUp>(Director::instance().getRunningScene(), "KEPBuyPopUp"), nullptr);
        // The sign-in bypassed the transport, so an empty list proves that no reset went out
        // before the store opened.
        EXPECT_TRUE(http.sent.empty()) << "nothing is sent";
        EXPECT_EQ(findByClass<KEPBuyPopUp>(Director::instance().getRunningScene(), "KEPBuyPopUp")->getBackTarget(), "revive");
        // One pop for the store and one for the revive lead back to the launched scene, and the
        // steps let the changes take effect before the screen is opened again.
        Director::instance().popScene();
        Director::instance().popScene();
        engine.step(2);
    }
    KEPReviveScene* r = open({{4, 300}, {8, 300}}, 2000);
    ASSERT_NE(r, nullptr);
    // The stack without the revive on top, kept so that the end of the test can tell a pop of this
    // one screen from any other change.
    const size_t below = Director::instance().sceneStackSize() - 1;
    tap(r->getChibiButton(4));
    tap(r->getChibiButton(8));
    tap(r->getWakeUpButton());
    EXPECT_TRUE(r->isLoading());
    // Chibi 4 was tapped first, yet 8 is sent: the order comes from the ids, not from the taps.
    // Only one reset is out at a time; the next one waits for this answer.
    ASSERT_EQ(resets(), std::vector<std::string>{"8"});
    EXPECT_EQ(http.sent[0].request.body, R"({"method":"guest","guest_id":"4242","chibi_id":"8"})");
    // The answer leaves chibi 4 asleep and 1000 of the 2000 coins. Handling it both updates the
    // coin label and sends the reset for 4, before any further frame is stepped here.
    http.reply(0, playerReply({{4, 290}}, 1000));
    EXPECT_EQ(r->getCoinLabel()->getString(), "1000") << "the coins follow each reset's answer";
    EXPECT_EQ(resets(), (std::vector<std::string>{"8", "4"}));
    http.reply(1, playerReply({}, 0));
    EXPECT_EQ(lastPath(), "/login.php") << "then the player data";
    // The last reset's answer does not close the screen. It stays until the player data asked for
    // after it, request index 2, has arrived.
    EXPECT_EQ(Director::instance().sceneStackSize(), below + 1);
    http.reply(2, playerReply({}, 0));
    engine.step(2);
    EXPECT_EQ(Director::instance().sceneStackSize(), below) << "done: it pops itself";
}

TEST_F(ReviveTest, AMarkedChibiWhoWakesByHerselfLosesHerMark) {
    // Chibi 3 has only 2 s left to sleep, while 6 sleeps far beyond the end of the test, so just
    // one of the two marks can lapse.
    KEPReviveScene* r = open({{3, 2}, {6, 300}}, 5000);
    ASSERT_NE(r, nullptr);
    tap(r->getChibiButton(3));
    tap(r->getChibiButton(6));
    EXPECT_EQ(r->getCost(), 2000);
    engine.advance(3.5f); // her 2 s, and the screen's next refresh
    EXPECT_FALSE(r->getMarks().isMarked(3));
    EXPECT_FALSE(r->getCrown(3)->isVisible());
    EXPECT_FALSE(r->getChibiButton(3)->isEnabled());
    // The cost drops from 2000 to 1000 without a tap, since only chibi 6 is still marked.
    EXPECT_EQ(r->getCostLabel()->getString(), "1000");
}

TEST_F(ReviveTest, ARefusedResetSaysSoAndGivesTheScreenBack) {
    // Three ways a reset can fail: a well-formed refusal, an answer that is no JSON, and no answer
    // at all, for which `arrived` is false. All of them must end in the same message and the same
    // usable screen.
    const struct {
        const char* what;
        std::string reply;
        bool arrived;
    } cases[] = {{"refused", R"({"code":409,"err_msg":"chibi is awake"})", true},
                 {"not json", "<html>bad gateway</html>", true},
                 {"no reply", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts on a fresh scene stack with the request list emptied, so that indexes
        // 0 and 1 mean the first reset and the reload after it in every round.
        Director::instance().reset();
        engine.launch([] { return engine::Scene::create(); });
        http.sent.clear();
        KEPReviveScene* r = open({{5, 300}, {9, 300}}, 5000);
        ASSERT_NE(r, nullptr);
        tap(r->getChibiButton(5));
        tap(r->getChibiButton(9));
        tap(r->getWakeUpButton());
        ASSERT_EQ(resets(), std::vector<std::string>{"9"});
        http.reply(0, c.reply, c.arrived);
        EXPECT_FALSE(r->isLoading()) << "the overlay is gone";
        EXPECT_TRUE(r->getMessageLabel()->isVisible());
        EXPECT_EQ(r->getMessageLabel()->getString(), KEPReviveScene::kResetFailedText);
        // Chibi 5 is still marked and unpaid, but a failure must not move on to her.
        EXPECT_EQ(resets().size(), 1u) << "the chain stops";
        // An assertion, because the next line answers request 1 and makes sense only if that is
        // the player data request.
        ASSERT_EQ(lastPath(), "/login.php") << "the coins and sleeps are asked for again";
        http.reply(1, playerReply({{5, 290}, {9, 290}}, 5000));
        EXPECT_EQ(revive(), r) << "it stays";
        EXPECT_TRUE(r->getWakeUpButton()->isEnabled()) << "usable again";
        EXPECT_TRUE(r->getChibiButton(5)->isEnabled());
        // No chibi is tapped again before this, so the marks have survived the failure and the
        // reload. The second reset in the list is the new attempt.
        tap(r->getWakeUpButton());
        EXPECT_EQ(resets().size(), 2u) << "and can try again";
    }
}

TEST_F(ReviveTest, RepliesAfterThePlayerLeftPopNothing) {
    const struct {
        const char* what;
        bool atRefresh; ///< left while the player data was on its way, not a reset
    } cases[] = {{"left during a reset", false}, {"left during the refresh", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        engine.launch([] { return engine::Scene::create(); });
        http.sent.clear();
        KEPReviveScene* r = open({{5, 300}}, 5000);
        ASSERT_NE(r, nullptr);
        tap(r->getChibiButton(5));
        tap(r->getWakeUpButton());
        // Answering the only reset makes the screen ask for the player data, so in this case the
        // open request is the second one; otherwise it is the reset itself.
        if (c.atRefresh) http.reply(0, playerReply({}, 4000));
        // The number of requests at the moment of leaving. The last one, index sent - 1, is still
        // unanswered and is the late reply given below.
        const size_t sent = http.sent.size();
        tap(r->getBackButton()); // the overlay does not block it
        engine.step(2);
        ASSERT_EQ(Director::instance().sceneStackSize(), 1u);
        // The player pushes another screen; the late reply must not pop it.
        Director::instance().pushScene(engine::Scene::create());
        engine.step(2);
        // While the screen was open, an answer to the reset would have led to a player data
        // request, and the player data would have led to a pop. Both must stay away now: the stack
        // keeps the plain scene and the pushed one, and the request count stands still.
        http.reply(sent - 1, playerReply({}, 4000));
        engine.step(2);
        EXPECT_EQ(Director::instance().sceneStackSize(), 2u);
        EXPECT_EQ(http.sent.size(), sent) << "nothing more is sent";
    }
}

} // namespace
