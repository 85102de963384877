// The soak's coin ledger: what each acknowledged request does to the coins by the economy's
// numbers, and that a refusal, a missing reply and a reply whose coins differ are each told
// apart, so the soak cannot pass with coins that do not add up.
#include <gtest/gtest.h>

#include "CoinLedger.h"
#include "LedgerTransport.h"

namespace {

// The gold goes out as a quoted string, not a number: 5000 becomes "gold":"5000".
std::string playerReply(long long gold) {
    return R"({"code":200,"player":{"gold":")" + std::to_string(gold) + R"(","level":"2"}})";
}

// Reward and charge are kept apart rather than netted: a win at level 15 with offer 2 is 340
// earned and 5000 charged. Power-up flags count the same as strings or as numbers. The path
// decides as much as the body does: dress 20 costs 6000 through /updatedress.php and nothing
// through /updatechibi.php.
TEST(CoinLedger, WhatEachAcknowledgedRequestDoesToTheCoins) {
    const struct {
        const char* path;
        const char* body;
        long long reward, charge;
        bool won, lost;
    } cases[] = {
        {"/startmatch.php", R"({"chibi_id":"2","use_powerup1":"1","use_powerup2":"0","use_powerup3":"1","use_powerup4":"0"})",
         0, 6000, false, false},
        {"/startmatch.php", R"({"use_powerup1":0,"use_powerup2":1,"use_powerup3":0,"use_powerup4":1})", 0, 4000, false,
         false},
        {"/endmatch.php", R"({"result":"win","level_complete":"1"})", 330, 0, true, false},
        {"/endmatch.php", R"({"result":"win","level_complete":"90"})", 425, 0, true, false},
        {"/endmatch.php", R"({"result":"win","level_complete":"15","one_time_offer":"2"})", 340, 5000, true, false},
        {"/endmatch.php", R"({"result":"lose","level_complete":"15","one_time_offer":"3"})", 190, 10000, false, true},
        {"/updatedress.php", R"({"dress_id":"19"})", 0, 3000, false, false},
        {"/updatedress.php", R"({"dress_id":"20"})", 0, 6000, false, false},
        {"/reset.php", R"({"chibi_id":"4"})", 0, 1000, false, false},
        {"/login.php", R"({})", 0, 0, false, false},
        {"/updatechibi.php", R"({"dress_id":"20"})", 0, 0, false, false},
    };
    for (const auto& c : cases) {
        // The change is worked out from path and body alone, with no ledger and no reply involved.
        const CoinLedger::Change change = CoinLedger::change(c.path, c.body);
        EXPECT_EQ(change.reward, c.reward) << c.path << " " << c.body;
        EXPECT_EQ(change.charge, c.charge) << c.path << " " << c.body;
        EXPECT_EQ(change.won, c.won) << c.path << " " << c.body;
        EXPECT_EQ(change.lost, c.lost) << c.path << " " << c.body;
    }
}

TEST(CoinLedger, KeepsTheAcknowledgedChangesAndCatchesCoinsThatDiffer) {
    // The running sum is 5000 at the start, 4000 after the first power-up's 1000, and 4330 after
    // the win's 330.
    CoinLedger ledger(5000);
    ledger.record("/login.php", "{}", true, playerReply(5000));
    ledger.record("/startmatch.php", R"({"use_powerup1":"1"})", true, playerReply(4000));
    // This reply arrives but carries code 402, so it moves no coins and is not among the three
    // replies checked below.
    ledger.record("/startmatch.php", R"({"use_powerup3":"1"})", true, R"({"code":402,"err_msg":"not enough coins"})");
    ledger.record("/endmatch.php", R"({"result":"win","level_complete":"1"})", true, playerReply(4330));
    EXPECT_EQ(ledger.expected(), 4330);
    EXPECT_EQ(ledger.rewards(), 330);
    EXPECT_EQ(ledger.charges(), 1000) << "a refusal charged nothing";
    EXPECT_EQ(ledger.wins(), 1);
    EXPECT_EQ(ledger.repliesChecked(), 3);
    EXPECT_EQ(ledger.replyMismatches(), 0);
    EXPECT_EQ(ledger.unanswered(), 0);
    EXPECT_EQ(ledger.serverCoins(), 4330);

    // The false flag means no reply came. The reset's 1000 is counted as unanswered and is not
    // taken from the expected coins, which stay at 4330 for the next step.
    ledger.record("/reset.php", R"({"chibi_id":"1"})", false, "");
    EXPECT_EQ(ledger.unanswered(), 1) << "a charge with no reply leaves the coins unknown";
    ledger.record("/login.php", "{}", false, "");
    EXPECT_EQ(ledger.unanswered(), 1) << "a read with no reply changes nothing";

    // The ledger adds the loss reward of 190 once and expects 4520, while the reply says 4710.
    ledger.record("/endmatch.php", R"({"result":"lose","level_complete":"1"})", true, playerReply(4330 + 190 + 190));
    EXPECT_EQ(ledger.replyMismatches(), 1) << "a loss credited twice";
    // The 4 is the position among checked replies, not among recorded requests; the refusal and
    // the two unanswered requests are left out.
    EXPECT_EQ(ledger.firstMismatch(), "/endmatch.php reply 4: server 4710, ledger 4520");
    ledger.record("/login.php", "{}", true, "not json");
    EXPECT_EQ(ledger.repliesChecked(), 4) << "an unreadable reply acknowledges nothing";
}

// Scheme, host, port and query are dropped and folders in the path are kept; a URL with nothing
// after the port gives "/".
TEST(LedgerTransport, ThePathOfAUrl) {
    const struct {
        const char* url;
        const char* path;
    } cases[] = {{"http://127.0.0.1:8380/startmatch.php", "/startmatch.php"},
                 {"https://game.example/api/reset.php?x=1", "/api/reset.php"},
                 {"http://127.0.0.1:8380", "/"}};
    for (const auto& c : cases) EXPECT_EQ(LedgerTransport::pathOf(c.url), c.path) << c.url;
}

} // namespace
