// How a sleeping chibi's remaining time is shown: the minutes-and-seconds text of her button
// and the fill of her grey countdown bar. Shared by the chibi selection and the revive.
#pragma once

#include <string>

namespace SleepCountdown {

/// Seconds a freshly asleep chibi sleeps: the bar is full at this value.
inline constexpr int kFullSeconds = 420;

/// "0m:ss" from whole seconds, minutes unpadded after a leading 0 (65 -> "01:05",
/// 600 -> "010:00"); 0 and below read "00:00".
std::string text(int seconds);
/// value x 100 / maximum, held to 0..100; 100 when maximum is below 1.
int percentage(int value, int maximum);

} // namespace SleepCountdown
