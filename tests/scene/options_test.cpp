// The options screen and the credits in the headless engine: the switches applied at once and
// kept across launches, the log-out button only for a signed-in player, the way back to the
// menu underneath (the stack as deep as before, whatever the number of rounds), log-out and
// what it leaves in the data folder, and the credits' sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "app/KEPGlobal.h"
#include "bridge/KEPJavaLayer.h"
#include "bridge/KEPManager.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "menu/MenuItemSearch.h"
#include "net/KEPConnect.h"
#include "platform/ContentMisses.h"
#include "platform/UserDefault.h"
#include "settings/KEPCredisScene.h"
#include "settings/KEPOptionScene.h"
#include "settings/KEPSoundSettings.h"
#include "support/FindByClass.h"
#include "support/HeadlessEngine.h"
#include "text/Label.h"

using namespace engine;

using engine::test::findByClass;

namespace {

/// The main menu's stand-in at the bottom of the stack; counts the live ones.
class MenuStandIn : public Layer {
public:
    // Construction and destruction keep the count in step, so a test can see a menu that outlives
    // its scene or a second one built by mistake. A search by class name in the running scene
    // would show neither.
    MenuStandIn() { ++alive; }
    ~MenuStandIn() override { --alive; }
    const char* className() const override { return "MenuStandIn"; }
    // One counter serves every test in the process and nothing sets it back to zero. The exact
    // counts checked below therefore hold only if the menus of earlier tests have been destroyed.
    static inline int alive = 0;
};

// The scene factory handed to engine.launch; each call builds a new scene with its own layer.
RefPtr<Scene> menuStandIn() {
    auto scene = Scene::create();
    auto layer = makeRef<MenuStandIn>();
    layer->init();
    // Like the real menu's drifting backdrop: an action that never ends.
    layer->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    scene->addChild(layer);
    return scene;
}

// Asked for anew on each call, because the tests push, pop and replace scenes and a kept pointer
// would go stale.
Node* runningScene() { return Director::instance().getRunningScene(); }
// Searches only the tree of the running scene, so a layer that waits lower in the stack does not
// count as running.
bool running(const char* name) { return findByClass(runningScene(), name) != nullptr; }

// Collects the text of each label that the walk from `root` reaches, in walk order. The lambda
// does not ask whether a label is visible, so finding a text shows that the label exists, not that
// the player can see it.
std::vector<std::string> labelsIn(Node* root) {
    std::vector<std::string> texts;
    root->walk([&](Node* n) {
        if (auto* label = dynamic_cast<Label*>(n)) texts.push_back(label->getString());
    });
    return texts;
}

// Compares whole strings: a label that merely contains `text` does not match.
bool hasLabel(Node* root, const std::string& text) {
    const auto texts = labelsIn(root);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Keeps the messages meant for the Java side, in the order sent. They pile up until a test clears
// `sent`, so a test interested in one action clears it just before.
class RecordingJavaLayer : public KEPJavaLayer {
public:
    void send(const std::string& message) override { sent.push_back(message); }
    std::vector<std::string> sent;
};

// gtest builds a new fixture for each test, so the engine member is new each time, ready before
// SetUp and destroyed after TearDown. The managers, the volumes and the miss list live outside it
// and have to be handled by hand.
class OptionsTest : public ::testing::Test {
protected:
    // Clears what another test may have left in the process-wide managers. With both volumes at
    // their maximum, the two switches start in the on position, which the expectations on pictures
    // and states rely on.
    void SetUp() override {
        KEPManager::singleton()->resetState();
        KEPConnect::singleton()->resetState();
        KEPGlobal::BGM_VOL = KEPGlobal::BGM_VOL_MAX;
        KEPGlobal::SFX_VOL = KEPGlobal::SFX_VOL_MAX;
    }
    void TearDown() override {
        // Turns each recorded content miss into a failure, even when the test's own checks passed.
        // ADD_FAILURE does not return, so the resets below still run.
        for (auto& m : ContentMisses::instance().all()) ADD_FAILURE() << "missing " << m.kind << " " << m.name;
        // The log-out test registers a recorder that is a local of its body and is gone by the
        // time TearDown runs, so the pointer is dropped before the manager is reset.
        KEPManager::singleton()->setJavaLayer(nullptr);
        KEPManager::singleton()->resetState();
        KEPConnect::singleton()->resetState();
        KEPGlobal::BGM_VOL = KEPGlobal::BGM_VOL_MAX;
        KEPGlobal::SFX_VOL = KEPGlobal::SFX_VOL_MAX;
    }

    UserDefault& store() { return UserDefault::instance(); }
    /// The store as a fresh launch reads it from its file.
    UserDefault storedFile() { return UserDefault(store().filePath()); }

    /// Opens the options as the main menu does: pop on exit, pushed through a 0.5 s fade.
    KEPOptionScene* openOptions() {
        auto layer = KEPOptionScene::create();
        layer->setPopSceneOnExit();
        auto scene = Scene::create();
        scene->addChild(layer);
        Director::instance().pushScene(TransitionFade::create(0.5f, scene));
        // 0.6 s outlasts the 0.5 s fade, so the lookup below searches the options scene itself and
        // the caller's first tap does not fall into the transition.
        engine.advance(0.6f);
        // Null when the options are not running, which is why callers check the result. The
        // pointer is borrowed from the scene and must not be used once that scene has been left.
        return findByClass<KEPOptionScene>(runningScene(), "KEPOptionScene");
    }

    // A failed ASSERT in a helper returns from the helper only; the test is marked as failed but
    // its body runs on.
    void tap(MenuItem* item) {
        ASSERT_NE(item, nullptr);
        // Read once before the press, so both halves of the tap hit the same point even if the
        // press changes the item.
        const Vec2 at = item->getWorldCenter();
        engine.touchDown(at);
        engine.touchUp(at);
    }
    /// Taps the one visible, enabled button of the running scene showing `picture`.
    void tapImage(const std::string& picture) {
        // Looking the button up by its picture also checks what the player sees. The size check
        // stops an empty result before items[0] is read, and refuses a picture shown by two
        // buttons.
        const auto items = findMenuItemsShowing(runningScene(), picture);
        ASSERT_EQ(items.size(), 1u) << picture;
        tap(items[0]);
    }
    void backKey() {
        // The key is only queued here; the frame run by step() delivers it.
        Director::instance().queueBackKey();
        engine.step();
    }
    // Counts since the last clearEvents, or since the engine was built if there was none, so a
    // test that wants the sounds of one action clears the events first.
    size_t plays(const std::string& sound) const {
        size_t n = 0;
        for (const auto& e : engine.audio().events())
            if (e.call == RecordingAudioEngine::Call::PlayEffect && e.path == sound) ++n;
        return n;
    }

    test::HeadlessEngine engine;
};

// ---- the screen ------------------------------------------------------------------------------

TEST_F(OptionsTest, TheScreenAsBuilt) {
    engine.launch(menuStandIn);
    KEPOptionScene* options = openOptions();
    ASSERT_NE(options, nullptr);
    // Row 1 is built like the others but stays hidden; its buttons at y 585 would nearly cover
    // those of row 2 at y 565. The pictures are those of a switch that is on: 01 on the ok side
    // and 02 on the other.
    struct Button {
        int row;
        bool ok;
        const char* picture;
        Vec2 corner;
        bool visible;
    } buttons[] = {
        {1, true, "UI/settings/settings_btn_ok_01.png", {390, 585}, false},
        {1, false, "UI/settings/settings_btn_noway_02.png", {520, 585}, false},
        {2, true, "UI/settings/settings_btn_ok_01.png", {390, 565}, true},
        {2, false, "UI/settings/settings_btn_noway_02.png", {520, 565}, true},
        {3, true, "UI/settings/settings_btn_ok_01.png", {390, 470}, true},
        {3, false, "UI/settings/settings_btn_noway_02.png", {520, 470}, true},
    };
    for (const Button& b : buttons) {
        MenuItemSprite* item = options->rowButton(b.row, b.ok);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->normalImageName(), b.picture) << b.row;
        // Both buttons of a row carry the row number as their tag, so the tag alone does not tell
        // ok from no.
        EXPECT_EQ(item->getTag(), b.row);
        // Takes the button's local origin into world coordinates, so an offset in any parent shows
        // up here as well.
        EXPECT_EQ(item->convertToWorldSpace({0, 0}), b.corner) << b.row;
        EXPECT_EQ(item->isVisible(), b.visible) << b.row;
    }
    EXPECT_TRUE(hasLabel(options, "Music"));
    EXPECT_TRUE(hasLabel(options, "Sound Effects"));
    // Nobody signed in: no log-out button; resume and credits are there.
    EXPECT_FALSE(options->logOutButton()->isVisible());
    // The same search that tapImage uses finds nothing, so the hidden button cannot be tapped by
    // picture either.
    EXPECT_TRUE(findMenuItemsShowing(runningScene(), "UI/settings/btn_logout_1.png").empty());
    EXPECT_EQ(findMenuItemsShowing(runningScene(), "UI/btn_resume_01.png").size(), 1u);
    EXPECT_EQ(findMenuItemsShowing(runningScene(), "UI/settings/btn_credits_1.png").size(), 1u);
    EXPECT_EQ(plays("sfx/sfx_pick_ok_btn_2.mp3"), 0u); // both switches on: nothing tapped for them
}

TEST_F(OptionsTest, TheLogOutButtonShowsForASignedInPlayerOnly) {
    const struct {
        const char* loginState;
        bool shown;
    } cases[] = {{nullptr, false}, {"none", false}, {"guest", true}, {"facebook", true}};
    engine.launch(menuStandIn);
    // The unset case has to stay first: each later round leaves its loginState in the store, and
    // nothing in the loop removes it.
    for (const auto& c : cases) {
        if (c.loginState) store().setStringForKey("loginState", c.loginState);
        // The layer is not added to a scene, so the button's visibility must already be settled
        // when create() returns. A new layer is needed for each state.
        auto options = KEPOptionScene::create();
        EXPECT_EQ(options->logOutButton()->isVisible(), c.shown) << (c.loginState ? c.loginState : "(unset)");
    }
}

// ---- the switches ----------------------------------------------------------------------------

TEST_F(OptionsTest, SwitchesKeptAcrossLaunches) {
    engine.launch(menuStandIn);
    KEPOptionScene* options = openOptions();
    // Tapping the no side turns the music off. The global, the audio engine, the pictures and the
    // file are all checked straight afterwards, with no further frames run by the test.
    tap(options->rowButton(OptionRows::kMusicRow, false));
    EXPECT_EQ(KEPGlobal::BGM_VOL, 0.0f);
    EXPECT_EQ(engine.audio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(options->rowButton(2, true)->normalImageName(), "UI/settings/settings_btn_ok_02.png");
    EXPECT_EQ(options->rowButton(2, false)->normalImageName(), "UI/settings/settings_btn_noway_01.png");
    // The fallback of -1 tells a stored 0 from a key that is missing; with a fallback of 0 this
    // would pass even if nothing had been written.
    EXPECT_EQ(storedFile().getFloatForKey("bgm", -1), 0.0f);
    tapImage("UI/btn_resume_01.png");
    engine.advance(0.1f);

    // The next launch: fresh globals, the store read again from its file, the volumes loaded.
    KEPGlobal::BGM_VOL = KEPGlobal::BGM_VOL_MAX;
    store().setFilePath(store().filePath());
    // The music global was set back to its maximum above, so the 0 expected next can only come
    // from the file. The effects switch was not touched, so its volume stays at the maximum.
    KEPSoundSettings::loadStored();
    EXPECT_EQ(KEPGlobal::BGM_VOL, 0.0f);
    EXPECT_EQ(KEPGlobal::SFX_VOL, KEPGlobal::SFX_VOL_MAX);

    // Drops the sounds of the first visit, so the count further down covers this opening alone.
    engine.audio().clearEvents();
    options = openOptions();
    // The ok side comes first in the pair and each number is the picture's suffix: {2, 1} is a row
    // switched off, {1, 2} a row switched on.
    EXPECT_EQ(options->rowStates(2), (OptionRows::States{2, 1}));
    EXPECT_EQ(options->rowStates(3), (OptionRows::States{1, 2}));
    EXPECT_EQ(options->rowButton(2, true)->normalImageName(), "UI/settings/settings_btn_ok_02.png");
    EXPECT_EQ(options->rowButton(2, false)->normalImageName(), "UI/settings/settings_btn_noway_01.png");
    EXPECT_EQ(options->rowButton(3, true)->normalImageName(), "UI/settings/settings_btn_ok_01.png");
    EXPECT_EQ(engine.audio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(engine.audio().effectsVolume(), KEPGlobal::SFX_VOL_MAX);
    EXPECT_EQ(plays("sfx/sfx_pick_ok_btn_2.mp3"), 1u); // the music row shown off by a tap

    // Music on again: 0.25 everywhere, and in the file.
    tap(options->rowButton(OptionRows::kMusicRow, true));
    EXPECT_EQ(KEPGlobal::BGM_VOL, KEPGlobal::BGM_VOL_MAX);
    EXPECT_EQ(engine.audio().backgroundMusicVolume(), KEPGlobal::BGM_VOL_MAX);
    EXPECT_EQ(storedFile().getFloatForKey("bgm", -1), KEPGlobal::BGM_VOL_MAX);
    EXPECT_EQ(options->rowButton(2, true)->normalImageName(), "UI/settings/settings_btn_ok_01.png");
    EXPECT_EQ(options->rowButton(2, false)->normalImageName(), "UI/settings/settings_btn_noway_02.png");
}

TEST_F(OptionsTest, TappingTheSideAlreadyChosenStillWritesAndFlushes) {
    const struct {
        int row;
        bool ok;
        const char* key;
        float stored;
    } cases[] = {
        {OptionRows::kMusicRow, true, "bgm", KEPGlobal::BGM_VOL_MAX},
        {OptionRows::kEffectsRow, true, "sfx", KEPGlobal::SFX_VOL_MAX},
    };
    engine.launch(menuStandIn);
    KEPOptionScene* options = openOptions();
    for (const auto& c : cases) {
        // Without this the stored value read after the tap could be an old one. In the second
        // round it also shows that the music tap did not write the effects key.
        ASSERT_FALSE(storedFile().hasKey(c.key)); // on by default, never stored
        // Cleared in each round, so that exactly one tap sound is expected per row and a volume
        // call from opening the screen cannot satisfy the check below.
        engine.audio().clearEvents();
        tap(options->rowButton(c.row, c.ok));
        EXPECT_EQ(storedFile().getFloatForKey(c.key, -1), c.stored) << c.key;
        EXPECT_EQ(options->rowStates(c.row), (OptionRows::States{1, 2}));
        EXPECT_EQ(plays("sfx/sfx_pick_ok_btn_2.mp3"), 1u);
        const auto volumeCall = c.row == OptionRows::kMusicRow ? RecordingAudioEngine::Call::SetMusicVolume
                                                               : RecordingAudioEngine::Call::SetEffectsVolume;
        // Looks for at least one call with the expected volume and does not mind others: the rule
        // is that the tap applies the volume again although it has not changed.
        EXPECT_TRUE(std::any_of(engine.audio().events().begin(), engine.audio().events().end(),
                                [&](const auto& e) { return e.call == volumeCall && e.volume == c.stored; }))
            << c.key;
    }
}

// ---- leaving ---------------------------------------------------------------------------------

TEST_F(OptionsTest, TheStackDepthAfterRepeatedOptionsAndCreditsRounds) {
    engine.launch(menuStandIn);
    ASSERT_EQ(Director::instance().sceneStackSize(), 1u);
    // Two ways lead through the credits and two leave the options directly, each once by button
    // and once by back key. All four must end on the menu.
    const struct {
        const char* way;
        bool viaCredits;
        bool backKey;
    } ways[] = {
        {"credits, back button", true, false},
        {"credits, back key", true, true},
        {"resume", false, false},
        {"options, back key", false, true},
    };
    // Three rounds of four ways make twelve visits on one stack. A scene left behind by any of
    // them would show as a depth of 2 instead of 1 at the end of that visit.
    for (int round = 0; round < 3; ++round) {
        for (const auto& w : ways) {
            ASSERT_NE(openOptions(), nullptr) << w.way;
            EXPECT_EQ(Director::instance().sceneStackSize(), 2u) << w.way;
            if (w.viaCredits) {
                tapImage("UI/settings/btn_credits_1.png");
                engine.advance(0.6f);
                ASSERT_TRUE(running("KEPCredisScene")) << w.way;
                // The depth is still 2, so the credits take the place of the options instead of
                // lying on top of them. That is why one step back from the credits reaches the
                // menu.
                EXPECT_EQ(Director::instance().sceneStackSize(), 2u) << w.way;
                engine.advance(1.6f); // the back button has faded in
            }
            if (w.backKey) backKey();
            else tapImage(w.viaCredits ? "UI/btn_backtomain02_01.png" : "UI/btn_resume_01.png");
            engine.advance(0.1f);
            EXPECT_TRUE(running("MenuStandIn")) << w.way << ", round " << round;
            EXPECT_EQ(Director::instance().sceneStackSize(), 1u) << w.way << ", round " << round;
        }
    }
    // After twelve visits there is still exactly one menu: coming back uncovers the one underneath
    // and does not leave an extra one alive.
    EXPECT_EQ(MenuStandIn::alive, 1);
}

/// Options opened as the first scene (not pushed): leaving through resume (false) or through
/// the credits' back button (true).
class OptionsNotPushedTest : public OptionsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OptionsNotPushedTest, ANewMainMenuTakesOver) {
    // Here the options are the bottom of the stack, with nothing to return to, so leaving has to
    // bring a new main menu.
    engine.launch([] { return KEPOptionScene::scene(); });
    ASSERT_TRUE(running("KEPOptionScene"));
    if (GetParam()) {
        tapImage("UI/settings/btn_credits_1.png");
        // One wait for both the change to the credits and the back button's fade-in; the stack
        // test above spends the same 0.6 s and 1.6 s separately.
        engine.advance(2.2f);
        tapImage("UI/btn_backtomain02_01.png");
    } else {
        tapImage("UI/btn_resume_01.png");
    }
    engine.advance(0.6f);
    EXPECT_TRUE(running("KEPMainScene"));
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    // Together with the depth of 1 this shows that the only scene was replaced and not popped,
    // which would have left the director with nothing to run.
    EXPECT_FALSE(Director::instance().hasEnded());
}

// Bool() yields false and true, so the test runs once through resume and once through the credits.
INSTANTIATE_TEST_SUITE_P(ResumeOrCredits, OptionsNotPushedTest, ::testing::Bool());

TEST_F(OptionsTest, TwoWaysOutInOneFrameLeaveOnce) {
    engine.launch(menuStandIn);
    ASSERT_NE(openOptions(), nullptr);
    MenuItemSprite* resume = findMenuItemsShowing(runningScene(), "UI/btn_resume_01.png").at(0);
    // Taken while the options are still up, because the finger is lifted at this point after the
    // back key has already left them.
    const Vec2 at = resume->getWorldCenter();
    engine.touchDown(at);
    Director::instance().queueBackKey(); // leaves at once ...
    Director::instance().queueTouchEnded(0, at); // ... and the lifted finger still reaches resume
    engine.step();
    engine.advance(0.1f);
    EXPECT_TRUE(running("MenuStandIn"));
    // A second pop would have taken the menu as well, leaving a depth of 0 instead of 1.
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_FALSE(Director::instance().hasEnded());
    // The way-back sound is heard once, so the way out that comes second does nothing at all, not
    // even its sound.
    EXPECT_EQ(plays("sfx/sfx_home_back_btn_3_bal.mp3"), 1u);
}

TEST_F(OptionsTest, LogOutAndWhatItLeavesInTheDataFolder) {
    RecordingJavaLayer java;
    KEPManager::singleton()->setJavaLayer(&java);
    engine.launch(menuStandIn);
    auto& s = store();
    // Each sign-in value starts out different from what log-out leaves, so the checks below see a
    // real change.
    s.setStringForKey("loginState", "facebook");
    s.setBoolForKey("alreadyLoginFB", true);
    s.setIntegerForKey("guestId", 4711);
    s.setStringForKey("vorrelUserId", "vorrel-88");
    // Gives 3, 6 and so on up to 27; none is 0, so a 0 afterwards means the entry was reset.
    for (int i = 1; i <= 9; ++i) s.setIntegerForKey("NUM_CHIBI" + std::to_string(i), i * 3);
    s.setFloatForKey("bgm", 0);
    s.setBoolForKey("tutorialDiaryShow", true);
    s.flush();
    const auto& dir = engine.dir();
    // Only me.png and me.jpg belong to the signed-in player here. The friend's picture and
    // me.png.bak would catch a deletion that goes by extension or by the start of the name.
    for (const char* name : {"me.png", "me.jpg", "pm-assets1.zip", "pm-assets7.zip", "friend_1001.png", "me.png.bak"})
        dir.write(name, "bytes");
    // The manager and the connection each hold their own copy of the token, so both are filled
    // here and both must be empty after log-out.
    KEPManager::singleton()->receiveMsgFromJava("Login success:fb-token-1");
    KEPConnect::singleton()->reqLoginByFacebook("fb-token-1");
    engine.step();
    // Guards the test itself: if the tokens had not arrived, finding them empty later would prove
    // nothing.
    ASSERT_EQ(KEPManager::singleton()->getAccessToken(), "fb-token-1");
    ASSERT_EQ(KEPConnect::singleton()->getAccessToken(), "fb-token-1");

    KEPOptionScene* options = openOptions();
    ASSERT_TRUE(options->logOutButton()->isVisible());
    // Removes whatever was sent while signing in and opening the screen, so the list compared
    // below holds the log-out message alone.
    java.sent.clear();
    tapImage("UI/settings/btn_logout_1.png");

    // Everything from here to the file checks is expected right after the tap, before the fade
    // runs: log-out does not wait for the next screen.
    EXPECT_EQ(KEPManager::singleton()->getAccessToken(), "");
    EXPECT_EQ(KEPConnect::singleton()->getAccessToken(), "");
    EXPECT_EQ(java.sent, (std::vector<std::string>{"LogoutFB"}));
    EXPECT_EQ(plays("sfx/sfx_home_back_btn_3_bal.mp3"), 1u);
    const UserDefault file = storedFile();
    // The fallback is true, so false must come from the file. The next line adds that the key is
    // kept with the value false and not removed.
    EXPECT_FALSE(file.getBoolForKey("alreadyLoginFB", true));
    EXPECT_TRUE(file.hasKey("alreadyLoginFB"));
    EXPECT_EQ(file.getStringForKey("loginState"), "none");
    EXPECT_EQ(file.getIntegerForKey("guestId", -1), 0);
    EXPECT_EQ(file.getStringForKey("vorrelUserId", "?"), "");
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(file.getIntegerForKey("NUM_CHIBI" + std::to_string(i), -1), 0) << i;
    // What is not the sign-in stays.
    EXPECT_EQ(file.getFloatForKey("bgm", -1), 0.0f);
    EXPECT_TRUE(file.getBoolForKey("tutorialDiaryShow"));
    namespace fs = std::filesystem;
    EXPECT_FALSE(fs::exists(dir.file("me.png")));
    EXPECT_FALSE(fs::exists(dir.file("me.jpg")));
    for (const char* kept : {"pm-assets1.zip", "pm-assets7.zip", "friend_1001.png", "me.png.bak", "settings.txt"})
        EXPECT_TRUE(fs::exists(dir.file(kept))) << kept;

    engine.advance(5.05f); // the slow fade
    EXPECT_TRUE(running("KEPCheckVersion"));
    // The stack held the menu and the options, yet one scene is left: log-out replaces the whole
    // stack and not just its top.
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    // One more frame before the count, so the scenes just dropped have time to be destroyed.
    engine.step();
    EXPECT_EQ(MenuStandIn::alive, 0); // the menu underneath went with the stack
}

TEST_F(OptionsTest, LogOutWithNoPicturesCachedStillRestarts) {
    engine.launch(menuStandIn);
    // Any signed-in state will do; without one the button is hidden and tapImage would fail. This
    // test writes no me.png or me.jpg, so log-out must cope with finding none.
    store().setStringForKey("loginState", "guest");
    openOptions();
    tapImage("UI/settings/btn_logout_1.png");
    engine.advance(5.05f);
    EXPECT_TRUE(running("KEPCheckVersion"));
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
}

// ---- the credits -----------------------------------------------------------------------------

TEST_F(OptionsTest, TheCreditsSequence) {
    engine.launch(menuStandIn);
    openOptions();
    tapImage("UI/settings/btn_credits_1.png");
    engine.advance(0.5f);
    auto* credits = findByClass<KEPCredisScene>(runningScene(), "KEPCredisScene");
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->backButton()->isVisible());
    // The page starts 460 to the left of its place and slides in along x; y stays 45 throughout.
    EXPECT_EQ(credits->rightPage()->getPosition(), Vec2(-460, 45));

    engine.advance(1.2f); // 1.3 s in: the page is in and the button shows
    EXPECT_EQ(credits->rightPage()->getPosition(), Vec2(0, 45));
    EXPECT_TRUE(credits->backButton()->isVisible());
    EXPECT_EQ(credits->creditsView(), nullptr);

    engine.advance(0.6f); // 0.5 s later the credits start
    ScrollView* view = credits->creditsView();
    // Must be an ASSERT, as the lines below use the view. Just before this delay it was still
    // null.
    ASSERT_NE(view, nullptr);
    // The credits scroll by themselves; a finger must not be able to move them.
    EXPECT_FALSE(view->isTouchable());
    EXPECT_EQ(view->getViewSize(), Size(500, 600));
    EXPECT_EQ(view->getContainerSize(), Size(700, 750));
    EXPECT_EQ(view->getPosition(), Vec2(80, 120));
    auto* picture = findByClass<Sprite>(view->getContainer(), "Sprite");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPictureName(), "UI/credits/credits_all.png");
    // The picture starts far below the view and moves up to y 750, a way of about 3479 units.
    EXPECT_LT(picture->getPositionY(), -2700);

    engine.advance(30);
    // Half of the 60 s scroll: (-2729 + 750) / 2 is -989.5. At about 58 units a second, the
    // tolerance of 40 allows some 0.7 s for the start not falling exactly on a step.
    EXPECT_NEAR(picture->getPositionY(), (-2729 + 750) / 2.0f, 40);
    engine.advance(30.1f);
    EXPECT_EQ(picture->getPosition(), Vec2(0, 750));
    EXPECT_TRUE(hasLabel(credits, "Thank you for playing"));
    // The hints must not exist yet while the thank-you is up, so this checks the order of the two
    // and not just that both appear.
    EXPECT_FALSE(hasLabel(credits, "to return to the Main Menu."));

    engine.advance(5.1f); // thank-you in, held, out: the hints come
    for (const char* hint : {"Go on, hit that button on the right", "to return to the Main Menu.",
                             "There's nothing else to see here..."})
        EXPECT_TRUE(hasLabel(credits, hint)) << hint;
    engine.advance(3);
    tapImage("UI/btn_backtomain02_01.png"); // still there at the end
    engine.advance(0.1f);
    EXPECT_TRUE(running("MenuStandIn"));
}

} // namespace
