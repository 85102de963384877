// The match entry over a recorded transport: the order of its requests (version, guest
// sign-in, match start; the version and the sign-in skipped once done), the record the match
// opens with, the version check's notices, and a failed start leading through the
// connection-error screen back to the same entry.
#include <gtest/gtest.h>

#include "director/Director.h"
#include "match/KEPGameScene.h"
#include "net/KEPConnect.h"
#include "startup/KEPConnErrorScene.h"
#include "startup/KEPMatchEntryScene.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

using namespace engine;

namespace {

const char* const kVersionOk = R"({"code":200,"version":2,"underMaintenance":0})";
const char* const kPlayer =
    R"({"code":200,"guest_id":55,"player":{"gold":"5000","level":"1","pet_id_equiped":"1","player_id":"p55"},)"
    R"("chibi":{"2":{"equipped_dress":1,"wait_time":0}},"pets":{"1":{"level":1,"wait_time":0}}})";
const char* const kStarted = R"({"code":200,"player":{"gold":"4000"},"match":{"match_id":"9"}})";

template <class T>
T* find(const char* name) {
    T* found = nullptr;
    if (Node* root = Director::instance().getRunningScene())
        root->walk([&](Node* n) {
            if (!found && std::string(name) == n->className()) found = static_cast<T*>(n);
        });
    return found;
}

class MatchEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setHttpClient(&http);
        engine.launch([] { return Scene::create(); });
    }
    void TearDown() override { connect->resetState(); }

    /// Shows the entry for `choice`; it starts at once (no transition to wait for).
    void open(const MatchEntryChoice& choice) {
        // As the developer's direct entry sets it up: the error screen leads back to the same match.
        KEPConnErrorScene::setBackSceneFactory([choice] { return KEPMatchEntryScene::sceneWithData(choice); });
        Director::instance().replaceScene(KEPMatchEntryScene::sceneWithData(choice));
        engine.step();
    }
    /// The path of request `i` after the base URL.
    std::string path(size_t i) const {
        const std::string& url = http.sent.at(i).request.url;
        return url.substr(url.find('/', url.find("//") + 2));
    }
    KEPMatchEntryScene* entry() const { return find<KEPMatchEntryScene>("KEPMatchEntryScene"); }

    test::HeadlessEngine engine;
    test::RecordingHttpClient http;
    KEPConnect* connect = nullptr;
};

TEST_F(MatchEntryTest, SignsInStartsTheMatchAndOpensItWithTheFilledRecord) {
    MatchEntryChoice choice;
    choice.params.chibiId = 2;
    choice.params.freeze = true;
    open(choice);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(path(0), "/version.php");
    EXPECT_EQ(entry()->getMessage(), "Connecting...");
    http.reply(0, kVersionOk);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(path(1), "/createplayer.php") << "no one is signed in yet";
    http.reply(1, kPlayer);
    ASSERT_EQ(http.sent.size(), 3u);
    EXPECT_EQ(path(2), "/startmatch.php");
    EXPECT_NE(http.sent[2].request.body.find(
                  R"("chibi_id":2,"pet_id":1,"use_powerup1":1,"use_powerup2":0,"use_powerup3":0,"use_powerup4":0)"),
              std::string::npos)
        << http.sent[2].request.body;
    engine.advance(1.0f); // the entry's frames while the reply is awaited
    for (const char* picture : {"UI/effects/effects_count_1.png", "hd/new_book0.png", "monster3.png"})
        EXPECT_TRUE(Director::instance().textureCache().contains(picture)) << picture << " decodes while the start is on its way";
    http.reply(2, kStarted);
    engine.advance(0.6f);
    auto* match = find<KEPGameScene>("KEPGameScene");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->getChibiId(), 2);
    EXPECT_EQ(match->getDressId(), 1) << "the chibi's equipped dress";
    EXPECT_EQ(match->getPetId(), 1) << "the equipped pet";
    EXPECT_EQ(match->getRegion(), 1);
    EXPECT_EQ(match->getLevel(), 1);
    EXPECT_EQ(match->getMonsterId(), 3) << "the first random monster of all is monster 3";
    EXPECT_TRUE(match->getBoard()->getPowerUpButton(8)->isBought());

    // Back into the entry (the result screen's buttons): signed in and checked already.
    open(choice);
    ASSERT_EQ(http.sent.size(), 4u);
    EXPECT_EQ(path(3), "/login.php");
}

