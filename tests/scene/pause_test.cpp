// The match's pause screen: no pause during the countdown; a pause holds the clock, the board,
// happy time and a combo wave over many frames and ignores touches, and play goes on where it
// stood; going to the background comes back paused; the back key; the sound switches; and
// leaving, which reports the match only when a rescue of the one-time offer was bought.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/KEPGlobal.h"
#include "app/KEPRandom.h"
#include "bridge/KEPManager.h"
#include "match/BoardRules.h"
#include "match/KEPBalancing.h"
#include "match/KEPBoardBot.h"
#include "match/KEPGameScene.h"
#include "match/KEPPauseScreen.h"
#include "menu/MenuItemSprite.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingHttpClient.h"

namespace {

using engine::Director;
using engine::Vec2;
using Shown = PauseFlow::Shown;

// The length the tests assume for the countdown. openPlaying waits one second longer, while the
// countdown test looks shortly before and shortly after it ends.
constexpr float kCountdown = 4.0f;
// Enough frames for a clock, a timer or a bead that was still running to show itself in the
// comparison.
constexpr int kManyFrames = 600;

/// What must stand still while paused.
struct Standing {
    // Compared exactly and without a tolerance: a paused clock may not move by even one frame.
    float elapsed;
    std::string grid;
    int score;
    int background;
    // The defaulted comparison covers each member, so a value added to the struct is compared too;
    // the printing below has to be extended by hand.
    bool operator==(const Standing&) const = default;
    // gtest uses this when a comparison fails. The board comes last because it starts on a line of
    // its own.
    friend std::ostream& operator<<(std::ostream& out, const Standing& s) {
        return out << "clock " << s.elapsed << " score " << s.score << " background " << s.background << " board\n"
                   << s.grid;
    }
};

// Holds a headless engine and a recording transport for each test. `open` or `openPlaying` must
// run first, since `match` and `pause` are null until then and most helpers use them.
class PauseScreen : public ::testing::Test {
protected:
    void SetUp() override {
        auto& settings = engine::UserDefault::instance();
        settings.setBoolForKey("tutorialBombShow", true);
        settings.setBoolForKey("tutorialGameplayShow", true);
        KEPGlobal::BGM_VOL = KEPGlobal::BGM_VOL_MAX;
        KEPGlobal::SFX_VOL = KEPGlobal::SFX_VOL_MAX;
        // Fixes the random numbers before the match is built, so the board is the same on every
        // run and a failure can be repeated.
        KEPRandom::setFixedSeed(11);
    }
    void TearDown() override {
        // An online match has given the connection a pointer to `http`. That member is destroyed
        // only after TearDown, so the reset happens while the pointer is still good.
        KEPConnect::singleton()->resetState();
        KEPManager::singleton()->resetState();
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
    }

    /// Opens a match of region 2; `online` sends its requests to the recording transport.
    void open(bool online = false) {
        // The transport and the mode are set before the launch, so that requests made while the
        // match is being built are recorded too.
        if (online) {
            auto* connect = KEPConnect::singleton();
            connect->setHttpClient(&http);
            connect->setMode(KEPConnect::kOnline);
        }
        MATCH_PARAMS p;
        p.chibiId = 1;
        p.petId = 1;
        p.region = 2;
        p.level = 1;
        p.monsterId = 11;
        // The lambda keeps its own copy of the parameters and is mutable because scene() takes a
        // pointer it may write through.
        e.launch([p]() mutable { return KEPGameScene::scene(&p); });
        // `match` and `pause` are borrowed from the running scene, so a test must not use them
        // once the match has been left.
        match = engine::test::findByClass<KEPGameScene>(Director::instance().getRunningScene(), "KEPGameScene");
        ASSERT_NE(match, nullptr);
        pause = match->getPause();
        ASSERT_NE(pause, nullptr);
    }
    // Runs 5 s, which is the 4 s countdown and one second of play, then makes sure the board takes
    // touches. The clock is therefore already above zero when a test begins.
    void openPlaying(bool online = false) {
        open(online);
        e.advance(kCountdown + 1.0f);
        ASSERT_TRUE(match->areTouchesEnabled());
    }

