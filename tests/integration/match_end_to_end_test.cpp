// A whole match against the real game server: the entry signs a new guest in, starts region 1
// level 1 with the freeze power-up, the bot plays the seeded match out in stepped time, the
// end-of-match reply reaches the player data and the result screen comes up; the server's
// own store holds the same reward. What the server would refuse stops on the entry screen.
// The headless demo (./play without a display) runs the same way through the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "AutoPlayer.h"
#include "CommandLine.h"
#include "SceneQuery.h"
#include "TouchGestures.h"
#include "app/KEPRandom.h"
#include "director/Director.h"
#include "integration/ServerHarness.h"
#include "match/KEPBalancing.h"
#include "match/KEPGameOverScene.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "platform/UserDefault.h"
#include "startup/KEPMatchEntryScene.h"
#include "support/HeadlessEngine.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

constexpr long kSeed = 11;
constexpr int kStartCoins = 5000;
constexpr int kFreezePrice = 1000;
constexpr int kRegionOneWinCoins = 330;
constexpr int kLossCoins = 190;

class MatchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setDeployment(server.deployment());
        KEPRandom::setFixedSeed(kSeed);
    }
    void TearDown() override {
        for (int i = 0; i < 400 && HttpClient::instance().outstanding() > 0; ++i) {
            HttpClient::instance().deliverCompleted();
            std::this_thread::sleep_for(5ms);
        }
        connect->resetState();
    }

    bool frame() {
        Director::instance().mainLoop(HeadlessEngine::kFrame, false);
        return true;
    }
    /// Steps frames until `done`, at most `wall` of real time (replies take real time).
    bool stepUntil(const std::function<bool()>& done, std::chrono::seconds wall = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
        }
        return true;
    }
    KEPGameScene* match() const { return SceneQuery::findMatch(Director::instance().getRunningScene()); }
    KEPMatchEntryScene* entry() const {
        KEPMatchEntryScene* found = nullptr;
        Director::instance().getRunningScene()->walk([&](Node* n) {
            if (!found) found = dynamic_cast<KEPMatchEntryScene*>(n);
        });
        return found;
    }
    /// Opens the entry for `choice` and waits until it has stopped on a message; the message.
    std::string refusedWith(const MatchEntryChoice& choice) {
        Director::instance().replaceScene(KEPMatchEntryScene::sceneWithData(choice));
        frame(); // the new scene takes over
        const bool stopped = stepUntil([&] {
            return match() || (entry() && entry()->getStage() == KEPMatchEntryScene::Stage::Stopped);
        });
        return stopped && entry() ? entry()->getMessage() : "(no message)";
    }

    // The game plays headless: its match clock steps while the server's stands still.
    ServerHarness server{ServerHarness::Setup{.matchTimeScale = ServerHarness::kSteppedTimeScale}};
    HeadlessEngine engine; // after the server: its settings file and folders are the game's
    KEPConnect* connect = nullptr;
};

TEST_F(MatchEndToEnd, TheBotPlaysASeededMatchAndTheRewardReachesThePlayerAndTheServer) {
    MatchEntryChoice choice;
    choice.params.region = 1;
    choice.params.level = 1;
    choice.params.chibiId = 2;
    choice.params.freeze = true;
    engine.launch([choice] { return KEPMatchEntryScene::sceneWithData(choice); });

    ASSERT_TRUE(stepUntil([&] { return match() && !Director::instance().isChangingScene(); }))
        << "the entry did not open the match";
    const int guestId = connect->getGuestId();
    ASSERT_GT(guestId, 1);
    EXPECT_EQ(connect->getPlayerInt("gold"), kStartCoins - kFreezePrice) << "the server charged the power-up";
    EXPECT_GT(connect->getMatchInt("match_id"), 0);
    KEPGameScene* scene = match();
    EXPECT_EQ(scene->getRegion(), 1);
    EXPECT_EQ(scene->getChibiId(), 2);
    EXPECT_EQ(scene->getPetId(), 1) << "the equipped pet";
    EXPECT_EQ(scene->getDressId(), 1) << "chibi 2's equipped dress";
    const int monster = scene->getMonsterId();
    EXPECT_GE(monster, 1);
    EXPECT_LE(monster, 10);

    long frames = 0;
    auto counted = [&] {
        ++frames;
        return frame();
    };
    TouchGestures gestures(counted);
    AutoPlayer bot(gestures, counted, [&] { return frames; });
    // Happy time, the freeze and combo waves hold the clock: a match takes a few minutes at most.
    const float playSeconds = 4.0f + 4.0f * float(KEPBalancing::singleton()->getGameDuration());
    ASSERT_TRUE(bot.play(long(playSeconds / HeadlessEngine::kFrame), [&] { return match() && match()->getResult(); }));
    EXPECT_GT(bot.chainsDrawn(), 10);
    EXPECT_GT(bot.beadsTapped(), 0) << "the bombs long chains leave were set off";
    EXPECT_EQ(bot.powerUpsPressed(), 1) << "the bought freeze was used";
    ASSERT_TRUE(stepUntil([&] { return match() && match()->getResult(); })) << "no result screen";

    scene = match();
    EXPECT_EQ(scene->isWin(), scene->getBattle()->isMonsterDefeated());
    const int gold = connect->getPlayerInt("gold");
    const nlohmann::json stored = server.player(guestId);
    ASSERT_EQ(stored.value("code", 0), 200);
    EXPECT_EQ(std::stoi(stored["player"].value("gold", "-1")), gold) << "the server stored what the reply said";
    if (scene->isWin()) {
        EXPECT_EQ(gold, kStartCoins - kFreezePrice + kRegionOneWinCoins);
        EXPECT_EQ(connect->getPlayerInt("level"), 2);
        const std::vector<int> pets = connect->getPets();
        EXPECT_NE(std::find(pets.begin(), pets.end(), monster), pets.end()) << "the monster joined as a pet";
        EXPECT_TRUE(stored["pets"].contains(std::to_string(monster)));
        EXPECT_EQ(stored["player"].value("level", ""), "2");
    } else {
        EXPECT_EQ(gold, kStartCoins - kFreezePrice + kLossCoins);
        EXPECT_GT(connect->getChibiSleepTime(2), 0) << "a lost match puts the chibi to sleep";
        EXPECT_EQ(stored["player"].value("level", ""), "1");
    }
}

