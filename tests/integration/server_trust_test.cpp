// What the game server no longer takes on trust, through the real server: forged but
// well-signed results (a monster the level cannot field, a score beyond what the match's setup
// scores in the time since the start, a loss too fast for it) are refused and change nothing;
// honest ones still count, a late-game setup's large scores too; an address
// that guesses guest ids is refused for a while, other addresses are not.
#include "integration/ServerHarness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

std::string nonceOf(int n) {
    std::string s = std::to_string(n);
    return std::string(32 - s.size(), 't') + s;
}

class ServerTrustTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        id = server.newGuest();
        ASSERT_GT(id, 1);
    }
    void setLevel(int level) {
        ASSERT_TRUE(server.exec("UPDATE players SET level = " + std::to_string(level) +
                                " WHERE guest_id = " + std::to_string(id)));
    }
    /// Starts a match, lets it last `played` seconds and ends it with m.
    ServerAnswer play(const KEPMatchOutcome& m, long long played) {
        EXPECT_EQ(server.startMatch(id, 1, 1).status, 200);
        return server.endMatch(id, m, nonceOf(++nonces), played);
    }

    ServerHarness server;
    long long id = 0;
    int nonces = 0;
};

TEST_F(ServerTrustTest, ForgedResultsAreRefusedAndChangeNothing) {
    setLevel(45);
    const struct {
        KEPMatchOutcome outcome;
        long long played; ///< seconds between the start and the end
        int status;
        const char* refusal;
    } cases[] = {
        {{"win", 95, 1, 1, 1000, 0}, 60, 403, "monster not of this level"},
        {{"win", 11, 1, 1, 1000, 0}, 60, 403, "monster not of this level"},  // the next region's
        {{"win", 10, 1, 1, 1000, 0}, 60, 403, "monster not of this level"},  // rare, eight not owned
        {{"win", 9, 1, 1, 1000, 0}, 60, 403, "monster not of this level"},
        {{"win", 50, 45, 1, 1000, 0}, 60, 403, "monster not of this level"}, // region 5's tenth
        {{"win", 51, 45, 1, 1000, 0}, 60, 403, "monster not of this level"},
        {{"win", 7, 1, 1, 296257, 0}, 0, 403, "score out of reach in the time played"},  // past 2 s of a new player's
        {{"win", 7, 1, 1, 9183937, 0}, 60, 403, "score out of reach in the time played"}, // 62 s x 24 x 6172
        {{"lose", 95, 1, 1, 9183937, 0}, 60, 403, "score out of reach in the time played"},
        {{"win", 7, 1, 1, 27551809, 3}, 60, 403, "score out of reach in the time played"}, // tripled, plus one
        {{"lose", 7, 1, 1, 100, 0}, 0, 403, "match lost before its clock ran out"},
        {{"lose", 7, 1, 1, 100, 0}, 57, 403, "match lost before its clock ran out"},
        {{"lose", 7, 1, 1, 100, 2}, 30, 403, "match lost before its clock ran out"}, // an offer bought
    };
    for (const auto& c : cases) {
        ASSERT_EQ(server.startMatch(id, 1, 1).status, 200);
        const auto before = server.player(id);
        server.now += c.played;
        const auto answer = server.post("/endmatch.php", ServerHarness::endBody(id, c.outcome, nonceOf(++nonces)));
        const std::string what = c.outcome.result + " monster " + std::to_string(c.outcome.monsterId) + " level " +
                                 std::to_string(c.outcome.levelComplete) + " score " + std::to_string(c.outcome.score);
        EXPECT_EQ(answer.status, c.status) << what;
        EXPECT_EQ(answer.body.value("err_msg", ""), c.refusal) << what;
        EXPECT_EQ(server.player(id), before) << what;
    }
}

TEST_F(ServerTrustTest, HonestResultsAreAccepted) {
    setLevel(45);
    const struct {
        KEPMatchOutcome outcome;
        long long played;
    } cases[] = {
        {{"win", 3, 1, 1, 100, 0}, 0},        // a quick win with a small score
        {{"win", 8, 1, 1, 9183936, 0}, 60},   // the most a new player's setup scores in 62 s
        {{"win", 45, 45, 1, 9000, 0}, 30},
        {{"win", 41, 41, 1, 9000, 0}, 30},
        {{"win", 3, 45, 1, 9000, 0}, 30},     // the first monster on a device, whatever the region
        {{"lose", 95, 1, 1, 0, 0}, 58},       // a loss names what it fought; nothing is granted
        {{"lose", 7, 2, 1, 18071616, 1}, 120}, // the longest match, time added by the offer
    };
    for (const auto& c : cases) {
        const auto answer = play(c.outcome, c.played);
        EXPECT_EQ(answer.status, 200) << c.outcome.result << " monster " << c.outcome.monsterId << ": "
                                      << answer.body.value("err_msg", "");
        server.post("/reset.php", ServerHarness::guest(id) + R"(,"chibi_id":"1"})"); // after a loss
    }
    const auto pets = server.player(id)["pets"];
    EXPECT_TRUE(pets.contains("45") && pets.contains("41") && pets.contains("3") && pets.contains("8"));
    EXPECT_FALSE(pets.contains("95"));
}

