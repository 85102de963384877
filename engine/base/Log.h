// The engine's log: single printf-style lines to a replaceable sink (stderr by default).
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

/// Writes one line (no trailing newline needed) to the current sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

/// The one helper for secrets in log lines: keeps the first two characters of a token,
/// password or credential and masks the rest, so a line shows that a value was present
/// without revealing it. Empty stays empty.
std::string maskSecret(const std::string& secret);

} // namespace engine
