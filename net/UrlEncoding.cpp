/*
 * Percent-encodes text byte by byte, with different rules for URL path segments and form values.
 */
#include "net/UrlEncoding.h"

namespace {

bool isAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void appendEscaped(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    // c is unsigned, so the shift gives an index from 0 to 15 even for bytes above 127: 0xC3
    // becomes "%C3".
    out += digits[c >> 4];
    out += digits[c & 0xf];
}

} // namespace

namespace UrlEncoding {

std::string pathSegment(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (isAlnum(c) || c == '-' || c == '_' || c == '~') {
            out += char(c);
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string formValue(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (isAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += char(c);
        } else if (c == ' ') {
            // A space becomes "+", so a real "+" has to take the escape branch and becomes "%2B".
            out += '+';
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

} // namespace UrlEncoding
