// The driver script: parsing (every bad line named), the steps on a real headless engine
// (touches, keys, waits, screenshots), in a real match played offline (chains, the bot's
// autoplay, the readout), and the plumette command line end to end (exit statuses, the
// parsed match, the server steps).
#include <gtest/gtest.h>

#include "net/KEPConnect.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandLine.h"
#include "HeadlessRunner.h"
#include "ScriptDriver.h"
#include "ScriptParser.h"
#include "Options.h"
#include "SceneQuery.h"
#include "ServerSteps.h"
#include "support/RecordingHttpClient.h"
#include "director/Director.h"
#include "match/KEPGameOverScene.h"
#include "match/KEPGameScene.h"
#include "menu/Menu.h"
#include "menu/MenuItemSprite.h"
#include "nodes/EditBox.h"
#include "nodes/Layer.h"
#include "nodes/LayerColor.h"
#include "text/Label.h"
#include "nodes/Scene.h"
#include "platform/UserDefault.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;

// Checks the eight signature bytes only, not the picture behind them. A file that is missing or
// shorter than eight bytes leaves the stream failed, and the answer is false.
bool isPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, sizeof magic);
    return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n";
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
// The line counts checked below rely on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// --- parsing -------------------------------------------------------------------------

struct BadLine {
    const char* script;
    int line;
    // Only a part of the message; the test looks for it anywhere after the line prefix.
    const char* message;
};

class ScriptParserBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserBadLine, FailsNamingTheLine) {
    HeadlessRunner runner;
    std::ostringstream out, err;
    ScriptDriver driver(runner, out, err);
    // The parser takes the step names and their arguments from the driver, so both agree on what a
    // step is. Nothing is run here, and a runner without an app is enough.
    const auto result = ScriptParser(driver.signatures()).parse(GetParam().script);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->line, GetParam().line);
    const std::string described = result.error->describe();
    // rfind with position 0 tests for a prefix: it can only match at the very start, and any other
    // result is npos.
    EXPECT_EQ(described.rfind("script:" + std::to_string(GetParam().line) + ": ", 0), 0u) << described;
    EXPECT_NE(described.find(GetParam().message), std::string::npos) << described;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParserBadLine,
    ::testing::Values(BadLine{"wait 1\n\n  # a comment\nfly 2\n", 4, "unknown step 'fly'"},
                      BadLine{"wait\n", 1, "wrong number of arguments"},
                      BadLine{"wait -1\n", 1, "must not be negative"},
                      BadLine{"wait 1s\n", 1, "'1s' is not a number"},
                      BadLine{"wait nan\n", 1, "'nan' is not a number"},
                      BadLine{"tap 10\n", 1, "wrong number of arguments"},
                      BadLine{"tap 10 20 30\n", 1, "wrong number of arguments"},
                      BadLine{"drag 1 2 3 4 5\n", 1, "odd count"},
                      BadLine{"drag 1 2\n", 1, "wrong number of arguments"},
                      BadLine{"key home\n", 1, "'home' is not accepted"},
                      BadLine{"screenshot shot.jpg\n", 1, "must end with .png"},
                      BadLine{"expect-text   \n", 1, "needs text"},
                      BadLine{"tap 1 2\r\nprint-board now\r\n", 2, "takes no arguments"},
                      BadLine{"autoplay\n", 1, "usage: autoplay SECONDS"}));

TEST(ScriptParser, ReadsArgumentsAndSkipsCommentsAndBlankLines) {
    HeadlessRunner runner;
    std::ostringstream out, err;
    ScriptDriver driver(runner, out, err);
    const auto result = ScriptParser(driver.signatures())
                            .parse("# demo\n\nwait 0.5\n  drag 0 0 10 -20.5\nexpect-text  Hello   world \n"
                                   "screenshot out/a.png\n");
    // The message is built only if the check fails, that is when there is an error, so it never
    // reads an empty optional.
    ASSERT_FALSE(result.error.has_value()) << result.error->describe();
    ASSERT_EQ(result.steps.size(), 4u);
    EXPECT_EQ(result.steps[0].line, 3);
    EXPECT_EQ(result.steps[0].numbers, std::vector<double>{0.5});
    EXPECT_EQ(result.steps[1].name, "drag");
    EXPECT_EQ(result.steps[1].numbers, (std::vector<double>{0, 0, 10, -20.5}));
    EXPECT_EQ(result.steps[2].text, "Hello   world");
    EXPECT_EQ(result.steps[3].words, std::vector<std::string>{"out/a.png"});
}

