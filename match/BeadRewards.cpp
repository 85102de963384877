/*
 * Turns the length of a released chain into a reward kind, using two counters that persist between
 * chains. The board is tested first, and a full line of one colour stops the chain from being
 * counted at all.
 */
#include "match/BeadRewards.h"

using BoardRules::kSize;

namespace {
constexpr int kLongChainMin = 6;
constexpr int kLongChainMax = 9;
constexpr int kTenChain = 10;
constexpr int kLongChainsForHappyTime = 4;
constexpr int kTenChainsForToken = 3;

/// True when the seven cells from (x, y) in steps of (dx, dy) hold one colour.
bool lineOfOneColour(const BoardRules::ColourGrid& g, int x, int y, int dx, int dy) {
    int colour = g[size_t(x)][size_t(y)];
    // Cells without a normal bead share a negative value, which must not pass for a colour.
    if (colour < 0) return false;
    for (int i = 1; i < kSize; ++i)
        if (g[size_t(x + i * dx)][size_t(y + i * dy)] != colour) return false;
    return true;
}
} // namespace

bool BeadRewards::isNoLineSameCol(const BoardRules::ColourGrid& g) {
    for (int i = 0; i < kSize; ++i)
        if (lineOfOneColour(g, i, 0, 0, 1) || lineOfOneColour(g, 0, i, 1, 0)) return false;
    return true;
}

int BeadRewards::rewardForChain(const BoardRules::ColourGrid& grid, int n, BoardRules::RandomDraw draw) {
    if (!isNoLineSameCol(grid)) {
        reset();
        return 0;
    }
    return updateNumBeadsConnect(n, draw);
}

int BeadRewards::updateNumBeadsConnect(int n, BoardRules::RandomDraw draw) {
    using namespace BoardRules;
    if (n >= kLongChainMin && n <= kLongChainMax) {
        // Chains one to three return an area bomb; the fourth raises the counter to 4, clears it
        // and returns happy time.
        if (++longChainCount_ < kLongChainsForHappyTime) return kAreaBomb;
        longChainCount_ = 0;
        return kHappyTime;
    }
    if (n == kTenChain) {
        // Drawn before the counter is checked, so a ten-bead chain uses one draw whichever reward
        // it picks.
        const bool bit = (draw() & 1) != 0;
        if (++tenChainCount_ < kTenChainsForToken) return bit ? kColumnBomb : kRowBomb;
        tenChainCount_ = 0;
        return bit ? kTwoToken : kOneToken;
    }
    return n > kTenChain ? kColourRemover : 0;
}

void BeadRewards::reset() {
    longChainCount_ = 0;
    tenChainCount_ = 0;
}
