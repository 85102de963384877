// The game server asking the outside services over HTTP, here their development stand-ins
// mounted on the same server: a Facebook token the graph API knows, the friends' board, and
// a coin pack credited only for a paid Vorrel transaction of exactly that pack, once, with
// no claimed payment lost when a purchase fails halfway.
#include "DevServices.h"
#include "bridge/Md5.h"
#include "integration/PgTestDatabase.h"
#include "server/store/Database.h"
#include "server/store/Statement.h"
#include "server/GameServer.h"
#include "server/ServiceVerifier.h"
#include "store/CoinPacks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine::test {
namespace {

using Json = nlohmann::json;

const devservices::DevServicesConfig kDev{};
const char* kGuestToken = "00112233445566778899aabbccddeeff";

std::string textArray(const std::string& value) {
    return "a:1:{i:0;s:" + std::to_string(value.size()) + ":\"" + value + "\";}";
}
std::string intArray(int value) { return "a:1:{i:0;i:" + std::to_string(value) + ";}"; }

class ServerServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const bool opened = PgTestDatabase::enabled() ? db.openPostgres(PgTestDatabase::urlFor(dir.path()), error)
                                                      : db.open(dir.path(), error);
        ASSERT_TRUE(opened) << error;
        devservices::mountDevServices(server.http(), kDev);
        port = server.bind(0);
        ASSERT_GT(port, 0);
        verifier.urls().pointAtStandIns("http://127.0.0.1:" + std::to_string(port));
        thread = std::thread([this] { server.listen(); });
        for (int i = 0; i < 1000 && !server.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        const Json signedIn = vorrel({{"_action", "sign_in"}, {"username", kDev.devUserName}, {"secret", kDev.devUserPassword}});
        portalUser = signedIn.value("user_id", "");
        ASSERT_FALSE(portalUser.empty()) << "the development account signs in without registering";
    }
    void TearDown() override {
        server.stop();
        if (thread.joinable()) thread.join();
        db.close();
        if (PgTestDatabase::enabled()) PgTestDatabase::drop(dir.path());
    }
    std::pair<int, Json> post(const std::string& path, const Json& body) {
        const auto res = client->Post(path, body.dump(), "application/json");
        if (!res) return {0, Json()};
        return {res->status, Json::parse(res->body, nullptr, false)};
    }
    Json vorrel(Json body) {
        body["app_id"] = kDev.vorrelAppId;
        body["secret_key"] = kDev.vorrelSecret;
        return post("/dev/vorrel/", body).second;
    }
    Json onTransaction(const char* action, const std::string& id) {
        return vorrel({{"_action", action}, {"transaction_id", id}});
    }
    /// A transaction of the portal user, as a client (perhaps a tampered one) creates it; its id.
    std::string transaction(const std::string& productNo, int quantity, int price) {
        const Json created = vorrel({{"_action", "create_transaction"}, {"user_id", portalUser},
                                     {"product_no", textArray(productNo)}, {"product_description", textArray("coins")},
                                     {"product_quantity", intArray(quantity)}, {"product_unit_price", intArray(price)}});
        return created.value("transaction_id", "");
    }
    std::string transactionFor(const coinpacks::CoinPack& pack) { return transaction(pack.productNo, 1, pack.pricePoints); }
    /// Pays or cancels on the payment page, as the player would.
    int settle(const std::string& id, const char* choice) {
        const auto res = client->Post("/dev/vorrel/pay", "transaction_id=" + id + "&choice=" + choice,
                                      "application/x-www-form-urlencoded");
        return res ? res->status : 0;
    }
    bool claimedAtPortal(const std::string& id) { return onTransaction("get_transaction", id).value("claimed", "") == "y"; }

