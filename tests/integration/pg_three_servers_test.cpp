// Three plumette-server processes on one PostgreSQL database, raced by client threads on the
// same guests through different processes: every coin acknowledged (a 200 reply) is counted,
// nothing refused is, a result replayed to another process is refused, and a burst of starts
// on all three at once spends no coin the player does not have.
#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <atomic>
#include <latch>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "integration/PgTestDatabase.h"
#include "integration/ServerHarness.h"
#include "integration/ServerProcess.h"
#include "match/BalancingTables.h"
#include "progression/PowerUpTable.h"
#include "server/Economy.h"
#include "support/TempDir.h"

namespace engine::test {
namespace {

constexpr int kServers = 3;
constexpr int kGuests = 4;
constexpr int kThreads = 8; // thread t plays guest t % kGuests on server t % kServers
constexpr int kRounds = 12;

struct Ledger {
    std::mutex mutex;
    std::map<long long, long long> coins; ///< guest -> 5000 + rewards - charges acknowledged
    int results = 0;                      ///< end-of-match replies acknowledged
    int replaysAccepted = 0;              ///< a result acknowledged a second time
    int unanswered = 0; ///< requests with no reply: their effect is unknown

    void add(long long guest, long long delta) {
        std::lock_guard lock(mutex);
        coins[guest] += delta;
    }
};

int post(httplib::Client& client, const std::string& path, const std::string& body, Ledger& ledger) {
    const auto res = client.Post(path, body, "application/json");
    if (res) return res->status;
    std::lock_guard lock(ledger.mutex);
    ++ledger.unanswered;
    return 0;
}

/// One client thread's rounds: a dress, a start (with a power-up every other time), and a won
/// result sent to this server and again to the next.
void play(int thread, long long guest, std::array<httplib::Client*, kServers> clients, Ledger& ledger) {
    httplib::Client& mine = *clients[thread % kServers];
    httplib::Client& next = *clients[(thread + 1) % kServers];
    const std::string g = ServerHarness::guest(guest);
    for (int round = 0; round < kRounds; ++round) {
        const int dress = economy::kFirstBoughtDress + (round + thread) % (economy::kLastDress - economy::kFirstBoughtDress + 1);
        if (post(mine, "/updatedress.php", g + ",\"dress_id\":" + std::to_string(dress) + "}", ledger) == 200)
            ledger.add(guest, -economy::kDressCost(dress));
        const bool freeze = round % 2 == 1;
        const std::string start = g + ",\"chibi_id\":" + std::to_string(1 + round % economy::kChibis) +
                                  ",\"pet_id\":1,\"use_powerup1\":" + (freeze ? "1" : "0") +
                                  ",\"use_powerup2\":0,\"use_powerup3\":0,\"use_powerup4\":0}";
        if (post(mine, "/startmatch.php", start, ledger) == 200) ledger.add(guest, freeze ? -powerups::price(1) : 0);
        const KEPMatchOutcome win{"win", 7, 1, 1, 1200, 0};
        std::string nonce = "t" + std::to_string(thread) + "r" + std::to_string(round) + "g" + std::to_string(guest);
        nonce.resize(32, '0'); // 32 letters and digits, unique to this thread and round
        const std::string end = ServerHarness::endBody(guest, win, nonce);
        // Sent to this server, then to the next: the second counts only when the first did not
        // (a refused result leaves its nonce unused; another start of this guest may be open).
        bool counted = false;
        for (httplib::Client* server : {&mine, &next}) {
            if (post(*server, "/endmatch.php", end, ledger) != 200) continue;
            std::lock_guard lock(ledger.mutex);
            if (counted) ++ledger.replaysAccepted;
            counted = true;
            ++ledger.results;
            ledger.coins[guest] += BalancingTables::kLevelCoin[0];
        }
    }
}

TEST(PgStoreSharedByThreeServers, KeepTheEconomyExactUnderRacingRequests) {
    if (!PgTestDatabase::enabled())
        GTEST_SKIP() << "needs the test PostgreSQL server: run through ctest (pg.PgStore*), which sets "
                        "PLUMETTE_TEST_DATABASE_URL";
    TempDir dir;
    const std::string url = PgTestDatabase::urlFor(dir.path() + "shared");
    ASSERT_FALSE(url.empty());
    const std::string config = dir.write("deployment.conf", std::string("PLUMETTE_GUEST_TOKEN=") + ServerHarness::kGuestToken +
                                                                "\nPLUMETTE_MATCH_SALT=" + ServerHarness::kSalt + "\n");
    std::array<ServerProcess, kServers> servers;
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < kServers; ++i) {
        ASSERT_TRUE(servers[i].start({"--port", "0", "--data", dir.file("server" + std::to_string(i)), "--database", url,
                                      "--config", config}));
        ASSERT_GT(servers[i].port(), 0) << servers[i].firstLine;
    }