    // Sends plain touches without asking whether the item is enabled, so it can also show that a
    // disabled button does nothing.
    void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        const Vec2 at = item->getWorldCenter();
        e.touchDown(at);
        e.touchUp(at);
    }
    /// Taps the one visible, enabled button showing `picture`.
    void tapImage(const std::string& picture) {
        engine::MenuItem* found = nullptr;
        int count = 0;
        Director::instance().getRunningScene()->walk([&](engine::Node* n) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(n);
            if (!item || !item->isEnabled() || item->normalImageName() != picture) return;
            // A button can be visible itself and still lie in a hidden layer, so every parent up
            // to the scene must be visible as well. Without this, buttons of panels that are not
            // shown would be counted.
            for (const engine::Node* up = item; up; up = up->getParent())
                if (!up->isVisible()) return;
            // The last match is kept, but it is used only if the count below is exactly one.
            found = item;
            ++count;
        });
        ASSERT_EQ(count, 1) << picture;
        tap(found);
    }
    void backKey() {
        Director::instance().queueBackKey();
        e.step();
    }
    Standing standing() const {
        return {match->getTimeBar()->getElapsed(), match->getBoard()->describeGrid(), match->getBattle()->getScore(),
                match->getBackgroundIndex()};
    }
    /// Drags a finger along the bottom row; a board taking touches would start a chain.
    void dragOverTheBoard() {
        KEPBoardNode* board = match->getBoard();
        e.touchDown(board->convertCoordToScenePos(0, 0));
        for (int x = 1; x < 4; ++x) e.touchMove(board->convertCoordToScenePos(x, 0));
        // Checked while the finger is still down, since lifting it could empty the chain and hide
        // that the board had reacted.
        EXPECT_TRUE(board->currentChain().empty());
        e.touchUp(board->convertCoordToScenePos(3, 0));
    }
    // Picks the match reports out of all recorded requests by their address. A body that is not
    // valid JSON makes parse throw, which fails the test.
    std::vector<nlohmann::json> endMatches() const {
        std::vector<nlohmann::json> out;
        for (auto& s : http.sent)
            if (s.request.url.find("/endmatch.php") != std::string::npos) out.push_back(nlohmann::json::parse(s.request.body));
        return out;
    }
    size_t lastEndMatch() const {
        // Counts down with an unsigned index: the test comes before the decrement, so index 0 is
        // still looked at and the loop ends there. With no report found, the size is returned,
        // which is not a valid index.
        for (size_t i = http.sent.size(); i-- > 0;)
            if (http.sent[i].request.url.find("/endmatch.php") != std::string::npos) return i;
        return http.sent.size();
    }
    static bool running(const char* className) {
        return engine::test::findByClass(Director::instance().getRunningScene(), className) != nullptr;
    }
    // The music played last, or an empty string if none was started since the engine was built.
    std::string lastMusic() const {
        std::string path;
        for (auto& ev : e.audio().events())
            if (ev.call == engine::RecordingAudioEngine::Call::PlayMusic) path = ev.path;
        return path;
    }
    // The layer shown, the screen's own flag and the director must agree: with any layer up the
    // director is paused, with none it runs.
    void expectShown(Shown shown) const {
        EXPECT_EQ(pause->shownLayer(), shown);
        EXPECT_EQ(pause->isPaused(), shown != Shown::None);
        EXPECT_EQ(Director::instance().isPaused(), shown != Shown::None);
    }

    engine::test::HeadlessEngine e;
    engine::test::RecordingHttpClient http;
    KEPGameScene* match = nullptr;
    KEPPauseScreen* pause = nullptr;
};

