/*
 * Calls the registered listeners once a second from the director's scheduler.
 */
#include "app/NodeTick.h"

#include "director/Director.h"

namespace {
constexpr float kTickSeconds = 1.0f;
engine::RefPtr<NodeTick> _tick; // retained for the life of the process
} // namespace

void NodeTick::updateTick(float) {
    ++ticks_;
    // Looping over a copy lets a listener call addListener(); the newcomer first runs on the next
    // tick.
    auto listeners = listeners_;
    for (auto& fn : listeners) fn();
}

// Null until start() has run.
NodeTick* NodeTick::shared() { return _tick.get(); }

void NodeTick::start() {
    if (!_tick) _tick = engine::makeRef<NodeTick>();
    NodeTick* tick = _tick.get();
    engine::Director::instance().scheduler().schedule(tick, "updateTick", [tick](float dt) { tick->updateTick(dt); },
                                                      kTickSeconds, engine::Scheduler::kRepeatForever, 0, false);
}