// --- steps on a headless engine ----------------------------------------------------------

// A full-screen layer that records the touches and back keys it receives.
class RecordingLayer : public engine::Layer {
public:
    struct Event {
        char kind; // 'b'egan, 'm'oved, 'e'nded
        Vec2 pos;
    };
    std::vector<Event> events;
    int backKeys = 0;

    bool onTouchBegan(engine::Touch* t) override { return record('b', t); }
    void onTouchMoved(engine::Touch* t) override { record('m', t); }
    void onTouchEnded(engine::Touch* t) override { record('e', t); }
    void keyBackClicked() override { ++backKeys; }

private:
    // Always answers true. onTouchBegan passes that on to claim the touch, so that its moves and
    // its end come to this layer as well.
    bool record(char kind, engine::Touch* t) {
        events.push_back({kind, t->getLocation()});
        return true;
    }
};

class DriverOnEngine : public ::testing::Test {
protected:
    void SetUp() override {
        layer = engine::createWith<RecordingLayer>([](RecordingLayer& l) { return l.init(); });
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        auto scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        // Steps one frame so that the scene is running before the first script line. It goes
        // through the runner and not the driver, so driver.framesRun() still starts at 0.
        runner.stepFrame(false);
    }
    // Gives 0 when every step passed and 1 when a step or the parsing failed; the reason is then
    // in err.
    int run(const std::string& script) { return driver.runText(script); }

    // The order of these members matters: the runner takes the engine's app, and the driver takes
    // the runner and both streams. The layer comes last, so its reference is given up before the
    // engine is torn down.
    engine::test::HeadlessEngine engine;
    HeadlessRunner runner{&engine.app()};
    std::ostringstream out, err;
    ScriptDriver driver{runner, out, err};
    engine::RefPtr<RecordingLayer> layer;
};

TEST_F(DriverOnEngine, AParseErrorStopsTheScriptBeforeItsFirstStep) {
    EXPECT_EQ(run("tap 100 100\nbogus 1\n"), 1);
    EXPECT_EQ(err.str(), "script:2: unknown step 'bogus'\n");
    EXPECT_TRUE(layer->events.empty());
    EXPECT_EQ(driver.framesRun(), 0);
}

TEST_F(DriverOnEngine, ATapIsADownAndAnUpAtThePoint) {
    // Exactly two events are expected, so a tap must not add a move between its down and its up.
    ASSERT_EQ(run("tap 30 40\n"), 0) << err.str();
    ASSERT_EQ(layer->events.size(), 2u);
    EXPECT_EQ(layer->events[0].kind, 'b');
    EXPECT_EQ(layer->events[0].pos, Vec2(30, 40));
    EXPECT_EQ(layer->events[1].kind, 'e');
    EXPECT_EQ(layer->events[1].pos, Vec2(30, 40));
}

TEST_F(DriverOnEngine, ADragMovesInShortStepsThroughEveryPoint) {
    ASSERT_EQ(run("drag 0 0 100 0 100 30\n"), 0) << err.str();
    const auto& ev = layer->events;
    ASSERT_GE(ev.size(), 3u);
    EXPECT_EQ(ev.front().kind, 'b');
    EXPECT_EQ(ev.front().pos, Vec2(0, 0));
    EXPECT_EQ(ev.back().kind, 'e');
    EXPECT_EQ(ev.back().pos, Vec2(100, 30));
    bool passedCorner = false;
    // Looks at the moves only, leaving out the first and the last event. Each one is compared with
    // the event before it, the first move with the touch down; 1e-3 allows for float rounding.
    for (size_t i = 1; i + 1 < ev.size(); ++i) {
        EXPECT_EQ(ev[i].kind, 'm');
        EXPECT_LE(ev[i].pos.distance(ev[i - 1].pos), TouchGestures::kMaxMoveStep + 1e-3f);
        // The corner must be hit exactly. Steps spread evenly over the whole path could jump
        // across it, and a chain drawn on the board would then miss that cell.
        passedCorner = passedCorner || ev[i].pos == Vec2(100, 0);
    }
    EXPECT_TRUE(passedCorner);
}

