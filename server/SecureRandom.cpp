/*
 * Draws each value afresh from std::random_device through a uniform distribution, with no seed or
 * state kept between calls.
 */
#include "server/SecureRandom.h"

#include <random>

namespace SecureRandom {

long long guestId() {
    std::random_device source;
    std::uniform_int_distribution<long long> pick(2, 0x7fffffffLL);
    return pick(source);
}

std::string hex(size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::random_device source;
    // Both bounds are inclusive, matching the 16 digits.
    std::uniform_int_distribution<int> pick(0, 15);
    std::string out(n, '0');
    for (char& c : out) c = digits[pick(source)];
    return out;
}

} // namespace SecureRandom
