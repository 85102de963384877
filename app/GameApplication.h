// The application object: launch, background and foreground, as the shell calls them.
#pragma once

#include <functional>

#include "base/RefPtr.h"
#include "nodes/Scene.h"

class GameApplication {
public:
    GameApplication();
    virtual ~GameApplication() = default;

    /// The start-up sequence: design screen, resource set, file search order, first scene,
    /// one-second tick. Returns success to the shell.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;
    /// Replaces the game's own start (the splash, and the version check as the way back from
    /// the connection-error screen) by one scene for both: the developer's direct entries.
    void setFirstSceneFactory(SceneFactory f) {
        firstScene_ = f;
        restartScene_ = std::move(f);
    }

private:
    void chooseResourceSet();
    void setSearchOrder();
    SceneFactory firstScene_;   ///< the scene the game opens with
    SceneFactory restartScene_; ///< where the connection-error screen leads back to
};
