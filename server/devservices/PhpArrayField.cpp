/*
 * Unpacks the single value from a PHP-serialised one-element array by matching fixed text at both
 * ends and reading what lies between. Both readers test the frame first, cut it off by length and
 * pass the digits to one strict number parser. A mismatch at any step yields nullopt.
 */
#include "PhpArrayField.h"

namespace devservices {

namespace {
const std::string kPrefix = "a:1:{i:0;";

// The size test keeps head and tail from overlapping, which the substr lengths of the callers rely
// on.
bool startsEnds(const std::string& s, const std::string& head, const std::string& tail) {
    return s.size() >= head.size() + tail.size() && s.compare(0, head.size(), head) == 0 &&
           s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

std::optional<long long> PhpArrayField::decimal(const std::string& digits) {
    const size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    // Refuses an empty number, a lone minus and more than 15 digits, so value cannot overflow a
    // long long.
    if (digits.size() == start || digits.size() - start > 15) return std::nullopt;
    long long value = 0;
    for (size_t i = start; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
        value = value * 10 + (digits[i] - '0');
    }
    return start == 1 ? -value : value;
}

std::optional<std::string> PhpArrayField::text(const std::string& field) {
    if (!startsEnds(field, kPrefix + "s:", "\";}")) return std::nullopt;
    // The 5 is "s:" plus the three closing characters: a:1:{i:0;s:3:"abc";} leaves 3:"abc here.
    const std::string inner = field.substr(kPrefix.size() + 2, field.size() - kPrefix.size() - 5);
    const size_t colon = inner.find(":\"");
    if (colon == std::string::npos) return std::nullopt;
    const auto length = decimal(inner.substr(0, colon));
    const std::string value = inner.substr(colon + 2);
    if (!length || *length != static_cast<long long>(value.size())) return std::nullopt;
    return value;
}

std::optional<long long> PhpArrayField::integer(const std::string& field) {
    if (!startsEnds(field, kPrefix + "i:", ";}")) return std::nullopt;
    return decimal(field.substr(kPrefix.size() + 2, field.size() - kPrefix.size() - 4));
}

} // namespace devservices