TEST_F(DriverOnEngine, AHeldDragEndsOnlyOnRelease) {
    ASSERT_EQ(run("drag-hold 0 0 50 0\n"), 0) << err.str();
    ASSERT_FALSE(layer->events.empty());
    EXPECT_NE(layer->events.back().kind, 'e');
    // The finger stays down between two scripts run on the same driver, so a later script can
    // release it where the drag stopped.
    ASSERT_EQ(run("release\n"), 0) << err.str();
    EXPECT_EQ(layer->events.back().kind, 'e');
    EXPECT_EQ(layer->events.back().pos, Vec2(50, 0));
}

TEST_F(DriverOnEngine, BackKeyReachesTheScene) {
    ASSERT_EQ(run("key back\n"), 0) << err.str();
    EXPECT_EQ(layer->backKeys, 1);
}

TEST_F(DriverOnEngine, WaitStepsGameTimeInFrames) {
    const double before = engine::Director::instance().totalTime();
    ASSERT_EQ(run("wait 0.5\n"), 0) << err.str();
    // Half a second has to come out as 30 whole frames, and the game time must have moved by just
    // those.
    EXPECT_NEAR(engine::Director::instance().totalTime() - before, 30 * ScriptTarget::kFrameSeconds, 1e-4);
}

TEST_F(DriverOnEngine, AFailingStepStopsTheScriptNamingItsLine) {
    // RecordingLayer does not override className(), so the search finds it as Layer and the first
    // line passes.
    EXPECT_EQ(run("expect-scene Layer\ntap 5 5\nexpect-scene NoSuchNode\ntap 6 6\n"), 1);
    EXPECT_EQ(err.str(), "script:3: no NoSuchNode in the running scene\n");
    ASSERT_FALSE(layer->events.empty());
    EXPECT_EQ(layer->events.back().pos, Vec2(5, 5)); // the last line never ran
}

TEST_F(DriverOnEngine, WaitNetStepsFramesUntilNoRequestIsOutstanding) {
    int outstanding = 3;
    // Three calls answer true and the fourth false. The step asks before each frame, so exactly
    // three frames are run.
    driver.requestsOutstanding = [&] { return outstanding-- > 0; };
    ASSERT_EQ(run("wait-net\n"), 0) << err.str();
    EXPECT_EQ(driver.framesRun(), 3);

    driver.requestsOutstanding = [] { return true; };
    // With no time allowed, the step gives up instead of waiting for an answer that does not come.
    // The harmless first line shows that the error names the failing line, 2.
    driver.setNetTimeout(0);
    EXPECT_EQ(run("wait 0\nwait-net\n"), 1);
    EXPECT_EQ(err.str().rfind("script:2: requests still outstanding", 0), 0u) << err.str();
}

TEST_F(DriverOnEngine, ScreenshotWritesAPngUnderTheScreenshotFolder) {
    engine::test::TempDir shots;
    driver.setScreenshotDir(shots.path());
    // The folder sub does not exist yet, so the step has to create it. The path is printed as
    // well, normalized, which is why the expected one is normalized too.
    ASSERT_EQ(run("screenshot sub/shot.png\n"), 0) << err.str();
    const std::string path = shots.file("sub/shot.png");
    EXPECT_TRUE(isPng(path));
    EXPECT_EQ(out.str(), std::filesystem::path(path).lexically_normal().string() + "\n");
}

TEST_F(DriverOnEngine, TapImageActivatesTheItemShowingThePicture) {
    std::string activated;
    // Registers its frames in the cache under a name over blank 120 by 60 textures, so the buttons
    // have a picture name to be found by and need no files.
    auto button = [&](const std::string& name, Vec2 position) {
        auto picture = [](const std::string& frame) {
            engine::Director::instance().spriteFrameCache().addSpriteFrame(
                frame, engine::makeRef<engine::SpriteFrame>(engine::makeRef<engine::Texture>(120, 60),
                                                            engine::Rect(0, 0, 120, 60)));
            return engine::Sprite::createWithSpriteFrameName(frame);
        };
        // The name is captured by value because the item outlives this call. The names are
        // appended, so a second activation or one of the wrong button would show in the result.
        auto item = engine::MenuItemSprite::create(picture(name + ".png"), picture(name + "_down.png"), nullptr,
                                                   [&activated, name](engine::MenuItem*) { activated += name; });
        item->setPosition(position);
        return item;
    };
    layer->addChild(engine::Menu::create({button("ok", Vec2(400, 300)), button("cancel", Vec2(100, 700))}));
    ASSERT_EQ(run("tap-image cancel.png\n"), 0) << err.str();
    EXPECT_EQ(activated, "cancel");
}