TEST_F(PauseScreen, TheCountdownOffersNoPauseAndStandsStillInTheBackground) {
    open();
    EXPECT_FALSE(pause->getPauseButton()->isEnabled());
    // Three attempts in a row, from the app, the back key and the disabled button; none may pause
    // during the countdown.
    pause->pauseByApp();
    backKey();
    tap(pause->getPauseButton());
    expectShown(Shown::None);

    e.advance(1.0f);
    e.app().applicationDidEnterBackground();
    e.step(kManyFrames); // the loop stands still: neither the countdown nor anything else runs
    e.app().applicationWillEnterForeground();
    expectShown(Shown::None);
    // One second ran before the background, so 4 - 1 - 0.4 = 2.6 s more brings the countdown to
    // about 3.6 of its 4 s. Had it run on in the background, touches would already be on.
    e.advance(kCountdown - 1.0f - 0.4f);
    EXPECT_FALSE(match->areTouchesEnabled()) << "the countdown went on where it stood";
    EXPECT_EQ(match->getTimeBar()->getElapsed(), 0.0f);
    // Takes the countdown to about 4.2 s, just past its end.
    e.advance(0.6f);
    EXPECT_TRUE(match->areTouchesEnabled());
    EXPECT_TRUE(pause->getPauseButton()->isEnabled());
}

// A moment of the match that a pause must hold and that goes on correctly afterwards.
struct Moment {
    const char* name;
    // Runs during play, right before the pause, and brings the match into the state to be held. An
    // ASSERT inside leaves only this function, not the test.
    std::function<void(KEPGameScene*, engine::test::HeadlessEngine&)> start;
    // Runs right after the resume and gets the values taken at the pause, to check that play
    // continues from there.
    std::function<void(KEPGameScene*, engine::test::HeadlessEngine&, const Standing&)> goesOn;
};

class PauseMoment : public PauseScreen, public ::testing::WithParamInterface<Moment> {};

TEST_P(PauseMoment, StandsStillOverManyFramesIgnoresTouchesAndGoesOnAfterResume) {
    openPlaying();
    GetParam().start(match, e);
    tap(pause->getPauseButton());
    // Taken after the tap and not before it, because the match may still move in the frames the
    // tap takes.
    const Standing before = standing();
    expectShown(Shown::Pause);
    EXPECT_FALSE(pause->getPauseButton()->isEnabled());
    e.step(kManyFrames);
    // The drag comes between two long waits, so a reaction that needs time to show would still be
    // caught by the second.
    dragOverTheBoard();
    e.step(kManyFrames);
    EXPECT_EQ(standing(), before);

    tapImage("UI/btn_resume_01.png");
    expectShown(Shown::None);
    EXPECT_TRUE(pause->getPauseButton()->isEnabled());
    GetParam().goesOn(match, e, before);
}

// Colours depend only on whether x and y are odd: (0,0) is 2, (1,0) is 3, (0,1) is 4 and (1,1) is
// 5. Any two neighbours, diagonal ones included, differ in at least one of these, so no two equal
// beads touch and only the bombs can clear anything.
BoardRules::ColourGrid chainless() {
    BoardRules::ColourGrid g;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) g[x][y] = 2 + (x % 2) + 2 * (y % 2);
    return g;
}

