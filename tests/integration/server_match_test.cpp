// The game server's match endpoints: power-ups charged at the start, the end-of-match result
// accepted only signed, once, for the match this player started, with the rewards of a win
// and the price of a loss; waking a chibi; the most coins; concurrent starts; a restart keeps
// every write.
#include "integration/ServerHarness.h"

#include <gtest/gtest.h>

#include <atomic>

namespace engine::test {
namespace {

// Pads the number with 'a' on the left to exactly 32 characters, so 12 becomes thirty 'a' and then
// "12". Different numbers give different nonces, and a test repeats a number only when it wants
// the same nonce again.
std::string nonceOf(int n) {
    std::string s = std::to_string(n);
    return std::string(32 - s.size(), 'a') + s;
}

// Gives each test a fresh server and a guest with 5000 coins, chibis awake and only pet 1 owned.
// Tests move time by adding seconds to server.now instead of waiting, and a result is accepted
// only after a startMatch, so the two calls come in pairs.
class ServerMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        id = server.newGuest();
        ASSERT_GT(id, 1);
    }
    ServerHarness server;
    long long id = 0;
};

TEST_F(ServerMatchTest, PowerUpsAreChargedAtTheStartAndRefusedWhenCoinsAreShort) {
    const struct {
        const char* powerUps;
        int cost;
    } cases[] = {{"0,0,0,0", 0}, {"1,0,0,0", 1000}, {"0,1,0,0", 1000}, {"0,0,1,0", 5000}, {"0,0,0,1", 3000}, {"1,1,1,1", 10000}};
    for (const auto& c : cases) {
        // The coins are set again for each case, so every expected balance is 10000 minus one
        // cost. The last case buys all four power-ups for 1000 + 1000 + 5000 + 3000 and ends at
        // exactly 0. The matches are never ended, so an open match must not block a new start.
        server.setGold(id, 10000);
        const auto answer = server.startMatch(id, 1, 1, c.powerUps);
        ASSERT_EQ(answer.status, 200) << c.powerUps;
        EXPECT_EQ(answer.body["player"]["gold"], std::to_string(10000 - c.cost)) << c.powerUps;
        EXPECT_TRUE(answer.body["match"]["match_id"].is_string());
    }
    // One coin less than the 5000 the third power-up costs: the start is refused and nothing is
    // taken.
    server.setGold(id, 4999);
    EXPECT_EQ(server.startMatch(id, 1, 1, "0,0,1,0").status, 402);
    EXPECT_EQ(server.gold(id), 4999);
    EXPECT_EQ(server.startMatch(id, 1, 2).status, 403) << "pet 2 is not owned";
}

TEST_F(ServerMatchTest, AWinPaysTheRegionsCoinsAdvancesTheLevelAndBringsThePet) {
    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    const auto won = server.endMatch(id, {"win", 7, 1, 1, 1200, 0}, nonceOf(1));
    ASSERT_EQ(won.status, 200);
    // The 5000 starting coins plus 330 for the win.
    EXPECT_EQ(won.body["player"]["gold"], "5330");
    EXPECT_EQ(won.body["player"]["level"], "2");
    EXPECT_EQ(won.body["pets"]["7"]["level"], 1);

    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    const auto again = server.endMatch(id, {"win", 7, 1, 1, 1300, 0}, nonceOf(2));
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["player"]["level"], "2") << "replaying an old level does not advance";
    EXPECT_EQ(again.body["pets"]["7"]["level"], 2);
}

TEST_F(ServerMatchTest, AnOwnedPetGainsLevelsUpToFive) {
    // The pet starts at level 1, so four wins reach level 5. The fifth and sixth must still be
    // accepted as results while the level stays where it is.
    for (int n = 0; n < 6; ++n) {
        ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
        ASSERT_EQ(server.endMatch(id, {"win", 1, 1, 1, 100, 0}, nonceOf(n)).status, 200);
    }
    EXPECT_EQ(server.player(id)["pets"]["1"]["level"], 5);
}

TEST_F(ServerMatchTest, ALossPaysLittleAndPutsTheChibiToSleepUntilWokenForCoins) {
    ASSERT_EQ(server.startMatch(id, 3, 1).status, 200);
    const auto lost = server.endMatch(id, {"lose", 23, 1, 1, 800, 0}, nonceOf(1));
    ASSERT_EQ(lost.status, 200);
    // A loss still pays 190 on top of the 5000. Only chibi 3, which played, falls asleep.
    EXPECT_EQ(lost.body["player"]["gold"], "5190");
    EXPECT_EQ(lost.body["chibi"]["3"]["wait_time"], 420);
    EXPECT_EQ(lost.body["chibi"]["1"]["wait_time"], 0);
    EXPECT_EQ(server.startMatch(id, 3, 1).status, 403) << "a sleeping chibi cannot play";

    // The wait time is counted against the server's clock: 20 seconds later, 400 of the 420 are
    // left.
    server.now += 20;
    EXPECT_EQ(server.player(id)["chibi"]["3"]["wait_time"], 400);
    const std::string wake = ServerHarness::guest(id) + R"(,"chibi_id":"3"})";
    const auto woken = server.post("/reset.php", wake);
    ASSERT_EQ(woken.status, 200);
    // Waking costs 1000, so 5190 becomes 4190.
    EXPECT_EQ(woken.body["player"]["gold"], "4190");
    EXPECT_EQ(woken.body["chibi"]["3"]["wait_time"], 0);
    EXPECT_EQ(server.post("/reset.php", wake).status, 409) << "an awake chibi is not charged";
    EXPECT_EQ(server.startMatch(id, 3, 1).status, 200);
}

