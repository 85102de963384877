// The match result screen in the headless engine: the win and loss panels and their coins, the
// buttons fading in (and doing nothing but click before), where Next leads from the player's
// progress, the monster turning into its pet, and the result tutorial on the first win only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/recording/RecordingAudioEngine.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "net/HttpClient.h"
#include "match/KEPBalancing.h"
#include "match/KEPGameOverScene.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "progression/KEPTutorial.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

using engine::Vec2;
using Screen = ResultDestination::Screen;

namespace {

// The base size of the captions, from which others follow: the pet's name is 1.2 times as large
// (42) and the loss panel's coins twice (70).
constexpr float kCaptionsFontSize = 35;

// The match that just ended. Keep the monster in its region, which holds ten: monster 12 is the
// second of region 2, as (2 - 1) * 10 + 2. The progress level counts through all regions in the
// same way, so 13 is region 2's third level.
struct ResultSetup {
    int monster = 12;
    int region = 2;
    int level = 2;
    int progressLevel = 13; ///< the player's level as the end-match reply left it
};

/// One result layer over an empty scene, as the match lays it: the monster's and pet's
/// sheets loaded, the player data in the store, the layer running before onWin / onLose.
struct Result {
    explicit Result(const ResultSetup& s = {}) {
        auto* connect = KEPConnect::singleton();
        connect->resetState();
        // The first win's pages would take the taps; they have a test of their own.
        engine::UserDefault::instance().setBoolForKey("tutorialResultShow", true);
        engine.launch([&] {
            // The frame cache is emptied first, so a frame found later comes from these two sheets
            // and not from an earlier test. They have to be loaded before onWin(), which shows
            // their frames.
            auto& frames = engine::Director::instance().spriteFrameCache();
            frames.removeSpriteFrames();
            frames.addSpriteFramesWithFile("monster" + std::to_string(s.monster) + ".plist");
            frames.addSpriteFramesWithFile("pet" + std::to_string(s.monster) + ".plist");
            auto scene = engine::Scene::create();
            layer = KEPGameOverScene::create();
            layer->setCharaID(4);
            layer->setContentSize(engine::Director::instance().getWinSize());
            layer->setGameOverHeader(engine::Size(), Vec2());
            layer->setPosition(0, 0);
            scene->addChild(layer, 3);
            // Everything about the match is set before the layer runs, since onWin() and onLose()
            // build the panel from it. Dress 5 and pet 3 also appear in the reply of
            // setProgress(); the equipped pet there is 7, a different one.
            layer->setRegionAndLevel(s.region, s.level);
            layer->setDressID(5);
            layer->setPetID(3);
            layer->setMonsterID(s.monster);
            return scene;
        });
        // Comes after the launch and before onWin() or onLose(), as the end-match reply does in a
        // match. Clearing the events last leaves a test with only the sounds it causes itself.
        setProgress(s.progressLevel);
        engine.audio().clearEvents();
    }
    ~Result() {
        // Every picture, frame and sound the screen asked for exists in the content.
        for (auto& m : engine::ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        KEPConnect::singleton()->resetState();
    }

    /// The store as a reply carrying the player's level, equipped pet, two pets and a dress leaves it.
    static void setProgress(int level) {
        engine::HttpResponse reply;
        reply.succeeded = true;
        reply.body = R"({"code":200,"player":{"level":")" + std::to_string(level) +
                     R"(","pet_id_equiped":"7"},"pets":{"3":{"level":1},"7":{"level":2}},"dress":{"5":{}}})";
        KEPConnect::singleton()->onReceive("reqUpdate", reply);
    }

    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& e : engine.audio().events())
            if (e.call == engine::RecordingAudioEngine::Call::PlayEffect) out.push_back(e.path);
        return out;
    }
    // True if the music was stopped at any point since the last clearEvents(), so a test clears
    // the events before the tap it asks about.
    bool musicStopped() const {
        for (auto& e : engine.audio().events())
            if (e.call == engine::RecordingAudioEngine::Call::StopMusic) return true;
        return false;
    }
    /// The scene a button opened: the incoming scene of the fade running now, or null.
    /// Steps past the fade's middle first, where the result's scene is exited (the match
    /// entry starts its requests only once the fade has ended).
    engine::Scene* openedScene() {
        // Calling this moves the clock by 0.3 s, which has to be counted in tests that check times
        // afterwards.
        engine.advance(0.3f);
        // The cast gives null when no fade is running, which is how a test sees that a button led
        // nowhere.
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::instance().getRunningScene());
        return fade ? fade->incoming() : nullptr;
    }
    // Unlike a full frame of play, no step follows: the button acts within the touch itself, so
    // its destination and sound can be read straight after. The item must not be null.
    void tap(engine::MenuItem* item) {
        engine.touchDown(item->getWorldCenter());
        engine.touchUp(item->getWorldCenter());
    }

    engine::test::HeadlessEngine engine;
    engine::RefPtr<KEPGameOverScene> layer;
};

