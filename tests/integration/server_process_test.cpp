// The plumette-server executable: its command line, the first line naming the port, the
// shared settings read from its config file, the asset packs, and a stop by SIGTERM and a
// new start that keep every committed write.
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

} // namespace
} // namespace engine::test