TEST_F(ServerMatchTest, ASleepingChibiWakesByItselfAfterItsTime) {
    ASSERT_EQ(server.startMatch(id, 2, 1).status, 200);
    ASSERT_EQ(server.endMatch(id, {"lose", 0, 1, 1, 0, 0}, nonceOf(1)).status, 200);
    // Exactly the full sleep, with no second to spare: the chibi must be able to play at the
    // moment its wait reaches zero.
    server.now += 420;
    EXPECT_EQ(server.startMatch(id, 2, 1).status, 200);
}

TEST_F(ServerMatchTest, AWonPetRestsAfterItsMatch) {
    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    // This win brings pet 7, which the next start needs, as a pet that is not owned is refused.
    ASSERT_EQ(server.endMatch(id, {"win", 7, 1, 1, 10, 0}, nonceOf(1)).status, 200);
    ASSERT_EQ(server.startMatch(id, 1, 7).status, 200);
    const auto ended = server.endMatch(id, {"win", 7, 2, 7, 10, 0}, nonceOf(2));
    ASSERT_EQ(ended.status, 200);
    EXPECT_EQ(ended.body["pets"]["7"]["wait_time"], 60);
    // Pet 1 played the first match and the clock has not moved since, so a rest given to it then
    // would still show here.
    EXPECT_EQ(ended.body["pets"]["1"]["wait_time"], 0) << "the starting pet never rests";
    EXPECT_EQ(server.startMatch(id, 1, 7).status, 403);
    // The 60 seconds of rest end exactly here, and the same start that was just refused is
    // accepted.
    server.now += 60;
    EXPECT_EQ(server.startMatch(id, 1, 7).status, 200);
}

TEST_F(ServerMatchTest, OneTimeOffersAreChargedAtTheEnd) {
    const int prices[] = {3000, 5000, 10000, 3000};
    for (int offer = 1; offer <= 4; ++offer) {
        server.setGold(id, 20000);
        ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
        const auto ended = server.endMatch(id, {"lose", 5, 1, 1, 10, offer}, nonceOf(offer));
        ASSERT_EQ(ended.status, 200) << offer;
        // The offer's price is taken and the loss still pays its 190, so offer 3 leaves 20000 -
        // 10000 + 190 = 10190.
        EXPECT_EQ(ended.body["player"]["gold"], std::to_string(20000 - prices[offer - 1] + 190)) << offer;
        // The loss put chibi 1 to sleep, and the next round starts with it again. The 1000 coins
        // this costs do not matter, because each round sets the coins anew.
        server.post("/reset.php", ServerHarness::guest(id) + R"(,"chibi_id":"1"})");
    }
    // One coin short of offer 3. The win's 330 would bring the player to 10329, so the 402 shows
    // that the offer must be covered by the coins held before the reward.
    server.setGold(id, 9999);
    ASSERT_EQ(server.startMatch(id, 2, 1).status, 200);
    EXPECT_EQ(server.endMatch(id, {"win", 5, 1, 1, 10, 3}, nonceOf(9)).status, 402);
    EXPECT_EQ(server.gold(id), 9999);
}