const char* const kClick = "sfx/sfx_home_back_btn_3_bal.mp3";

// Looks at the direct children only and returns the first match, hidden or not, or null. Children
// that are not sprites are skipped.
engine::Sprite* childShowing(engine::Node* parent, const std::string& picture) {
    for (auto& child : parent->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(child.get());
        if (s && s->getPictureName() == picture) return s;
    }
    return nullptr;
}

bool shows(const engine::Sprite* s, const std::string& frame) {
    auto& frames = engine::Director::instance().spriteFrameCache();
    // The cache is asked first, so a frame that is absent makes the check fail without being
    // looked up and dereferenced.
    return frames.hasFrame(frame) && s->isFrameDisplayed(frames.spriteFrameByName(frame).get());
}

/// The coin icons sit against the amount's edges, centred on it.
void expectCoinRow(engine::Node* parent, const engine::Label* amount) {
    // Bounding boxes are in the parent's space, so the amount and both icons must be children of
    // `parent`: the panel after a win, the layer itself after a loss. The plus ends where the
    // amount begins and the coin begins where it ends, whatever the number's width.
    const engine::Rect box = amount->boundingBox();
    auto* plus = childShowing(parent, "UI/result/result_icon_plus.png");
    auto* coin = childShowing(parent, "UI/result/icon_coin_large.png");
    // Ends this helper only if an icon is absent; the calling test goes on with its other checks.
    ASSERT_TRUE(plus && coin);
    EXPECT_FLOAT_EQ(plus->boundingBox().maxX(), box.minX());
    EXPECT_FLOAT_EQ(coin->boundingBox().minX(), box.maxX());
    EXPECT_FLOAT_EQ(plus->boundingBox().midY(), box.midY());
    EXPECT_FLOAT_EQ(coin->boundingBox().midY(), box.midY());
}

