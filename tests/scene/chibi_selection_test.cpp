// The chibi selection in the headless engine on a scripted transport: each chibi's sleep
// countdown and what the selected one's sleep shows, the player data fetched again on entry
// and on every return to the foreground (replies to other requests ignored), the intro voice
// once per visit, the selected chibi's button disabled, the ability line with the match count,
// where choose, close, the back key and revive lead, and the two tutorials.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPChooseChibi.h"
#include "progression/KEPPreparationScene.h"
#include "progression/KEPReviveScene.h"
#include "progression/KEPTutorial.h"
#include "progression/SleepCountdown.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

using engine::Director;
using engine::test::findByClass;
using Call = engine::RecordingAudioEngine::Call;

namespace {

/// A guest's player reply: chibi id -> seconds asleep (the others awake), that gold.
std::string playerReply(const std::map<int, int>& asleep, int gold = 5000) {
    std::string chibis;
    // An id that is not in the map gets a wait_time of 0, which means awake. With {{3, 65}}, chibi
    // 3 gets 65 and the other eight get 0.
    for (int id = 1; id <= 9; ++id) {
        const auto it = asleep.find(id);
        // The std::string around the quote is needed, as two plain literals cannot be joined with
        // +. The comma goes before every entry but the first, which keeps the JSON valid.
        chibis += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + "\":{\"equipped_dress\":" +
                  std::to_string(id) + ",\"wait_time\":" + std::to_string(it == asleep.end() ? 0 : it->second) + "}";
    }
    // The raw literals break off inside a pair of quotes, so gold is sent as the string "5000",
    // while wait_time above is a bare number.
    return R"({"code":200,"guest_id":4242,"player":{"level":"12","gold":")" + std::to_string(gold) +
           R"(","chibi_id_equiped":"3","pet_id_equiped":"7","player_id":"g1"},"chibi":{)" + chibis + "}}";
}

// Fixture that runs the selection against the KEPConnect singleton with a scripted transport. The
// singleton outlives each test, so its state is reset both in SetUp and in TearDown. Most tests
// enter through open, which signs in, shows the screen and answers its first request.
class ChibiSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        connect = KEPConnect::singleton();
        connect->resetState();
        connect->setHttpClient(&http);
        connect->setMode(KEPConnect::kOnline);
        // An empty scene is launched first, so that each test decides when the selection opens and
        // with which player data.
        engine.launch([] { return engine::Scene::create(); });
        auto& settings = engine::UserDefault::instance();
        // The tutorials count as seen by default, so that their pages do not take the taps meant
        // for the buttons; the tutorial test clears the flags it needs.
        for (const char* flag : {"tutorialChooseChibiShow", "tutorialSleepingChibiShow", "tutorialReviveShow"})
            settings.setBoolForKey(flag, true);
    }
    void TearDown() override {
        // Every picture and sound the screen asked for exists in the content.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        connect->resetState();
    }

    /// The player data a sign-in left, then the selection as the preparation opens it, with
    /// chibi 3 equipped; the refetch on entry is answered with `onEntry`.
    KEPChooseChibi* open(const std::map<int, int>& asleep, const std::map<int, int>& onEntry) {
        // The sleep times must be stored before the selection is built, as it shows them before
        // the server has answered its own fetch.
        signIn(asleep);
        Director::instance().replaceScene(
            engine::TransitionFade::create(0.5f, KEPChooseChibi::sceneWithData(3, 7, 12, 4, 2, 2, 5)));
        // 0.6 s outlasts the 0.5 s fade, so the running scene is the selection's when it is
        // searched.
        engine.advance(0.6f);
        KEPChooseChibi* c = selection();
        if (!c) return nullptr;
        // signIn emptied the list of requests, so a single entry here can only come from the
        // screen's own fetch.
        EXPECT_EQ(paths(), std::vector<std::string>{"/login.php"}) << "the player data is fetched again on entry";
        // The check above does not stop the test on failure, so an empty list must be caught here
        // before size() - 1 wraps around.
        if (!http.sent.empty()) http.reply(http.sent.size() - 1, playerReply(onEntry));
        return c;
    }
    // Hands a login reply straight to the connection without any request being sent, then clears
    // the recorded requests and sounds so that tests count from this point.
    void signIn(const std::map<int, int>& asleep) {
        engine::HttpResponse reply;
        reply.succeeded = true;
        reply.body = playerReply(asleep);
        connect->onReceive("reqLoginAsGuest", reply);
        http.sent.clear();
        engine.audio().clearEvents();
    }
    static KEPChooseChibi* selection() {
        return findByClass<KEPChooseChibi>(Director::instance().getRunningScene(), "KEPChooseChibi");
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        // Keeps the URL from its last slash on, so the expected values hold only the script name,
        // such as "/login.php".
        for (auto& s : http.sent) out.push_back(s.request.url.substr(s.request.url.rfind('/')));
        return out;
    }
    // Presses and releases at the item's centre without stepping the engine, so what a test checks
    // right after a tap has to happen within the touch itself. Work that is put off to the next
    // frame needs a step first.
    void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& e : engine.audio().events())
            if (e.call == Call::PlayEffect) out.push_back(e.path);
        return out;
    }
    /// The class of the first layer of the scene a button opened, after its fade.
    std::string opened() {
        engine.advance(0.6f);
        engine::Scene* running = Director::instance().getRunningScene();
        // An empty name makes the caller's comparison fail with a readable message when no layer
        // was opened.
        if (!running || running->getChildren().empty()) return "";
        return running->getChildren().front()->className();
    }

    KEPConnect* connect = nullptr;
    engine::test::RecordingHttpClient http;
    engine::test::HeadlessEngine engine;
};

