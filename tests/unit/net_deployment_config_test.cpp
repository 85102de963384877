// Deployment settings: defaults, the config file, environment variables over both, the
// default file path, and values kept out of the log.
#include <gtest/gtest.h>

#include <map>

#include "net/DeploymentConfig.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::test::LogCapture;
using engine::test::TempDir;

/// An environment made of the given variables only.
DeploymentConfig::Environment environment(std::map<std::string, std::string> vars) {
    // The closure owns the map, so a pointer it hands out is good only while that closure lives.
    // The tests pass it as a temporary that dies with the statement.
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        // Null means unset and "" means set but empty. The tests below need the two kept apart.
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(DeploymentConfig, DefaultsPointAtTheLocalServer) {
    const DeploymentConfig config = DeploymentConfig::load("", environment({}));
    EXPECT_EQ(config.serverUrl, "http://127.0.0.1:8380");
    // Only the shape is pinned, 32 lowercase hex digits, not the value.
    EXPECT_EQ(config.guestToken.size(), 32u);
    EXPECT_EQ(config.guestToken.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(config.matchSalt.size(), 32u);
    EXPECT_EQ(config.quilloUrl.back(), '/');
}

TEST(DeploymentConfig, FileThenEnvironment) {
    TempDir dir;
    // Covers what the parser meets: a comment, a blank line, spaces around a value, a second "="
    // inside a value, an unknown name and a line with no "=".
    const std::string path = dir.write("deployment.conf", "# comment\n\n"
                                                          "PLUMETTE_SERVER_URL = http://file.example:9000 \n"
                                                          "PLUMETTE_MATCH_SALT=file-salt\n"
                                                          "PLUMETTE_QUILLO_URL=http://q.example/a=b/\n"
                                                          "PLUMETTE_NOT_A_SETTING=very-secret-value\n"
                                                          "no equals sign\n");
    LogCapture log;
    const DeploymentConfig config =
        DeploymentConfig::load(path, environment({{"PLUMETTE_MATCH_SALT", "env-salt"}, {"PLUMETTE_GRAPH_URL", ""}}));
    EXPECT_EQ(config.serverUrl, "http://file.example:9000");
    EXPECT_EQ(config.matchSalt, "env-salt");
    // The line is split at its first "=", so the one in "a=b" stays in the value.
    EXPECT_EQ(config.quilloUrl, "http://q.example/a=b/");
    EXPECT_EQ(config.graphUrl, "") << "a variable that is set, even empty, wins";
    EXPECT_EQ(config.guestToken, DeploymentConfig().guestToken);
    // The unknown name and the line without "=" are reported; the comment and the blank line are
    // not.
    ASSERT_EQ(log.lines().size(), 2u) << "one line for each line it cannot use";
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("very-secret-value"), std::string::npos);
        EXPECT_EQ(line.find("file-salt"), std::string::npos);
    }
}

TEST(DeploymentConfig, AnUnreadableFileLeavesTheDefaults) {
    TempDir dir;
    LogCapture log;
    // The path is only named, nothing is written there, so opening it fails and logs once.
    const DeploymentConfig config = DeploymentConfig::load(dir.file("missing.conf"), environment({}));
    EXPECT_EQ(config.serverUrl, DeploymentConfig::kDefaultServerUrl);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DeploymentConfig, DefaultPath) {
    EXPECT_EQ(DeploymentConfig::defaultPath(environment({{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}})),
              "/x/plumette/deployment.conf");
    // An empty XDG_CONFIG_HOME counts as unset here, unlike an empty setting, which wins over the
    // file.
    EXPECT_EQ(DeploymentConfig::defaultPath(environment({{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}})),
              "/h/.config/plumette/deployment.conf");
    EXPECT_EQ(DeploymentConfig::defaultPath(environment({})), "");
}

} // namespace