TEST_F(ServerMatchTest, ForgedReplayedAndOutOfOrderResultsAreRefusedWithoutChangingAnything) {
    const KEPMatchOutcome win{"win", 7, 1, 1, 1200, 0};
    EXPECT_EQ(server.endMatch(id, win, nonceOf(1)).status, 409) << "no match was started";
    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    // Taken after the start, so the comparison below also covers the open match's player state and
    // not only the coins.
    const auto before = server.player(id);

    // Signed now but sent only after all the refusals. Most of those carry the same nonce, so its
    // later success shows that a refused result neither uses up the nonce nor closes the match.
    const std::string good = ServerHarness::endBody(id, win, nonceOf(2));
    std::string tampered = good;
    // Replaces the 12 characters of the score field and keeps the old signature, which no longer
    // matches the body.
    tampered.replace(tampered.find("\"score\":1200"), 12, "\"score\":9200");
    std::string beyond32Bits = good; // past what the client's 32-bit score can hold
    beyond32Bits.replace(beyond32Bits.find("\"score\":1200"), 12, "\"score\":2147483648");
    // The third case signs a result with offer 1 and then cuts out the 19 characters of that
    // field, so dropping a charge counts as tampering. The score past 32 bits gets 400 although
    // its signature is wrong too: the range is judged before the signature.
    const struct {
        std::string body;
        int status;
    } refused[] = {
        {ServerHarness::endBody(id, win, nonceOf(2), "another-salt-of-32-ascii-chars!!"), 403},
        {tampered, 403},
        {ServerHarness::endBody(id, {"win", 7, 1, 1, 1200, 1}, nonceOf(2)).replace(
             ServerHarness::endBody(id, {"win", 7, 1, 1, 1200, 1}, nonceOf(2)).find(",\"one_time_offer\":1"), 19, ""),
         403},
        {beyond32Bits, 400},
        {ServerHarness::endBody(id, {"win", 7, 1, 1, -1, 0}, nonceOf(2)), 400},
        {ServerHarness::endBody(id, {"draw", 7, 1, 1, 10, 0}, nonceOf(2)), 400},
        {ServerHarness::endBody(id, {"win", 7, 2, 1, 10, 0}, nonceOf(2)), 403},
        {ServerHarness::endBody(id, {"win", 7, 1, 4, 10, 0}, nonceOf(2)), 400},
        {ServerHarness::endBody(id, win, "short"), 400},
        {ServerHarness::endBody(id + 1, win, nonceOf(2)), 404},
    };
    for (const auto& c : refused) EXPECT_EQ(server.post("/endmatch.php", c.body).status, c.status) << c.body;
    EXPECT_EQ(server.player(id), before);

    ASSERT_EQ(server.post("/endmatch.php", good).status, 200);
    const auto after = server.player(id);
    EXPECT_EQ(server.post("/endmatch.php", good).status, 409) << "the same nonce again";
    EXPECT_EQ(server.endMatch(id, win, nonceOf(3)).status, 409) << "the match has ended";
    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    // A match is open again, so this 409 can only come from the remembered nonce.
    EXPECT_EQ(server.post("/endmatch.php", good).status, 409) << "an old nonce for a new match";
    EXPECT_EQ(server.player(id)["player"]["gold"], after["player"]["gold"]);
}

// The client counts coins in a 32-bit int: a reward stops at its top, and a coin pack that
// would pass it is refused before its payment is claimed.
TEST_F(ServerMatchTest, CoinsStopAtTheMostAPlayerHolds) {
    constexpr long long kMost = 2147483647;
    // Only 100 coins fit below the top, so 230 of the win's 330 are lost and the result is still
    // accepted.
    server.setGold(id, kMost - 100);
    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    ASSERT_EQ(server.endMatch(id, {"win", 7, 1, 1, 1200, 0}, nonceOf(1)).status, 200);
    EXPECT_EQ(server.gold(id), kMost) << "the win's 330 coins stop at the top";
    ASSERT_EQ(server.startMatch(id, 1, 1, "1,0,0,0").status, 200);
    EXPECT_EQ(server.gold(id), kMost - 1000) << "a charge works at the top";

    server.verifier.receipts["vorrelpay:rcpt-1"] = 1;
    const std::string pack1 = ServerHarness::guest(id) + R"(,"buy_item":1,"store":"vorrelpay","receipt":"rcpt-1"})";
    // Pack 1 adds 90000 coins, which would end one above the top. With one coin less, below, it
    // lands exactly on the top, and the same receipt works because the refusal did not claim it.
    server.setGold(id, kMost - 89999);
    EXPECT_EQ(server.post("/buyitem.php", pack1).status, 409);
    EXPECT_EQ(server.gold(id), kMost - 89999);
    EXPECT_TRUE(server.verifier.claimed.empty()) << "a pack that does not fit is not paid for";
    server.setGold(id, kMost - 90000);
    EXPECT_EQ(server.post("/buyitem.php", pack1).status, 200);
    EXPECT_EQ(server.gold(id), kMost);
}

TEST_F(ServerMatchTest, FiftyParallelStartsWithCoinsForTenChargeExactlyTen) {
    server.setGold(id, 10 * 1000);
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 50; ++i)
        threads.emplace_back([&] {
            // Each start costs 1000 of the 10000 coins. If checking the balance and charging it
            // were not one step, more than ten could pass the check or the balance could go below
            // zero.
            if (server.startMatch(id, 1, 1, "1,0,0,0").status == 200) ++started;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(started.load(), 10);
    EXPECT_EQ(server.gold(id), 0);
}

TEST_F(ServerMatchTest, ARestartKeepsEveryCommittedWrite) {
    ASSERT_EQ(server.post("/updatedress.php", ServerHarness::guest(id) + R"(,"dress_id":9})").status, 200);
    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    const std::string end = ServerHarness::endBody(id, {"win", 7, 1, 1, 1200, 0}, nonceOf(1));
    ASSERT_EQ(server.post("/endmatch.php", end).status, 200);
    // Left open on purpose, so that the restart has an open match to keep. It also means that the
    // 409 for the old result below comes from its nonce and not from a missing match.
    ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
    const auto before = server.player(id);

    server.restart();
    ASSERT_TRUE(server.started());
    EXPECT_EQ(server.player(id), before);
    EXPECT_EQ(server.post("/endmatch.php", end).status, 409) << "the used nonce is remembered";
    EXPECT_EQ(server.endMatch(id, {"lose", 1, 1, 1, 5, 0}, nonceOf(2)).status, 200) << "the open match survives";
}

} // namespace
} // namespace engine::test
