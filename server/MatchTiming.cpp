/*
 * Turns server time into the game time a match may have lasted and tests a result against it.
 * judge uses gameSeconds for both of its limits, while mostScoreAtAll bounds a score before its
 * match is known.
 */
#include "server/MatchTiming.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "server/Economy.h"

long long MatchTiming::gameSeconds(long long startedAt, long long endedAt) const {
    const long long measured = std::max(0LL, endedAt - startedAt);
    // The allowance is added before scaling: at scale 1, 58 measured seconds count as 60, just
    // enough for a loss, and 57 do not.
    return (measured + economy::kRoundTripSeconds) * timeScale_;
}

MatchTiming::Verdict MatchTiming::judge(long long startedAt, long long endedAt, bool won, long long score,
                                        const ScoreCeiling::Setup& setup, int offerItem) const {
    const long long seconds = gameSeconds(startedAt, endedAt);
    if (score > ScoreCeiling::mostScore(setup, seconds, offerItem)) return Verdict::ScoreTooHigh;
    if (!won && seconds < economy::kBaseMatchSeconds) return Verdict::LossTooSoon;
    return Verdict::Fits;
}

long long MatchTiming::mostScoreAtAll() {
    // Computed once, on the first call.
    static const long long most = std::min<long long>(
        ScoreCeiling::mostOfAnySetup(economy::kMaxMatchSeconds + economy::kRoundTripSeconds),
        std::numeric_limits<int32_t>::max());
    return most;
}

std::optional<int> MatchTiming::timeScaleFrom(const std::string& value, std::string& error) {
    int scale = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // from_chars stops at the first character it cannot use, so the end is checked too: 10x reads
    // as 10 but is refused.
    const bool whole = !value.empty() && ec == std::errc() && end == value.data() + value.size();
    if (!whole || scale < 1 || scale > kMaxTimeScale) {
        error = "PLUMETTE_MATCH_TIME_SCALE must be a whole number from 1 to " + std::to_string(kMaxTimeScale) +
                ", not \"" + value + "\"";
        return std::nullopt;
    }
    return scale;
}
