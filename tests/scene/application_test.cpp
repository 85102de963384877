// Start-up, the file search order and the background / foreground cycle of the application.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/KEPGlobal.h"
#include "app/NodeTick.h"
#include "director/Director.h"
#include "platform/FileUtils.h"
#include "startup/KEPConnErrorScene.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with its own engine and
    // must call launch() before it reads anything from the running game.
    engine::test::HeadlessEngine engine;
};

TEST_F(ApplicationTest, LaunchFixesTheDesignScreenAndTheLargeResourceSet) {
    // Has to exist before launch(), because the two lines looked up at the end are logged while
    // the game starts.
    engine::test::LogCapture log;
    engine.launch();
    EXPECT_EQ(KEPGlobal::screenSize, engine::Size(640, 960));
    EXPECT_FLOAT_EQ(KEPGlobal::scaleFactor, 1.0f);
    EXPECT_FLOAT_EQ(KEPGlobal::beadSize, 80.0f);
    EXPECT_EQ(engine::Director::instance().getWinSize(), engine::Size(640, 960));
    EXPECT_DOUBLE_EQ(engine::Director::instance().getAnimationInterval(), 1.0 / 60);
    ASSERT_NE(engine::Director::instance().getRunningScene(), nullptr);
    const auto& lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "writable path " + engine.dir().path()), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "search path android/"), lines.end());
}

TEST_F(ApplicationTest, WritableDirectoryComesFirstInTheSearchOrder) {
    engine.launch();
    auto& files = engine::FileUtils::instance();
    ASSERT_EQ(files.searchPaths().front(), engine.dir().path());
    auto builtIn = files.readText("beads.plist");
    ASSERT_TRUE(builtIn.has_value());
    // The same name is read before and after this write, so the last check passes only if the
    // lookup notices a file that appeared later and prefers it.
    engine.dir().write("beads.plist", "downloaded");
    EXPECT_EQ(files.readText("beads.plist").value_or(""), "downloaded");
}

TEST_F(ApplicationTest, NothingCountsDownInTheBackground) {
    engine.launch();
    NodeTick* tick = NodeTick::shared();
    ASSERT_NE(tick, nullptr);
    // Later checks are relative to this value, so ticks counted during start-up do not matter.
    unsigned start = tick->ticks();
    engine.advance(2.05f);
    EXPECT_EQ(tick->ticks(), start + 2);

    engine.app().applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    engine.advance(5.0f);
    EXPECT_EQ(tick->ticks(), start + 2);

    engine.app().applicationWillEnterForeground();
    // The tick stood at 2.05 s when the game was paused; one more second takes it to 3.05 s and
    // exactly one further tick. The five background seconds are not made up.
    engine.advance(1.0f);
    EXPECT_EQ(tick->ticks(), start + 3);

    using Call = engine::RecordingAudioEngine::Call;
    std::vector<Call> calls;
    for (auto& e : engine.audio().events()) calls.push_back(e.call);
    // Gives the index of the first such call, or calls.size() when there is none. The last check
    // below proves that ResumeMusic happened, and the strict order then proves the other three as
    // well.
    auto at = [&](Call c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
    EXPECT_LT(at(Call::PauseAllEffects), at(Call::PauseMusic));
    EXPECT_LT(at(Call::PauseMusic), at(Call::ResumeAllEffects));
    EXPECT_LT(at(Call::ResumeAllEffects), at(Call::ResumeMusic));
    EXPECT_LT(at(Call::ResumeMusic), long(calls.size()));
}

} // namespace

// The game opens on its splash, and the connection-error screen leads back into the version
// check (not the splash, not the match entry).
TEST_F(ApplicationTest, TheGameOpensOnTheSplashAndErrorsLeadBackToTheVersionCheck) {
    engine.launch();
    engine.advance(0.6f);
    auto& director = engine::Director::instance();
    auto holds = [&](const char* cls) {
        bool found = false;
        director.getRunningScene()->walk([&](engine::Node* n) { found = found || std::string(n->className()) == cls; });
        return found;
    };
    EXPECT_TRUE(holds("KEPSplashScene"));
    director.replaceScene(KEPConnErrorScene::scene());
    // Lets the scene change take effect before the running scene is read.
    engine.step(2);
    auto* error = dynamic_cast<KEPConnErrorScene*>(director.getRunningScene()->getChildren().front().get());
    ASSERT_NE(error, nullptr);
    // Calls the handler directly instead of sending a touch, so the test does not depend on where
    // the button sits.
    error->onTapBack();
    engine.advance(0.6f);
    EXPECT_TRUE(holds("KEPCheckVersion"));
}
