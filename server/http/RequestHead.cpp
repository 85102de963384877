/*
 * Scans raw request bytes as text, without a full parse. One function looks for a blank line from
 * a resumable position; the other walks the lines after the first, matches one header name
 * regardless of case and keeps the largest number. Both keep no state between calls.
 */
#include "server/http/RequestHead.h"

#include <cctype>
#include <limits>

namespace RequestHead {

std::optional<size_t> end(std::string_view bytes, size_t from) {
    // Stepping back two covers a blank line split between reads: if the searched bytes ended in
    // "\n\r", its first '\n' is at from - 2.
    for (size_t i = bytes.find('\n', from >= 2 ? from - 2 : 0); i != std::string_view::npos; i = bytes.find('\n', i + 1)) {
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') return i + 2;
        if (i + 2 < bytes.size() && bytes[i + 1] == '\r' && bytes[i + 2] == '\n') return i + 3;
    }
    return std::nullopt;
}

namespace {

constexpr std::string_view kName = "content-length:";

bool namesLength(std::string_view line) {
    if (line.size() < kName.size()) return false;
    for (size_t i = 0; i < kName.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return false;
    return true;
}

// Parsing stops at the first non-digit, so a line's trailing '\r' is harmless: "12\r" gives 12,
// "abc" gives 0.
uint64_t lengthValue(std::string_view value) {
    const size_t from = value.find_first_not_of(" \t");
    if (from == std::string_view::npos) return 0;
    uint64_t length = 0;
    for (size_t i = from; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        const uint64_t digit = static_cast<uint64_t>(value[i] - '0');
        // Tested before multiplying, since unsigned arithmetic would wrap a huge length round to a
        // small one.
        if (length > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::numeric_limits<uint64_t>::max();
        length = length * 10 + digit;
    }
    return length;
}

} // namespace

uint64_t declaredLength(std::string_view head) {
    uint64_t largest = 0;
    size_t from = head.find('\n'); // the request line names no header
    while (from != std::string_view::npos) {
        const size_t next = head.find('\n', from + 1);
        const std::string_view line = head.substr(from + 1, next == std::string_view::npos ? next : next - from - 1);
        if (namesLength(line)) {
            const uint64_t length = lengthValue(line.substr(kName.size()));
            if (length > largest) largest = length;
        }
        from = next;
    }
    return largest;
}

} // namespace RequestHead
