// The unknown-guest limit as a table of steps: misses per address, and whether that address's
// guest requests are refused at that moment.
#include "server/UnknownGuestLimit.h"

#include <gtest/gtest.h>

namespace {

TEST(UnknownGuestLimit, RefusesAnAddressAfterItsMissesUntilTheWindowHasPassed) {
    UnknownGuestLimit limit({3, 60});
    const struct {
        const char* address;
        long long now;
        int misses;   ///< misses recorded first at that moment
        bool refused; ///< then asked
    } steps[] = {
        {"10.0.0.1", 100, 0, false}, // nothing known
        {"10.0.0.1", 100, 2, false}, // two of three
        {"10.0.0.1", 130, 1, true},  // the third within the window
        {"10.0.0.2", 130, 0, false}, // another address is not affected
        {"10.0.0.2", 131, 2, false},
        {"10.0.0.1", 159, 0, true},  // the first two still in the window
        {"10.0.0.1", 160, 0, false}, // they have left it: one miss is left
        {"10.0.0.1", 170, 1, false}, // two in the window
        {"10.0.0.1", 171, 1, true},
        {"10.0.0.1", 189, 0, true},
        {"10.0.0.1", 190, 0, false}, // the miss of 130 has left
        {"10.0.0.1", 260, 0, false}, // all gone
        {"10.0.0.1", 260, 3, true},  // a burst counts as much as a spread
        {"10.0.0.2", 260, 0, false}, // its misses of 131 have left the window
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.misses; ++i) limit.miss(s.address, s.now);
        EXPECT_EQ(limit.refuses(s.address, s.now), s.refused) << s.address << " at " << s.now;
    }
}

} // namespace
