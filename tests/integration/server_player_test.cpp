// The game server's identity, equipment, shop and leaderboard endpoints: main paths, the
// refusals, and that a refused or malformed request changes nothing.
#include "integration/ServerHarness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Starts only the server. The tests create their own guests or Facebook players, since several of
// them check what happens before a player exists. Users, friends and receipts are confirmed by
// server.verifier, which a test fills in before sending its requests.
class ServerPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()); }
    ServerHarness server;
};

TEST_F(ServerPlayerTest, AGuestStartsWithTheEconomysStartingState) {
    const long long id = server.newGuest();
    ASSERT_GE(id, 2);
    // The id must fit a signed 32-bit integer.
    EXPECT_LE(id, 0x7fffffffLL);
    const auto reply = server.player(id);
    EXPECT_EQ(reply["code"], 200);
    EXPECT_EQ(reply["guest_id"], id);
    const auto& p = reply["player"];
    // The player's own numbers come back as strings, while the levels of pets and the dresses of
    // chibis come back as numbers, so the expected values differ in type.
    EXPECT_EQ(p["gold"], "5000");
    EXPECT_EQ(p["level"], "1");
    EXPECT_EQ(p["chibi_id_equiped"], "1");
    EXPECT_EQ(p["pet_id_equiped"], "1");
    EXPECT_EQ(p["player_id"].get<std::string>().size(), 32u);
    EXPECT_EQ(reply["chibi"].size(), 9u);
    // Each chibi begins in its own dress, numbered one below the chibi, so chibi 9 wears dress 8.
    EXPECT_EQ(reply["chibi"]["9"]["equipped_dress"], 8);
    EXPECT_EQ(reply["pets"]["1"]["level"], 1);
    EXPECT_EQ(reply["dress"].size(), 9u);
    EXPECT_NE(server.newGuest(), id);
}

TEST_F(ServerPlayerTest, GuestCreationNeedsTheSharedToken) {
    // A wrong token, no token and a token that is not a string must all get the same 403.
    for (const char* body : {R"({"method":"guest","token":"00112233445566778899aabbccddeefe"})",
                             R"({"method":"guest"})", R"({"method":"guest","token":7})"}) {
        const auto answer = server.post("/createplayer.php", body);
        EXPECT_EQ(answer.status, 403) << body;
        EXPECT_FALSE(answer.body.contains("guest_id")) << body;
    }
}

// Guest 12345 has a valid form but does not exist, hence 404, while id 1 is below the first guest
// id and is refused as malformed with 400. A Facebook token the verifier does not know gets 403.
TEST_F(ServerPlayerTest, UnknownOrMissingIdentitiesAreRefused) {
    const struct {
        const char* body;
        int status;
    } cases[] = {
        {R"({"method":"guest","guest_id":12345})", 404},
        {R"({"method":"guest","guest_id":1})", 400},
        {R"({"method":"guest"})", 400},
        {R"({"method":"fb","token":"unknown"})", 403},
        {R"({"guest_id":5})", 400},
    };
    for (const auto& c : cases) EXPECT_EQ(server.post("/login.php", c.body).status, c.status) << c.body;
}

TEST_F(ServerPlayerTest, MalformedBodiesGetAnErrorReplyAndChangeNothing) {
    const long long id = server.newGuest();
    const std::string g = ServerHarness::guest(id);
    const struct {
        const char* path;
        std::string body;
    } cases[] = {
        {"/updatedress.php", "{"},
        {"/updatedress.php", "[1,2]"},
        {"/updatedress.php", g + R"(,"dress_id":"9"})"},
        {"/updatedress.php", g + R"(,"dress_id":9.5})"},
        {"/startmatch.php", g + R"(,"chibi_id":1,"pet_id":1,"use_powerup1":2,"use_powerup2":0,"use_powerup3":0,"use_powerup4":0})"},
        {"/startmatch.php", g + R"(,"chibi_id":1,"pet_id":1})"},
        {"/updateplayer.php", g + R"(,"chibi_id":10,"pet_id":1})"},
        {"/updatechibi.php", g + R"(,"chibi":{"1":"0"}})"},
        {"/updatechibi.php", g + R"(,"chibi":"1"})"},
        {"/reset.php", g + R"(,"chibi_id":"x"})"},
        {"/endmatch.php", g + "}"},
        {"/buyitem.php", g + R"(,"buy_item":1,"store":"vorrelpay"})"},
    };
    const auto before = server.player(id);
    for (const auto& c : cases) {
        const auto answer = server.post(c.path, c.body);
        EXPECT_EQ(answer.status, 400) << c.path << " " << c.body;
        // The default of 200 makes a reply without a code fail this check, just as the empty
        // default below makes a missing err_msg fail.
        EXPECT_NE(answer.body.value("code", 200), 200) << c.body;
        EXPECT_FALSE(answer.body.value("err_msg", "").empty()) << c.body;
    }
    EXPECT_EQ(server.player(id), before);
}

