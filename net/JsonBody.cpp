/*
 * Builds a JSON object as two texts side by side, one to send and one to log. Every public adder
 * ends in member(), which appends the same key to both; only the values differ, where a secret is
 * masked for the log.
 */
#include "net/JsonBody.h"

#include <cstdio>

#include "base/Log.h"

namespace {
std::string quoted(std::string_view text) { return "\"" + JsonBody::escape(text) + "\""; }
} // namespace

std::string JsonBody::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, so UTF-8 bytes from 0x80 up pass through unchanged; as signed chars they
    // would be negative and fall into the control character branch.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", unsigned(c));
                out += hex;
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

JsonBody& JsonBody::number(std::string_view name, long long value) {
    const std::string digits = std::to_string(value);
    member(name, digits, digits);
    return *this;
}

JsonBody& JsonBody::text(std::string_view name, std::string_view value) {
    const std::string q = quoted(value);
    member(name, q, q);
    return *this;
}

JsonBody& JsonBody::secret(std::string_view name, std::string_view value) {
    member(name, quoted(value), quoted(engine::maskSecret(std::string(value))));
    return *this;
}

JsonBody& JsonBody::secretNumber(std::string_view name, long long value) {
    const std::string digits = std::to_string(value);
    member(name, digits, quoted(engine::maskSecret(digits)));
    return *this;
}

// Hands over both renderings of the inner object, so its secrets stay masked in the outer log
// text.
JsonBody& JsonBody::object(std::string_view name, const JsonBody& members) {
    member(name, members.wire(), members.logged());
    return *this;
}

void JsonBody::member(std::string_view name, const std::string& wireValue, const std::string& loggedValue) {
    const std::string key = quoted(name) + ":";
    // One test serves both texts, since they always gain their members together. Repeated names
    // are not merged: each call writes another member.
    if (!wire_.empty()) {
        wire_ += ',';
        logged_ += ',';
    }
    wire_ += key + wireValue;
    logged_ += key + loggedValue;
}
