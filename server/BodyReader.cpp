/*
 * Parses a request body and reads its members by name, turning a missing member or a wrong type
 * into nullopt so that callers need no exception handling.
 */
#include "server/BodyReader.h"

#include <charconv>

namespace BodyReader {

std::optional<Json> object(const std::string& body) {
    // The false turns off parse exceptions; bad JSON comes back as a discarded value instead.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

namespace {

std::optional<long long> decimal(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number that fits: "12x", " 12" and "+12" are refused, while "-12"
    // reads as -12.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::optional<long long> integer(const Json& body, const char* name, bool allowText) {
    const auto it = body.find(name);
    if (it == body.end()) return std::nullopt;
    // A number written with a fraction, even 5.0, is not an integer here.
    if (it->is_number_integer()) return it->get<long long>();
    if (allowText && it->is_string()) return decimal(it->get<std::string>());
    return std::nullopt;
}

std::optional<std::string> text(const Json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace BodyReader