TEST_F(MatchEndToEnd, WhatTheServerWouldRefuseIsShownOnTheEntryScreen) {
    struct Case {
        const char* name;
        std::function<void(MatchEntryChoice&)> choose;
        const char* message;
    } cases[] = {
        {"coins short of the power-ups", [](MatchEntryChoice& c) { c.params.scoreBooster = c.params.addTime = true; },
         "The power-ups cost 8000 coins;\nyou have 5000."},
        {"a pet not owned", [](MatchEntryChoice& c) {
             c.params.petId = 44;
             c.petChosen = true;
         },
         "Pet 44 is not in your collection yet."},
        {"a level not reached", [](MatchEntryChoice& c) {
             c.params.region = 2;
             c.params.level = 3;
         },
         "Region 2 level 3 is not open yet."},
    };
    engine.launch([] { return engine::Scene::create(); });
    for (const Case& c : cases) {
        MatchEntryChoice choice;
        c.choose(choice);
        EXPECT_EQ(refusedWith(choice), c.message) << c.name;
        frame();
        EXPECT_FALSE(match()) << c.name;
    }
    EXPECT_EQ(connect->getPlayerInt("gold"), kStartCoins) << "no match was started";

    // A lost match (played straight on the server) puts chibi 3 to sleep.
    const int guestId = connect->getGuestId();
    ASSERT_EQ(server.startMatch(guestId, 3, 1).status, 200);
    ASSERT_EQ(server.endMatch(guestId, KEPMatchOutcome{"lose", 3, 1, 1, 500, 0}, std::string(32, 'n')).status, 200);
    MatchEntryChoice sleeping;
    sleeping.params.chibiId = 3;
    sleeping.chibiChosen = true; // else the next awake chibi would play
    const std::string asleep = refusedWith(sleeping);
    EXPECT_EQ(asleep.rfind("Chibi 3 is asleep for 4", 0), 0u) << asleep; // 420 s, less the seconds run since
}

class DemoScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        KEPConnect::singleton()->resetState();
    }
    void TearDown() override { KEPConnect::singleton()->resetState(); }

    // The game plays headless: its match clock steps while the server's stands still.
    ServerHarness server{ServerHarness::Setup{.matchTimeScale = ServerHarness::kSteppedTimeScale}};
    TempDir dir;
};

TEST_F(DemoScript, PlaysAMatchOnTheServerLeavingItsScreenshotsAndThePlayerData) {
    dir.write("deployment.conf", "PLUMETTE_SERVER_URL=" + server.url() + "\nPLUMETTE_GUEST_TOKEN=" +
                                     ServerHarness::kGuestToken + "\nPLUMETTE_MATCH_SALT=" + ServerHarness::kSalt + "\n");
    const std::string demo = std::string(PLUMETTE_SOURCE_DIR) + "/platform/desktop/demo/match-demo.script";
    std::ostringstream out, err;
    const int status = CommandLine::run({"--headless", "--match", "1", "1", "--seed", "1", "--config", dir.file("deployment.conf"),
                                         "--content-dir", PLUMETTE_CONTENT_DIR, "--data-dir", dir.file("data"),
                                         "--script", demo, "--screenshot-dir", dir.file("shots")},
                                        dir.path(), out, err);
    ASSERT_EQ(status, 0) << err.str().substr(err.str().size() > 2000 ? err.str().size() - 2000 : 0);
    std::vector<std::string> shots;
    std::string store;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with(".png")) shots.push_back(std::filesystem::path(line).filename().string());
        if (line.rfind("{", 0) == 0) store = line;
    }
    EXPECT_EQ(shots, (std::vector<std::string>{"match-countdown.png", "match-mid.png", "match-happy-time.png",
                                               "match-result.png"}));
    for (const std::string& shot : shots) {
        std::ifstream png(dir.file("shots/" + shot), std::ios::binary);
        char magic[4] = {};
        png.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << shot;
    }
    const nlohmann::json data = nlohmann::json::parse(store, nullptr, false);
    ASSERT_TRUE(data.is_object()) << store;
    const int gold = std::stoi(data["player"].value("gold", "0"));
    EXPECT_TRUE(gold == kStartCoins + kRegionOneWinCoins || gold == kStartCoins + kLossCoins) << gold;
}

} // namespace
} // namespace engine::test
