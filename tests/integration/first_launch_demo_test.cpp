// The headless demo of ./play through the plumette command line against the real server
// executable with its portal stand-in and the built asset packs: a newcomer's first launch
// (splash, version check downloading the seven packs, the portal sign-in and its registration
// form, login panel, guest warning, guest sign-in, main menu, a coin pack bought and paid on
// the portal's page, options, credits, groups, the world map, a level map, the preparation
// and the chibi selection, the first match with its tutorial, the next level's preparation, a
// lost match rescued once by the one-time offer's extra time, the sleeping chibi woken in the revive, the leave popup) and the second launch on the same data folder,
// which downloads nothing and signs in by itself. Every screen leaves its screenshot, closing
// each screen leaves the scene stack as it was, and the pack is credited once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "integration/ServerHarness.h"
#include "integration/ServerProcess.h"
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
        const std::string secrets = std::string("PLUMETTE_GUEST_TOKEN=") + ServerHarness::kGuestToken +
                                    "\nPLUMETTE_MATCH_SALT=" + ServerHarness::kSalt + "\n";
        // The headless game steps its match clock far faster than the wall clock: its server
        // accepts that, as ./play's headless demo server does.
        dir.write("server.conf", secrets + "PLUMETTE_MATCH_TIME_SCALE=100\n");
        std::filesystem::create_directories(dir.file("server"));
        ASSERT_TRUE(server.start({"--port", "0", "--data", dir.file("server"), "--config", dir.file("server.conf"), "--packs",
                                  PLUMETTE_PACKS_DIR, "--dev-services"}));
        ASSERT_GT(server.port(), 0);
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
        KEPConnect::singleton()->resetState();
        dir.write("deployment.conf", "PLUMETTE_SERVER_URL=" + url + "\nPLUMETTE_VORREL_URL=" + url +
                                         "/dev/vorrel/\nPLUMETTE_VORREL_PAY_URL=" + url + "/dev/vorrel/pay\n" + secrets);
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

    static long requestsTo(const Launch& run, const std::string& endpoint) {
        return std::count_if(run.log.begin(), run.log.end(), [&endpoint](const std::string& line) {
            return line.rfind("REQUEST:", 0) == 0 && line.find(endpoint) != std::string::npos;
        });
    }
    static long creditRequests(const Launch& run) { return requestsTo(run, "/buyitem.php"); }
    /// The last player-data line the script printed.
    static nlohmann::json lastPlayerData(const Launch& run) {
        for (auto it = run.lines.rbegin(); it != run.lines.rend(); ++it) {
            auto data = nlohmann::json::parse(*it, nullptr, false);
            if (data.is_object() && data.contains("player")) return data;
        }
        return {};
    }
    /// The coins of each player-data line the script printed.
    static std::vector<std::string> printedGold(const Launch& run) {
        std::vector<std::string> gold;
        for (const std::string& line : run.lines) {
            const auto data = nlohmann::json::parse(line, nullptr, false);
            if (data.is_object() && data.contains("player")) gold.push_back(data["player"].value("gold", ""));
        }
        return gold;
    }

    TempDir dir;
    ServerProcess server;
};

TEST_F(FirstLaunchDemo, ANewcomerWalksEveryScreenTheRelaunchSignsInByItselfAndTheCollectionDressesAChibi) {
    const Launch first = play("first-launch.script");
    EXPECT_EQ(shots(first),
              (std::vector<std::string>{"01-splash.png", "02-version-check.png", "03-portal-register.png",
                                        "04-portal-sign-in.png", "05-login-panel.png", "06-guest-warning.png",
                                        "07-main-menu.png", "08-coin-store.png", "09-portal-payment.png",
                                        "10-coins-credited.png", "11-options.png", "12-credits.png", "13-groups.png",
                                        "14-world-map-tutorial.png", "15-world-map.png", "16-level-map.png",
                                        "17-preparation-tutorial.png", "18-chibi-selection.png", "19-preparation.png",
                                        "20-gameplay-tutorial.png", "21-tutorial-hand.png", "22-match.png",
                                        "23-result-tutorial.png", "24-level-map-after-win.png",
                                        "25-preparation-level-2.png", "26-one-time-offer.png",
                                        "27-offer-received.png", "28-lost-match.png", "29-sleeping-chibi.png",
                                        "30-revive.png", "31-chibi-awake.png", "32-leave-popup.png"}));
    // Closing the store, options, credits and groups, and leaving the preparation, leave one menu.
    EXPECT_EQ(scenes(first), std::vector<std::string>(5, "scenes: KEPMainScene"));
    // Pack 3 credited once on the 5000 coins of a new guest; Freeze and Add time charged at
    // the first match's start (4000), its win's 330, the lost match's 190 less the extra time
    // bought in its one-time offer (3000); the wake-up 1000.
    EXPECT_EQ(creditRequests(first), 1);
    EXPECT_EQ(printedGold(first), (std::vector<std::string>{"455000", "448520", "447520", "447520"}));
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
    EXPECT_EQ(shots(again), (std::vector<std::string>{"33-relaunch-check.png", "34-relaunch-menu.png"}));
    EXPECT_EQ(scenes(again), std::vector<std::string>{"scenes: KEPMainScene"});
    EXPECT_EQ(packRequests(again), 0) << "the packs are there already";
    EXPECT_EQ(creditRequests(again), 0) << "nothing was left to credit";

    const Launch collection = play("collection.script");
    EXPECT_EQ(shots(collection),
              (std::vector<std::string>{"35-diary-outfits.png", "36-diary-pets.png", "37-diary-pet-panel.png",
                                        "38-diary-places.png", "39-boutique.png", "40-boutique-dress.png",
                                        "41-dress-bought.png", "42-choose-pet.png", "43-choose-pet-panel.png",
                                        "44-preparation-new-pet.png", "45-wardrobe.png", "46-wardrobe-dress.png",
                                        "47-chibi-new-dress.png", "48-match-new-dress.png", "49-pause.png",
                                        "50-pause-sound.png", "51-pause-leave.png"}));
    EXPECT_EQ(scenes(collection), std::vector<std::string>(2, "scenes: KEPMainScene"));
    // Dress 9 costs 3000; the match left from the pause screen is never reported.
    EXPECT_EQ(printedGold(collection), (std::vector<std::string>{"444520", "444520"}));
    EXPECT_EQ(requestsTo(collection, "/updatedress.php"), 1);
    EXPECT_EQ(requestsTo(collection, "/endmatch.php"), 0);
    const nlohmann::json data = lastPlayerData(collection);
    ASSERT_TRUE(data.is_object());
    const int chibi = std::stoi(data["player"].value("chibi_id_equiped", "0"));
    EXPECT_EQ(data["chibi"][std::to_string(chibi)].value("equipped_dress", 0), 9) << "the new dress, worn in the match";
    EXPECT_EQ(data["player"].value("pet_id_equiped", ""), "3") << "the pet chosen in the diary";
}

} // namespace
} // namespace engine::test