// A late-game player (chibi 4, pet 100 at level 5, dress 30 owned) scores far more a second
// than a new one: at most 24 attacks of 1191720 points.
TEST_F(ServerTrustTest, AStrongSetupsScoreCountsAndOneBeyondItIsRefused) {
    const std::string player = "(SELECT id FROM players WHERE guest_id = " + std::to_string(id) + ")";
    ASSERT_TRUE(server.exec("INSERT INTO pets(player_id, pet_id, level) VALUES(" + player + ", 100, 5)"));
    ASSERT_TRUE(server.exec("INSERT INTO owned_dresses(player_id, dress_id) VALUES(" + player + ", 30)"));
    const struct {
        int pet;
        KEPMatchOutcome outcome;
        int status;
    } cases[] = {
        {1, {"win", 4, 1, 1, 400000000, 0}, 403},   // the strong score with the starter pet
        {100, {"win", 4, 1, 100, 1773279361, 0}, 403}, // 62 s x 24 x 1191720, plus one
        {100, {"win", 4, 1, 100, 1773279360, 0}, 200},
    };
    for (const auto& c : cases) {
        server.now += economy::kPetWaitSeconds; // pet 100 rests after each match
        ASSERT_EQ(server.startMatch(id, 4, c.pet).status, 200);
        const auto before = server.player(id);
        const auto answer = server.endMatch(id, c.outcome, nonceOf(++nonces), 60);
        EXPECT_EQ(answer.status, c.status) << "pet " << c.pet << " score " << c.outcome.score << ": "
                                           << answer.body.value("err_msg", "");
        if (c.status != 200) {
            EXPECT_EQ(server.player(id), before) << "pet " << c.pet << " score " << c.outcome.score;
        }
    }
    EXPECT_TRUE(server.player(id)["pets"].contains("4")) << "the accepted win granted its monster";
}

TEST_F(ServerTrustTest, TheRegionsRareMonstersCountOnceEightOfItsMonstersAreOwned) {
    for (int monster = 2; monster <= 7; ++monster) ASSERT_EQ(play({"win", monster, 1, 1, 100, 0}, 60).status, 200);
    EXPECT_EQ(play({"win", 10, 1, 1, 100, 0}, 60).status, 403) << "seven owned";
    ASSERT_EQ(play({"win", 8, 1, 1, 100, 0}, 60).status, 200);
    EXPECT_EQ(play({"win", 10, 1, 1, 100, 0}, 60).status, 200) << "eight owned";
    EXPECT_EQ(play({"win", 9, 1, 1, 100, 0}, 60).status, 200);
    EXPECT_EQ(play({"win", 20, 1, 1, 100, 0}, 60).status, 403) << "another region's";
}

TEST_F(ServerTrustTest, AnAddressGuessingGuestIdsIsRefusedForAWhileAndOthersAreNot) {
    const long long known = server.newGuest();
    const auto before = server.player(id);
    const std::string login = "/login.php";
    long long guess = 7;
    auto unknownGuest = [&] {
        while (guess == id || guess == known) ++guess;
        return ServerHarness::guest(guess++) + "}";
    };
    for (int i = 0; i < economy::kUnknownGuestsAllowed; ++i) {
        server.now += 1;
        ASSERT_EQ(server.post(login, unknownGuest()).status, 404) << "miss " << i + 1;
    }
    const struct {
        std::string path, body;
    } guestRequests[] = {
        {login, unknownGuest()},
        {login, ServerHarness::guest(id) + "}"}, // a known guest from the same address too
        {"/startmatch.php", ServerHarness::guest(id) + R"(,"chibi_id":1,"pet_id":1,"use_powerup1":0,)"
                                                       R"("use_powerup2":0,"use_powerup3":0,"use_powerup4":0})"},
        {"/reset.php", R"({"method":"guest","guest_id":")" + std::to_string(id) + R"(","chibi_id":"1"})"},
        {"/updatedress.php", ServerHarness::guest(id) + R"(,"dress_id":9})"},
    };
    for (const auto& r : guestRequests) {
        const auto answer = server.post(r.path, r.body);
        EXPECT_EQ(answer.status, 429) << r.path;
        EXPECT_EQ(answer.body.value("err_msg", ""), "too many unknown guests") << r.path;
    }
    httplib::Client other("127.0.0.1", server.port());
    other.set_interface("127.0.0.2");
    const auto elsewhere = other.Post(login, ServerHarness::guest(known) + "}", "application/json");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 200) << "a known guest from another address";

    server.now += economy::kUnknownGuestWindowSeconds - economy::kUnknownGuestsAllowed;
    EXPECT_EQ(server.post(login, ServerHarness::guest(id) + "}").status, 429) << "the first miss is still in the window";
    server.now += 1;
    EXPECT_EQ(server.player(id), before) << "the first miss has left the window; the refused requests changed nothing";
    EXPECT_EQ(server.post(login, unknownGuest()).status, 404);
    EXPECT_EQ(server.post(login, unknownGuest()).status, 429) << "the window is full again";
}

} // namespace
} // namespace engine::test