TEST(ResultScreen, WinPanel) {
    Result r;
    r.layer->onWin();
    EXPECT_EQ(r.effects(), std::vector<std::string>{"sfx/Fanfare Win 3.mp3"});
    engine::Sprite* panel = r.layer->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPictureName(), "UI/result/result_win_panel.png");
    EXPECT_EQ(panel->getPosition(), Vec2(320, 420));
    EXPECT_EQ(panel->getZOrder(), 4);
    const engine::Size size = panel->getContentSize();

    // Monster and pet stand on the same spot, anchored at the bottom centre, so the later swap
    // changes the creature without moving its feet, even if their frames differ in size.
    for (engine::Sprite* actor : {r.layer->getMonster(), r.layer->getPet()}) {
        EXPECT_EQ(actor->getParent(), panel);
        EXPECT_EQ(actor->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(actor->getPosition(), Vec2(180, 245));
    }
    EXPECT_TRUE(shows(r.layer->getMonster(), "monster12_idle0.png"));
    EXPECT_TRUE(r.layer->getMonster()->isVisible());
    EXPECT_FALSE(r.layer->getPet()->isVisible());
    // 0.25 s falls just after the first change of frame at 0.2 s, so frame 1 must be showing.
    r.engine.advance(0.25f);
    EXPECT_TRUE(shows(r.layer->getMonster(), "monster12_idle1.png")) << "idle frames at 0.2 s";

    engine::Label* captured = r.layer->getCapturedLabel();
    EXPECT_EQ(captured->getString(), "You captured");
    // The captions are centred at three quarters of the panel's width, the middle of its right
    // half, while the creature stands at x 180 on the left.
    EXPECT_EQ(captured->getPosition(), Vec2(0.75f * size.width, 400));
    EXPECT_EQ(captured->getColor(), (engine::Color3B{169, 108, 91}));
    EXPECT_EQ(captured->getFontName(), "fonts/Cutie Patootie.ttf");
    EXPECT_FLOAT_EQ(captured->getFontSize(), kCaptionsFontSize);
    engine::Label* name = r.layer->getPetNameLabel();
    EXPECT_EQ(name->getString(), KEPBalancing::singleton()->getPetName(12));
    EXPECT_EQ(name->getPosition(), Vec2(0.75f * size.width, 300));
    EXPECT_EQ(name->getColor(), (engine::Color3B{0, 205, 169}));
    EXPECT_FLOAT_EQ(name->getFontSize(), 1.2f * kCaptionsFontSize);
    engine::Label* coins = r.layer->getCoinLabel();
    EXPECT_EQ(coins->getParent(), panel);
    EXPECT_EQ(coins->getPosition(), Vec2(size.width / 2, 160));
    expectCoinRow(panel, coins);
    // The captions stay on the panel's right part, clear of the creature's stage.
    EXPECT_GT(name->boundingBox().minX(), 180 + 110);
    EXPECT_LE(name->boundingBox().maxX(), size.width);
    // A short name keeps its full size; the shrinking of a long one has its own test below.
    EXPECT_EQ(name->getScale(), 1);

    engine::MenuItemImage* next = r.layer->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->normalImageName(), "UI/btn_next_1.png");
    EXPECT_EQ(next->getAnchorPoint(), Vec2(0.5f, 0.25f));
    // The button hangs on the panel's lower part: half the panel's height below its position at
    // 420, then 10 up. Its place therefore follows the picture's size.
    EXPECT_EQ(next->getPosition(), Vec2(320, 420 - size.height / 2 + 10));
    // Hidden as well as transparent, so that it can fade in later. Its menu lies at order 5, above
    // the panel's 4.
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(next->getOpacity(), 0);
    EXPECT_EQ(next->getParent()->getZOrder(), 5);
    // The win panel has no such buttons, so code that handles both outcomes must accept null for
    // them.
    EXPECT_EQ(r.layer->getHomeButton(), nullptr);
    EXPECT_EQ(r.layer->getReplayButton(), nullptr);
}

TEST(ResultScreen, ALongPetNameIsDrawnSmallerToStayOnTheCaptionCard) {
    ResultSetup s;
    // Region and monster are changed together: 83 is the third monster of region 9, as (9 - 1) *
    // 10 + 3.
    s.monster = 83; // "SPOTTY SALAMANDER"
    s.region = 9;
    Result r(s);
    r.layer->onWin();
    const engine::Rect name = r.layer->getPetNameLabel()->boundingBox();
    // The card reaches 110 to each side of this centre, so a name may be 220 wide at most. The box
    // already includes the label's scale.
    const float across = 0.75f * r.layer->getPanel()->getContentSize().width;
    EXPECT_LT(r.layer->getPetNameLabel()->getScale(), 1);
    EXPECT_GE(name.minX(), across - 110);
    EXPECT_LE(name.maxX(), across + 110);
}

