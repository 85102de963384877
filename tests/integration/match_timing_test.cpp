// Whether a result fits its match's time, as a table: the score against the most points a
// second, a loss against the base clock, and the time scale a headless game's server takes.
#include "server/MatchTiming.h"

#include <gtest/gtest.h>

namespace {

using Verdict = MatchTiming::Verdict;

TEST(MatchTiming, JudgesTheScoreAndTheLossAgainstTheSecondsSinceTheStart) {
    const struct {
        int scale;
        long long started, ended;
        bool won;
        long long score;
        Verdict verdict;
    } cases[] = {
        {1, 1000, 1060, true, 310000, Verdict::Fits},          // (60 + 2 s round trips) x 5000
        {1, 1000, 1060, true, 310001, Verdict::ScoreTooHigh},
        {1, 1000, 1000, true, 10000, Verdict::Fits},           // an early win with a small score
        {1, 1000, 1000, true, 600000, Verdict::ScoreTooHigh},  // the top score a moment after the start
        {1, 1000, 990, true, 1, Verdict::Fits},                // a clock set back counts as no time
        {1, 1000, 990, true, 10001, Verdict::ScoreTooHigh},
        {1, 1000, 1058, false, 0, Verdict::Fits},              // the base clock, a second short of whole seconds
        {1, 1000, 1057, false, 0, Verdict::LossTooSoon},
        {1, 1000, 1010, false, 100, Verdict::LossTooSoon},
        {1, 1000, 1200, false, 600000, Verdict::Fits},         // the longest match with add time and offers
        {1, 1000, 1030, false, 900000, Verdict::ScoreTooHigh}, // both wrong: the score is named
        {100, 1000, 1000, false, 600000, Verdict::Fits},       // a stepped headless match
        {100, 1000, 1000, true, 1000001, Verdict::ScoreTooHigh},
        {30, 1000, 1000, false, 0, Verdict::Fits},
        {29, 1000, 1000, false, 0, Verdict::LossTooSoon},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchTiming(c.scale).judge(c.started, c.ended, c.won, c.score), c.verdict)
            << "scale " << c.scale << " " << c.ended - c.started << " s, " << (c.won ? "win " : "loss ") << c.score;
}

TEST(MatchTiming, TheTimeScaleIsAWholeNumberInItsRange) {
    const struct {
        const char* value;
        int scale; ///< 0: refused
    } cases[] = {{"1", 1}, {"100", 100}, {"10000", 10000}, {"0", 0}, {"-1", 0}, {"10001", 0},
                 {"", 0},  {"1.5", 0},   {"2x", 0},        {" 3", 0}, {"99999999999", 0}};
    for (const auto& c : cases) {
        std::string error;
        const auto scale = MatchTiming::timeScaleFrom(c.value, error);
        EXPECT_EQ(scale.value_or(0), c.scale) << '"' << c.value << '"';
        EXPECT_EQ(error.find("PLUMETTE_MATCH_TIME_SCALE") != std::string::npos, c.scale == 0) << error;
    }
}

} // namespace
