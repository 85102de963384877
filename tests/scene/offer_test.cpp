// The one-time offer over a lost match in the headless engine on a scripted transport: the
// rows and the choose button, each rescue bought with enough coins and what the match then
// does (extra time plays a second full clock; the final attack; the magic diary defeating the
// monster or not; a random one reported as item 4), too few coins opening the coin store and
// Close then losing, and the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/KEPRandom.h"
#include "match/KEPBalancing.h"
#include "match/KEPGameScene.h"
#include "match/KEPOTOfferScene.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "store/KEPBuyPopUp.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

namespace {

using engine::test::findByClass;
using namespace offeroptions;

// Seconds stepped after a match opens, enough for its countdown to end and the clock to start.
constexpr float kCountdown = 4.0f;

// Drives a match to its loss with loseMatch(), then works the offer by touches on its buttons and
// reads the outcome from the requests recorded in `http`. Coins come from a scripted server reply,
// so each test sets them before its match opens.
class OfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = engine::UserDefault::instance();
        settings.setBoolForKey("tutorialBombShow", true);
        settings.setBoolForKey("tutorialGameplayShow", true);
        KEPRandom::setFixedSeed(11);
        connect = KEPConnect::singleton();
        // The reset comes first so that the transport and online mode set after it stay in force
        // for the test.
        connect->resetState();
        connect->setHttpClient(&http);
        connect->setMode(KEPConnect::kOnline);
    }
    void TearDown() override {
        connect->resetState();
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    // Feeds a reply through the same entry a real answer takes, so the coins change as they would
    // in play. The amount is sent as a JSON string: 2999 becomes "gold":"2999".
    void setGold(int gold) {
        engine::HttpResponse reply;
        reply.succeeded = true;
        reply.body = R"({"code":200,"player":{"gold":")" + std::to_string(gold) + R"("}})";
        connect->onReceive("reqUpdate", reply);
    }
    /// A match of chibi 1 (no last-attack chance) lost on the clock: the offer is up.
    KEPOTOfferScene* loseMatch(int gold, float woreDownTo = 1.0f) {
        setGold(gold);
        MATCH_PARAMS p;
        p.chibiId = 1;
        p.petId = 1;
        p.monsterId = 1;
        if (!launched) {
            e.launch([p]() mutable { return KEPGameScene::scene(&p); });
            launched = true;
        } else {
            // Tests that play several matches come back here with the engine already launched, so
            // the new match replaces the running scene. Time is stepped before the lookup so that
            // it finds the new match; pointers from the previous one must not be used after this.
            engine::Director::instance().replaceScene(KEPGameScene::scene(&p));
            e.advance(0.6f);
        }
        match = findByClass<KEPGameScene>(engine::Director::instance().getRunningScene(), "KEPGameScene");
        e.advance(kCountdown);
        KEPBattleScene* b = match->getBattle();
        const int full = b->getMonsterHP();
        for (int i = 0; i < 400 && b->getMonsterHP() > full * woreDownTo; ++i) {
            // Three beads an attack keep the overshoot small, since the match has to be lost with
            // the monster still standing.
            b->charaAttack(3, false, false, false, false);
            e.advance(0.5f);
        }
        runClockOut();
        return offer();
    }
    // Searches under the current match, so it gives null once the offer has been removed, which
    // tests use to see that it is gone.
    KEPOTOfferScene* offer() const { return findByClass<KEPOTOfferScene>(match, "KEPOTOfferScene"); }
    void runClockOut() { e.advance(float(KEPBalancing::singleton()->getGameDuration()) + 1.0f); }
    // Goes through real touches at the button's centre, so a hidden or covered button reacts as it
    // would for a player. The assertion leaves just this helper; the test itself carries on.
    void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        e.touchDown(item->getWorldCenter());
        e.touchUp(item->getWorldCenter());
    }
    /// Chooses the row and taps the choose button.
    void buy(KEPOTOfferScene* o, int value) {
        tap(o->getRowButton(value));
        tap(o->getChooseButton());
    }
    std::vector<nlohmann::json> endMatches() const {
        std::vector<nlohmann::json> out;
        for (auto& s : http.sent)
            if (s.request.url.find("/endmatch.php") != std::string::npos) out.push_back(nlohmann::json::parse(s.request.body));
        return out;
    }
    bool played(const std::string& effect) const {
        for (auto& ev : e.audio().events())
            if (ev.call == engine::RecordingAudioEngine::Call::PlayEffect && ev.path == effect) return true;
        return false;
    }
    /// Steps until the result is sent, at most `seconds` of game time.
    void advanceUntilSent(float seconds) {
        // Returns quietly when the time runs out, so callers check the number of requests
        // afterwards. It does not step at all if the result has already been sent.
        for (float t = 0; t < seconds && endMatches().empty(); t += 0.1f) e.advance(0.1f);
    }

    engine::test::HeadlessEngine e;
    engine::test::RecordingHttpClient http;
    KEPConnect* connect = nullptr;
    // Not owned: the director's scene holds the match, and loseMatch() points this at the newest
    // one.
    KEPGameScene* match = nullptr;
    bool launched = false;
};