    long long newGuest() {
        return post("/createplayer.php", {{"method", "guest"}, {"token", kGuestToken}}).second.value("guest_id", 0LL);
    }
    int buy(long long guestId, int item, const std::string& receipt) {
        return post("/buyitem.php", {{"method", "guest"}, {"guest_id", guestId}, {"buy_item", item},
                                     {"store", "vorrelpay"}, {"receipt", receipt}})
            .first;
    }
    long long gold(long long guestId) {
        const auto reply = post("/login.php", {{"method", "guest"}, {"guest_id", guestId}}).second;
        return std::stoll(reply["player"].value("gold", "-1"));
    }
    long long playerRow(long long guestId) {
        long long row = 0;
        db.read([&](SqlConnection& d) {
            Statement s(d, "SELECT id FROM players WHERE guest_id = ?");
            if (s.bind(1, guestId).row()) row = s.integer(0);
        });
        return row;
    }
    /// The receipt row a purchase leaves when it stops after the claim, before the credit.
    void recordPending(const std::string& receipt, long long playerRowId, int pack) {
        ASSERT_TRUE(db.write([&](SqlConnection& d) {
            return Statement(d, "INSERT INTO receipts(receipt, player_id, pack, credited) VALUES(?, ?, ?, 0)")
                .bind(1, md5("vorrelpay:" + receipt))
                .bind(2, playerRowId)
                .bind(3, pack)
                .run();
        }));
    }

    TempDir dir;
    Database db;
    ServiceVerifier verifier{ServiceUrls{"", "", "", kDev.vorrelAppId, kDev.vorrelSecret}};
    GameServer server{EndpointContext{db, verifier, kGuestToken, "salt-of-thirty-two-ascii-chars!!",
                                      [] { return 1000000LL; }}};
    std::thread thread;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
    std::string portalUser;
};

TEST_F(ServerServicesTest, FacebookTokensCountOnlyWhenTheGraphApiKnowsThem) {
    EXPECT_EQ(post("/createplayer.php", {{"method", "fb"}, {"token", "made-up"}}).first, 403);
    const auto created = post("/createplayer.php", {{"method", "fb"}, {"token", "plumette-dev-token-ada"}});
    ASSERT_EQ(created.first, 200);
    EXPECT_EQ(created.second["player"]["fbname"], "Ada Plum");
    EXPECT_EQ(post("/login.php", {{"method", "fb"}, {"token", "plumette-dev-token-ada"}}).first, 200);
    EXPECT_EQ(post("/login.php", {{"method", "fb"}, {"token", "plumette-dev-token-bruno"}}).first, 404);
    const auto board =
        post("/highscore.php", {{"method", "fb"}, {"token", "plumette-dev-token-bruno"}, {"level_complete", "1"}});
    EXPECT_EQ(board.first, 200);
    EXPECT_TRUE(board.second["leaderboards"].is_array());
}

TEST_F(ServerServicesTest, EachPackIsCreditedOnceForItsPaidTransaction) {
    const long long guest = newGuest();
    long long expected = gold(guest);
    for (const coinpacks::CoinPack& pack : coinpacks::kPacks) {
        const std::string id = transactionFor(pack);
        ASSERT_EQ(settle(id, "pay"), 200) << pack.number;
        EXPECT_EQ(buy(guest, pack.number, id), 200) << pack.number;
        expected += coinpacks::coins(pack);
        EXPECT_EQ(gold(guest), expected) << pack.number;
        EXPECT_TRUE(claimedAtPortal(id)) << pack.number;
        EXPECT_EQ(buy(guest, pack.number, id), 409) << "replayed receipt, pack " << pack.number;
        EXPECT_EQ(gold(guest), expected) << pack.number;
    }
}

