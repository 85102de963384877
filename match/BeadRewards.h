// What a released chain earns: the counters of long and ten-bead chains and the full-line test
// that withholds every reward. Plain rules, testable without a renderer.
#pragma once

#include <cstdlib>

#include "match/BoardRules.h"

class BeadRewards {
public:
    /// True when no whole column or row holds seven normal beads of one colour (-1 = no normal
    /// bead). A board with such a line earns nothing, which is always so on a token board.
    static bool isNoLineSameCol(const BoardRules::ColourGrid& grid);

    /// The reward for a released chain of `n` beads on the board `grid` (the chain still on it):
    /// 0 none, else the special kind 1..7. A full line earns nothing and resets both counters.
    int rewardForChain(const BoardRules::ColourGrid& grid, int n, BoardRules::RandomDraw draw = lrand48);
    /// Counts a chain of `n` beads and returns the kind due: 6..9 beads an area bomb, every fourth
    /// one happy time; 10 beads a column or row bomb by one random bit, every third one a token;
    /// 11 or more a colour remover. `draw` is called only for ten beads.
    int updateNumBeadsConnect(int n, BoardRules::RandomDraw draw = lrand48);
    void reset();

    int longChainCount() const { return longChainCount_; }
    int tenChainCount() const { return tenChainCount_; }

private:
    int longChainCount_ = 0; ///< chains of 6..9 beads since the last happy time
    int tenChainCount_ = 0;  ///< chains of exactly 10 beads since the last token
};
