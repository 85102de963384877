// The plumette-server executable: its command line, the first line naming the port, the
// shared settings read from its config file, the asset packs, the version answer's settings,
// a stop by SIGTERM and a new start that keep every committed write, and a coin pack paid
// before the server is killed and credited after it starts again.
#include "DevServicesConfig.h"
#include "integration/ServerProcess.h"
#include "store/CoinPacks.h"
#include "support/TempDir.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::test {
namespace {

using Json = nlohmann::json;

int runToExit(const std::string& args) {
    const int status = std::system((ServerProcess::executable() + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProcessTest, TheCommandLineIsCheckedBeforeAnythingStarts) {
    ASSERT_TRUE(std::filesystem::exists(ServerProcess::executable()));
    const struct {
        const char* args;
        int status;
    } cases[] = {{"--help", 0},
                 {"--port 1 --bogus", 2},
                 {"--port", 2},
                 {"--port 70000 --data .", 2},
                 {"", 2},
                 {"--database mysql://db/plumette", 2},
                 {"--database postgresql://db/plumette --dev-services", 2}}; // the stand-ins need --data
    for (const auto& c : cases) EXPECT_EQ(runToExit(c.args), c.status) << c.args;
}

// A PostgreSQL server it cannot reach stops it at start-up with a line that names the URL
// without its password.
TEST(ServerProcessTest, ADatabaseItCannotReachStopsItWithoutShowingThePassword) {
    const std::string command =
        ServerProcess::executable() + " --port 0 --database postgresql://game:s3cret@127.0.0.1:1/plumette 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_TRUE(out);
    std::string said;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, out)) said += chunk;
    const int status = ::pclose(out);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(said.find("postgresql://game:***@127.0.0.1:1/plumette"), std::string::npos) << said;
    EXPECT_EQ(said.find("s3cret"), std::string::npos) << said;
}

TEST(ServerProcessTest, MakesItsDataFolderServesWithItsConfigStopsOnSigtermAndKeepsItsWrites) {
    TempDir dir;
    const std::string token = "abcdefabcdefabcdefabcdefabcdef12";
    const std::string config = dir.write("deployment.conf", "# shared settings\nPLUMETTE_GUEST_TOKEN=" + token + "\n");
    dir.write("packs/pm-assets3.zip", "PK-pack-three");
    // The data folder does not exist yet: the server makes it.
    const std::vector<std::string> args = {"--port", "0", "--data", dir.file("state/server"), "--config", config,
                                           "--packs", dir.file("packs")};
    ServerProcess server;
    ASSERT_TRUE(server.start(args));
    ASSERT_GT(server.port(), 0) << server.firstLine;
    long long guestId = 0;
    {
        httplib::Client client("127.0.0.1", server.port());
        const auto refused = client.Post("/createplayer.php", R"({"method":"guest","token":"5f0c2b7e9a4d4e1c8b3a6f2d0e9c7b41"})",
                                         "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 403) << "the config file's token replaces the default";
        const auto created =
            client.Post("/createplayer.php", R"({"method":"guest","token":")" + token + "\"}", "application/json");
        ASSERT_TRUE(created);
        guestId = Json::parse(created->body, nullptr, false).value("guest_id", 0LL);
        const auto bought = client.Post("/updatedress.php",
                                        R"({"method":"guest","guest_id":)" + std::to_string(guestId) + R"(,"dress_id":9})",
                                        "application/json");
        ASSERT_TRUE(bought);
        EXPECT_EQ(bought->status, 200);
        const auto pack = client.Get("/pm-assets3.zip");
        ASSERT_TRUE(pack);
        EXPECT_EQ(pack->body, "PK-pack-three");
        const auto missing = client.Get("/pm-assets4.zip");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
    }
    EXPECT_EQ(server.stop(SIGTERM), 0);

    ServerProcess again;
    ASSERT_TRUE(again.start(args));
    httplib::Client client("127.0.0.1", again.port());
    const auto login =
        client.Post("/login.php", R"({"method":"guest","guest_id":)" + std::to_string(guestId) + "}", "application/json");
    ASSERT_TRUE(login);
    const Json player = Json::parse(login->body, nullptr, false);
    EXPECT_EQ(player["player"]["gold"], "2000");
    EXPECT_TRUE(player["dress"].contains("9"));
    EXPECT_EQ(again.stop(SIGINT), 0);
}

// The version answer follows PLUMETTE_SERVED_VERSION and PLUMETTE_MAINTENANCE; a value the
// server cannot take stops it before it listens.
TEST(ServerProcessTest, TheVersionAnswerFollowsItsSettings) {
    const struct {
        const char* settings;
        int version;     ///< the answer's "version"; 0: the server refuses to start
        int maintenance; ///< the answer's "underMaintenance"
    } cases[] = {
        {"", 2, 0},
        {"PLUMETTE_MAINTENANCE=1\n", 2, 1},
        {"PLUMETTE_SERVED_VERSION=3\nPLUMETTE_MAINTENANCE=0\n", 3, 0},
        {"PLUMETTE_MAINTENANCE=yes\n", 0, 0},
        {"PLUMETTE_SERVED_VERSION=0\n", 0, 0},
        {"PLUMETTE_SERVED_VERSION=2x\n", 0, 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string config = dir.write("deployment.conf", c.settings);
        const std::string args = "--port 0 --data " + dir.path() + " --config " + config;
        if (c.version == 0) {
            EXPECT_EQ(runToExit(args), 1) << c.settings;
            continue;
        }
        ServerProcess server;
        ASSERT_TRUE(server.start({"--port", "0", "--data", dir.path(), "--config", config})) << c.settings;
        httplib::Client client("127.0.0.1", server.port());
        const auto reply = client.Get("/version.php");
        ASSERT_TRUE(reply) << c.settings;
        const Json answer = Json::parse(reply->body, nullptr, false);
        EXPECT_EQ(answer.value("code", 0), 200) << c.settings;
        EXPECT_EQ(answer.value("version", 0), c.version) << c.settings;
        EXPECT_EQ(answer.value("underMaintenance", -1), c.maintenance) << c.settings;
        EXPECT_EQ(server.stop(SIGTERM), 0);
    }
}

// The player pays on the portal's page, the server dies before the game asks for the credit,
// and the server started again on the same data still knows the payment and credits it once.
TEST(ServerProcessTest, APaymentMadeBeforeTheServerDiesIsCreditedAfterItStartsAgain) {
    TempDir dir;
    const std::vector<std::string> args = {"--port", "0", "--data", dir.path(), "--dev-services"};
    const devservices::DevServicesConfig dev;
    const coinpacks::CoinPack& pack = *coinpacks::find(4);
    const auto vorrel = [&](httplib::Client& client, Json body) {
        body["app_id"] = dev.vorrelAppId;
        body["secret_key"] = dev.vorrelSecret;
        const auto res = client.Post("/dev/vorrel/", body.dump(), "application/json");
        return res ? Json::parse(res->body, nullptr, false) : Json();
    };
    std::string transactionId;
    long long guestId = 0;
    {
        ServerProcess server;
        ASSERT_TRUE(server.start(args));
        httplib::Client client("127.0.0.1", server.port());
        const auto created = client.Post("/createplayer.php", R"({"method":"guest","token":"5f0c2b7e9a4d4e1c8b3a6f2d0e9c7b41"})",
                                         "application/json");
        ASSERT_TRUE(created);
        guestId = Json::parse(created->body, nullptr, false).value("guest_id", 0LL);
        const std::string userId =
            vorrel(client, {{"_action", "sign_in"}, {"username", dev.devUserName}, {"secret", dev.devUserPassword}})
                .value("user_id", "");
        const std::string productNo = pack.productNo;
        transactionId = vorrel(client, {{"_action", "create_transaction"}, {"user_id", userId},
                                        {"product_no", "a:1:{i:0;s:" + std::to_string(productNo.size()) + ":\"" + productNo + "\";}"},
                                        {"product_description", "a:1:{i:0;s:4:\"coin\";}"},
                                        {"product_quantity", "a:1:{i:0;i:1;}"},
                                        {"product_unit_price", "a:1:{i:0;i:" + std::to_string(pack.pricePoints) + ";}"}})
                            .value("transaction_id", "");
        ASSERT_FALSE(transactionId.empty());
        const auto paid = client.Post("/dev/vorrel/pay", "transaction_id=" + transactionId + "&choice=pay",
                                      "application/x-www-form-urlencoded");
        ASSERT_TRUE(paid);
        ASSERT_EQ(paid->status, 200);
        EXPECT_EQ(server.stop(SIGKILL), -1);
    }
    ServerProcess again;
    ASSERT_TRUE(again.start(args));
    httplib::Client client("127.0.0.1", again.port());
    const auto status = client.Get(("/dev/vorrel/pay/status?transaction_id=" + transactionId).c_str());
    ASSERT_TRUE(status);
    EXPECT_EQ(Json::parse(status->body, nullptr, false).value("state", ""), "paid");
    const std::string buy = R"({"method":"guest","guest_id":)" + std::to_string(guestId) + R"(,"buy_item":)" +
                            std::to_string(pack.number) + R"(,"store":"vorrelpay","receipt":")" + transactionId + "\"}";
    const auto bought = client.Post("/buyitem.php", buy, "application/json");
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->status, 200);
    EXPECT_EQ(Json::parse(bought->body, nullptr, false)["player"].value("gold", ""),
              std::to_string(5000 + coinpacks::coins(pack)));
    const auto replayed = client.Post("/buyitem.php", buy, "application/json");
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->status, 409);
    EXPECT_EQ(again.stop(SIGTERM), 0);
}

} // namespace
} // namespace engine::test
