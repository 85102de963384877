// The version check's pack rules: which pack comes next, when a pack is fetched again and when
// the check gives up, and the download percentage and status line.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "startup/AssetPackCheck.h"

namespace {

using Step = AssetPackCheck::Step;

/// One event of a check: pack examined ('P' present, 'M' missing) or download ended ('D'
/// a reply came, 'X' it did not), with the step, pack and attempt count it leads to.
struct Move {
    // The player uses the letter twice: 'P' and 'M' go to examined(), 'D' and 'X' to downloaded(),
    // and within each pair the first letter is passed as true.
    char event;
    Step step;
    int pack;
    // Downloads begun for the current pack. It drops to 0 when the check moves to another pack,
    // but stays as it was when the check ends: a fetched pack 7 finishes with 1.
    int attempts;
};

struct Case {
    const char* name;
    std::vector<Move> moves;
};

/// Names the case in test listings (instead of its bytes).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Seven examinations make seven moves. The first six lead on to packs 2 to 7; the seventh has no
// next pack, so the number stays at 7 and the step becomes Done.
std::vector<Move> allPresent() {
    std::vector<Move> moves;
    for (int n = 2; n <= 7; ++n) moves.push_back({'P', Step::CheckNext, n, 0});
    moves.push_back({'P', Step::Done, 7, 0});
    return moves;
}

// Each row is played on a new check just after start(), so its first event concerns pack 1. The
// numbers in a move are those read after the event, which is why a present pack 1 is written as
// CheckNext with 2.
const Case kCases[] = {
    {"all seven present", allPresent()},
    {"pack 3 missing, fetched, then on to pack 4",
     {{'P', Step::CheckNext, 2, 0},
      {'P', Step::CheckNext, 3, 0},
      {'M', Step::Download, 3, 1},
      {'D', Step::Recheck, 3, 1},
      {'P', Step::CheckNext, 4, 0}}},
    {"pack 7 fetched is examined once more and then done",
     {{'M', Step::Download, 1, 1}, {'D', Step::Recheck, 1, 1}, {'P', Step::CheckNext, 2, 0},
      {'P', Step::CheckNext, 3, 0}, {'P', Step::CheckNext, 4, 0}, {'P', Step::CheckNext, 5, 0},
      {'P', Step::CheckNext, 6, 0}, {'P', Step::CheckNext, 7, 0}, {'M', Step::Download, 7, 1},
      {'D', Step::Recheck, 7, 1}, {'P', Step::Done, 7, 1}}},
    {"a refused pack is fetched three times, then the check fails",
     {{'M', Step::Download, 1, 1},
      {'D', Step::Recheck, 1, 1},
      {'M', Step::Download, 1, 2},
      {'D', Step::Recheck, 1, 2},
      {'M', Step::Download, 1, 3},
      {'D', Step::Recheck, 1, 3},
      {'M', Step::Failed, 1, 3}}},
    {"the third attempt may still succeed, and the next pack gets three of its own",
     {{'M', Step::Download, 1, 1}, {'D', Step::Recheck, 1, 1}, {'M', Step::Download, 1, 2},
      {'D', Step::Recheck, 1, 2}, {'M', Step::Download, 1, 3}, {'D', Step::Recheck, 1, 3},
      {'P', Step::CheckNext, 2, 0}, {'M', Step::Download, 2, 1}, {'D', Step::Recheck, 2, 1},
      {'M', Step::Download, 2, 2}}},
    {"a download without a reply fails at once",
     {{'P', Step::CheckNext, 2, 0}, {'M', Step::Download, 2, 1}, {'X', Step::Failed, 2, 1}}},
};

// Carries no state of its own: each case builds its own check, so rows cannot influence one
// another.
class AssetPackCheckMoves : public ::testing::TestWithParam<Case> {};

TEST_P(AssetPackCheckMoves, FollowTheTable) {
    AssetPackCheck check;
    EXPECT_EQ(check.pack(), 0);
    EXPECT_EQ(check.start(), 1);
    int i = 0;
    for (const Move& m : GetParam().moves) {
        // A wrong step does not end the loop, since the expectations below only record it; the
        // move index in their messages tells where a long row first went astray.
        const Step step = m.event == 'P' || m.event == 'M' ? check.examined(m.event == 'P') : check.downloaded(m.event == 'D');
        EXPECT_EQ(step, m.step) << "move " << i;
        EXPECT_EQ(check.pack(), m.pack) << "move " << i;
        EXPECT_EQ(check.attempts(), m.attempts) << "move " << i;
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AssetPackCheckMoves, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must differ within the suite. "all seven present" becomes
                             // "all_seven_present", so two labels that differ only in punctuation
                             // would clash.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             // The cast above is needed because isalnum is undefined for negative
                             // char values.
                             return name;
                         });

// The check is left in the middle of pack 2 with one attempt spent, so both the pack number and
// the attempt count have something to lose when start() is called again.
TEST(AssetPackCheck, StartGoesBackToPackOne) {
    AssetPackCheck check;
    check.start();
    check.examined(true);
    check.examined(false);
    EXPECT_EQ(check.start(), 1);
    EXPECT_EQ(check.attempts(), 0);
}

TEST(AssetPackCheck, PercentIsBytesReceivedOfTheLength) {
    struct Row {
        uint64_t received, total;
        int percent;
    } const rows[] = {
        {0, 0, 0},         {5000, 0, 0}, // length not known yet
        {0, 1000, 0},      {1, 3, 33},   {999, 1000, 99}, {1000, 1000, 100},
        {2000, 1000, 100}, // never above 100
        {(uint64_t{255} << 20) + 1, uint64_t{256} << 20, 99},
        {uint64_t{1} << 40, uint64_t{1} << 40, 100},
    };
    // The last two rows need 64-bit arithmetic: 255 MiB times 100 already exceeds 32 bits. One
    // byte past 255 of 256 MiB is 99.6 percent and must show 99, so the result is cut, not
    // rounded.
    for (const Row& r : rows)
        EXPECT_EQ(AssetPackCheck::percent(r.received, r.total), r.percent) << r.received << " of " << r.total;
}

// The last two rows lie outside 0 to 100 and are pulled to the nearest end, 140 to 100 and -3 to
// 0, while the pack number is printed unchanged.
TEST(AssetPackCheck, StatusTextShowsThePercentAndThePack) {
    EXPECT_EQ(AssetPackCheck::statusText(0, 1), "downloading 0%/100%(1/7)");
    EXPECT_EQ(AssetPackCheck::statusText(42, 5), "downloading 42%/100%(5/7)");
    EXPECT_EQ(AssetPackCheck::statusText(100, 7), "downloading 100%/100%(7/7)");
    EXPECT_EQ(AssetPackCheck::statusText(140, 2), "downloading 100%/100%(2/7)");
    EXPECT_EQ(AssetPackCheck::statusText(-3, 2), "downloading 0%/100%(2/7)");
}

} // namespace
