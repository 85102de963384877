// Runs the game without a window: fixed 1/60 s frames as fast as the machine goes, drawn
// only when a screenshot needs the picture.
#pragma once

#include <functional>

#include "ScriptTarget.h"

class GameApplication;

class HeadlessRunner : public ScriptTarget {
public:
    /// `app` receives background and foreground; may be null (engine-only runs).
    explicit HeadlessRunner(GameApplication* app = nullptr) : app_(app) {}

    bool stepFrame(bool draw) override;
    void enterBackground() override;
    void enterForeground() override;
    /// Takes the background (false) and foreground (true) changes in the application's
    /// place (a recording notes them, then passes them on).
    void setLifecycle(std::function<void(bool foreground)> lifecycle) { lifecycle_ = std::move(lifecycle); }

    /// Runs up to `frames` frames; stops early when the game ends.
    void runFrames(long frames);

private:
    GameApplication* app_;
    std::function<void(bool foreground)> lifecycle_;
};