TEST_F(ServerPlayerTest, DressesAreBoughtOnceForTheirCostAndOnlyOwnedOnesWorn) {
    const long long id = server.newGuest();
    const std::string g = ServerHarness::guest(id);
    const auto list = server.get("/listdress.php");
    ASSERT_EQ(list.status, 200);
    EXPECT_EQ(list.body["dress"]["9"]["cost"], 3000);
    EXPECT_EQ(list.body["dress"]["20"]["cost"], 6000);
    EXPECT_FALSE(list.body["dress"].contains("0")) << "the chibis' own dresses are not sold";

    // The same body is sent before and after the purchase, so ownership alone turns the 403 into a
    // 200.
    const std::string wear9 = g + R"(,"chibi":{"1":"9","2":"1","3":"2","4":"3","5":"4","6":"5","7":"6","8":"7","9":"8"}})";
    EXPECT_EQ(server.post("/updatechibi.php", wear9).status, 403) << "not owned yet";
    EXPECT_EQ(server.post("/updatedress.php", g + R"(,"dress_id":9})").status, 200);
    EXPECT_EQ(server.gold(id), 2000);
    EXPECT_EQ(server.post("/updatedress.php", g + R"(,"dress_id":9})").status, 409);
    EXPECT_EQ(server.post("/updatedress.php", g + R"(,"dress_id":20})").status, 402) << "2000 coins are short";
    // A dress outside the catalogue is 404 in the shop, even with too few coins for any dress.
    EXPECT_EQ(server.post("/updatedress.php", g + R"(,"dress_id":31})").status, 404);
    // Still 5000 - 3000: the repeated, the unaffordable and the unknown purchase took nothing.
    EXPECT_EQ(server.gold(id), 2000);
    const auto worn = server.post("/updatechibi.php", wear9);
    ASSERT_EQ(worn.status, 200);
    EXPECT_EQ(worn.body["chibi"]["1"]["equipped_dress"], 9);
    // The player's own dress field follows the equipped chibi, which is chibi 1 for a new guest.
    EXPECT_EQ(worn.body["player"]["dress_id_equiped"], "9");
}

TEST_F(ServerPlayerTest, OnlyOwnedPetsAreEquipped) {
    const long long id = server.newGuest();
    const std::string g = ServerHarness::guest(id);
    EXPECT_EQ(server.post("/updateplayer.php", g + R"(,"chibi_id":4,"pet_id":2})").status, 403);
    const auto ok = server.post("/updateplayer.php", g + R"(,"chibi_id":4,"pet_id":1})");
    ASSERT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body["player"]["chibi_id_equiped"], "4");
    // Equipping chibi 4 also changes the player's dress field to the one that chibi wears, its own
    // dress 3.
    EXPECT_EQ(ok.body["player"]["dress_id_equiped"], "3");
}

