// The plumette-server executable: its command line, the first line naming the port, the
// shared settings read from its config file, the asset packs, the version answer's settings,
// and a stop by SIGTERM and a new start that keep every committed write.
#include "integration/ServerProcess.h"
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
    } cases[] = {{"--help", 0}, {"--port 1 --bogus", 2}, {"--port", 2}, {"--port 70000 --data .", 2}, {"", 2}};
    for (const auto& c : cases) EXPECT_EQ(runToExit(c.args), c.status) << c.args;
}

TEST(ServerProcessTest, ServesWithItsConfigStopsOnSigtermAndKeepsItsWrites) {
    TempDir dir;
    const std::string token = "abcdefabcdefabcdefabcdefabcdef12";
    const std::string config = dir.write("deployment.conf", "# shared settings\nPLUMETTE_GUEST_TOKEN=" + token + "\n");
    dir.write("packs/pm-assets3.zip", "PK-pack-three");
    const std::vector<std::string> args = {"--port", "0", "--data", dir.path(), "--config", config,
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

} // namespace
} // namespace engine::test