TEST_F(MatchEntryTest, TheVersionCheckStopsWithANotice) {
    struct Case {
        const char* reply; ///< nullptr: the transport fails
        const char* message;
    } cases[] = {
        {R"({"code":200,"version":1,"underMaintenance":0})", "There is new version.\nPlease update."},
        {R"({"code":200,"version":2,"underMaintenance":1})", "Sorry, server still under maintenance."},
        {nullptr, "No internet connection detected."},
    };
    for (const Case& c : cases) {
        connect->resetState();
        connect->setHttpClient(&http);
        http.sent.clear();
        open(MatchEntryChoice{});
        ASSERT_EQ(http.sent.size(), 1u) << c.message;
        http.reply(0, c.reply ? c.reply : "", c.reply != nullptr);
        engine.advance(0.6f);
        ASSERT_NE(entry(), nullptr) << c.message;
        EXPECT_EQ(entry()->getStage(), KEPMatchEntryScene::Stage::Stopped);
        EXPECT_EQ(entry()->getMessage(), c.message);
        EXPECT_EQ(http.sent.size(), 1u) << "nothing more is sent";
    }
}

TEST_F(MatchEntryTest, ARefusedStartLeadsThroughTheErrorScreenBackToTheSameEntry) {
    MatchEntryChoice choice;
    choice.params.chibiId = 2;
    open(choice);
    http.reply(0, kVersionOk);
    http.reply(1, kPlayer);
    http.reply(2, R"({"code":402,"err_msg":"not enough coins"})");
    engine.advance(0.6f);
    auto* error = find<KEPConnErrorScene>("KEPConnErrorScene");
    ASSERT_NE(error, nullptr);
    error->onTapBack();
    engine.advance(0.6f);
    ASSERT_NE(entry(), nullptr);
    ASSERT_EQ(http.sent.size(), 4u);
    EXPECT_EQ(path(3), "/login.php") << "signed in already: the player data again";
    http.reply(3, kPlayer);
    ASSERT_EQ(http.sent.size(), 5u);
    EXPECT_NE(http.sent[4].request.body.find(R"("chibi_id":2)"), std::string::npos) << "the same match again";
}

// Chibi 1 sleeps after a lost match: a chibi left to the entry gives way to the next awake one
// (in her own dress); a chibi asked for by name is refused with the time left.
TEST_F(MatchEntryTest, ASleepingChibiGivesWayUnlessAskedForByName) {
    const char* const kChibiOneAsleep =
        R"({"code":200,"guest_id":55,"player":{"gold":"5000","level":"1","pet_id_equiped":"1","player_id":"p55"},)"
        R"("chibi":{"1":{"equipped_dress":1,"wait_time":300},"2":{"equipped_dress":2,"wait_time":0}},)"
        R"("pets":{"1":{"level":1,"wait_time":0}}})";
    for (bool named : {false, true}) {
        SCOPED_TRACE(named);
        connect->resetState();
        connect->setHttpClient(&http);
        http.sent.clear();
        MatchEntryChoice choice;
        choice.params.chibiId = 1;
        choice.params.dressId = 1;
        choice.dressChosen = true;
        choice.chibiChosen = named;
        open(choice);
        http.reply(0, kVersionOk);
        http.reply(1, kChibiOneAsleep);
        if (named) {
            EXPECT_EQ(http.sent.size(), 2u) << "no start is sent";
            EXPECT_EQ(entry()->getMessage(), "Chibi 1 is asleep for 300 more seconds.");
            continue;
        }
        ASSERT_EQ(http.sent.size(), 3u);
        EXPECT_NE(http.sent[2].request.body.find(R"("chibi_id":2)"), std::string::npos) << http.sent[2].request.body;
        http.reply(2, kStarted);
        engine.advance(0.6f);
        auto* match = find<KEPGameScene>("KEPGameScene");
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->getChibiId(), 2);
        EXPECT_EQ(match->getDressId(), 2) << "her own equipped dress";
    }
}

} // namespace