TEST_F(ServerServicesTest, TransactionsThatDoNotPayForThePackAreRefusedAndLeftUnclaimed) {
    const struct {
        const char* what;
        const char* productNo;
        int quantity;
        int price;
        const char* choice; ///< on the payment page; nullptr leaves it open
        int item;           ///< the pack asked for
        int fitsPack;       ///< the pack it pays for once paid (0: none), credited afterwards
    } cases[] = {
        {"price tampered", "chibiitem5", 1, 1, "pay", 5, 0},
        {"another pack's product", "chibiitem1", 1, 2, "pay", 4, 1},
        {"two of the pack", "chibiitem3", 2, 10, "pay", 3, 0},
        {"unknown product", "chibiitem9", 1, 2, "pay", 1, 0},
        {"not paid yet", "chibiitem2", 1, 4, nullptr, 2, 2},
        {"cancelled", "chibiitem2", 1, 4, "cancel", 2, 0},
    };
    const long long guest = newGuest();
    long long expected = gold(guest);
    for (const auto& c : cases) {
        const std::string id = transaction(c.productNo, c.quantity, c.price);
        ASSERT_FALSE(id.empty()) << c.what;
        if (c.choice) {
            ASSERT_EQ(settle(id, c.choice), 200) << c.what;
        }
        EXPECT_EQ(buy(guest, c.item, id), 402) << c.what;
        EXPECT_FALSE(claimedAtPortal(id)) << c.what;
        EXPECT_EQ(gold(guest), expected) << c.what;
        if (c.fitsPack == 0) continue;
        if (!c.choice) {
            ASSERT_EQ(settle(id, "pay"), 200) << c.what;
        }
        EXPECT_EQ(buy(guest, c.fitsPack, id), 200) << c.what << ": still claimable for what it pays";
        expected += coinpacks::coins(*coinpacks::find(c.fitsPack));
        EXPECT_EQ(gold(guest), expected) << c.what;
    }
    const std::string cancelled = transactionFor(*coinpacks::find(1));
    ASSERT_EQ(settle(cancelled, "cancel"), 200);
    EXPECT_EQ(onTransaction("mark_paid", cancelled).value("status", ""), "209");
    EXPECT_EQ(onTransaction("claim_transaction", cancelled).value("status", ""), "209");
}

TEST_F(ServerServicesTest, AnUnknownPlayersPurchaseLeavesThePaymentForTheRightPlayer) {
    const coinpacks::CoinPack& pack = *coinpacks::find(3);
    const std::string id = transactionFor(pack);
    ASSERT_EQ(settle(id, "pay"), 200);
    EXPECT_EQ(buy(987654321, pack.number, id), 404);
    EXPECT_EQ(post("/buyitem.php", {{"method", "fb"}, {"token", "plumette-dev-token-ada"}, {"buy_item", pack.number},
                                    {"store", "vorrelpay"}, {"receipt", id}})
                  .first,
              404)
        << "a Facebook user with no player yet";
    EXPECT_FALSE(claimedAtPortal(id));
    const long long guest = newGuest();
    EXPECT_EQ(buy(guest, pack.number, id), 200);
    EXPECT_EQ(gold(guest), 5000 + coinpacks::coins(pack));
}

// A purchase that stopped after the portal claim and before the credit (a crash, a failed
// commit) left a pending record: the same receipt then credits its player once, and nobody else.
TEST_F(ServerServicesTest, AClaimWhoseCreditDidNotCommitIsCreditedWhenTheReceiptComesAgain) {
    enum class Left { ForThisPlayer, ForAnotherPlayer, NoRecord };
    const struct {
        const char* what;
        Left left;
        int status; ///< this player's purchase
    } cases[] = {
        {"pending for this player", Left::ForThisPlayer, 200},
        {"pending for another player", Left::ForAnotherPlayer, 409},
        {"claimed with no record", Left::NoRecord, 409},
    };
    const coinpacks::CoinPack& pack = *coinpacks::find(2);
    for (const auto& c : cases) {
        const long long guest = newGuest();
        const long long other = newGuest();
        const std::string id = transactionFor(pack);
        ASSERT_EQ(settle(id, "pay"), 200);
        ASSERT_EQ(onTransaction("claim_transaction", id).value("status", ""), "100") << c.what;
        if (c.left != Left::NoRecord)
            recordPending(id, playerRow(c.left == Left::ForThisPlayer ? guest : other), pack.number);

        EXPECT_EQ(buy(guest, pack.number, id), c.status) << c.what;
        EXPECT_EQ(buy(guest, pack.number, id), 409) << c.what << ": never credited twice";
        EXPECT_EQ(gold(guest), 5000 + (c.status == 200 ? coinpacks::coins(pack) : 0)) << c.what;
        if (c.left == Left::ForAnotherPlayer) {
            EXPECT_EQ(buy(other, pack.number + 1, id), 409) << "the record names pack 2";
            EXPECT_EQ(buy(other, pack.number, id), 200) << c.what << ": its own player is credited";
            EXPECT_EQ(gold(other), 5000 + coinpacks::coins(pack));
        }
    }
}

} // namespace
} // namespace engine::test
