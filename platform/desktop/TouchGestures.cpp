/*
 * Queues touch events on the director and runs a frame after each. position_ and holding_ carry a
 * held finger from one gesture to the next; a tap, or a drag with points, lifts it first.
 */
#include "TouchGestures.h"

#include <algorithm>
#include <cmath>

#include "director/Director.h"

using engine::Director;
using engine::Vec2;

bool TouchGestures::tap(Vec2 point) {
    if (holding_ && !release()) return false;
    Director::instance().queueTouchBegan(kTouchId, point);
    if (!frame_()) return false;
    Director::instance().queueTouchEnded(kTouchId, point);
    return frame_();
}

bool TouchGestures::drag(const std::vector<Vec2>& points, bool hold) {
    if (points.empty()) return true;
    if (holding_ && !release()) return false;
    Director::instance().queueTouchBegan(kTouchId, points.front());
    position_ = points.front();
    holding_ = true;
    if (!frame_()) return false;
    for (size_t i = 1; i < points.size(); ++i) {
        if (!moveTo(points[i])) return false;
    }
    return hold || release();
}

bool TouchGestures::moveTo(Vec2 to) {
    const Vec2 from = position_;
    const Vec2 delta = to - from;
    // A move of 50 points gives ceil(2.5) = 3 steps of about 16.7; a zero-length move still queues
    // one.
    const int steps = std::max(1, static_cast<int>(std::ceil(delta.length() / kMaxMoveStep)));
    for (int k = 1; k <= steps; ++k) {
        // Measured from the start point, not added up, so rounding errors do not accumulate.
        position_ = from + delta * (static_cast<float>(k) / static_cast<float>(steps));
        Director::instance().queueTouchMoved(kTouchId, position_);
        if (!frame_()) return false;
    }
    return true;
}

bool TouchGestures::release() {
    if (!holding_) return false;
    // Cleared before the frame, so the finger counts as lifted even when that frame fails.
    holding_ = false;
    Director::instance().queueTouchEnded(kTouchId, position_);
    return frame_();
}
