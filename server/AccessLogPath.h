// The path of a request as the access log writes it: one line a request, whatever the path
// holds. Bytes that could break or forge a line (control characters, line breaks) and
// anything outside printable ASCII are written as %XX; the paths of routes that carry a
// secret in the path itself are cut after their fixed part.
#pragma once

#include <string>

namespace AccessLogPath {

/// `decodedPath` (as the HTTP library decoded it) made safe for one log line.
std::string forLog(const std::string& decodedPath);

} // namespace AccessLogPath
