/*
 * Turns seconds into the countdown's text and bar fill, pulling out-of-range input back to the
 * nearest end.
 */
#include "progression/SleepCountdown.h"

#include <algorithm>

#include "base/TextFormat.h"

namespace SleepCountdown {

std::string text(int seconds) {
    const int s = std::max(seconds, 0);
    const int minutes = s / 60, rest = s % 60;
    return rest <= 9 ? engine::format("0%i:0%i", minutes, rest) : engine::format("0%i:%i", minutes, rest);
}

int percentage(int value, int maximum) {
    if (maximum < 1) return 100;
    // Widened before the multiplication, which would overflow an int for values above 21474836;
    // 210 of 420 gives 50.
    const long long p = static_cast<long long>(value) * 100 / maximum;
    return static_cast<int>(std::clamp<long long>(p, 0, 100));
}

} // namespace SleepCountdown
