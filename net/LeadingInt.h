// Integers read from reply values the way the game server's records are read.
#pragma once

#include <string_view>

namespace LeadingInt {

/// The decimal integer at the start of text: optional leading white space and sign, then
/// digits up to the first non-digit; no digits gives 0. Saturates at the int range.
int parse(std::string_view text);

/// A number truncated toward zero, saturating at the int range.
int truncate(double value);

} // namespace LeadingInt