TEST_F(ChibiSelectionTest, EachCountdownAndWhatTheSelectedChibisSleepShows) {
    const std::map<int, int> asleep{{3, 65}, {5, 420}, {9, 600}};
    KEPChooseChibi* c = open(asleep, asleep);
    ASSERT_NE(c, nullptr);
    // The bar is full at 420 s: 65 * 100 / 420 = 15.47 is expected as 15, and 600 s stays at 100.
    // The zero before the minutes remains at ten minutes, so 600 s reads "010:00".
    const struct {
        int chibi;
        bool shown;
        const char* text;
        float percent;
    } cases[] = {{1, false, "00:00", 0}, {3, true, "01:05", 15}, {5, true, "07:00", 100}, {9, true, "010:00", 100}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.chibi);
        EXPECT_EQ(c->getCountdownLabel(k.chibi)->isVisible(), k.shown);
        EXPECT_EQ(c->getCountdownLabel(k.chibi)->getString(), k.text);
        EXPECT_EQ(c->getTimer(k.chibi)->isVisible(), k.shown);
        EXPECT_FLOAT_EQ(c->getTimer(k.chibi)->getBar()->getPercentage(), k.percent);
    }
    // Chibi 3 sleeps: she can be woken, not chosen.
    EXPECT_TRUE(c->getReviveButton()->isVisible());
    EXPECT_FALSE(c->getChooseButton()->isVisible());
    EXPECT_TRUE(c->getTimerPanel()->isVisible());
    EXPECT_EQ(c->getTimerLabel()->getString(), "01:05");
    // Counted down once a second; the screen's own refresh follows the store within a second.
    engine.advance(2.0f);
    const int left = connect->getChibiSleepTime(3);
    // One or two ticks may fall within the 2 s, depending on where the countdown stands in its
    // second: 65 - 1 = 64 or 65 - 2 = 63.
    EXPECT_TRUE(left == 63 || left == 64) << left;
    const std::string shown = c->getTimerLabel()->getString();
    // With 63 s left in the store, the label may read "01:03" or still "01:04".
    EXPECT_TRUE(shown == SleepCountdown::text(left) || shown == SleepCountdown::text(left + 1)) << shown;
    // The label over the chibi and the one in the panel must agree, even while both are a second
    // behind.
    EXPECT_EQ(c->getCountdownLabel(3)->getString(), shown);

    tap(c->getChibiButton(1));
    EXPECT_EQ(c->getSelectedChibi(), 1);
    EXPECT_TRUE(c->getChooseButton()->isVisible());
    EXPECT_FALSE(c->getReviveButton()->isVisible());
    EXPECT_FALSE(c->getTimerPanel()->isVisible());
    EXPECT_TRUE(c->getDressButton()->isVisible()) << "the dressing room is open for an awake chibi";
}

