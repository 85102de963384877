// One match the balance simulator plays: the level, the heroine, her pet and the seed.
#pragma once

struct SimJob {
    int region = 1; ///< 1..9
    int level = 1;  ///< 1..10 within the region
    int chibi = 1;  ///< 1..9
    int pet = 1;    ///< 1..100
    long seed = 1;  ///< the match's random seed

    /// Overall level 1..90.
    int levelIndex() const { return (region - 1) * 10 + level; }
};
