// The one-second tick that drives the countdowns of the player data. Lives for the whole
// process and is scheduled on the director's scheduler, so it stands still whenever the render
// loop does (the application in the background).
#pragma once

#include <functional>
#include <vector>

#include "base/Ref.h"

class NodeTick : public engine::Ref {
public:
    /// Counts the tick and runs the registered countdowns.
    void updateTick(float dt);
    unsigned ticks() const { return ticks_; }
    /// Countdowns (the player data store's wait times) that run on every tick.
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }

    /// The process-wide instance, created and scheduled at launch.
    static NodeTick* shared();
    static void start();

private:
    unsigned ticks_ = 0;
    std::vector<std::function<void()>> listeners_;
};
