/*
 * Advances the match or freeze clock, then either gives time back and stops there or goes on to
 * happy time and the end check. Elapsed times and the warning persist between steps, while the
 * happy-time count comes in with the board state and leaves in the events.
 */
#include "match/MatchClock.h"

#include <algorithm>
#include <cmath>

MatchClock::Events MatchClock::step(float dt, const BoardState& board) {
    Events out;
    out.happyElapsed = board.happyElapsed;
    if (over_) return out;
    const float before = elapsed_;
    advanceMatchOrFreeze(dt, board, out);
    if (board.addTimePending) {
        giveBackTime(out);
        return out;
    }
    advanceHappyTime(dt, board, out);
    out.moved = elapsed_ != before;
    out.secondTurned = out.moved && std::trunc(elapsed_) != std::trunc(before);
    if (elapsed_ >= limits_.duration) {
        // Clamped so that the counter ends on 0 and not on a negative number.
        elapsed_ = limits_.duration;
        over_ = true;
        out.gameOver = true;
    }
    return out;
}

void MatchClock::advanceMatchOrFreeze(float dt, const BoardState& board, Events& out) {
    if (!board.freezeActive) {
        // Happy time and combos stop the match clock, but the warning is still checked below.
        if (!board.comboMoving && !board.happyTime) elapsed_ += dt;
        updateHurry(out);
        return;
    }
    out.freezeRunning = true;
    if (!board.comboMoving) freezeElapsed_ += dt;
    if (freezeElapsed_ > limits_.freezeDuration) {
        freezeElapsed_ = 0;
        out.freezeEnded = true;
    }
}

void MatchClock::updateHurry(Events& out) {
    const bool late = elapsed_ > limits_.duration - kHurrySeconds;
    // Reports only the crossing: in a 60 s match the warning starts just past 50 s.
    if (late && !hurry_) {
        hurry_ = true;
        out.hurryStarted = true;
    } else if (!late && hurry_) {
        hurry_ = false;
        out.hurryEnded = true;
    }
}

void MatchClock::giveBackTime(Events& out) {
    // Never goes below zero: 4 s elapsed becomes 0, not -6.
    elapsed_ = std::max(0.0f, elapsed_ - kAddTimeSeconds);
    out.timeGivenBack = true;
}

void MatchClock::advanceHappyTime(float dt, const BoardState& board, Events& out) const {
    if (!board.happyTime) return;
    if (!board.comboMoving) out.happyElapsed += dt;
    out.happyEnded = out.happyElapsed >= limits_.happyDuration;
}

void MatchClock::restart() {
    elapsed_ = 0;
    hurry_ = false;
    over_ = false;
}

int MatchClock::remainingSeconds() const { return static_cast<int>(limits_.duration - elapsed_); }

int MatchClock::totalSeconds() const { return static_cast<int>(limits_.duration); }

float MatchClock::percentage() const {
    if (limits_.duration <= 0) return 0;
    // Whole seconds make the fill drop in steps, together with the counter.
    return static_cast<float>(remainingSeconds()) * 100 / limits_.duration;
}
