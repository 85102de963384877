// Per-frame updates and interval / one-shot timers, keyed by target and name.
// Targets are not retained: a node unschedules itself when it is destroyed or cleaned up.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Fn = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    /// Calls fn every `interval` seconds (0: every frame) after `delay`, 1 + repeat times in all.
    /// Scheduling an existing (target, key) replaces it.
    void schedule(const void* target, const std::string& key, Fn fn, float interval, unsigned repeat, float delay,
                  bool paused);
    /// Per-frame update; these run before timers, lower priority first.
    void scheduleUpdate(const void* target, Fn fn, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Scales every dt (0 stops time, as when the director pauses).
    void setTimeScale(float s) { timeScale_ = s; }
    float timeScale() const { return timeScale_; }

    /// Runs updates then timers. Entries removed during the tick are not called again;
    /// entries added during the tick first run on the next one.
    void update(float dt);

private:
    struct Timer {
        const void* target;
        std::string key;
        Fn fn;
        float interval, delay, elapsed = 0;
        unsigned repeat, timesCalled = 0;
        bool paused, dead = false, started = false;
    };
    struct Update {
        const void* target;
        Fn fn;
        int priority;
        bool paused, dead = false;
    };
    void fireTimer(Timer& t, float dt);
    void sweep();

    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    std::vector<Timer> pendingTimers_;
    std::vector<Update> pendingUpdates_;
    bool ticking_ = false;
    float timeScale_ = 1.0f;
};

} // namespace engine
