// The match clock's rules over stepped time: the match, freeze and happy-time clocks and how
// they hold each other, the last-ten-seconds warning, time given back and the end of the match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchClock.h"

namespace {

constexpr float kStep = 0.25f; // exact in binary, so sums of steps compare exactly

/// The board's side: keeps its flags and clears them the way the board and the match scene do
/// when the clock reports.
struct Board {
    MatchClock::BoardState state;
    int gameOvers = 0, happyEnds = 0, freezeEnds = 0, givenBack = 0, hurryStarts = 0, hurryEnds = 0;

    // The clock sees the flags as they stood before the step. What its events clear here reaches
    // it with the next step, as it would in the match.
    void step(MatchClock& clock) {
        const MatchClock::Events e = clock.step(kStep, state);
        state.addTimePending = false; // one tap gives back once
        // The happy-time count is kept on the board: the clock's new value is stored here and
        // handed back in with the next step.
        if (state.happyTime) state.happyElapsed = e.happyElapsed;
        if (e.happyEnded) {
            state.happyTime = false;
            state.happyElapsed = 0;
            ++happyEnds;
        }
        if (e.freezeEnded) {
            state.freezeActive = false;
            ++freezeEnds;
        }
        givenBack += e.timeGivenBack;
        // Adding the flags up counts the steps that reported them, so an event reported twice
        // would show as 2 and fail a case that expects it once.
        gameOvers += e.gameOver;
        hurryStarts += e.hurryStarted;
        hurryEnds += e.hurryEnded;
    }
};

/// Seconds of steps; the flags are set on the board when the phase begins.
struct Phase {
    float seconds;
    bool freeze = false, happy = false, combo = false, addTime = false, restart = false;
};

// Filled by position: three times, three flags, then six counters. In the row ending 0, 0, 0, 0, 1
// the last number is hurryStarts. Whatever a row leaves out is expected to be zero or false.
struct Expect {
    float elapsed, freezeElapsed = 0, happyElapsed = 0;
    bool hurry = false, freezeActive = false, happyTime = false;
    int gameOvers = 0, happyEnds = 0, freezeEnds = 0, givenBack = 0, hurryStarts = 0, hurryEnds = 0;
};

struct Case {
    const char* name;
    MatchClock::Limits limits;
    std::vector<Phase> phases;
    Expect expect;
};

// In order: the match length, the freeze length and the happy-time length, in seconds.
constexpr MatchClock::Limits kMinute{60, 5, 10};
constexpr MatchClock::Limits kLong{100, 5, 10};      // chibi 2 with dress 29
constexpr MatchClock::Limits kLongHappy{60, 5, 15};  // chibi 1

TEST(MatchClock, CasesOverSteppedTime) {
    // Two rows worked out. A freeze of 6 s is 24 steps: it ends on the 21st, at 5.25 s, and the
    // last three move the clock from 10 to 10.75. Added time acts after the step is counted: 95 +
    // 0.25 - 10 = 85.25, and one more step makes 85.5. From 5 s the result would be negative, so
    // it stops at 0 and the last second gives 1.
    const Case cases[] = {
        {"runs down", kLong, {{30}}, {30}},
        {"no warning at D - 10", kMinute, {{50}}, {50}},
        {"warning once past D - 10", kMinute, {{55}}, {55, 0, 0, true, false, false, 0, 0, 0, 0, 1}},
        {"add time early gives back only what was used", kMinute, {{5}, {kStep, false, false, false, true}, {1}},
         {1, 0, 0, false, false, false, 0, 0, 0, 1}},
        {"add time late ends the warning", kLong, {{95}, {kStep, false, false, false, true}, {kStep}},
         {85.5f, 0, 0, false, false, false, 0, 0, 0, 1, 1, 1}},
        {"a freeze holds the match clock", kMinute, {{10}, {5, true}}, {10, 5, 0, false, true}},
        {"a freeze ends just past its length", kMinute, {{10}, {6, true}}, {10.75f, 0, 0, false, false, false, 0, 0, 1}},
        {"happy time holds the match clock", kMinute, {{10}, {4, false, true}}, {10, 0, 4, false, false, true}},
        {"a freeze during happy time: happy time keeps counting", kMinute, {{10}, {3, false, true}, {4, true}},
         {10, 4, 7, false, true, true}},
        {"a combo wave holds the match clock", kMinute, {{10}, {3, false, false, true}}, {10}},
        {"a combo wave holds the freeze and happy time too", kMinute, {{10}, {2, true, true}, {3, false, false, true}},
         {10, 2, 2, false, true, true}},
        {"happy time with chibi 1 runs 15 s", kLongHappy, {{10}, {14.75f, false, true}}, {10, 0, 14.75f, false, false, true}},
        {"happy time with chibi 1 ends at 15 s", kLongHappy, {{10}, {16, false, true}},
         {11, 0, 0, false, false, false, 0, 1}},
        {"happy time ends at 10 s otherwise", kMinute, {{10}, {11, false, true}}, {11, 0, 0, false, false, false, 0, 1}},
        {"not over a step before D", kMinute, {{60 - kStep}}, {60 - kStep, 0, 0, true, false, false, 0, 0, 0, 0, 1}},
        {"over once when the clock reaches D", kMinute, {{61}}, {60, 0, 0, true, false, false, 1, 0, 0, 0, 1}},
        {"a clock run out stands still", kMinute, {{61}, {5, true, true}}, {60, 0, 0, true, true, true, 1, 0, 0, 0, 1}},
        {"extra time restarts it from the whole length", kMinute, {{61}, {1, false, false, false, false, true}, {60}},
         {60, 0, 0, true, false, false, 2, 0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        MatchClock clock(c.limits);
        Board board;
        for (const Phase& p : c.phases) {
            // Restarting comes before the phase's steps. In the last row 1 s and 60 s follow it,
            // so the clock runs out a second time and gameOvers reaches 2.
            if (p.restart) clock.restart();
            // A freeze, like happy time below, stays on through later phases until the clock
            // reports its end. That is how a freeze phase can follow a happy-time phase with both
            // running.
            board.state.freezeActive |= p.freeze;
            if (p.happy && !board.state.happyTime) board.state.happyTime = true;
            // Assigned rather than added, so a combo wave lasts only for the phase that names it.
            board.state.comboMoving = p.combo;
            // Set once per phase; Board::step clears it after the first step, so a longer phase
            // would still give time back once.
            board.state.addTimePending = p.addTime;
            // Adding a half before the cast rounds to the nearest step: 14.75 s gives 59 steps.
            for (int i = 0; i < int(p.seconds / kStep + 0.5f); ++i) board.step(clock);
        }
        const Expect& x = c.expect;
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(clock.elapsed(), x.elapsed);
        EXPECT_FLOAT_EQ(clock.freezeElapsed(), x.freezeElapsed);
        EXPECT_FLOAT_EQ(board.state.happyElapsed, x.happyElapsed);
        EXPECT_EQ(clock.hurry(), x.hurry);
        EXPECT_EQ(board.state.freezeActive, x.freezeActive);
        EXPECT_EQ(board.state.happyTime, x.happyTime);
        EXPECT_EQ(board.gameOvers, x.gameOvers);
        // A reported end alone is not enough: after a restart the clock counts as over only when
        // it has reached its length again.
        EXPECT_EQ(clock.isOver(), x.gameOvers > 0 && x.elapsed >= c.limits.duration);
        EXPECT_EQ(board.happyEnds, x.happyEnds);
        EXPECT_EQ(board.freezeEnds, x.freezeEnds);
        EXPECT_EQ(board.givenBack, x.givenBack);
        EXPECT_EQ(board.hurryStarts, x.hurryStarts);
        EXPECT_EQ(board.hurryEnds, x.hurryEnds);
    }
}

TEST(MatchClock, CounterAndFillShowWholeSecondsLeft) {
    struct Row {
        MatchClock::Limits limits;
        float elapsed;
        int remaining, total;
        // Worked out from the whole seconds left, not from the exact time: at 0.5 of 70 seconds
        // the fill is 69 * 100 / 70, about 98.57, and not 69.5 * 100 / 70.
        float percentage;
    } rows[] = {
        {kLong, 0, 100, 100, 100},
        {kLong, 0.25f, 99, 100, 99},      // a started second no longer counts
        {{70, 5, 10}, 0.5f, 69, 70, 69 * 100.0f / 70},
        {kMinute, 59.75f, 0, 60, 0},
        {kMinute, 61, 0, 60, 0},          // held at D
    };
    for (const Row& r : rows) {
        MatchClock clock(r.limits);
        // An empty board state holds nothing, so each step moves the clock until its end. In the
        // 61 s row the last four of 244 steps change nothing.
        for (int i = 0; i < int(r.elapsed / kStep + 0.5f); ++i) clock.step(kStep, {});
        SCOPED_TRACE(r.elapsed);
        EXPECT_EQ(clock.remainingSeconds(), r.remaining);
        EXPECT_EQ(clock.totalSeconds(), r.total);
        EXPECT_FLOAT_EQ(clock.percentage(), r.percentage);
    }
}

// Of the 16 steps, numbers 9 to 12 are held by happy time, which leaves 12 moving steps, or three
// seconds.
TEST(MatchClock, ReportsEachNewWholeSecondOnlyWhileTheClockMoves) {
    MatchClock clock(kMinute);
    std::vector<float> turnedAt;
    MatchClock::BoardState board;
    for (int i = 1; i <= 16; ++i) {
        board.happyTime = i > 8 && i <= 12; // one second of happy time in the middle
        const MatchClock::Events e = clock.step(kStep, board);
        EXPECT_EQ(e.moved, !board.happyTime) << "step " << i;
        // Steps 4, 8 and 16 turn a second. The held steps after the 8th must not report second 2
        // again.
        if (e.secondTurned) turnedAt.push_back(clock.elapsed());
    }
    EXPECT_EQ(turnedAt, (std::vector<float>{1, 2, 3}));
}

} // namespace