struct FailingStep {
    const char* script;
    const char* message;
};

// The fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DriverStepFails : public DriverOnEngine, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(DriverStepFails, WithItsReason) {
    EXPECT_EQ(run(GetParam().script), 1);
    // Tests for a prefix, so a message may go on after the expected part. Each script fails in its
    // first line, hence the fixed script:1.
    EXPECT_EQ(err.str().rfind(std::string("script:1: ") + GetParam().message, 0), 0u) << err.str();
}

// The fixture's scene holds only the recording layer: no board, menu item, label or text box, so
// each of these steps finds nothing to work on.
INSTANTIATE_TEST_SUITE_P(
    WithoutABoard, DriverStepFails,
    ::testing::Values(FailingStep{"print-board\n", "no board in the running scene"},
                      FailingStep{"chain\n", "no board in the running scene"},
                      FailingStep{"autoplay 1\n", "no board in the running scene"},
                      FailingStep{"autoplay-to-happy-time 1\n", "no board in the running scene"},
                      FailingStep{"tap-image UI/none.png\n", "no visible enabled menu item shows 'UI/none.png'"},
                      FailingStep{"expect-text Hello\n", "no visible label reads 'Hello'"},
                      FailingStep{"expect-scene KEPBoardNode\n", "no KEPBoardNode in the running scene"},
                      FailingStep{"release\n", "no finger is down"}));

// A second group for the same suite needs a prefix of its own, or the test names would clash.
INSTANTIATE_TEST_SUITE_P(
    WithoutATextBox, DriverStepFails,
    ::testing::Values(FailingStep{"type hello\n", "no text box has the focus"},
                      FailingStep{"focus Username\n",
                                  "no text box has the placeholder 'Username' (no text boxes in the running scene)"}));

// The text steps go the window's way: focus, typed text and keys through the director's queue.
TEST_F(DriverOnEngine, FocusTypeAndKeysEditTheBoxWithThatPlaceholder) {
    auto addBox = [&](const std::string& placeholder, Vec2 at) {
        auto box = engine::EditBox::create({300, 90}, "");
        box->setPlaceHolder(placeholder);
        box->setPosition(at);
        layer->addChild(box);
        // The plain pointer stays valid after this call because the layer holds the box as its
        // child.
        return box.get();
    };
    engine::EditBox* user = addBox("Username", Vec2(320, 600));
    engine::EditBox* password = addBox("Password", Vec2(320, 450));
    int returns = 0;
    user->setReturnHandler([&](engine::EditBox*) { ++returns; });
    // The two bytes C3 A9 are one letter in UTF-8, and the typed text includes its space.
    // Backspace then takes the last letter, the m, and return calls the handler once and gives up
    // the focus.
    ASSERT_EQ(run("focus Username\ntype ad\xC3\xA9 plum\nkey backspace\nkey return\n"), 0) << err.str();
    EXPECT_EQ(user->getText(), "ad\xC3\xA9 plu");
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(user->isFocused());
    EXPECT_EQ(run("type more\n"), 1); // return gave the focus up

    password->setEnabled(false);
    // The stream still holds the message of the failed step above. It is emptied before each new
    // run because the comparisons are for the whole text.
    err.str("");
    EXPECT_EQ(run("focus Password\n"), 1);
    EXPECT_EQ(err.str(), "script:1: the text box 'Password' cannot take focus: it is disabled\n");
    err.str("");
    EXPECT_EQ(run("focus Email\n"), 1);
    EXPECT_EQ(err.str(), "script:1: no text box has the placeholder 'Email' (placeholders: 'Username', 'Password')\n");
    EXPECT_TRUE(layer->events.empty()); // no step touched the screen
}

TEST_F(DriverOnEngine, WaitSceneStepsUntilTheClassIsShown) {
    ASSERT_EQ(run("wait-scene Layer\n"), 0) << err.str();
    // The network timeout also limits wait-scene and wait-text. The message gives it in whole
    // seconds, so 0.2 reads as 0 s.
    driver.setNetTimeout(0.2);
    EXPECT_EQ(run("wait-scene KEPGameScene\n"), 1);
    EXPECT_NE(err.str().find("script:1: no KEPGameScene in the running scene after 0 s"), std::string::npos) << err.str();
}

