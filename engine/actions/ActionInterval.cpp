#include "actions/Action.h"

#include <algorithm>

namespace engine {

// The first tick only starts the clock, so a freshly started action shows its initial state
// before any time passes; afterwards progress is elapsed / duration, clamped to 0..1.
void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    const float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(t);
}

} // namespace engine
