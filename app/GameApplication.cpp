/*
 * Takes the game from launch to its first scene and carries it through background and foreground.
 * Launch fills the shared sizes in KEPGlobal, sets the file search list, and only then builds the
 * opening scene from a stored factory. Going to the background stops the render loop and the audio
 * and flushes the settings; coming back restarts loop and audio before the ForegroundNotice hooks
 * run.
 */
#include "app/GameApplication.h"

#include <cfloat>
#include <cmath>

#include "app/ForegroundNotice.h"
#include "app/KEPGlobal.h"
#include "app/NodeTick.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/KEPManager.h"
#include "director/Director.h"
#include "director/TransitionFade.h"
#include "match/KEPGameOverScene.h"
#include "match/KEPPauseScreen.h"
#include "net/KEPConnect.h"
#include "progression/KEPTutorial.h"
#include "startup/KEPAssetPacks.h"
#include "startup/KEPConnErrorScene.h"
#include "startup/KEPCheckVersion.h"
#include "startup/KEPSplashScene.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {
struct ResourceSet {
    engine::Size design;
    float beadSize;
};
// Candidates in order; on a tie the earlier one stays.
constexpr ResourceSet kResourceSets[] = {{{320, 480}, 40}, {{640, 960}, 80}};
constexpr float kDesignWidth = 640, kDesignHeight = 960;
constexpr float kFadeSeconds = 0.5f;
} // namespace

// The factories only name the scenes; neither scene is built before its factory is called.
GameApplication::GameApplication()
    : firstScene_([] { return KEPSplashScene::scene(); }), restartScene_([] { return KEPCheckVersion::scene(); }) {}

bool GameApplication::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    if (!director.renderer()) engine::log("no drawing view attached; running without pictures");
    // Must come before chooseResourceSet(), which divides this size: left at 0 x 0, every scale
    // would be 0 and so would the bead size.
    KEPGlobal::screenSize = engine::Size(kDesignWidth, kDesignHeight);
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    chooseResourceSet();
    setSearchOrder();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    // Both factories are read during launch, this one called and restartScene_ handed on below, so
    // setFirstSceneFactory() has to be called beforehand to take effect.
    director.runWithScene(engine::TransitionFade::create(kFadeSeconds, firstScene_()));
    NodeTick::start();
    KEPConnect::attachTick();
    KEPConnErrorScene::setBackSceneFactory(restartScene_);
    KEPGameOverScene::setTutorialFactory(&KEPTutorial::createShowing);
    return true;
}

// Picks the set whose scale is nearest to 1. For 640 x 960, the first gives min(2, 2) = 2, a
// distance of 1; the second gives 1, a distance of 0, and wins, so scaleFactor is 1 and beadSize
// 80 * 1 = 80.
void GameApplication::chooseResourceSet() {
    float best = FLT_MAX;
    int chosen = -1;
    float chosenScale = 1;
    for (int i = 0; i < int(std::size(kResourceSets)); ++i) {
        const auto& r = kResourceSets[i];
        float scale = std::fmin(KEPGlobal::screenSize.width / r.design.width, KEPGlobal::screenSize.height / r.design.height);
        if (std::fabs(1 - scale) < best) {
            best = std::fabs(1 - scale);
            chosen = i;
            chosenScale = scale;
        }
    }
    KEPGlobal::scaleFactor = chosenScale;
    KEPGlobal::beadSize = kResourceSets[chosen].beadSize * chosenScale;
}

void GameApplication::setSearchOrder() {
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({"android"});
    std::string writable = files.writablePath();
    engine::log("writable path %s", writable.c_str());
    // The writable directory goes in front of the paths already set, which are copied over because
    // the second setSearchPaths() call passes the whole list.
    std::vector<std::string> order{writable};
    for (const auto& p : files.searchPaths()) {
        engine::log("search path %s", p.c_str());
        order.push_back(p);
    }
    files.setSearchPaths(order);
    KEPAssetPacks::instance().attach(engine::FileUtils::instance());
}

void GameApplication::applicationDidEnterBackground() {
    // A running match comes back paused, its clock where it was. During the countdown (pause
    // button still off) it is not paused; the stopped loop holds the countdown meanwhile.
    if (KEPPauseScreen* pause = KEPManager::singleton()->getPauseScreen()) pause->pauseByApp();
    auto& director = engine::Director::instance();
    // A finger down as the application leaves is lifted: a chain being drawn is dropped.
    director.touchDispatcher().cancelAll();
    director.stopAnimation();
    auto& audio = engine::AudioEngine::instance();
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    engine::UserDefault::instance().flush(); // the process may be killed while in the background
}

// Restarts the loop and the audio only; a match paused on the way out is not resumed here.
void GameApplication::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    auto& audio = engine::AudioEngine::instance();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    ForegroundNotice::notify();
}