TEST_F(DriverOnEngine, WaitTextStepsUntilALabelReadsTheText) {
    auto label = engine::Label::create("Later", "fonts/aklatan.ttf", 20);
    // A hidden label does not count, so the step has to keep stepping until the hook shows the
    // label in the fifth frame.
    label->setVisible(false);
    layer->addChild(label);
    int frames = 0;
    const int hook = engine::Director::instance().addFrameHook([&] {
        if (++frames == 5) label->setVisible(true);
    });
    EXPECT_EQ(run("wait-text Later\n"), 0) << err.str();
    EXPECT_GE(frames, 5);
    driver.setNetTimeout(0.2);
    EXPECT_EQ(run("wait-text Never\n"), 1);
    // The hook refers to local variables, so it must be gone before they are.
    engine::Director::instance().removeFrameHook(hook);
    EXPECT_NE(err.str().find("script:1: no visible label reads 'Never' after 0 s"), std::string::npos) << err.str();
}

TEST_F(DriverOnEngine, PrintScenesNamesTheStackBottomFirst) {
    auto pushed = engine::Scene::create();
    pushed->addChild(engine::LayerColor::create({0, 0, 0, 255}));
    engine::Director::instance().pushScene(pushed);
    // The wait lets the pushed scene take over before the stack is printed. Scenes are named after
    // the nodes in them, Layer for the recording layer below and LayerColor for the one on top.
    ASSERT_EQ(run("wait 0.1\nprint-scenes\n"), 0) << err.str();
    EXPECT_EQ(out.str(), "scenes: Layer LayerColor\n");
}

// A scene's request is answered while the script waits for its own: the scene's reply (a
// failed version check) is not the script's answer; the dress list's success is.
TEST_F(DriverOnEngine, RequestWaitsForTheReplyToItsOwnRequest) {
    engine::test::RecordingHttpClient http;
    KEPConnect* client = KEPConnect::singleton();
    client->resetState();
    client->setHttpClient(&http);
    client->setMode(2);
    // Sent before the script runs, so it is request 0 and the script's own becomes request 1.
    client->reqVersion(); // as a scene would, before the script's step
    ServerSteps::addTo(driver, out);
    int frames = 0;
    // run() does not return until the step is over, so the replies have to come from inside its
    // frames: the failure in frame 2, the success in frame 4. Had the step taken the first reply
    // as its own, it would have printed an error.
    const int hook = engine::Director::instance().addFrameHook([&] {
        ++frames;
        if (frames == 2) http.reply(0, "", false);
        if (frames == 4) http.reply(1, R"({"code":200,"dress":{"1":{"cost":"5"}}})");
    });
    EXPECT_EQ(run("request reqDressList\n"), 0) << err.str();
    engine::Director::instance().removeFrameHook(hook);
    client->resetState();
    EXPECT_EQ(out.str(), "success\n");
    EXPECT_GE(frames, 4);
}

// --- steps in a real match, offline ----------------------------------------------------------

class DriverOnBoard : public ::testing::Test {
protected:
    void SetUp() override {
        KEPConnect::singleton()->resetState(); // offline: the result is accepted at once
        // Set before the match is launched, so that no tutorial page stands between the script's
        // touches and the board.
        for (const char* key : {"tutorialGameplayShow", "tutorialBombShow"})
            engine::UserDefault::instance().setBoolForKey(key, true);
    }
    /// Opens a match with these power-ups bought and runs the countdown.
    void startMatch(bool freeze = false, bool scoreBooster = false, bool addTime = false) {
        engine.launch([=] {
            MATCH_PARAMS params;
            params.monsterId = 3;
            params.petId = 1;
            params.freeze = freeze;
            params.scoreBooster = scoreBooster;
            params.addTime = addTime;
            return KEPGameScene::scene(&params);
        });
        match = SceneQuery::findMatch(engine::Director::instance().getRunningScene());
        // The ASSERT leaves only this helper, not the test that called it; gtest still marks the
        // test as failed.
        ASSERT_NE(match, nullptr);
        // The board takes no touches until the countdown is over, and a chain drawn earlier would
        // be lost. The check below makes sure that it is.
        engine.advance(4.1f);
        ASSERT_TRUE(match->areTouchesEnabled());
    }
    int run(const std::string& script) { return driver.runText(script); }
    KEPBoardNode* board() const { return match->getBoard(); }

