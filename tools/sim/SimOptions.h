// The command line of plumette-sim: which levels, chibis, pets and seeds to play, on how many
// workers, and where the report goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SimJob.h"

struct SimOptions {
    std::vector<int> regions{1};
    std::vector<int> levels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> chibis{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> pets{1};
    long firstSeed = 1;
    int seeds = 20;
    int workers = 0; ///< 0: one per core
    std::string outDir = "sim-report";
    std::string contentDir; ///< empty: <executable folder>/../content
    bool help = false;

    /// Every region, level, chibi, pet and seed, in that order.
    std::vector<SimJob> jobs() const;

    /// The options of argv; nothing, with error set, for a bad command line.
    static std::optional<SimOptions> parse(int argc, const char* const* argv, std::string& error);
    static std::string usage();
};
