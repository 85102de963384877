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

    /// Builds the first scene (the default is the game's own; the shell may override it).
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;
    void setFirstSceneFactory(SceneFactory f) { firstScene_ = std::move(f); }

private:
    void chooseResourceSet();
    void setSearchOrder();
    SceneFactory firstScene_;
};