    engine::test::HeadlessEngine engine;
    HeadlessRunner runner{&engine.app()};
    std::ostringstream out, err;
    ScriptDriver driver{runner, out, err};
    KEPGameScene* match = nullptr;
};

TEST_F(DriverOnBoard, ChainDrawsTheBotsChainAndTheScoreCountsIt) {
    startMatch();
    // The label is read as 0 before the chain is drawn, so the score found after it comes from
    // this chain.
    ASSERT_EQ(run("expect-scene KEPBoardNode\nexpect-scene KEPBattleScene\nexpect-text 0\nchain\nwait 1\n"), 0)
        << err.str();
    EXPECT_GE(board()->removedCount(), 3);
    const int score = match->getBattle()->getScore();
    EXPECT_GT(score, 0);
    // Compares the label on the screen with the battle's own number, after the second of waiting
    // has let the display settle.
    EXPECT_EQ(run("expect-text " + std::to_string(score) + "\n"), 0) << err.str();
}

TEST_F(DriverOnBoard, ChainHoldKeepsTheChainOpenUntilRelease) {
    startMatch();
    ASSERT_EQ(run("chain-hold\n"), 0) << err.str();
    // Three is the shortest chain that counts. The held one is complete but still open, so no
    // piece may have gone yet.
    EXPECT_GE(board()->currentChain().size(), 3u);
    EXPECT_EQ(board()->removedCount(), 0);
    ASSERT_EQ(run("release\nwait 0.5\n"), 0) << err.str();
    EXPECT_GE(board()->removedCount(), 3);
}

TEST_F(DriverOnBoard, AutoplayPlaysTheMatchOutUsingThePowerUpsAndKeepsSteppingAfterIt) {
    startMatch(true, true, true);
    ASSERT_EQ(run("autoplay 8\n"), 0) << err.str();
    EXPECT_GE(board()->removedCount(), 20);
    EXPECT_TRUE(board()->isFreezeUsed()) << "freeze goes early";
    EXPECT_TRUE(board()->isScoreBoostUsed()) << "so does the score booster";
    EXPECT_FALSE(board()->isAddTimeUsed()) << "added time waits for the clock to run low";
    // Happy time (the bot earns it often), the freeze and combo waves hold the clock.
    for (int minute = 0; minute < 10 && !match->getResult(); ++minute) ASSERT_EQ(run("autoplay 60\n"), 0) << err.str();
    EXPECT_TRUE(board()->isAddTimeUsed());
    EXPECT_FALSE(match->areTouchesEnabled());
    ASSERT_NE(match->getResult(), nullptr) << "the match ran out and its result is shown";
    // Taken once the result is shown; the next autoplay must keep stepping frames and succeed
    // without another piece being removed.
    const int removed = board()->removedCount();
    ASSERT_EQ(run("autoplay 2\nexpect-scene KEPGameOverScene\n"), 0) << err.str();
    EXPECT_EQ(board()->removedCount(), removed) << "nothing is played after the match";
}

TEST_F(DriverOnBoard, AutoplayToHappyTimeStopsOnceItRuns) {
    startMatch();
    ASSERT_EQ(run("autoplay-to-happy-time 60\n"), 0) << err.str();
    EXPECT_TRUE(board()->isHappyTime()) << "the bot earns happy time with long chains";
}

TEST_F(DriverOnBoard, PrintBoardPrintsTheGrid) {
    startMatch();
    ASSERT_EQ(run("print-board\n"), 0) << err.str();
    const auto lines = linesOf(out.str());
    // No frame runs between the printing and this comparison, so the board cannot have changed in
    // the meantime.
    EXPECT_EQ(lines, linesOf(board()->describeGrid()));
    ASSERT_EQ(lines.size(), 7u);
    for (const auto& l : lines) EXPECT_EQ(l.size(), 7u) << l;
}

