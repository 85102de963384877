// Whether a result fits the time its match took on the server's clock: a score within what
// the match's setup can score in the seconds since the start (ScoreCeiling: its largest attack
// as often a second as the board reports attacks, then the bonuses after the clock that its
// chibi and its offer allow), and a loss no sooner than the base clock could run out. The time scale is the game seconds accepted per server second: 1
// where players play in real time; a headless game that steps its clock faster than the wall
// (tests, the demo) runs against a server set to a larger one.
#pragma once

#include <optional>
#include <string>

#include "match/ScoreCeiling.h"

class MatchTiming {
public:
    enum class Verdict { Fits, ScoreTooHigh, LossTooSoon };

    explicit MatchTiming(int timeScale = 1) : timeScale_(timeScale) {}

    /// The game seconds a match started at startedAt and ended at endedAt (server seconds)
    /// may have lasted, round trips included.
    long long gameSeconds(long long startedAt, long long endedAt) const;
    /// A result (won or lost, its score, its offer item 0..4) of a match with that setup.
    Verdict judge(long long startedAt, long long endedAt, bool won, long long score, const ScoreCeiling::Setup& setup,
                  int offerItem) const;
    /// The highest score any result may carry: the most any setup scores in the longest match,
    /// held at what the 32-bit score of the request can hold.
    static long long mostScoreAtAll();

    /// PLUMETTE_MATCH_TIME_SCALE: a whole number 1..kMaxTimeScale; nothing, with error naming
    /// the setting, for any other value.
    static std::optional<int> timeScaleFrom(const std::string& value, std::string& error);
    static constexpr int kMaxTimeScale = 10000;

private:
    int timeScale_;
};