TEST_F(OfferTest, ALostMatchShowsTheOfferAndChoosingARowMarksOnlyIt) {
    KEPOTOfferScene* o = loseMatch(20000);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(match->isRescueUsed());
    EXPECT_TRUE(endMatches().empty()) << "nothing is sent while the offer waits";
    EXPECT_FALSE(match->areTouchesEnabled());
    EXPECT_EQ(o->getCoinLabel()->getString(), "20000");
    EXPECT_FALSE(o->getChooseButton()->isVisible());
    EXPECT_EQ(o->getRowPrice(kKillMonster)->getString(), "10000");

    // Two rows are tapped in turn so that the second tap has an earlier mark to clear; the loop
    // below then finds the background and white caption on the random row alone.
    tap(o->getRowButton(kLastAttack));
    tap(o->getRowButton(kRandom));
    EXPECT_TRUE(played("sfx/sfx_pick_ok_btn_2.mp3"));
    EXPECT_TRUE(o->getChooseButton()->isVisible());
    EXPECT_EQ(o->getRules().selection(), kRandom);
    EXPECT_EQ(o->getRules().price(), 3000);
    for (const OfferOption& option : kOptions) {
        const bool chosen = option.value == kRandom;
        EXPECT_EQ(o->getRowSelectedBackground(option.value)->isVisible(), chosen) << option.caption;
        const engine::Color3B colour = o->getRowCaption(option.value)->getColor();
        EXPECT_EQ(colour == engine::Color3B(255, 255, 255), chosen) << option.caption;
    }
    EXPECT_EQ(match->getOTOfferItem(), 0) << "choosing is not buying";
}

TEST_F(OfferTest, ClosingWithoutBuyingSendsTheLossAtOnce) {
    KEPOTOfferScene* o = loseMatch(20000);
    ASSERT_NE(o, nullptr);
    // A selected row is not a purchase: Close still reports the loss without an item, and does so
    // in the same tap, with no time stepped.
    tap(o->getRowButton(kAddTime));
    tap(o->getCloseButton());
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], "lose");
    EXPECT_FALSE(sent[0].contains("one_time_offer"));
    EXPECT_FALSE(o->isVisible());
}

