/*
 * Switches visibility from progress alone, so skipped frames cannot upset the rhythm. The
 * visibility saved at start is put back at the end and on stop.
 */
#include "actions/Blink.h"

#include <algorithm>
#include <cmath>

#include "nodes/Node.h"

namespace engine {

RefPtr<Blink> Blink::create(float duration, unsigned times) { return makeRef<Blink>(duration, times); }

Blink::Blink(float duration, unsigned times) : times_(times) { setDuration(std::max(0.0f, duration)); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    // Also keeps zero times away from the division below.
    if (t >= 1 || times_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one slice: hidden for its first half, shown for its second.
    const float slice = 1.0f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: t = 0.2 hides, 0.3 shows, 0.6 hides again.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

RefPtr<Action> Blink::clone() const { return create(duration_, times_); }

} // namespace engine
