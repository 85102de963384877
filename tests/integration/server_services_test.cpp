// The game server asking the outside services over HTTP, here their development stand-ins
// mounted on the same server: a Facebook token the graph API knows, the friends' board, and
// a coin pack credited only for a paid Vorrel transaction, once.
#include "DevServices.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/ServiceVerifier.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine::test {
namespace {

using Json = nlohmann::json;

class ServerServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.open(dir.path(), error)) << error;
        devservices::mountDevServices(server.http(), devservices::DevServicesConfig{});
        port = server.bind(0);
        ASSERT_GT(port, 0);
        verifier.urls().pointAtStandIns("http://127.0.0.1:" + std::to_string(port));
        thread = std::thread([this] { server.listen(); });
        for (int i = 0; i < 1000 && !server.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    void TearDown() override {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::pair<int, Json> post(const std::string& path, const Json& body) {
        const auto res = client->Post(path, body.dump(), "application/json");
        if (!res) return {0, Json()};
        return {res->status, Json::parse(res->body, nullptr, false)};
    }
    Json vorrel(Json body) {
        body["app_id"] = "3b9f5a1c7e2d4086a1f3c5e.00000001";
        body["secret_key"] = "9e107d9d372bb6826bd81d3.54294010";
        return post("/dev/vorrel/", body).second;
    }
    /// A paid transaction for product_no; its id.
    std::string paidTransaction(const std::string& product) {
        const Json user = vorrel({{"_action", "register"}, {"referrer_id", ""}, {"username", "mika" + product},
                                  {"email", "mika@example.org"}, {"secret", "pw-123456"}});
        const std::string text = "a:1:{i:0;s:" + std::to_string(product.size()) + ":\"" + product + "\";}";
        const Json created = vorrel({{"_action", "create_transaction"}, {"user_id", user.value("user_id", "")},
                                     {"product_no", text}, {"product_description", "a:1:{i:0;s:4:\"coin\";}"},
                                     {"product_quantity", "a:1:{i:0;i:1;}"}, {"product_unit_price", "a:1:{i:0;i:10;}"}});
        return created.value("transaction_id", "");
    }

    TempDir dir;
    Database db;
    ServiceVerifier verifier{ServiceUrls{"", "", "", "3b9f5a1c7e2d4086a1f3c5e.00000001", "9e107d9d372bb6826bd81d3.54294010"}};
    GameServer server{EndpointContext{db, verifier, "00112233445566778899aabbccddeeff",
                                      "salt-of-thirty-two-ascii-chars!!", [] { return 1000000LL; }}};
    std::thread thread;
    int port = 0;
    std::unique_ptr<httplib::Client> client;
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

TEST_F(ServerServicesTest, ACoinPackNeedsAPaidTransactionOfThatItemAndIsCreditedOnce) {
    const auto created = post("/createplayer.php", {{"method", "fb"}, {"token", "plumette-dev-token-ada"}});
    ASSERT_EQ(created.first, 200);
    const std::string id = paidTransaction("chibiitem2");
    ASSERT_FALSE(id.empty());
    const auto buy = [&](int item, const std::string& receipt) {
        return post("/buyitem.php", {{"method", "fb"}, {"token", "plumette-dev-token-ada"}, {"buy_item", item},
                                     {"store", "vorrelpay"}, {"receipt", receipt}});
    };
    EXPECT_EQ(buy(2, id).first, 402) << "not paid yet";
    ASSERT_EQ(vorrel({{"_action", "mark_paid"}, {"transaction_id", id}}).value("paid", ""), "y");
    EXPECT_EQ(buy(2, "vorrelpay").first, 402);
    const auto bought = buy(2, id);
    ASSERT_EQ(bought.first, 200);
    EXPECT_EQ(bought.second["player"]["gold"], "35000");
    EXPECT_EQ(buy(2, id).first, 402) << "the portal lets a transaction be claimed once";

    const std::string other = paidTransaction("chibiitem1");
    ASSERT_EQ(vorrel({{"_action", "mark_paid"}, {"transaction_id", other}}).value("paid", ""), "y");
    EXPECT_EQ(buy(4, other).first, 402) << "paid for another item";
    EXPECT_EQ(buy(1, other).first, 200) << "and still unclaimed for its own";
}

} // namespace
} // namespace engine::test
