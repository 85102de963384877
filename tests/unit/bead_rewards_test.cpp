// What released chains earn: the counters over a series of chains and the full-line test.
#include <gtest/gtest.h>

#include <vector>

#include "match/BeadRewards.h"
#include "support/Grids.h"

using BoardRules::ColourGrid;
using engine::test::noMoveGrid;

namespace {

// A scripted random source: each call returns the next value; the test sets them.
std::vector<long> scriptedDraws;
// Index of the next scripted value. script() sets it back to 0, so after a call it tells how many
// scripted values that call drew; the tests compare it with 1 or 0.
size_t nextDraw = 0;
// A used-up script yields 0 and leaves nextDraw where it is, so with one scripted value a second
// draw would not raise the count.
long scripted() { return nextDraw < scriptedDraws.size() ? scriptedDraws[nextDraw++] : 0; }

// Replaces the values and rewinds together. Call it before each chain whose draws are counted, or
// the count of the chain before carries over.
void script(std::vector<long> draws) {
    scriptedDraws = std::move(draws);
    nextDraw = 0;
}

} // namespace

TEST(BeadRewards, SeriesOfChains) {
    using namespace BoardRules;
    // The rows form one story: the counters are those expected after the chain, and they build on
    // all rows above. Lengths 6, 9 and 7 bring longCount to 3, so 8 pays happy time and sets it to
    // 0, while tenCount stays at 2 until the next ten-bead chain. Inserting or moving a row shifts
    // the expectations below it.
    struct Step {
        int length;
        // An odd draw gives kColumnBomb and an even one kRowBomb; on the third ten-bead chain, odd
        // gives kTwoToken and even kOneToken.
        long draw; ///< the random value a ten-bead chain draws (its parity decides)
        int kind;
        int longCount, tenCount;
    } steps[] = {
        {6, 0, kAreaBomb, 1, 0},   {3, 0, 0, 1, 0},
        {9, 0, kAreaBomb, 2, 0},   {10, 1, kColumnBomb, 2, 1}, // ten beads never count as long
        {7, 0, kAreaBomb, 3, 1},   {10, 4, kRowBomb, 3, 2},
        {8, 0, kHappyTime, 0, 2},  // the fourth long chain: happy time instead of a bomb
        {11, 0, kColourRemover, 0, 2}, {25, 0, kColourRemover, 0, 2},
        {10, 7, kTwoToken, 0, 0},  // the third ten-bead chain: a token
        {5, 0, 0, 0, 0},
        {10, 0, kRowBomb, 0, 1},   {10, 3, kColumnBomb, 0, 2}, {10, 2, kOneToken, 0, 0},
        {6, 0, kAreaBomb, 1, 0},   {6, 0, kAreaBomb, 2, 0}, {6, 0, kAreaBomb, 3, 0}, {6, 0, kHappyTime, 0, 0},
    };
    // One object lives through the whole series, because the counters it carries from chain to
    // chain are what is tested.
    BeadRewards rewards;
    int i = 0;
    for (const Step& s : steps) {
        script({s.draw});
        EXPECT_EQ(rewards.rewardForChain(noMoveGrid(), s.length, scripted), s.kind) << "chain " << i << " of " << s.length;
        EXPECT_EQ(rewards.longChainCount(), s.longCount) << "chain " << i;
        EXPECT_EQ(rewards.tenChainCount(), s.tenCount) << "chain " << i;
        EXPECT_EQ(nextDraw, s.length == 10 ? 1u : 0u) << "only ten-bead chains draw";
        ++i;
    }
}

TEST(BeadRewards, AFullLineWithholdsTheRewardAndResetsBothCounters) {
    BeadRewards rewards;
    script({1});
    rewards.rewardForChain(noMoveGrid(), 6, scripted);
    rewards.rewardForChain(noMoveGrid(), 10, scripted);
    // Both counters must stand at 1 here; if they were still 0, the zero checks at the end would
    // prove nothing.
    ASSERT_EQ(rewards.longChainCount(), 1);
    ASSERT_EQ(rewards.tenChainCount(), 1);
    ColourGrid full = noMoveGrid();
    // The first index is the column, so this makes column 3 a full line of colour 4.
    full[3].fill(4);
    // One length from each rewarded group: long, ten beads, and above ten.
    for (int length : {6, 10, 11}) {
        script({1});
        EXPECT_EQ(rewards.rewardForChain(full, length, scripted), 0) << length;
        // With a full line even the ten-bead chain must not use up a random value.
        EXPECT_EQ(nextDraw, 0u);
    }
    EXPECT_EQ(rewards.longChainCount(), 0);
    EXPECT_EQ(rewards.tenChainCount(), 0);
}

TEST(BeadRewards, FullLineTest) {
    struct Case {
        const char* name;
        ColourGrid grid;
        bool noLine;
    };
    // Each case starts from a fresh copy of the line-free board, so its own change alone decides
    // the result.
    auto with = [](auto change) {
        ColourGrid g = noMoveGrid();
        change(g);
        return g;
    };
    const Case cases[] = {
        {"mixed board", noMoveGrid(), true},
        {"column 0 of one colour", with([](ColourGrid& g) { g[0].fill(5); }), false},
        {"column 6 of one colour", with([](ColourGrid& g) { g[6].fill(2); }), false},
        {"row 0 of one colour", with([](ColourGrid& g) { for (auto& c : g) c[0] = 1; }), false},
        {"row 6 of one colour", with([](ColourGrid& g) { for (auto& c : g) c[6] = 3; }), false},
        {"six of a colour and a special bead", with([](ColourGrid& g) { for (auto& c : g) c[2] = 1; g[4][2] = -1; }), true},
        {"six of a colour and another", with([](ColourGrid& g) { g[2].fill(0); g[2][6] = 1; }), true},
        {"a line without beads", with([](ColourGrid& g) { g[5].fill(-1); }), true},
        {"a diagonal of one colour", with([](ColourGrid& g) { for (int i = 0; i < 7; ++i) g[i][i] = 5; }), true},
        {"one-colour token board", BoardRules::tokenLayout(BoardRules::kOneToken, 2, 4), false},
        {"two-colour token board", BoardRules::tokenLayout(BoardRules::kTwoToken, 2, 4), false},
    };
    // The two-colour token board counts as having a line because its colours alternate by column,
    // which makes each column a single colour.
    for (const Case& c : cases) EXPECT_EQ(BeadRewards::isNoLineSameCol(c.grid), c.noLine) << c.name;
}

TEST(BoardRules, TokenLayouts) {
    const ColourGrid one = BoardRules::tokenLayout(BoardRules::kOneToken, 3, 1);
    const ColourGrid two = BoardRules::tokenLayout(BoardRules::kTwoToken, 3, 1);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            EXPECT_EQ(one[x][y], 3);
            EXPECT_EQ(two[x][y], x % 2 == 0 ? 3 : 1) << x << "," << y;
        }
}