// The running match comes back paused; the back key resumes it.
TEST_F(DriverOnBoard, BackgroundStopsGameTimeUntilForeground) {
    startMatch();
    const double before = engine::Director::instance().totalTime();
    ASSERT_EQ(run("background\nwait 1\n"), 0) << err.str();
    // Compared exactly and not within a tolerance: not a single frame of game time may pass,
    // whether the app is in the background or the match is back but still paused.
    EXPECT_EQ(engine::Director::instance().totalTime(), before);
    ASSERT_EQ(run("foreground\nwait 1\n"), 0) << err.str();
    EXPECT_EQ(engine::Director::instance().totalTime(), before);
    ASSERT_EQ(run("key back\nwait 1\n"), 0) << err.str();
    EXPECT_GT(engine::Director::instance().totalTime(), before);
}

// --- the plumette command line -----------------------------------------------------------

class CommandLineRun : public ::testing::Test {
protected:
    int plumette(std::vector<std::string> args) {
        // Goes before the test's own arguments. The data folder lies in the temporary directory,
        // so no saved settings are read or changed and each test starts without any.
        args.insert(args.begin(), {"--content-dir", PLUMETTE_CONTENT_DIR, "--data-dir", dir.file("data")});
        return CommandLine::run(args, dir.path(), out, err);
    }
    engine::test::TempDir dir;
    std::ostringstream out, err;
};

struct CommandCase {
    std::vector<std::string> args;
    int status;
    // Searching for the empty text always succeeds, so those cases check only the exit status and
    // that no usage is shown.
    const char* errorText; ///< expected in the error output ("" for none)
};

class CommandLineStatus : public CommandLineRun, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandLineStatus, ExitsWithTheRightStatus) {
    dir.write("ok.script", "wait 0.1\n");
    dir.write("bad.script", "wait 0.1\ntap 1\n");
    std::vector<std::string> args = GetParam().args;
    // Turns the script names of the table into full paths. missing.script gets one too but is
    // never written, which leads to its 'no such file'.
    for (auto& a : args) {
        if (a.ends_with(".script")) a = dir.file(a);
    }
    EXPECT_EQ(plumette(args), GetParam().status) << err.str();
    EXPECT_NE(err.str().find(GetParam().errorText), std::string::npos) << err.str();
    const bool usageShown = err.str().find("usage: plumette") != std::string::npos;
    // The usage text goes with status 2 only. A script that fails, with status 1, must not bury
    // its message under it.
    EXPECT_EQ(usageShown, GetParam().status == CommandLine::kUsageError);
}

// The limits are tried just outside the range: chibi 10, level 0 and region 10. The power-ups need
// four flags, so three, five and a 2 are refused. Options that take one value accept --seed=5 as
// well as the form with a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineStatus,
    ::testing::Values(CommandCase{{"--headless", "--frames", "3"}, 0, ""},
                      CommandCase{{"--headless", "--seed=5", "--script", "ok.script"}, 0, ""},
                      CommandCase{{"--headless", "--script", "bad.script"}, 1, "script:2: "},
                      CommandCase{{"--bogus"}, 2, "unknown option '--bogus'"},
                      CommandCase{{"--headless", "--frames", "-2"}, 2, "--frames: '-2' is not a frame count"},
                      CommandCase{{"--seed", "x"}, 2, "--seed: 'x' is not an integer"},
                      CommandCase{{"--headless", "--script"}, 2, "--script needs a value"},
                      CommandCase{{"--headless", "--script", "missing.script"}, 2, "no such file"},
                      CommandCase{{"--server", "ftp://example.org"}, 2, "not an http:// or https:// URL"},
                      CommandCase{{"--headless", "--frames", "3", "--script", "ok.script"}, 2, "do not go together"},
                      CommandCase{{"--headless=yes"}, 2, "--headless takes no value"},
                      CommandCase{{"--headless", "--frames", "3", "--match", "5", "10", "--chibi", "9", "--dress", "12",
                                   "--pet", "44", "--monster", "44", "--powerups", "1,1,1,1"},
                                  0, ""},
                      CommandCase{{"--chibi", "10"}, 2, "--chibi: '10' is not a number from 1 to 9"},
                      CommandCase{{"--match", "1", "0"}, 2, "--match: '0' is not a number from 1 to 10"},
                      CommandCase{{"--match", "10", "1"}, 2, "--match: '10' is not a number from 1 to 9"},
                      CommandCase{{"--match", "1"}, 2, "--match needs two values: --match REGION LEVEL"},
                      CommandCase{{"--match=1"}, 2, "--match takes two values"},
                      CommandCase{{"--region", "2"}, 2, "unknown option '--region'"},
                      CommandCase{{"--powerups", "1,0,1"}, 2, "--powerups: '1,0,1' is not four 0/1 flags"},
                      CommandCase{{"--powerups", "1,0,2,0"}, 2, "is not four 0/1 flags"},
                      CommandCase{{"--powerups", "1,0,1,0,1"}, 2, "is not four 0/1 flags"}));