TEST(ResultScreen, LossPanel) {
    Result r;
    r.layer->onLose();
    EXPECT_EQ(r.effects(), std::vector<std::string>{"sfx/vo_chibi_ohno.mp3"});
    EXPECT_EQ(r.layer->getPanel()->getPictureName(), "UI/result/result_lose_panel.png");
    EXPECT_EQ(r.layer->getPanel()->getPosition(), Vec2(320, 420));
    // A loss captures nothing, so no creature is created and getMonster() stays null.
    EXPECT_EQ(r.layer->getMonster(), nullptr);
    engine::Label* coins = r.layer->getCoinLabel();
    EXPECT_EQ(coins->getPosition(), Vec2(320, 360));
    EXPECT_FLOAT_EQ(coins->getFontSize(), 2 * kCaptionsFontSize);
    expectCoinRow(r.layer.get(), coins);

    // The home button and its caption centred together at height 240.
    engine::MenuItemImage* home = r.layer->getHomeButton();
    engine::Label* caption = r.layer->getHomeCaption();
    EXPECT_EQ(home->normalImageName(), "UI/btn_backtomain_01.png");
    EXPECT_EQ(caption->getString(), " Back to Main Menu");
    // Button and caption touch and are centred as one row, so neither is centred by itself. The
    // caption begins with a space, which keeps its text off the button.
    EXPECT_FLOAT_EQ(home->boundingBox().maxX(), caption->boundingBox().minX());
    EXPECT_FLOAT_EQ((home->boundingBox().minX() + caption->boundingBox().maxX()) / 2, 320);
    EXPECT_FLOAT_EQ(home->boundingBox().midY(), 240);
    EXPECT_FLOAT_EQ(caption->boundingBox().midY(), 240);
    engine::MenuItemImage* replay = r.layer->getReplayButton();
    EXPECT_EQ(replay->normalImageName(), "UI/result/btn_replay_01.png");
    EXPECT_EQ(replay->getPosition(), Vec2(320, 110));
    EXPECT_EQ(r.layer->getNextButton(), nullptr);
    // All three start transparent; the buttons hidden, the caption not.
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(replay->isVisible());
    EXPECT_TRUE(caption->isVisible());
    // The casts give the list one common element type, as a button and a label are different
    // classes.
    for (engine::Node* n : {static_cast<engine::Node*>(home), static_cast<engine::Node*>(replay), static_cast<engine::Node*>(caption)})
        EXPECT_EQ(n->getOpacity(), 0);
}

TEST(ResultScreen, CoinsShown) {
    struct Case {
        bool win;
        int region;
        const char* coins;
    } cases[] = {{true, 1, "330"}, {true, 9, "425"}, {false, 1, "190"}, {false, 9, "190"}};
    // A win pays more in a later region, 330 in region 1 against 425 in region 9, while a loss
    // pays 190 in both. The level is held at 4, so the region is what makes the difference.
    for (const Case& c : cases) {
        ResultSetup s;
        s.region = c.region;
        s.level = 4;
        // Picks the third monster of the case's region: 3 for region 1, 83 for region 9.
        s.monster = (c.region - 1) * 10 + 3;
        Result r(s);
        c.win ? r.layer->onWin() : r.layer->onLose();
        EXPECT_EQ(r.layer->getCoinLabel()->getString(), c.coins) << (c.win ? "win" : "loss") << " in region " << c.region;
    }
}

TEST(ResultScreen, ButtonsDoNothingButClickUntilTheyHaveFadedIn) {
    struct Case {
        bool win;
        float appearAfter;
    } cases[] = {{true, 7.0f}, {false, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win ? "win" : "loss");
        Result r;
        c.win ? r.layer->onWin() : r.layer->onLose();
        // Stops 0.1 s short of the moment the buttons appear, 6.9 s after a win or 5.9 s after a
        // loss, where they must still be inactive.
        r.engine.advance(c.appearAfter - 0.1f);
        ASSERT_FALSE(r.layer->areButtonsActive());
        r.engine.audio().clearEvents();
        // The handlers are called directly, since a hidden button could not be tapped. All three
        // are called on either panel, so each must cope with its own button being absent.
        r.layer->onTapNext();
        r.layer->onTapHome();
        r.layer->onTapPlayAgain();
        r.engine.step();
        // Next is silent; Home and Replay click; nothing leads anywhere.
        EXPECT_EQ(r.effects(), (std::vector<std::string>{kClick, kClick}));
        EXPECT_FALSE(r.musicStopped());
        EXPECT_FALSE(r.layer->getDestination());
        EXPECT_EQ(r.openedScene(), nullptr);

        // openedScene() has already moved the clock 0.3 s, so this reaches about 0.4 s past the
        // moment of appearing: 6.9 + 0.3 + 0.2 = 7.4 s after a win.
        r.engine.advance(0.2f);
        EXPECT_TRUE(r.layer->areButtonsActive());
        for (engine::MenuItemImage* b : {r.layer->getNextButton(), r.layer->getHomeButton(), r.layer->getReplayButton()})
            if (b) {
                EXPECT_TRUE(b->isVisible());
            }
        // At about 0.9 s past the moment of appearing the fade is over, so everything the panel
        // has must be fully opaque.
        r.engine.advance(0.5f);
        for (engine::Node* n : {static_cast<engine::Node*>(r.layer->getNextButton()), static_cast<engine::Node*>(r.layer->getHomeButton()),
                                static_cast<engine::Node*>(r.layer->getReplayButton()), static_cast<engine::Node*>(r.layer->getHomeCaption())})
            if (n) {
                EXPECT_EQ(n->getOpacity(), 255);
            }
    }
}

