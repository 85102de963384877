// The match clock's rules apart from the drawing: the match clock, the freeze clock and the
// happy-time clock stepped frame by frame from the board's flags, the last-ten-seconds warning,
// the time given back by the add-time power-up and the end of the match. Each step returns
// what changed, for the time bar to show. All times are seconds.
#pragma once

class MatchClock {
public:
    /// Seconds the add-time power-up gives back; the warning covers the last kHurrySeconds.
    static constexpr float kAddTimeSeconds = 10.0f;
    static constexpr float kHurrySeconds = 10.0f;

    struct Limits {
        float duration = 60;       ///< the match length D
        float freezeDuration = 5;  ///< how long one freeze holds the match clock
        float happyDuration = 10;  ///< how long happy time lasts
    };
    /// The board's flags in this frame.
    struct BoardState {
        bool freezeActive = false;
        bool happyTime = false;
        float happyElapsed = 0;
        bool comboMoving = false;   ///< a combo wave runs: every clock stands still
        bool addTimePending = false;
    };
    /// What one step changed.
    struct Events {
        bool hurryStarted = false, hurryEnded = false;
        bool freezeRunning = false; ///< the freeze held the match clock in this step
        bool freezeEnded = false;   ///< the freeze has run its length: clear the board's flag
        bool timeGivenBack = false; ///< add time: the rest of this step did not run
        float happyElapsed = 0;     ///< the board's happy time after this step
        bool happyEnded = false;    ///< happy time has run its length
        bool moved = false;         ///< the match clock advanced
        bool secondTurned = false;  ///< ... into another whole second
        bool gameOver = false;      ///< the clock has run out (once; see restart)
    };

    MatchClock() = default;
    explicit MatchClock(Limits limits) : limits_(limits) {}
    void setLimits(Limits limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }

    Events step(float dt, const BoardState& board);
    /// The one-time offer's extra time: the whole length again, warning off, running again
    /// after a game over.
    void restart();

    float elapsed() const { return elapsed_; }
    float freezeElapsed() const { return freezeElapsed_; }
    bool hurry() const { return hurry_; }
    /// The clock has run out and steps do nothing until restart().
    bool isOver() const { return over_; }
    /// Whole seconds left and of the whole match, as the counter shows them.
    int remainingSeconds() const;
    int totalSeconds() const;
    /// The bar's fill for the whole seconds left, 0..100.
    float percentage() const;

private:
    void advanceMatchOrFreeze(float dt, const BoardState& board, Events& out);
    void updateHurry(Events& out);
    void giveBackTime(Events& out);
    void advanceHappyTime(float dt, const BoardState& board, Events& out) const;

    Limits limits_;
    float elapsed_ = 0;
    float freezeElapsed_ = 0;
    bool hurry_ = false;
    bool over_ = false;
};