TEST_F(OfferTest, ExtraTimePlaysASecondFullClockAndThenReportsTheItem) {
    KEPOTOfferScene* o = loseMatch(20000);
    ASSERT_NE(o, nullptr);
    buy(o, kAddTime);
    EXPECT_EQ(match->getOTOfferItem(), 1);
    EXPECT_FALSE(o->getSelectionPanel()->isVisible());
    EXPECT_TRUE(o->getReceivedPanel()->isVisible());
    EXPECT_EQ(o->getReceivedName()->getString(), "EXTRA TIME");
    // After the purchase the confirm button takes over from Close.
    EXPECT_FALSE(o->getCloseButton()->isVisible());
    tap(o->getConfirmedButton());
    e.step();
    EXPECT_EQ(offer(), nullptr) << "the offer is gone";
    EXPECT_TRUE(match->areTouchesEnabled());
    EXPECT_TRUE(endMatches().empty());
    const float length = float(KEPBalancing::singleton()->getGameDuration());
    e.advance(length * 0.5f);
    EXPECT_TRUE(endMatches().empty()) << "the second clock runs";
    EXPECT_GT(match->getTimeBar()->getElapsed(), 0.0f);
    // The two halves plus 5 s pass the end of the second clock. This time no offer appears, and
    // the loss goes out by itself with the item bought earlier.
    e.advance(length * 0.5f + 5.0f);
    EXPECT_EQ(offer(), nullptr) << "the offer comes once a match";
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], "lose");
    EXPECT_EQ(sent[0]["one_time_offer"], 1);
}

TEST_F(OfferTest, TheFinalAttackEndsTheMatchWithItsItem) {
    // Half the hit points are left so that the attack has a score to build on and still cannot
    // win. If the score stands for the half already taken, a fifth of it is about a tenth of the
    // full hit points, against five tenths left.
    KEPOTOfferScene* o = loseMatch(20000, 0.5f);
    ASSERT_NE(o, nullptr);
    const int scoreBefore = match->getBattle()->getScore();
    buy(o, kLastAttack);
    tap(o->getConfirmedButton());
    EXPECT_TRUE(played("sfx/vo_chibi_lastattack.mp3"));
    advanceUntilSent(9.0f);
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["one_time_offer"], 2);
    EXPECT_EQ(sent[0]["result"], "lose") << "a fifth of the score does not take the other half";
    EXPECT_GT(match->getBattle()->getScore(), scoreBefore);
}

// The magic diary adds twice the score: a monster worn down to a fifth falls, a fresh one does not.
class KillMonster : public OfferTest, public ::testing::WithParamInterface<std::pair<float, const char*>> {};

TEST_P(KillMonster, DecidesTheResultWithItsItem) {
    const auto [woreDownTo, result] = GetParam();
    KEPOTOfferScene* o = loseMatch(20000, woreDownTo);
    ASSERT_NE(o, nullptr);
    buy(o, kKillMonster);
    EXPECT_EQ(o->getReceivedName()->getString(), "MAGIC DIARY ATTACK");
    tap(o->getConfirmedButton());
    EXPECT_TRUE(played("sfx/vo_chibi_magicdiary.mp3"));
    // The diary takes time to play: nothing may be sent after 2.5 s, and the result then has up to
    // 5 s more to arrive.
    e.advance(2.5f);
    EXPECT_TRUE(endMatches().empty());
    advanceUntilSent(5.0f);
    EXPECT_EQ(offer(), nullptr);
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], result);
    EXPECT_EQ(sent[0]["one_time_offer"], 3);
    EXPECT_EQ(match->getBattle()->isMonsterDefeated(), std::string(result) == "win");
}

// A fresh monster goes with a score of nothing, and twice nothing does no damage. Worn down to a
// fifth, the score already earned is doubled, which is more than what is left.
INSTANTIATE_TEST_SUITE_P(OfferTest, KillMonster,
                         ::testing::Values(std::make_pair(1.0f, "lose"), std::make_pair(0.2f, "win")));

