// Seeding of the process's lrand48 generator. Every place that would seed from the clock calls
// seedFromClock(), so a run started with a fixed seed repeats exactly.
#pragma once

#include <optional>

class KEPRandom {
public:
    KEPRandom() = delete;
    /// srand48 with the fixed seed when one is set, else with time(0).
    static void seedFromClock();
    /// Fixes the seed for the rest of the process and seeds at once.
    static void setFixedSeed(long seed);
    static std::optional<long> fixedSeed();
};
