// Unguessable values from the operating system's random source.
#pragma once

#include <string>

namespace SecureRandom {

/// A guest id in 2 .. 2^31 - 1: the client keeps the id in a 32-bit int (and reads 1 as
/// no guest), which also makes it exact in a double.
long long guestId();
/// n lowercase hexadecimal digits.
std::string hex(size_t n);

} // namespace SecureRandom
