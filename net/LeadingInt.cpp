/*
 * Converts texts and doubles to int without overflow, clamping whatever lies outside the int
 * range.
 */
#include "net/LeadingInt.h"

#include <cmath>
#include <limits>

namespace {
// Held as long long so that -kMin, 2147483648, can be represented.
constexpr long long kMax = std::numeric_limits<int>::max();
constexpr long long kMin = std::numeric_limits<int>::min();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
} // namespace

namespace LeadingInt {

int parse(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;
    const long long limit = negative ? -kMin : kMax;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping at every digit keeps magnitude * 10 + 9 far inside long long, however long the
        // text is.
        if (magnitude > limit) magnitude = limit; // saturate; later digits cannot lower it
    }
    return int(negative ? -magnitude : magnitude);
}

int truncate(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= double(kMax)) return int(kMax);
    if (value <= double(kMin)) return int(kMin);
    return int(value); // conversion truncates toward zero
}

} // namespace LeadingInt