TEST_F(ServerPlayerTest, CoinPacksNeedAConfirmedReceiptAndAreCreditedOnce) {
    const long long id = server.newGuest();
    const std::string g = ServerHarness::guest(id);
    // The key joins the store and its receipt, and the value is the pack that was paid for. The
    // verifier confirms a receipt for that pack only.
    server.verifier.receipts["vorrelpay:rcpt-1"] = 1;
    server.verifier.receipts["vorrelpay:rcpt-5"] = 5;
    server.verifier.receipts["quillo:qt-1"] = 2;
    const auto buy = [&](const std::string& rest) { return server.post("/buyitem.php", g + rest); };
    // Unknown, empty or mismatched receipts get 402, while a pack outside 1 to 5 or an unknown
    // store gets 400 even though the receipt itself is real.
    const struct {
        const char* rest;
        int status;
    } refused[] = {
        {R"(,"buy_item":1,"store":"vorrelpay","receipt":"vorrelpay"})", 402},
        {R"(,"buy_item":1,"store":"vorrelpay","receipt":""})", 402},
        {R"(,"buy_item":1,"store":"vorrelpay","receipt":"forged"})", 402},
        {R"(,"buy_item":2,"store":"vorrelpay","receipt":"rcpt-1"})", 402}, // paid for pack 1
        {R"(,"buy_item":6,"store":"vorrelpay","receipt":"rcpt-1"})", 400},
        {R"(,"buy_item":0,"store":"vorrelpay","receipt":"rcpt-1"})", 400},
        {R"(,"buy_item":1,"store":"other","receipt":"rcpt-1"})", 400},
    };
    for (const auto& c : refused) EXPECT_EQ(buy(c.rest).status, c.status) << c.rest;
    EXPECT_EQ(server.gold(id), 5000);
    EXPECT_TRUE(server.verifier.claimed.empty()) << "a refused purchase claims nothing";

    const auto bought = buy(R"(,"buy_item":1,"store":"vorrelpay","receipt":"rcpt-1"})");
    ASSERT_EQ(bought.status, 200);
    EXPECT_EQ(bought.body["description"], "Success");
    EXPECT_EQ(bought.body["player"]["gold"], "95000");
    // The verifier still knows this receipt, but it has already been credited, so the second
    // request is refused and adds no coins.
    EXPECT_EQ(buy(R"(,"buy_item":1,"store":"vorrelpay","receipt":"rcpt-1"})").status, 409);
    EXPECT_EQ(buy(R"(,"buy_item":5,"store":"vorrelpay","receipt":"rcpt-5"})").status, 200) << "five packs are sold";
    // This store sends its proof in quillo_token instead of receipt. The rule of one credit per
    // proof is the same.
    EXPECT_EQ(buy(R"(,"buy_item":2,"store":"quillo","quillo_token":"qt-1"})").status, 200);
    EXPECT_EQ(buy(R"(,"buy_item":2,"store":"quillo","quillo_token":"qt-1"})").status, 409);
    // The starting coins plus packs 1, 5 and 2, which makes 2255000. Both repeated requests must
    // have added nothing.
    EXPECT_EQ(server.gold(id), 5000 + 90000 + 1980000 + 180000);
}

// A store as the version before pending receipts left it: its receipt rows were credited
// when written, so after the migration they are still refused, and new receipts work.
TEST_F(ServerPlayerTest, ReceiptsOfAnOlderStoreStayCreditedAfterTheMigration) {
    const long long id = server.newGuest();
    const std::string g = ServerHarness::guest(id);
    const int current = server.schemaVersion();
    // Rebuilds the receipts table with two columns and one row, keyed by the MD5 of store and
    // receipt joined by a colon. The row belongs to player 1 and not to this guest, so the refusal
    // below holds whoever sends the receipt.
    ASSERT_TRUE(server.exec("DROP TABLE receipts;"
                            "CREATE TABLE receipts(receipt TEXT PRIMARY KEY, player_id INTEGER NOT NULL);"
                            "INSERT INTO receipts VALUES('" + md5("vorrelpay:old-1") + "', 1)"));
    // The version must go back by one before the restart, otherwise the server would take the
    // store as current and not migrate it.
    ASSERT_TRUE(server.setSchemaVersion(current - 1));
    server.restart();
    ASSERT_TRUE(server.started());
    EXPECT_EQ(server.schemaVersion(), current);
    // The old receipt is confirmed by the verifier too, so its 409 can come only from the migrated
    // row.
    server.verifier.receipts["vorrelpay:old-1"] = 1;
    server.verifier.receipts["vorrelpay:new-1"] = 1;
    EXPECT_EQ(server.post("/buyitem.php", g + R"(,"buy_item":1,"store":"vorrelpay","receipt":"old-1"})").status, 409);
    EXPECT_EQ(server.post("/buyitem.php", g + R"(,"buy_item":1,"store":"vorrelpay","receipt":"new-1"})").status, 200);
    EXPECT_EQ(server.gold(id), 95000);
}