TEST_F(ChibiSelectionTest, ThePlayerDataIsFetchedAgainOnEntryAndOnEveryReturnToTheForeground) {
    // The device still counts 65 s for chibi 3; the server has woken her.
    KEPChooseChibi* c = open({{3, 65}}, {});
    ASSERT_NE(c, nullptr);
    // The empty map passed as the entry reply gives all nine chibis a wait of 0, which overwrites
    // the 65 s from the sign-in.
    EXPECT_EQ(connect->getChibiSleepTime(3), 0);
    EXPECT_TRUE(c->getChooseButton()->isVisible()) << "the woken chibi shows awake at once";
    EXPECT_FALSE(c->getCountdownLabel(3)->isVisible());

    engine.app().applicationDidEnterBackground();
    engine.app().applicationWillEnterForeground();
    ASSERT_EQ(paths(), (std::vector<std::string>{"/login.php", "/login.php"}));
    // Request 0 was answered inside open, so index 1 is the fetch caused by the return to the
    // foreground.
    http.reply(1, playerReply({{3, 30}}));
    EXPECT_TRUE(c->getReviveButton()->isVisible()) << "the server's answer is shown";
    EXPECT_EQ(c->getTimerLabel()->getString(), "00:30");

    // Pushed under the revive, it does not ask; back on top it does again.
    tap(c->getReviveButton());
    EXPECT_EQ(opened(), "KEPReviveScene");
    engine.app().applicationWillEnterForeground();
    // Still the two requests from before, as the selection is no longer the running scene.
    EXPECT_EQ(http.sent.size(), 2u);
    Director::instance().popScene();
    // The pop has to take effect before the next foreground event, or the selection would not yet
    // be back on top.
    engine.step(2);
    engine.app().applicationWillEnterForeground();
    EXPECT_EQ(http.sent.size(), 3u);
}

TEST_F(ChibiSelectionTest, ChooseSendsTheChoiceAndOnlyItsOwnReplyLeads) {
    KEPChooseChibi* c = open({}, {});
    ASSERT_NE(c, nullptr);
    // The order of requests fixes the indexes used below: 0 is the entry fetch, 1 this dress list,
    // 2 the choice.
    connect->reqDressList(); // another screen's request, still on its way
    tap(c->getChibiButton(5));
    engine.audio().clearEvents();
    tap(c->getChooseButton());
    EXPECT_EQ(effects(), std::vector<std::string>{"sfx/ok_btn_2.mp3"});
    ASSERT_EQ(paths().back(), "/updateplayer.php");
    // The 5 is the chibi just tapped; the 7 is the pet that open passed to sceneWithData.
    EXPECT_NE(http.sent.back().request.body.find(R"("chibi_id":5,"pet_id":7)"), std::string::npos);
    EXPECT_FALSE(c->getChibiButton(1)->isEnabled()) << "inputs wait for the reply";
    EXPECT_FALSE(c->getCloseButton()->isEnabled());

    http.reply(1, R"({"code":200,"dress":{}})"); // the other request's reply
    // This is long enough for a 0.5 s fade to finish, so a scene change wrongly set off by the
    // reply would show.
    engine.advance(0.6f);
    EXPECT_EQ(selection(), c) << "another's reply does not leave";
    http.reply(2, playerReply({}));
    EXPECT_EQ(opened(), "KEPPreparationScene");
}

TEST_F(ChibiSelectionTest, CloseAndTheBackKeyReturnWithoutSendingAndReviveIsPushed) {
    const struct {
        const char* way;
        const char* leadsTo;
        // A stack of 1 means the selection was replaced; 2 means the new scene lies on top of it
        // and can return to it.
        size_t stack;
    } cases[] = {{"close", "KEPPreparationScene", 1}, {"back key", "KEPPreparationScene", 1}, {"revive", "KEPReviveScene", 2}};
    for (const auto& w : cases) {
        SCOPED_TRACE(w.way);
        // The ways share one test, so the stack left by the last one is cleared; the pushed revive
        // would otherwise raise the next count.
        Director::instance().reset();
        engine.launch([] { return engine::Scene::create(); });
        KEPChooseChibi* c = open({{3, 100}}, {{3, 100}});
        ASSERT_NE(c, nullptr);
        // The entry fetch is still in the list and would hide whether leaving sends a request.
        http.sent.clear();
        const std::string way = w.way;
        if (way == "close") tap(c->getCloseButton());
        if (way == "back key") Director::instance().queueBackKey();
        if (way == "revive") tap(c->getReviveButton());
        // The back key is only queued, so it takes a step before its effect, or a request it
        // should not send, can be seen.
        engine.step();
        EXPECT_TRUE(http.sent.empty());
        EXPECT_EQ(opened(), w.leadsTo);
        EXPECT_EQ(Director::instance().sceneStackSize(), w.stack);
    }
}

