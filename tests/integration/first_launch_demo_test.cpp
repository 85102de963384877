// The headless demo of ./play through the plumette command line against the real server with
// the built asset packs: a newcomer's first launch (splash, version check downloading the seven
// packs, login panel, guest warning, guest sign-in, main menu, options, credits, groups, the
// world map, a level map, the first match with its tutorial, back through the maps) and the
// second launch on the same data folder, which downloads
// nothing and signs the guest in by itself. Every screen leaves its screenshot, and closing
// options, credits and groups leaves the scene stack as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "integration/ServerHarness.h"
#include "net/KEPConnect.h"
#include "startup/KEPAssetPacks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine::test {
namespace {

struct Launch {
    int status = -1;
    std::vector<std::string> lines; ///< standard output
    std::vector<std::string> log;
};

class FirstLaunchDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        KEPConnect::singleton()->resetState();
        dir.write("deployment.conf", "PLUMETTE_SERVER_URL=" + server.url() + "\nPLUMETTE_GUEST_TOKEN=" +
                                         ServerHarness::kGuestToken + "\nPLUMETTE_MATCH_SALT=" + ServerHarness::kSalt + "\n");
    }
    void TearDown() override { KEPConnect::singleton()->resetState(); }

    Launch play(const std::string& script) {
        Launch run;
        LogCapture log;
        std::ostringstream out, err;
        const std::string path = std::string(PLUMETTE_SOURCE_DIR) + "/platform/desktop/demo/" + script;
        run.status = CommandLine::run({"--headless", "--seed", "1", "--config", dir.file("deployment.conf"),
                                       "--content-dir", PLUMETTE_CONTENT_DIR, "--data-dir", dir.file("data"),
                                       "--script", path, "--screenshot-dir", dir.file("shots")},
                                      dir.path(), out, err);
        KEPConnect::singleton()->resetState();
        EXPECT_EQ(run.status, 0) << script << ": " << err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        run.log = log.lines();
        return run;
    }

    static std::vector<std::string> shots(const Launch& run) {
        std::vector<std::string> names;
        for (const std::string& line : run.lines)
            if (line.ends_with(".png")) names.push_back(std::filesystem::path(line).filename().string());
        return names;
    }
    static std::vector<std::string> scenes(const Launch& run) {
        std::vector<std::string> stacks;
        for (const std::string& line : run.lines)
            if (line.rfind("scenes: ", 0) == 0) stacks.push_back(line);
        return stacks;
    }
    static long packRequests(const Launch& run) {
        return std::count_if(run.log.begin(), run.log.end(), [](const std::string& line) {
            return line.rfind("REQUEST:", 0) == 0 && line.find("/pm-assets") != std::string::npos;
        });
    }

    ServerHarness server{ServerHarness::Setup{PLUMETTE_PACKS_DIR, {}, 1}};
    TempDir dir;
};

TEST_F(FirstLaunchDemo, ANewcomerWalksEveryScreenAndTheRelaunchSignsInByItself) {
    const Launch first = play("first-launch.script");
    EXPECT_EQ(shots(first),
              (std::vector<std::string>{"01-splash.png", "02-version-check.png", "03-login-panel.png",
                                        "04-guest-warning.png", "05-main-menu.png", "06-options.png", "07-credits.png",
                                        "08-groups.png", "09-world-map-tutorial.png", "10-world-map.png",
                                        "11-level-map.png", "12-gameplay-tutorial.png", "13-tutorial-hand.png",
                                        "14-match.png", "15-result-tutorial.png", "16-level-map-after-win.png"}));
    // Closing options, credits and groups, and the way back from the maps, leave one menu.
    EXPECT_EQ(scenes(first), std::vector<std::string>(4, "scenes: KEPMainScene"));
    EXPECT_EQ(packRequests(first), KEPAssetPacks::kCount);
    for (int n = 1; n <= KEPAssetPacks::kCount; ++n)
        EXPECT_TRUE(std::filesystem::exists(dir.file("data/" + KEPAssetPacks::fileName(n)))) << n;
    for (const std::string& shot : shots(first)) {
        std::ifstream png(dir.file("shots/" + shot), std::ios::binary);
        char magic[4] = {};
        png.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shot;
    }

    const Launch again = play("relaunch.script");
    EXPECT_EQ(shots(again), (std::vector<std::string>{"17-relaunch-check.png", "18-relaunch-menu.png"}));
    EXPECT_EQ(scenes(again), std::vector<std::string>{"scenes: KEPMainScene"});
    EXPECT_EQ(packRequests(again), 0) << "the packs are there already";
}

} // namespace
} // namespace engine::test
