#include "support/HeadlessEngine.h"

#include "app/KEPGlobal.h"
#include "app/KEPRandom.h"
#include "audio/AudioEngine.h"
#include "nodes/ReleasePool.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "startup/KEPAssetPacks.h"
#include "render/sdl/SdlRenderer.h"
#include "text/FontCache.h"

namespace engine::test {

HeadlessEngine::HeadlessEngine() {
    auto& files = FileUtils::instance();
    files.setResourceRoot(PLUMETTE_CONTENT_DIR);
    files.setSearchPaths({"android"});
    files.setWritablePath(dir_.path());
    KEPAssetPacks::instance().detach(); // packs another test installed stay out of this one
    UserDefault::instance().setFilePath(dir_.file("settings.txt"));
    ContentMisses::instance().clear();
    FontCache::instance().clear(); // fonts belong to the content of one run
    KEPGlobal::maxBeadsCol = 6;    // a match with the remove power-up sets five
    KEPRandom::setFixedSeed(1);    // boards, monsters and particles repeat run after run; tests may pick another
    auto audio = std::make_unique<RecordingAudioEngine>(files, ContentMisses::instance());
    audio_ = audio.get();
    AudioEngine::setInstance(std::move(audio));
    Director::instance().reset();
    renderer_ = SdlRenderer::createOffscreen(640, 960);
    Director::instance().setRenderer(renderer_.get());
}

HeadlessEngine::~HeadlessEngine() {
    UserDefault::instance().flush(); // while the temporary directory still exists
    Director::instance().reset();
    Director::instance().setRenderer(nullptr);
    ReleasePool::instance().drain();
    AudioEngine::setInstance(nullptr);
}

void HeadlessEngine::launch(GameApplication::SceneFactory firstScene) {
    if (firstScene) app_.setFirstSceneFactory(std::move(firstScene));
    app_.applicationDidFinishLaunching();
    advance(0.6f); // the opening fade
}

void HeadlessEngine::step(int frames, bool draw) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop(kFrame, draw);
}

void HeadlessEngine::advance(float seconds, bool draw) { step(int(seconds / kFrame + 0.5f), draw); }

void HeadlessEngine::touchDown(Vec2 p, int id) {
    Director::instance().queueTouchBegan(id, p);
    step();
}

void HeadlessEngine::touchMove(Vec2 p, int id) {
    Director::instance().queueTouchMoved(id, p);
    step();
}

void HeadlessEngine::touchUp(Vec2 p, int id) {
    Director::instance().queueTouchEnded(id, p);
    step();
}

bool HeadlessEngine::screenshot(const std::string& path) {
    Director::instance().drawScene();
    return renderer_->saveScreenshot(path);
}

} // namespace engine::test
