/*
 * Writes a settings map as text and reads it back: a header line, then one line per setting, such
 * as "i volume=7". Escaping keeps raw line breaks out of keys and values, so decode() can cut the
 * text into lines before it unescapes anything. A line that does not parse is counted and skipped
 * while the others are kept; a wrong header yields no values at all.
 */
#include "platform/SettingsCodec.h"

#include <charconv>

namespace engine {

namespace {

// decode() compares this exactly, so changing it makes settings already saved unreadable.
constexpr std::string_view kHeader = "plumette-settings 1";

template <typename T>
bool parseNumber(const std::string& raw, T& out) {
    if (raw.empty()) return false;
    const char* end = raw.data() + raw.size();
    const auto result = std::from_chars(raw.data(), end, out);
    // from_chars() stops at the first character that does not fit, so the end is compared too:
    // "12x" fails instead of giving 12. Out-of-range numbers fail through ec.
    return result.ec == std::errc() && result.ptr == end;
}

template <typename T>
void appendNumber(std::string& out, T value) {
    char buf[64];
    // Without a precision, to_chars() writes the shortest text that from_chars() turns back into
    // the same value, whatever the locale.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

} // namespace

std::string SettingsCodec::encode(const SettingsMap& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        // The variant's index picks the type letter, so index 1 writes 'i'. Reordering the
        // alternatives of SettingValue would break this and the files already written.
        out += "bifs"[value.index()];
        out += ' ';
        escapeInto(out, key);
        out += '=';
        encodeValue(out, value);
        out += '\n';
    }
    return out;
}

SettingsCodec::Decoded SettingsCodec::decode(std::string_view text) {
    Decoded decoded;
    size_t pos = text.find('\n');
    // With no line break pos is npos and the whole text is compared, so a lone header is valid and
    // holds no settings.
    if (text.substr(0, pos) != kHeader) return decoded;
    decoded.headerOk = true;
    // A line break at the very end starts no further line.
    while (pos != std::string_view::npos && pos + 1 < text.size()) {
        const size_t start = pos + 1;
        pos = text.find('\n', start);
        const std::string_view line = text.substr(start, pos == std::string_view::npos ? pos : pos - start);
        if (!line.empty() && !decodeLine(line, decoded.values)) ++decoded.badLines;
    }
    return decoded;
}

void SettingsCodec::escapeInto(std::string& out, std::string_view raw) {
    for (const char c : raw) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '=': out += "\\="; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
}

// Unescapes text[pos..] up to an unescaped `stop` (consumed) or the end when stop is '\n'.
bool SettingsCodec::unescapeUntil(std::string_view text, size_t& pos, char stop, std::string& out) {
    // With stop '=' the text "a\=b=c" gives "a=b" and leaves pos at "c": an escaped stop is taken
    // as content.
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c == stop) return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= text.size()) return false;
        switch (text[pos++]) {
        case '\\': out += '\\'; break;
        case '=': out += '='; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        default: return false;
        }
    }
    // A value may run to the end of its line, but a key must have met its '='.
    return stop == '\n';
}

bool SettingsCodec::decodeLine(std::string_view line, SettingsMap& values) {
    // The shortest line that gets past here has a type letter, a space and one more character.
    if (line.size() < 3 || line[1] != ' ') return false;
    size_t pos = 2;
    std::string key;
    std::string raw;
    if (!unescapeUntil(line, pos, '=', key) || key.empty()) return false;
    if (!unescapeUntil(line, pos, '\n', raw)) return false;
    SettingValue value;
    if (!parseValue(line[0], raw, value)) return false;
    // Reached only when the whole line parsed, so a bad line leaves the map untouched. A repeated
    // key takes its last value.
    values[key] = std::move(value);
    return true;
}

bool SettingsCodec::parseValue(char type, const std::string& raw, SettingValue& value) {
    switch (type) {
    case 'b':
        // Just the two texts encodeValue() writes are taken; "true" or "01" makes a bad line.
        if (raw != "0" && raw != "1") return false;
        value = raw == "1";
        return true;
    case 'i': {
        int n = 0;
        if (!parseNumber(raw, n)) return false;
        value = n;
        return true;
    }
    case 'f': {
        float f = 0;
        if (!parseNumber(raw, f)) return false;
        value = f;
        return true;
    }
    case 's': value = raw; return true;
    default: return false;
    }
}

void SettingsCodec::encodeValue(std::string& out, const SettingValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        out += *b ? '1' : '0';
    } else if (const int* i = std::get_if<int>(&value)) {
        appendNumber(out, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        appendNumber(out, *f);
    } else {
        escapeInto(out, std::get<std::string>(value));
    }
}

} // namespace engine
