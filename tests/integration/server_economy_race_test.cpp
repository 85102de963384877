// The economy under racing requests through the real server on SQLite: many threads start
// matches with power-ups, send results (the same signed result twice at once, with offers)
// and wake chibis for the same players at the same time. Each player's coins must equal the
// starting coins plus exactly what the accepted replies granted and charged, and no match,
// result or wake may count twice.
#include "integration/ServerHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace engine::test {
namespace {

constexpr int kPlayers = 3;
constexpr int kThreads = 12;
constexpr int kRounds = 4;
constexpr long long kStartGold = 20000;

/// What the accepted replies of one player added up to.
struct Ledger {
    std::atomic<long long> coins{0};
    std::atomic<int> starts{0};
    std::atomic<int> ends{0};
    std::atomic<int> wakes{0};
};

std::string nonceOf(int round, int player, int pair) {
    char text[40] = {};
    std::snprintf(text, sizeof text, "race%02dp%02dq%022d", round, player, pair);
    return std::string(text, 32);
}

/// Runs body(thread) on kThreads threads released at once.
void race(const std::function<void(int)>& body) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            body(t);
        });
    go = true;
    for (auto& t : threads) t.join();
}

TEST(ServerEconomyRaceTest, RacingSpendsStartsAndResultsKeepEveryPlayersCoinsExact) {
    ServerHarness server;
    ASSERT_TRUE(server.started());
    std::array<long long, kPlayers> ids{};
    for (auto& id : ids) {
        id = server.newGuest();
        ASSERT_GT(id, 1);
        server.setGold(id, kStartGold);
    }
    std::array<Ledger, kPlayers> ledgers;
    int endsTotal = 0;

    for (int round = 0; round < kRounds; ++round) {
        std::array<int, kPlayers> endsBefore{}, wakesBefore{};
        for (int p = 0; p < kPlayers; ++p) {
            endsBefore[p] = ledgers[p].ends;
            wakesBefore[p] = ledgers[p].wakes;
        }
        // Every thread starts a match for every player, half of them with a power-up.
        race([&](int t) {
            for (int p = 0; p < kPlayers; ++p) {
                const bool freeze = t % 2 == 1;
                if (server.startMatch(ids[p], 1, 1, freeze ? "1,0,0,0" : "0,0,0,0").status != 200) continue;
                ledgers[p].coins -= freeze ? 1000 : 0;
                ++ledgers[p].starts;
            }
        });
        server.now += 200; // the open matches have lasted long enough for any result
        // Threads in pairs send the same signed result; some buy the offer; some wake chibi 1.
        race([&](int t) {
            const int pair = t / 2;
            const bool win = (pair + round) % 3 != 0;
            const int offer = pair % 3 == 1 ? 1 : 0;
            for (int p = 0; p < kPlayers; ++p) {
                const KEPMatchOutcome outcome{win ? "win" : "lose", 1, 1, 1, 100, offer};
                if (server.endMatch(ids[p], outcome, nonceOf(round, p, pair)).status == 200) {
                    ledgers[p].coins += (win ? 330 : 190) - (offer ? 3000 : 0);
                    ++ledgers[p].ends;
                }
                if (t % 3 == 2 &&
                    server.post("/reset.php", ServerHarness::guest(ids[p]) + R"(,"chibi_id":1})").status == 200) {
                    ledgers[p].coins -= 1000;
                    ++ledgers[p].wakes;
                }
            }
        });
        for (int p = 0; p < kPlayers; ++p) {
            EXPECT_LE(ledgers[p].ends - endsBefore[p], 1) << "one open match, one result; round " << round;
            EXPECT_LE(ledgers[p].wakes - wakesBefore[p], 1) << "a chibi sleeps once a loss; round " << round;
        }
        server.now += 1000; // any sleeping chibi wakes by itself
    }

    for (int p = 0; p < kPlayers; ++p) {
        EXPECT_EQ(server.gold(ids[p]), kStartGold + ledgers[p].coins) << "player " << p;
        EXPECT_GE(ledgers[p].starts, kRounds);
        endsTotal += ledgers[p].ends;
    }
    EXPECT_GT(endsTotal, 0) << "results were accepted at all";
}

} // namespace
} // namespace engine::test
