// The game server's dress shop and wardrobe under pressure: racing purchases of one player are
// charged once per dress and never beyond the coins, and the chibis' dresses are stored only as
// a valid set of nine owned dresses.
#include "integration/ServerHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::test {
namespace {

// Each test gets its own server and one new guest from SetUp. The helpers build on g(), the
// guest's request body left open at the end, so each test appends its own fields and closes the
// object.
class ServerDressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        id = server.newGuest();
        // Guest ids start at 2, so a smaller id here means that no guest was created and the test
        // stops before using it.
        ASSERT_GE(id, 2);
    }

    /// Fires every purchase at once, one thread each; the statuses the server answered.
    std::map<int, int> buyAtOnce(const std::vector<int>& dresses) {
        std::mutex mutex;
        std::map<int, int> statuses;
        // The threads spin on this flag until the last one has been created. Without it the first
        // purchases could finish before the later threads exist, and there would be little racing.
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int dress : dresses)
            threads.emplace_back([&, dress] {
                while (!go) std::this_thread::yield();
                const int status = server.post("/updatedress.php", g() + ",\"dress_id\":" + std::to_string(dress) + "}").status;
                // The request runs outside the lock, which guards only the count. Holding it
                // during post() would send the purchases one after another.
                std::lock_guard lock(mutex);
                ++statuses[status];
            });
        go = true;
        // The threads hold references to the locals of this function, so all must be joined before
        // it returns. After the joins the map is read without the lock.
        for (auto& t : threads) t.join();
        return statuses;
    }

    std::string g() const { return ServerHarness::guest(id); }
    std::string wear(const std::string& nine) const { return g() + ",\"chibi\":" + nine + "}"; }

    ServerHarness server;
    long long id = 0;
};

TEST_F(ServerDressTest, RacingPurchasesOfOneDressChargeItOnce) {
    server.setGold(id, 100000); // coins for many: only ownership can stop a second charge
    // Dress 20 costs 6000, so 100000 coins would pay for sixteen of the 32 requests. One charge
    // leaves 94000, and the other 31 must be answered 409 for a dress already owned.
    const auto statuses = buyAtOnce(std::vector<int>(32, 20));
    EXPECT_EQ(statuses, (std::map<int, int>{{200, 1}, {409, 31}}));
    const auto player = server.player(id);
    EXPECT_EQ(player["player"]["gold"], "94000");
    EXPECT_TRUE(player["dress"].contains("20"));
}

TEST_F(ServerDressTest, RacingPurchasesStopWhenTheCoinsRunOut) {
    server.setGold(id, 9000); // three dresses of 3000
    std::vector<int> dresses;
    for (int round = 0; round < 4; ++round)
        for (int dress = 9; dress <= 16; ++dress) dresses.push_back(dress);
    // Eight dresses asked for four times each make 32 requests. A refusal may come from ownership
    // or from missing coins, depending on the order the requests land in, so only the three
    // successes and the absence of a 500 are fixed.
    auto statuses = buyAtOnce(dresses);
    EXPECT_EQ(statuses[200], 3);
    EXPECT_EQ(statuses.count(500), 0u);
    const auto player = server.player(id);
    EXPECT_EQ(player["player"]["gold"], "0");
    int bought = 0;
    // Counting the owned dresses proves that the three paid replies brought three different
    // dresses, not one dress charged twice.
    for (int dress = 9; dress <= 16; ++dress) bought += player["dress"].contains(std::to_string(dress));
    EXPECT_EQ(bought, 3);
}

TEST_F(ServerDressTest, TheChibisDressesAreStoredOnlyAsAValidSet) {
    ASSERT_EQ(server.post("/updatedress.php", g() + R"(,"dress_id":9})").status, 200);
    const auto before = server.player(id);
    // A new player owns dresses 0..8 and now 9.
    struct Case {
        const char* what;
        const char* nine;
        int status;
    } refused[] = {
        {"a bought dress on three chibis", R"({"1":"9","2":"1","3":"9","4":"3","5":"4","6":"5","7":"6","8":"9","9":"8"})", 409},
        {"a chibi's own dress on two chibis", R"({"1":"0","2":"1","3":"2","4":"3","5":"4","6":"4","7":"6","8":"7","9":"8"})", 409},
        {"a dress not owned", R"({"1":"25","2":"1","3":"2","4":"3","5":"4","6":"5","7":"6","8":"7","9":"8"})", 403},
        {"a dress outside the catalogue", R"({"1":"31","2":"1","3":"2","4":"3","5":"4","6":"5","7":"6","8":"7","9":"8"})", 400},
        {"a chibi left out", R"({"1":"9","2":"1","3":"2","4":"3","5":"4","6":"5","7":"6","8":"7"})", 400},
    };
    // The first two cases use only owned dresses and fail on sharing alone: dress 9 is on chibis
    // 1, 3 and 8, then dress 4 is on chibis 5 and 6. The accepted sets below repeat dresses 0 to 3
    // freely.
    for (const Case& c : refused) EXPECT_EQ(server.post("/updatechibi.php", wear(c.nine)).status, c.status) << c.what;
    EXPECT_EQ(server.player(id), before) << "a refused change stores nothing";

    struct Stored {
        const char* what;
        const char* nine;
        int chibi1, chibi9;
    } stored[] = {
        {"the shared dresses on several chibis", R"({"1":"2","2":"2","3":"1","4":"1","5":"3","6":"3","7":"2","8":"9","9":"1"})", 2, 1},
        {"no dress on several chibis", R"({"1":"0","2":"0","3":"0","4":"0","5":"4","6":"0","7":"0","8":"0","9":"9"})", 0, 9},
    };
    // The second set moves dress 9 from chibi 8 to chibi 9, so a dress worn in the stored set must
    // not block a new set that wears it once.
    for (const Stored& s : stored) {
        const auto reply = server.post("/updatechibi.php", wear(s.nine));
        ASSERT_EQ(reply.status, 200) << s.what;
        EXPECT_EQ(reply.body["chibi"]["1"]["equipped_dress"], s.chibi1) << s.what;
        EXPECT_EQ(reply.body["chibi"]["9"]["equipped_dress"], s.chibi9) << s.what;
    }
}

} // namespace
} // namespace engine::test