TEST_F(CommandLineRun, HelpDocumentsEveryOption) {
    ASSERT_EQ(plumette({"--help"}), 0);
    // The list is kept by hand, so a new option has to be added here to be covered.
    for (const char* flag : {"--headless", "--script", "--seed", "--data-dir", "--config", "--server",
                             "--content-dir", "--frames", "--screenshot-dir", "--match", "--chibi", "--dress", "--pet",
                             "--monster", "--powerups"})
        EXPECT_NE(out.str().find(flag), std::string::npos) << flag;
}

TEST(CommandLineMatch, FillsTheChoiceAndLeavesTheRestToThePlayerData) {
    const Options::Parsed given = Options::parse(
        {"--match", "3", "4", "--chibi", "6", "--pet", "7", "--dress", "5", "--monster", "22", "--powerups", "0,1,0,1"}, ".");
    ASSERT_TRUE(given.ok()) << given.error;
    const MatchEntryChoice& c = given.options.match;
    EXPECT_EQ(c.params.region, 3);
    EXPECT_EQ(c.params.level, 4);
    EXPECT_EQ(c.params.chibiId, 6);
    EXPECT_TRUE(c.petChosen && c.dressChosen && c.monsterChosen);
    EXPECT_EQ(c.params.petId, 7);
    EXPECT_EQ(c.params.dressId, 5);
    EXPECT_EQ(c.params.monsterId, 22);
    EXPECT_FALSE(c.params.freeze || c.params.scoreBooster);
    EXPECT_TRUE(c.params.removeColour && c.params.addTime);

    // With nothing given, region and level are both 1. The chosen flags are what tells an option
    // left out from one given with the same value.
    const Options::Parsed plain = Options::parse({}, ".");
    ASSERT_TRUE(plain.ok());
    const MatchEntryChoice& d = plain.options.match;
    EXPECT_EQ(d.params.region, 1);
    EXPECT_EQ(d.params.level, 1);
    EXPECT_FALSE(d.petChosen || d.dressChosen || d.monsterChosen) << "the equipped pet and dress, the level's monster";
}

} // namespace

TEST_F(CommandLineRun, ServerStepsPrintTheOutcomeAndTheStore) {
    // Against a closed port: the entry's version request fails and leaves its notice up; the
    // version request of the script fails the same way; the next one goes to the error scene.
    dir.write("net.script",
              "wait 1\nwait-net\nexpect-text No internet connection detected.\nrequest reqVersion\n"
              "expect-scene KEPMatchEntryScene\nrequest reqGetPlayerData\nwait 1\nexpect-scene KEPConnErrorScene\n"
              "print-store\n");
    // The status is 0 although both requests fail: the request step prints the outcome and lets
    // the script go on. Only a failed expectation would stop it.
    ASSERT_EQ(plumette({"--headless", "--match", "1", "1", "--server", "http://127.0.0.1:9", "--script", dir.file("net.script")}), 0)
        << err.str();
    const auto lines = linesOf(out.str());
    // One line for each request and one for the store, which is printed as a single line of JSON.
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0], "error: Request failed");
    EXPECT_EQ(lines[1], "error: Request failed");
    EXPECT_EQ(lines[2].front(), '{');
    EXPECT_NE(lines[2].find("\"player\""), std::string::npos);
    KEPConnect::singleton()->resetState(); // later tests start offline again
}

TEST_F(CommandLineRun, AnUnknownRequestFailsItsLine) {
    dir.write("bad.script", "wait 0.1\nrequest reqNothing 1\n");
    // Status 1 marks a script that failed, not the 2 of a wrong command line.
    EXPECT_EQ(plumette({"--headless", "--script", dir.file("bad.script")}), 1);
    EXPECT_NE(err.str().find("script:2: "), std::string::npos) << err.str();
}
