// Who wears which dress. Dresses 1..3 may be worn by any number of chibis at once; each of
// dresses 4..30 by one chibi at most. Putting a dress on one chibi takes it off every other
// chibi that wears it, and repairs any other dress found on several chibis, so the nine
// dresses sent to the server are always a valid set.
#pragma once

#include <array>
#include <optional>

class DressingRule {
public:
    static constexpr int kChibis = 9;
    static constexpr int kLastDress = 30;
    static constexpr int kFallbackDress = 1; ///< what a chibi wears when its dress goes to another
    using Nine = std::array<int, kChibis>;   ///< the dresses of chibis 1..9, in order

    /// True for the dresses any number of chibis may wear at once (1..3).
    static bool sharable(int dressId) { return dressId >= 1 && dressId <= 3; }

    /// The nine dresses once chibi `chibi` (1..9) wears `dress` (1..30); nullopt outside those.
    static std::optional<Nine> dress(const Nine& current, int chibi, int dress);

    /// `current` with each dress 4..30 left on its lowest-numbered wearer; the others get dress 1.
    static Nine repaired(const Nine& current);

    /// True when no dress 4..30 is on more than one chibi (what the server stores).
    static bool valid(const Nine& dresses) { return repaired(dresses) == dresses; }
};
