#include "settings/KEPMenuReturn.h"

#include "director/Director.h"
#include "director/TransitionFade.h"
#include "startup/KEPCheckVersion.h"
#include "startup/KEPMainScene.h"

void KEPMenuReturn::backToMainMenu(bool popOnExit) {
    auto& director = engine::Director::instance();
    // Popping the last scene would end the game; with nothing underneath, open a menu instead.
    if (popOnExit && director.sceneStackSize() > 1) director.popScene();
    else director.replaceScene(engine::TransitionFade::create(kFadeSeconds, KEPMainScene::scene()));
}

void KEPMenuReturn::restartFromVersionCheck() {
    auto& director = engine::Director::instance();
    director.popToRootScene();
    director.replaceScene(engine::TransitionFade::create(kRestartFadeSeconds, KEPCheckVersion::scene()));
}
