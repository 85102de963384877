// Whether a result fits the time its match took on the server's clock: a score within the
// most points a second over the seconds since the start, and a loss no sooner than the base
// clock could run out. The time scale is the game seconds accepted per server second: 1
// where players play in real time; a headless game that steps its clock faster than the wall
// (tests, the demo) runs against a server set to a larger one.
#pragma once

#include <optional>
#include <string>

class MatchTiming {
public:
    enum class Verdict { Fits, ScoreTooHigh, LossTooSoon };

    explicit MatchTiming(int timeScale = 1) : timeScale_(timeScale) {}

    /// The game seconds a match started at startedAt and ended at endedAt (server seconds)
    /// may have lasted, round trips included.
    long long gameSeconds(long long startedAt, long long endedAt) const;
    Verdict judge(long long startedAt, long long endedAt, bool won, long long score) const;

    /// PLUMETTE_MATCH_TIME_SCALE: a whole number 1..kMaxTimeScale; nothing, with error naming
    /// the setting, for any other value.
    static std::optional<int> timeScaleFrom(const std::string& value, std::string& error);
    static constexpr int kMaxTimeScale = 10000;

private:
    int timeScale_;
};