    Ledger ledger;
    std::vector<long long> guests;
    for (int i = 0; i < kGuests; ++i) {
        httplib::Client client("127.0.0.1", servers[i % kServers].port());
        const auto made = client.Post("/createplayer.php",
                                      std::string(R"({"method":"guest","token":")") + ServerHarness::kGuestToken + "\"}",
                                      "application/json");
        ASSERT_TRUE(made && made->status == 200);
        guests.push_back(nlohmann::json::parse(made->body).value("guest_id", 0LL));
        ledger.coins[guests.back()] = economy::kStartCoins;
    }

    std::vector<std::thread> threads;
    std::vector<std::array<std::unique_ptr<httplib::Client>, kServers>> connections(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        std::array<httplib::Client*, kServers> mine{};
        for (int i = 0; i < kServers; ++i) {
            connections[t][i] = std::make_unique<httplib::Client>("127.0.0.1", servers[i].port());
            connections[t][i]->set_read_timeout(30, 0);
            mine[i] = connections[t][i].get();
        }
        threads.emplace_back(play, t, guests[t % kGuests], mine, std::ref(ledger));
    }
    for (auto& t : threads) t.join();

    EXPECT_EQ(ledger.unanswered, 0);
    EXPECT_GT(ledger.results, 0) << "some results were acknowledged";
    EXPECT_EQ(ledger.replaysAccepted, 0) << "a result replayed to another server counts once";
    for (long long guest : guests) {
        httplib::Client client("127.0.0.1", servers[static_cast<size_t>(guest % kServers)].port());
        const auto login = client.Post("/login.php", ServerHarness::guest(guest) + "}", "application/json");
        ASSERT_TRUE(login && login->status == 200);
        const auto player = nlohmann::json::parse(login->body);
        EXPECT_EQ(std::stoll(player["player"].value("gold", "-1")), ledger.coins[guest]) << "guest " << guest;
    }

    // A burst on one fresh guest, all servers at once: its coins pay for exactly five freezes.
    httplib::Client creator("127.0.0.1", servers[0].port());
    const auto made = creator.Post("/createplayer.php",
                                   std::string(R"({"method":"guest","token":")") + ServerHarness::kGuestToken + "\"}",
                                   "application/json");
    ASSERT_TRUE(made && made->status == 200);
    const long long burstGuest = nlohmann::json::parse(made->body).value("guest_id", 0LL);
    constexpr int kBurst = 24;
    std::latch ready(kBurst);
    std::atomic<int> started{0};
    std::vector<std::thread> burst;
    for (int t = 0; t < kBurst; ++t)
        burst.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", servers[t % kServers].port());
            const std::string body = ServerHarness::guest(burstGuest) + R"(,"chibi_id":1,"pet_id":1,"use_powerup1":1,)"
                                     R"("use_powerup2":0,"use_powerup3":0,"use_powerup4":0})";
            ready.arrive_and_wait();
            const auto res = client.Post("/startmatch.php", body, "application/json");
            if (res && res->status == 200) ++started;
        });
    for (auto& t : burst) t.join();
    EXPECT_EQ(started.load(), economy::kStartCoins / powerups::price(1));
    const auto login = creator.Post("/login.php", ServerHarness::guest(burstGuest) + "}", "application/json");
    ASSERT_TRUE(login && login->status == 200);
    EXPECT_EQ(nlohmann::json::parse(login->body)["player"].value("gold", ""), "0");

    for (auto& server : servers) EXPECT_EQ(server.stop(SIGTERM), 0);
}

} // namespace
} // namespace engine::test
