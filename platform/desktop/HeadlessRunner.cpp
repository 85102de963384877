/*
 * Steps the director by a fixed frame time until it reports that the game has ended. Background
 * and foreground changes go to the lifecycle hook when one is set, otherwise to the application.
 */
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
    if (lifecycle_) lifecycle_(false);
    else if (app_) app_->applicationDidEnterBackground();
}

void HeadlessRunner::enterForeground() {
    if (lifecycle_) lifecycle_(true);
    else if (app_) app_->applicationWillEnterForeground();
}

void HeadlessRunner::runFrames(long frames) {
    for (long i = 0; i < frames && stepFrame(false); ++i) {
    }
}