TEST_F(ChibiSelectionTest, IntroVoicesOncePerVisitAndTheSelectedChibiCannotBeTappedAgain) {
    signIn({});
    // The scene is set without a fade and its fetch stays unanswered, so the recorded sounds come
    // from the opening alone.
    Director::instance().replaceScene(KEPChooseChibi::sceneWithData(3, 7, 12, 4, 2, 2, 5));
    engine.step(2);
    KEPChooseChibi* c = selection();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sfx/intro_chibi_3.mp3"});
    EXPECT_FALSE(c->getChibiButton(3)->isEnabled());
    engine.audio().clearEvents();
    tap(c->getChibiButton(3));
    EXPECT_TRUE(effects().empty()) << "her own button is disabled";
    // Chibi 3 was voiced on opening and 5 on her first tap, so of these four taps only the first 5
    // and the 1 are heard.
    for (int id : {5, 3, 5, 1}) tap(c->getChibiButton(id));
    EXPECT_EQ(effects(), (std::vector<std::string>{"sfx/intro_chibi_5.mp3", "sfx/intro_chibi_1.mp3"}));
    EXPECT_EQ(c->getSelectedChibi(), 1);
    EXPECT_FALSE(c->getChibiButton(1)->isEnabled());
    EXPECT_TRUE(c->getChibiButton(3)->isEnabled());
    EXPECT_TRUE(c->getChibiButton(5)->isEnabled());
}

TEST_F(ChibiSelectionTest, TheAbilityLineCountsHerMatches) {
    // The key ends in the chibi's id and is written before the screen opens. No count is written
    // for chibi 6, so her line below expects 0x.
    engine::UserDefault::instance().setIntegerForKey("NUM_CHIBI3", 5);
    KEPChooseChibi* c = open({}, {});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getAbilityLabel()->getString(), "Add beads score 10%\nuse: 5x");
    tap(c->getChibiButton(6));
    EXPECT_EQ(c->getAbilityLabel()->getString(), "Last attack chance 20%\nuse: 0x");
    EXPECT_EQ(c->getDescriptionLabel()->getString(), c->getDescription(6));
}

TEST_F(ChibiSelectionTest, TutorialsOnTheFirstVisitAndTheFirstSleepingChibi) {
    auto& settings = engine::UserDefault::instance();
    settings.setBoolForKey("tutorialChooseChibiShow", false);
    settings.setBoolForKey("tutorialSleepingChibiShow", false);
    // Gathers the page count of each tutorial in the selection's tree. Finished ones are still
    // found there, so the list grows from {2} to {2, 3} and a repeated tutorial would add a third
    // entry.
    const auto tutorials = [] {
        std::vector<int> pages;
        selection()->walk([&](engine::Node* n) {
            if (auto* t = dynamic_cast<KEPTutorial*>(n)) pages.push_back(t->getPageCount());
        });
        return pages;
    };
    KEPChooseChibi* c = open({{6, 200}}, {{6, 200}});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(tutorials(), std::vector<int>{2}) << "choosechibi";
    EXPECT_TRUE(settings.getBoolForKey("tutorialChooseChibiShow", false));
    // One tap for each of the two pages; the tutorial has to be finished before the buttons are
    // tapped.
    for (int i = 0; i < 2; ++i) engine.touchDown({320, 480}), engine.touchUp({320, 480});
    tap(c->getChibiButton(6));
    EXPECT_EQ(tutorials(), (std::vector<int>{2, 3})) << "sleepingchibi";
    for (int i = 0; i < 3; ++i) engine.touchDown({320, 480}), engine.touchUp({320, 480});
    // A selected chibi's button is disabled, so another must be chosen before chibi 6 can be
    // selected a second time.
    tap(c->getChibiButton(1));
    tap(c->getChibiButton(6));
    EXPECT_EQ(tutorials().size(), 2u) << "once";
}

} // namespace
