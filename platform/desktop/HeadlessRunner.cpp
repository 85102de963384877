#include "HeadlessRunner.h"

#include "app/GameApplication.h"
#include "director/Director.h"

bool HeadlessRunner::stepFrame(bool draw) {
    auto& director = engine::Director::instance();
    if (director.hasEnded()) return false;
    director.mainLoop(kFrameSeconds, draw);
    return true;
}

void HeadlessRunner::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessRunner::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

void HeadlessRunner::runFrames(long frames) {
    for (long i = 0; i < frames && stepFrame(false); ++i) {
    }
}
