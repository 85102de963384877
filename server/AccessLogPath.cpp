#include "server/AccessLogPath.h"

#include <array>
#include <cstdio>

namespace {

/// Routes whose path carries a credential: the Quillo stand-in's login takes the password's
/// MD5 digest as a path segment.
constexpr std::array kSecretPaths = {"/dev/quillo/login/"};

bool plain(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%' && c != '\\'; }

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        if (plain(c)) {
            out += static_cast<char>(c);
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
    }
    return out;
}

} // namespace

namespace AccessLogPath {

std::string forLog(const std::string& decodedPath) {
    for (const std::string prefix : kSecretPaths)
        if (decodedPath.starts_with(prefix)) return prefix + "...";
    return escaped(decodedPath);
}

} // namespace AccessLogPath