// Whichever rescue the draw makes of it, a random purchase is reported as item 4.
TEST_F(OfferTest, ARandomPurchaseIsReportedAsItemFourWhateverItBecomes) {
    // Draw 0 becomes extra time, so the clock and touches come back; 1 becomes the final attack,
    // with neither sign; 2 becomes the magic diary, known by its voice.
    struct Case {
        int draw; ///< lrand48() % 3 at the close
        bool clockRestarts;
        bool diaryVoice;
    } cases[] = {{0, true, false}, {1, false, false}, {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // The requests and sounds of the previous case would otherwise be counted here: sent[0]
        // would be the old match, and a diary voice heard once would be found again.
        http.sent.clear();
        e.audio().clearEvents();
        KEPOTOfferScene* o = loseMatch(3000);
        ASSERT_NE(o, nullptr);
        buy(o, kRandom);
        ASSERT_EQ(match->getOTOfferItem(), 4);
        long seed = 1;
        // Looks for a seed whose first draw gives the wanted rescue. The search itself uses that
        // draw, so the seed is set again right before the offer closes and makes its own draw.
        for (;; ++seed) {
            srand48(seed);
            if (lrand48() % 3 == c.draw) break;
        }
        srand48(seed);
        // Called directly because a purchase hides the close button.
        o->onTapClose();
        e.advance(1.0f);
        EXPECT_EQ(match->areTouchesEnabled(), c.clockRestarts);
        EXPECT_EQ(played("sfx/vo_chibi_magicdiary.mp3"), c.diaryVoice);
        // Extra time gives a second clock that must run out before there is a result; the other
        // two rescues end the match by themselves.
        if (c.clockRestarts) runClockOut();
        advanceUntilSent(12.0f);
        auto sent = endMatches();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["one_time_offer"], 4);
    }
}

// One coin short of each rescue: the choose button opens the coin store; closing the store
// gives the offer back with the coins now owned, and Close then loses without an item.
TEST_F(OfferTest, TooFewCoinsOpenTheStoreAndCloseThenLoses) {
    for (const OfferOption& option : kOptions) {
        SCOPED_TRACE(option.caption);
        http.sent.clear();
        // One coin below the price is the largest amount that must still be refused.
        KEPOTOfferScene* o = loseMatch(option.price - 1);
        ASSERT_NE(o, nullptr);
        buy(o, option.value);
        KEPBuyPopUp* store = o->getBuyPopUp();
        EXPECT_TRUE(store->isVisible());
        EXPECT_EQ(store->getBackTarget(), "offer");
        EXPECT_FALSE(o->isInputEnabled());
        EXPECT_EQ(match->getOTOfferItem(), 0);
        EXPECT_TRUE(o->getSelectionPanel()->isVisible());
        tap(o->getRowButton(kLastAttack == option.value ? kAddTime : kLastAttack)); // under the store
        EXPECT_EQ(o->getRules().selection(), option.value);

        // For a price of 3000 this is 2999 + 90 = 3089, the price plus 89. The label must show it
        // once the store closes, so the offer reads the coins again on the way back.
        setGold(option.price - 1 + 90); // as if a small pack had been credited meanwhile
        store->back();
        EXPECT_FALSE(store->isVisible());
        EXPECT_TRUE(o->isInputEnabled());
        EXPECT_EQ(o->getCoinLabel()->getString(), std::to_string(option.price + 89));
        // The coins would now be enough, but nothing was bought, so the loss carries no item.
        tap(o->getCloseButton());
        auto sent = endMatches();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["result"], "lose");
        EXPECT_FALSE(sent[0].contains("one_time_offer"));
    }
}

TEST_F(OfferTest, TheAddCoinButtonAndTheBackKey) {
    KEPOTOfferScene* o = loseMatch(2999);
    ASSERT_NE(o, nullptr);
    // Opens the store without any row being chosen, unlike the choose button.
    tap(o->getAddCoinButton());
    ASSERT_TRUE(o->getBuyPopUp()->isVisible());
    // The back key goes to the topmost layer: the first press is taken by the store and leaves the
    // offer up and usable, so the second one reaches the offer and sends the loss.
    engine::Director::instance().keypadDispatcher().dispatchBack(); // closes the store only
    EXPECT_FALSE(o->getBuyPopUp()->isVisible());
    EXPECT_TRUE(o->isInputEnabled());
    EXPECT_TRUE(endMatches().empty());
    engine::Director::instance().keypadDispatcher().dispatchBack(); // as Close
    auto sent = endMatches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["result"], "lose");
}

} // namespace
