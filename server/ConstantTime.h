// Comparing secrets without leaking through timing how much of a guess was right.
#pragma once

#include <string>

namespace ConstantTime {

inline bool equal(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace ConstantTime
