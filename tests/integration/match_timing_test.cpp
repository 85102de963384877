// Whether a result fits its match's time, as a table: the score against what the match's setup
// scores in that time, a loss against the base clock, and the time scale a headless game's
// server takes.
#include "server/MatchTiming.h"

#include "server/Economy.h"

#include <gtest/gtest.h>

namespace {

using Verdict = MatchTiming::Verdict;

TEST(MatchTiming, JudgesTheScoreAndTheLossAgainstTheSecondsSinceTheStart) {
    // A new player's setup: at most 24 attacks of 6172 points a second.
    const ScoreCeiling::Setup start = ScoreCeiling::setupOf(1, 1, 1, 0);
    const ScoreCeiling::Setup strong = ScoreCeiling::setupOf(4, 100, 5, 30); // 24 x 1191720 a second
    const struct {
        int scale;
        long long started, ended;
        bool won;
        long long score;
        int offer;
        ScoreCeiling::Setup setup;
        Verdict verdict;
    } cases[] = {
        {1, 1000, 1060, true, 9183936, 0, start, Verdict::Fits}, // (60 + 2 s round trips) x 148128
        {1, 1000, 1060, true, 9183937, 0, start, Verdict::ScoreTooHigh},
        {1, 1000, 1060, true, 27551808, 3, start, Verdict::Fits}, // tripled by the kill-monster offer
        {1, 1000, 1060, true, 27551809, 3, start, Verdict::ScoreTooHigh},
        {1, 1000, 1060, true, 1773279360, 0, strong, Verdict::Fits},
        {1, 1000, 1060, true, 1773279361, 0, strong, Verdict::ScoreTooHigh},
        {1, 1000, 1060, true, 400000000, 0, start, Verdict::ScoreTooHigh}, // a strong score, a weak setup
        {1, 1000, 1000, true, 10000, 0, start, Verdict::Fits},           // an early win with a small score
        {1, 1000, 1000, true, 296257, 0, start, Verdict::ScoreTooHigh},  // more than 2 s can score
        {1, 1000, 990, true, 1, 0, start, Verdict::Fits},                // a clock set back counts as no time
        {1, 1000, 990, true, 296257, 0, start, Verdict::ScoreTooHigh},
        {1, 1000, 1058, false, 0, 0, start, Verdict::Fits},              // the base clock, a second short of whole seconds
        {1, 1000, 1057, false, 0, 0, start, Verdict::LossTooSoon},
        {1, 1000, 1010, false, 100, 0, start, Verdict::LossTooSoon},
        {1, 1000, 1030, false, 9183937, 0, start, Verdict::ScoreTooHigh}, // both wrong: the score is named
        {100, 1000, 1000, false, 29625600, 0, start, Verdict::Fits},      // a stepped headless match
        {100, 1000, 1000, true, 29625601, 0, start, Verdict::ScoreTooHigh},
        {30, 1000, 1000, false, 0, 0, start, Verdict::Fits},
        {29, 1000, 1000, false, 0, 0, start, Verdict::LossTooSoon},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchTiming(c.scale).judge(c.started, c.ended, c.won, c.score, c.setup, c.offer), c.verdict)
            << "scale " << c.scale << " " << c.ended - c.started << " s, " << (c.won ? "win " : "loss ") << c.score
            << " offer " << c.offer;
}

TEST(MatchTiming, NoResultScoresMoreThanA32BitScoreHolds) {
    // The strongest setup passes 2^31 - 1 within the longest match, so the request's own
    // range is the bound.
    EXPECT_GT(ScoreCeiling::mostOfAnySetup(economy::kMaxMatchSeconds), 2147483647LL);
    EXPECT_EQ(MatchTiming::mostScoreAtAll(), 2147483647LL);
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
