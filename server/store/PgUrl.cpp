/*
 * Recognises PostgreSQL URLs by prefix and masks passwords in a copy of the URL, first in the user
 * part, then in the query parameters.
 */
#include "server/store/PgUrl.h"

namespace PgUrl {

bool isPostgres(const std::string& url) {
    return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
}

std::string withoutPassword(const std::string& url) {
    std::string out = url;
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t start = scheme + 3;
        const size_t authorityEnd = out.find_first_of("/?", start);
        // The last '@' before the path or query ends the user part, so "u:p@x@host/db" becomes
        // "u:***@host/db".
        const size_t at = out.rfind('@', authorityEnd == std::string::npos ? out.size() : authorityEnd);
        if (at != std::string::npos && at >= start) {
            const size_t colon = out.find(':', start);
            if (colon != std::string::npos && colon < at) out.replace(colon + 1, at - colon - 1, "***");
        }
    }
    for (size_t at = out.find("password="); at != std::string::npos; at = out.find("password=", at + 1)) {
        const size_t value = at + 9;
        // Stopping at '&' keeps the parameters that follow.
        const size_t end = out.find('&', value);
        out.replace(value, (end == std::string::npos ? out.size() : end) - value, "***");
    }
    return out;
}

} // namespace PgUrl
