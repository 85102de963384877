/*
 * Works on copies of the nine dresses, so a refused request leaves the caller's set as it was, and
 * an accepted one passes through repaired before it is returned.
 */
#include "collection/DressingRule.h"

std::optional<DressingRule::Nine> DressingRule::dress(const Nine& current, int chibi, int dress) {
    if (chibi < 1 || chibi > kChibis || dress < 1 || dress > kLastDress) return std::nullopt;
    Nine next = current;
    if (!sharable(dress))
        for (int& worn : next)
            if (worn == dress) worn = kFallbackDress;
    // Must follow the loop, which would otherwise turn this chibi's new dress back into the
    // fallback.
    next[chibi - 1] = dress;
    return repaired(next);
}

DressingRule::Nine DressingRule::repaired(const Nine& current) {
    Nine next = current;
    for (int i = 0; i < kChibis; ++i) {
        if (next[i] <= 3) continue; // the sharable dresses, and 0 (none)
        for (int j = i + 1; j < kChibis; ++j)
            if (next[j] == next[i]) next[j] = kFallbackDress;
    }
    return next;
}