INSTANTIATE_TEST_SUITE_P(
    PauseScreen, PauseMoment,
    ::testing::Values(
        Moment{"play",
               [](KEPGameScene*, engine::test::HeadlessEngine&) {},
               [](KEPGameScene* s, engine::test::HeadlessEngine& e, const Standing& before) {
                   // The tolerance leaves room for the few frames that tapping resume may take.
                   e.advance(1.0f);
                   EXPECT_NEAR(s->getTimeBar()->getElapsed(), before.elapsed + 1.0f, 0.05f);
               }},
        // Happy time steps the background every half second; the step after the pause comes
        // half a second of play later, not at once.
        Moment{"happy time",
               [](KEPGameScene* s, engine::test::HeadlessEngine& e) {
                   s->doHappyTime();
                   // Region 2 begins at background 2, so after 0.55 s one step has been made and
                   // 0.45 s remain to the next.
                   e.advance(0.55f);
                   EXPECT_EQ(s->getBackgroundIndex(), 3);
               },
               [](KEPGameScene* s, engine::test::HeadlessEngine& e, const Standing&) {
                   // 0.55 + 0.4 is 0.95 s of play, just short of the second step; the 0.2 s below
                   // make it 1.15 s and past it. A timer that had counted the pause would step at
                   // once.
                   e.advance(0.4f);
                   EXPECT_EQ(s->getBackgroundIndex(), 3);
                   e.advance(0.2f);
                   EXPECT_EQ(s->getBackgroundIndex(), 4);
               }},
        // A row bomb arms a column bomb, whose wave waits for the board to settle.
        Moment{"combo wave",
               [](KEPGameScene* s, engine::test::HeadlessEngine& e) {
                   KEPBoardNode* board = s->getBoard();
                   // The layout has to be set before randomizeBeads, which then fills the board
                   // with it; the 2 s afterwards let the beads come to rest.
                   board->setNextLayout(chainless());
                   board->randomizeBeads(0);
                   e.advance(2.0f);
                   // Both bombs lie in row 3, in columns 1 and 5, so the wave of the first runs
                   // along the row and reaches the second.
                   ASSERT_NE(board->showBombWithData(Vec2(1, 3), BoardRules::kRowBomb), nullptr);
                   ASSERT_NE(board->showBombWithData(Vec2(5, 3), BoardRules::kColumnBomb), nullptr);
                   e.advance(1.0f);
                   const Vec2 at = board->convertCoordToScenePos(1, 3);
                   e.touchDown(at);
                   e.touchUp(at);
                   // Makes sure the wave is really under way when the pause comes; otherwise the
                   // test would hold a board at rest.
                   ASSERT_TRUE(board->isBeadMovingByCombo());
               },
               [](KEPGameScene* s, engine::test::HeadlessEngine& e, const Standing&) {
                   KEPBoardNode* board = s->getBoard();
                   // Still moving right after the resume: the pause neither finished the wave nor
                   // dropped it.
                   EXPECT_TRUE(board->isBeadMovingByCombo());
                   e.advance(2.0f);
                   EXPECT_FALSE(board->isBeadMovingByCombo());
                   EXPECT_EQ(board->describeGrid().find_first_of("ABCDEF"), std::string::npos)
                       << "the armed column bomb went off after the pause";
               }}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may not contain spaces, so "happy time" becomes "happy_time".
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(PauseScreen, GoingToTheBackgroundComesBackPausedWithTheClockWhereItWas) {
    openPlaying();
    KEPBoardNode* board = match->getBoard();
    const auto chain = KEPBoardBot::longestChain(*board);
    // The test draws only the first two beads but needs a real chain, so that the touches below
    // are ones the board accepts.
    ASSERT_GE(chain.size(), 3u);
    e.touchDown(board->convertCoordToScenePos(chain[0].x, chain[0].y));
    e.touchMove(board->convertCoordToScenePos(chain[1].x, chain[1].y));
    ASSERT_EQ(board->currentChain().size(), 2u);
    // Taken with the finger still down on two beads; these must not be removed by what follows.
    const Standing before = standing();

    e.app().applicationDidEnterBackground();
    EXPECT_TRUE(board->currentChain().empty()) << "the finger held as the game left is lifted";
    e.step(kManyFrames);
    e.app().applicationWillEnterForeground();
    expectShown(Shown::Pause);
    e.step(kManyFrames);
    // The finger's lift arrives late, after the return. It must not count as the end of a chain,
    // so no bead may go.
    e.touchUp(board->convertCoordToScenePos(chain[1].x, chain[1].y));
    EXPECT_EQ(standing(), before);
    EXPECT_EQ(board->removedCount(), 0);

    backKey();
    expectShown(Shown::None);
    e.advance(1.0f);
    EXPECT_GT(match->getTimeBar()->getElapsed(), before.elapsed + 0.9f);
}

// The back key pauses, resumes from the pause panel, and from the leave or settings layer
// steps back to the pause panel.
TEST_F(PauseScreen, TheBackKeyPausesResumesAndStepsBackOneLayer) {
    openPlaying();
    // Each step starts where the one before ended, so the order of the rows matters. Back goes up
    // one layer from settings or leave, while the close and confirm buttons of those layers go
    // straight back to play.
    struct Step {
        const char* press; ///< "back", or the picture of the button tapped
        Shown shown;
    } steps[] = {
        {"back", Shown::Pause},
        {"back", Shown::None},
        {"UI/btn_pause_01.png", Shown::Pause},
        {"UI/paused/main_btn_settings_01.png", Shown::Settings},
        {"back", Shown::Pause},
        {"UI/paused/main_btn_backtomain_01.png", Shown::Leave},
        {"back", Shown::Pause},
        {"UI/paused/main_btn_backtomain_01.png", Shown::Leave},
        {"UI/btn_close_01.png", Shown::None},
        {"back", Shown::Pause},
        {"UI/paused/main_btn_settings_01.png", Shown::Settings},
        {"UI/settings/btn_confirmed_01.png", Shown::None},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        // Converted to a string because comparing two char pointers would compare addresses and
        // not text.
        if (std::string(step.press) == "back") backKey();
        else tapImage(step.press);
        expectShown(step.shown);
        EXPECT_EQ(pause->getPauseButton()->isEnabled(), step.shown == Shown::None);
    }
    // Three rounds of pausing have been undone by now, so the clock must run again at normal
    // speed.
    const float elapsed = match->getTimeBar()->getElapsed();
    e.advance(1.0f);
    EXPECT_GT(match->getTimeBar()->getElapsed(), elapsed + 0.9f);
}

// Each switch row stores and applies its volume at once, also when tapped on the side that is
// already chosen.
TEST_F(PauseScreen, TheSoundSwitchesStoreAndApplyTheirVolume) {
    struct Row {
        int row;
        const char* key;
        float max;
        // Reads the volume from the audio engine at the time of the check, so it shows what is
        // applied and not just what is stored.
        std::function<float()> applied;
    } rows[] = {
        {OptionRows::kMusicRow, "bgm", KEPGlobal::BGM_VOL_MAX, [this] { return e.audio().backgroundMusicVolume(); }},
        {OptionRows::kEffectsRow, "sfx", KEPGlobal::SFX_VOL_MAX, [this] { return e.audio().effectsVolume(); }},
    };
    openPlaying();
    tap(pause->getPauseButton());
    tapImage("UI/paused/main_btn_settings_01.png");
    auto& store = engine::UserDefault::instance();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // Starting from on, the four taps are a change to off, off again, a change to on and on
        // again, so each side is tapped both as a change and as a repeat.
        for (bool ok : {false, false, true, true}) {
            store.setFloatForKey(r.key, 0.1f); // so that each tap must write it again
            tap(pause->rowButton(r.row, ok));
            const float volume = ok ? r.max : 0.0f;
            EXPECT_EQ(store.getFloatForKey(r.key, -1), volume);
            EXPECT_EQ(r.applied(), volume);
            EXPECT_EQ(pause->rowStates(r.row), ok ? (OptionRows::States{1, 2}) : (OptionRows::States{2, 1}));
            // The chosen side shows picture 1 and the other picture 2: with the switch on that is
            // ok 1 and no 2, with it off the reverse.
            EXPECT_EQ(pause->rowButton(r.row, true)->normalImageName(), OptionRows::okPicture(ok ? 1 : 2));
            EXPECT_EQ(pause->rowButton(r.row, false)->normalImageName(), OptionRows::nowayPicture(ok ? 2 : 1));
        }
    }
    // The last tap of each row was on the ok side, so both globals must end at their maximum.
    EXPECT_EQ(KEPGlobal::BGM_VOL, KEPGlobal::BGM_VOL_MAX);
    EXPECT_EQ(KEPGlobal::SFX_VOL, KEPGlobal::SFX_VOL_MAX);
    EXPECT_FALSE(pause->rowButton(1, true)->isVisible());
}

// A match started with the music off shows its row off; switching it on starts the region's music.
TEST_F(PauseScreen, MusicSwitchedOnInAMatchStartedWithoutItStartsTheRegionMusic) {
    // Set before the match opens, because the rows and the music follow the volume found at the
    // start.
    KEPGlobal::BGM_VOL = 0;
    openPlaying();
    EXPECT_EQ(pause->rowStates(OptionRows::kMusicRow), (OptionRows::States{2, 1}));
    EXPECT_EQ(pause->rowStates(OptionRows::kEffectsRow), (OptionRows::States{1, 2}));
    EXPECT_FALSE(e.audio().isBackgroundMusicPlaying());
    tap(pause->getPauseButton());
    tapImage("UI/paused/main_btn_settings_01.png");
    tap(pause->rowButton(OptionRows::kMusicRow, true));
    // The region opened is 2, hence bgm_2; no music was playing before the switch was tapped.
    EXPECT_EQ(lastMusic(), "bgm/bgm_2.mp3");
    EXPECT_EQ(e.audio().backgroundMusicVolume(), KEPGlobal::BGM_VOL_MAX);
}

// Leaving: unreported without a rescue; with a bought rescue the lost match goes to the server
// first (once, with the item) and the main menu follows the reply, or the connection-error
// screen a failure. The result screen never shows, and the match stands still meanwhile.
struct Leave {
    const char* name;
    // 0 means that no rescue was bought; any other value is expected in the report as
    // one_time_offer.
    int item;
    // Matters only with an item, since without one there is no request to answer.
    bool replyArrives;
    const char* endsOn;
};

class PauseLeave : public PauseScreen, public ::testing::WithParamInterface<Leave> {};

TEST_P(PauseLeave, ReportsTheMatchOnlyWithABoughtRescue) {
    const Leave& c = GetParam();
    openPlaying(true);
    match->setOTOfferItem(c.item);
    tap(pause->getPauseButton());
    tapImage("UI/paused/main_btn_backtomain_01.png");
    tapImage("UI/btn_confirmed_01.png");
    EXPECT_TRUE(pause->isLeaving());
    // Leaving lifts the director's pause so that the reply and the scene change can proceed. The
    // match must then stand still by other means, which the comparison with `left` checks.
    EXPECT_FALSE(Director::instance().isPaused());
    const Standing left = standing();
    pause->onTapPopOk(); // a second confirm changes nothing
    // Neither the back key nor the app may bring the pause back while leaving, or the director
    // would stop and the way out with it.
    backKey();
    pause->pauseByApp();
    EXPECT_FALSE(Director::instance().isPaused());
    if (c.item != 0) {
        auto sent = endMatches();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["result"], "lose");
        EXPECT_EQ(sent[0]["one_time_offer"], c.item);
        EXPECT_EQ(sent[0]["level_complete"], 11);
        e.advance(2.0f);
        EXPECT_EQ(standing(), left) << "the match waits for the reply, standing still";
        ASSERT_TRUE(running("KEPGameScene"));
        // The body is the same in both cases; the last argument decides whether the request
        // succeeds or fails.
        http.reply(lastEndMatch(), R"({"code":200})", c.replyArrives);
    }
    // Waits a whole game length, so a match that had secretly kept running would have reached its
    // end and the result screen by now.
    e.advance(float(KEPBalancing::singleton()->getGameDuration()));
    EXPECT_TRUE(running(c.endsOn));
    EXPECT_FALSE(running("KEPGameOverScene"));
    // Counted again at the end, so a second report sent after the reply would be caught too.
    EXPECT_EQ(endMatches().size(), c.item != 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(PauseScreen, PauseLeave,
                         ::testing::Values(Leave{"no_rescue", 0, true, "KEPMainScene"},
                                           Leave{"rescue_accepted", 1, true, "KEPMainScene"},
                                           Leave{"rescue_failed", 1, false, "KEPConnErrorScene"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
