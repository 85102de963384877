// The real client against the real game server: guest login, match start and end, buying and
// wearing dresses through KEPConnect over HTTP, the replies reaching the player data store.
#include "collection/DressingRule.h"
#include "director/Director.h"
#include "integration/ServerHarness.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "support/RecordingListener.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// Runs the client without an engine or scenes: requests go out through KEPConnect, and replies
// arrive only when waitHeard or TearDown delivers them. The listener collects one entry per reply
// and is not cleared within a test, so tests wait for a running total and then read the last
// entry.
class ServerClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        // Must come before the login, which stores the guest's id in these settings. A temporary
        // file per test keeps one test's guest out of the next.
        UserDefault::instance().setFilePath(settings.file("settings.txt"));
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setDeployment(server.deployment());
        connect->setMode(0);
        // The singleton is handed a pointer to a fixture member, which is valid only as long as
        // this test's fixture.
        connect->setListener(&listener);
    }
    // Replies are drained for at most about 5 s before the connection is reset, so none lands in
    // the next test. The flush comes while the temporary folder still exists, since members are
    // destroyed after TearDown.
    void TearDown() override {
        for (int i = 0; i < 1000 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        connect->resetState();
        UserDefault::instance().flush();
        Director::instance().reset();
    }
    /// Delivers completions until the listener heard `count` things (bounded).
    bool waitHeard(size_t count) {
        // The count is the total since the test began, not the number of new replies. Delivery
        // comes before the check, so a reply that is already there returns without a sleep; the
        // limit is 1000 times 5 ms, about 5 s.
        for (int i = 0; i < 1000; ++i) {
            HttpClient::instance().deliverCompleted();
            if (listener.heard.size() >= count) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    ServerHarness server{ServerHarness::Setup{.keepAliveRequests = 1}}; // stops without waiting out kept-alive connections
    TempDir settings;
    RecordingListener listener;
    KEPConnect* connect = nullptr;
};

// One guest's gold is followed through the whole exchange: 5000 at login, 4000 after the start,
// 4330 after the win, and unchanged by a second login and a refused result.
TEST_F(ServerClientTest, GuestLoginStartAndEndOfAMatchReachThePlayerStore) {
    connect->reqLoginAsGuest();
    ASSERT_TRUE(waitHeard(1));
    ASSERT_EQ(listener.heard.back(), "success");
    const int guestId = UserDefault::instance().getIntegerForKey("guestId", 0);
    EXPECT_GT(guestId, 1);
    EXPECT_EQ(connect->getPlayerInt("gold"), 5000);
    EXPECT_EQ(UserDefault::instance().getStringForKey("guestPlayerId").size(), 32u);

    // Of the four closing flags only the first is set, so one power-up is paid for: 5000 - 1000 =
    // 4000.
    connect->reqStartMatch(2, 1, 1, 0, 0, 0);
    ASSERT_TRUE(waitHeard(2));
    ASSERT_EQ(listener.heard.back(), "success");
    EXPECT_EQ(connect->getPlayerInt("gold"), 4000) << "the freeze power-up was charged";
    EXPECT_GT(connect->getMatchInt("match_id"), 0);

    // The win adds 330 to the 4000 left, raises the player to level 2 and gives pet 7 its first
    // level.
    connect->reqEndMatch("win", 7, 1, 1, 1500, 0);
    ASSERT_TRUE(waitHeard(3));
    ASSERT_EQ(listener.heard.back(), "success");
    EXPECT_EQ(connect->getPlayerInt("gold"), 4330);
    EXPECT_EQ(connect->getPlayerInt("level"), 2);
    EXPECT_EQ(connect->getPetLevel(7), 1);

    connect->reqLoginAsGuest(); // the stored guest id logs in again
    ASSERT_TRUE(waitHeard(4));
    EXPECT_EQ(listener.heard.back(), "success");
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("guestId", 0), guestId);
    // A newly created guest would have 5000 again, so 4330 confirms that the stored player came
    // back.
    EXPECT_EQ(connect->getPlayerInt("gold"), 4330);

    // The same result as before, but the first one closed the match. Had it counted again the
    // server would hold 4660, so the last check asks the server and not the client's copy.
    connect->reqEndMatch("win", 7, 1, 1, 1500, 0); // no match in progress any more
    ASSERT_TRUE(waitHeard(5));
    EXPECT_NE(listener.heard.back(), "success");
    EXPECT_EQ(server.gold(guestId), 4330);
}

TEST_F(ServerClientTest, BoughtAndWornDressesReachThePlayerStore) {
    connect->reqLoginAsGuest();
    connect->reqDressList();
    // Both requests are sent before any reply is delivered, hence the wait for two.
    ASSERT_TRUE(waitHeard(2));
    ASSERT_EQ(listener.heard, (std::vector<std::string>{"success", "success"}));
    ASSERT_EQ(connect->getDressPrice(9), 3000);

    connect->reqBuyDress(9);
    ASSERT_TRUE(waitHeard(3));
    ASSERT_EQ(listener.heard.back(), "success");
    EXPECT_EQ(connect->getPlayerInt("gold"), 2000);
    const std::vector<int> owned = connect->getDress();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 9), owned.end());

    auto equipped = [&] {
        DressingRule::Nine nine{};
        // Chibis are numbered from 1 and the array from 0. The values are read from the store at
        // each call, so a later call shows what a reply changed.
        for (int c = 1; c <= DressingRule::kChibis; ++c) nine[c - 1] = connect->getChibiEquippedDress(c);
        return nine;
    };
    // An update always carries all nine dresses, even when only one chibi changes.
    auto send = [&](const DressingRule::Nine& n) { connect->reqUpdateChibi(n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]); };
    // Dress 9 on chibi 2, then on chibi 7, which takes it off chibi 2.
    for (int chibi : {2, 7}) {
        // Built on what the store holds now, so the second pass starts from the first one's
        // result. The rule may return nothing, which is why it is checked before it is used.
        const auto nine = DressingRule::dress(equipped(), chibi, 9);
        ASSERT_TRUE(nine);
        send(*nine);
        // The size is read before the new reply can be counted, because replies are delivered only
        // inside waitHeard.
        ASSERT_TRUE(waitHeard(listener.heard.size() + 1));
        ASSERT_EQ(listener.heard.back(), "success");
        EXPECT_EQ(equipped(), *nine);
    }
    EXPECT_EQ(connect->getChibiEquippedDress(7), 9);
    // Chibi 2 is back in dress 1 once dress 9 has moved to chibi 7.
    EXPECT_EQ(connect->getChibiEquippedDress(2), 1);

    // A set the rule would never send is refused and the device keeps what the server holds.
    const auto before = equipped();
    // Dress 9 appears twice here, on chibis 1 and 7, while the rule moves a dress from one chibi
    // to another.
    send({9, 1, 2, 3, 4, 5, 9, 7, 8});
    ASSERT_TRUE(waitHeard(listener.heard.size() + 1));
    EXPECT_NE(listener.heard.back(), "success");
    EXPECT_EQ(equipped(), before);
    EXPECT_EQ(server.player(UserDefault::instance().getIntegerForKey("guestId", 0))["chibi"]["7"]["equipped_dress"], 9);
}

} // namespace
} // namespace engine::test