TEST(ResultScreen, NextLeadsWhereTheProgressLevelSays) {
    // The match is region 2, level 2 in each case, so the progress level alone decides. 11 is the
    // first level of a region, so the world map opens; 14 lies within region 2, whose level map
    // opens; 91 is past the ninety levels of nine regions, so the world map opens again.
    struct Case {
        int progress;
        ResultDestination to;
        const char* opens;
    } cases[] = {{11, {Screen::WorldMap, 0, 0}, "KEPMapRegionScene"},
                 {14, {Screen::LevelMap, 2, 0}, "KEPMapLevelScene"},
                 {91, {Screen::WorldMap, 0, 0}, "KEPMapRegionScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        ResultSetup s;
        s.progressLevel = c.progress;
        Result r(s);
        r.layer->onWin();
        // The button appears at 7 s; the extra 0.6 s lets its fade finish before it is tapped.
        r.engine.advance(7.6f);
        r.engine.audio().clearEvents();
        r.tap(r.layer->getNextButton());
        ASSERT_TRUE(r.layer->getDestination());
        EXPECT_EQ(*r.layer->getDestination(), c.to);
        EXPECT_EQ(r.effects(), std::vector<std::string>{kClick});
        EXPECT_TRUE(r.musicStopped());
        engine::Scene* opened = r.openedScene();
        ASSERT_NE(opened, nullptr);
        ASSERT_FALSE(opened->getChildren().empty());
        EXPECT_STREQ(opened->getChildren().front()->className(), c.opens);
        // A second tap during the fade only clicks.
        r.layer->onTapNext();
        EXPECT_EQ(r.effects(), std::vector<std::string>{kClick});
    }
}

TEST(ResultScreen, HomeAndReplayAfterALoss) {
    struct Case {
        bool home;
        ResultDestination to;
        const char* opens;
    } cases[] = {{true, ResultDestination::mainMenu(), "KEPMainScene"},
                 {false, ResultDestination::preparation(2, 2), "KEPPreparationScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home ? "home" : "replay");
        Result r;
        r.layer->onLose();
        // The loss panel's buttons appear a second earlier than the win's, at 6 s, so 6.6 s is
        // enough here.
        r.engine.advance(6.6f);
        r.engine.audio().clearEvents();
        r.tap(c.home ? r.layer->getHomeButton() : r.layer->getReplayButton());
        ASSERT_TRUE(r.layer->getDestination());
        EXPECT_EQ(*r.layer->getDestination(), c.to);
        EXPECT_EQ(r.effects(), std::vector<std::string>{kClick});
        EXPECT_TRUE(r.musicStopped());
        engine::Scene* opened = r.openedScene();
        ASSERT_NE(opened, nullptr);
        EXPECT_STREQ(opened->getChildren().front()->className(), c.opens);
    }
}

TEST(ResultScreen, MonsterTurnsIntoItsPetTwoSecondsAfterThePanel) {
    Result r;
    r.layer->onWin();
    engine::Sprite* monster = r.layer->getMonster();
    engine::Sprite* pet = r.layer->getPet();
    // Taken while the monster still stands there; the puff is later expected at the centre of this
    // box, not at the monster's feet, where its position is.
    const engine::Rect monsterBox = monster->boundingBox();
    // 1.9 s and then 0.2 s more straddle the change at 2 s: just before it the monster stands
    // without a puff, just after it the pet has replaced it.
    r.engine.advance(1.9f);
    EXPECT_TRUE(monster->isVisible());
    EXPECT_FALSE(pet->isVisible());
    EXPECT_EQ(childShowing(r.layer->getPanel(), "monster change effect/exmon 01.png"), nullptr);

    r.engine.audio().clearEvents();
    r.engine.advance(0.2f);
    EXPECT_FALSE(monster->isVisible());
    EXPECT_TRUE(pet->isVisible());
    EXPECT_EQ(r.effects(), std::vector<std::string>{"sfx/puffMonster.mp3"});
    engine::Sprite* puff = childShowing(r.layer->getPanel(), "monster change effect/exmon 01.png");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->getPosition(), Vec2(monsterBox.midX(), monsterBox.midY()));
    // One order above the monster, so the puff covers the swap.
    EXPECT_EQ(puff->getZOrder(), monster->getZOrder() + 1);
    r.engine.advance(0.4f);
    EXPECT_TRUE(pet->numberOfRunningActions() > 0) << "the pet idles";
    // Seven frames at 1/7 s, then the puff is gone.
    r.engine.advance(0.7f);
    EXPECT_EQ(childShowing(r.layer->getPanel(), "monster change effect/exmon 01.png"), nullptr);
}

TEST(ResultScreen, TheResultPagesOnTheFirstWinOnly) {
    engine::test::TempDir keep; // the settings file outlives each engine
    const std::string settings = keep.file("settings.txt");
    // Opens the file afresh each time, so it sees what was written to disk and not what the
    // running engine holds in memory. A file without the key reads as false.
    auto flushedValue = [&] { return engine::UserDefault(settings).getBoolForKey("tutorialResultShow", false); };

    // A loss, the first win, a second win: the start-up's overlay shows only on the first win.
    const bool wins[] = {false, true, true};
    std::vector<int> pagesShown;
    for (bool win : wins) {
        Result r;
        // The constructor marked the pages as seen in the engine's own settings; pointing them at
        // the shared file replaces that with what the previous round stored. It must come before
        // onWin(), which reads the flag.
        engine::UserDefault::instance().setFilePath(settings);
        win ? r.layer->onWin() : r.layer->onLose();
        // Comparing with `win` works because the loss comes first: a loss after a win would still
        // find the flag set.
        EXPECT_EQ(flushedValue(), win) << "written and flushed at the first win";
        KEPTutorial* pages = nullptr;
        for (auto& child : r.layer->getChildren())
            if (auto* t = dynamic_cast<KEPTutorial*>(child.get())) pages = t;
        pagesShown.push_back(pages ? pages->getPageCount() : 0);
        if (!pages) continue;
        EXPECT_EQ(pages->getZOrder(), 9999);
        EXPECT_EQ(pages->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(pages->getPage(0)->isVisible());
        EXPECT_EQ(pages->getPage(0)->getPosition(), Vec2(180, 530));
        // One tap for each of the two pages, made where the Next button lies. The button is still
        // hidden, and the taps must close the pages without reaching it.
        for (int tap = 0; tap < 2; ++tap) r.tap(r.layer->getNextButton()); // the pages take the taps
        EXPECT_FALSE(pages->isShowing());
        // By now the button has appeared and faded in, so the tap below has to lead somewhere; the
        // closed pages may not keep taking touches.
        r.engine.advance(7.5f);
        r.tap(r.layer->getNextButton());
        EXPECT_TRUE(r.layer->getDestination().has_value()) << "then the panel's button works";
    }
    EXPECT_EQ(pagesShown, (std::vector<int>{0, 2, 0}));
}

} // namespace