TEST_F(ServerPlayerTest, AFacebookLoginTakesOverTheGuestsProgressOnce) {
    server.verifier.users["tok-a"] = {"fb-a", "Aiko Mori"};
    server.verifier.users["tok-b"] = {"fb-b", "Ben Ode"};
    const long long id = server.newGuest();
    const std::string guestPlayer = server.player(id)["player"]["player_id"];
    // Spending 3000 leaves 2000 coins, which tells this guest's progress apart from a new player's
    // 5000 in the checks below.
    ASSERT_EQ(server.post("/updatedress.php", ServerHarness::guest(id) + R"(,"dress_id":9})").status, 200);

    // The token is valid but has no player yet, and a login without a player_id does not create
    // one.
    EXPECT_EQ(server.post("/login.php", R"({"method":"fb","token":"tok-a"})").status, 404);
    const auto attached =
        server.post("/login.php", R"({"method":"fb","player_id":")" + guestPlayer + R"(","token":"tok-a"})");
    ASSERT_EQ(attached.status, 200);
    EXPECT_EQ(attached.body["player"]["gold"], "2000");
    EXPECT_EQ(attached.body["player"]["fbname"], "Aiko Mori");
    EXPECT_EQ(server.post("/login.php", ServerHarness::guest(id) + "}").status, 404) << "the guest id is retired";
    EXPECT_EQ(server.post("/login.php", R"({"method":"fb","player_id":")" + guestPlayer + R"(","token":"tok-b"})").status,
              404)
        << "a player already taken over is not handed on";
    // The account is now linked, so the token alone finds the player and the player_id is no
    // longer needed.
    EXPECT_EQ(server.post("/login.php", R"({"method":"fb","token":"tok-a"})").body["player"]["gold"], "2000");
    // The refused takeover left the second account without a player, so it can still create its
    // own, with fresh coins.
    const auto created = server.post("/createplayer.php", R"({"method":"fb","token":"tok-b"})");
    EXPECT_EQ(created.body["player"]["gold"], "5000");
}

TEST_F(ServerPlayerTest, LeaderboardsListTheFriendsBestScoresOfTheLevel) {
    server.verifier.users["tok-a"] = {"fb-a", "Aiko Mori"};
    server.verifier.users["tok-b"] = {"fb-b", "Ben Ode"};
    // The second friend has no player on this server and must simply be left out of the list.
    server.verifier.friends["tok-a"] = {"fb-b", "fb-nobody"};
    for (const char* token : {"tok-a", "tok-b"})
        ASSERT_EQ(server.post("/createplayer.php", std::string(R"({"method":"fb","token":")") + token + "\"}").status, 200);
    auto play = [&](const char* token, int score) {
        const std::string who = std::string(R"({"method":"fb","token":")") + token + "\"";
        ASSERT_EQ(server.post("/startmatch.php", who + R"(,"chibi_id":1,"pet_id":1,"use_powerup1":0,"use_powerup2":0,"use_powerup3":0,"use_powerup4":0})").status, 200);
        const KEPMatchOutcome m{"win", 3, 1, 1, score, 0};
        // The token's fifth character, 'a' or 'b', ends the nonce, so each player gets a different
        // one of 32 characters.
        const std::string nonce = std::string(31, 'N') + token[4];
        const std::string body = KEPRequests::endMatch(KEPIdentity{token, 0}, m, ServerHarness::kSalt, nonce).body;
        ASSERT_EQ(server.post("/endmatch.php", body).status, 200);
    };
    // The lower score is played first, so a list in order of play would fail the checks below. The
    // board has two entries because it includes the player who asks as well as the friend.
    play("tok-a", 700);
    play("tok-b", 900);
    const auto board = server.post("/highscore.php", R"({"method":"fb","token":"tok-a","level_complete":"1"})");
    ASSERT_EQ(board.status, 200);
    ASSERT_EQ(board.body["leaderboards"].size(), 2u);
    EXPECT_EQ(board.body["leaderboards"][0]["fbname"], "Ben Ode");
    EXPECT_EQ(board.body["leaderboards"][0]["score"], "900");
    EXPECT_EQ(board.body["leaderboards"][1]["facebook_id"], "fb-a");
    EXPECT_EQ(server.post("/highscore.php", R"({"method":"fb","token":"tok-a","level_complete":"2"})")
                  .body["leaderboards"].size(),
              0u);
    // A guest identity is refused outright with 400, since this list is built from Facebook
    // friends.
    EXPECT_EQ(server.post("/highscore.php", ServerHarness::guest(5) + R"(,"level_complete":"1"})").status, 400);
}

} // namespace
} // namespace engine::test
