// Plays finger gestures into the director as touch id 0: taps and drags in design
// coordinates, one frame per queued event so the game sees every move.
#pragma once

#include <functional>
#include <vector>

#include "math/Vec2.h"

class TouchGestures {
public:
    /// Longest straight move between two queued positions, in design points.
    static constexpr float kMaxMoveStep = 20;
    static constexpr int kTouchId = 0;
    /// Runs one frame; false when the game can no longer run frames.
    using FrameFn = std::function<bool()>;

    explicit TouchGestures(FrameFn frame) : frame_(std::move(frame)) {}

    /// Down, a frame, up, a frame. False when a frame failed.
    bool tap(engine::Vec2 point);
    /// Down at the first point, interpolated moves through the rest, then up at the last
    /// unless `hold`, which leaves the finger down for release(). Ends a held finger first.
    bool drag(const std::vector<engine::Vec2>& points, bool hold);
    /// Lifts a held finger where it is, then a frame. False when no finger is down or the
    /// frame failed.
    bool release();
    bool isHolding() const { return holding_; }

private:
    bool moveTo(engine::Vec2 to);

    FrameFn frame_;
    engine::Vec2 position_;
    bool holding_ = false;
};
