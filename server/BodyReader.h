// Reading request members without exceptions: a member of the wrong type or range is
// reported as absent, so a malformed body is refused before anything changes.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace BodyReader {

using Json = nlohmann::json;

/// Parses body; nullopt unless it is a JSON object.
std::optional<Json> object(const std::string& body);
/// An integer member (a JSON integer, or a text of decimal digits when allowText).
std::optional<long long> integer(const Json& body, const char* name, bool allowText = false);
std::optional<std::string> text(const Json& body, const char* name);

} // namespace BodyReader
