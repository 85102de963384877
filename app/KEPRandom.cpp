/*
 * Holds the optional seed in a function-local static, built on first use; once fixed, each clock
 * seeding restarts the same sequence.
 */
#include "app/KEPRandom.h"

#include <cstdlib>
#include <ctime>

namespace {
std::optional<long>& seedSlot() {
    static std::optional<long> seed;
    return seed;
}
} // namespace

void KEPRandom::seedFromClock() {
    srand48(seedSlot() ? *seedSlot() : static_cast<long>(time(nullptr)));
}

void KEPRandom::setFixedSeed(long seed) {
    seedSlot() = seed;
    srand48(seed);
}

std::optional<long> KEPRandom::fixedSeed() { return seedSlot(); }
