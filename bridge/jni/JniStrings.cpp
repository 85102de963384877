/*
 * Converts text between Java strings and UTF-8 by way of UTF-16 code units. Each direction decodes
 * one character at a time and appends it in the other encoding, putting U+FFFD in place of
 * malformed input, so one bad sequence does not discard the rest of the text.
 */
#include "bridge/jni/JniStrings.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
        return;
    }
    // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give
    // DE00.
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
}

/// Decodes one character at `i`, advancing `i`; a malformed sequence gives U+FFFD and
/// skips one byte.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t extra = 0;
    char32_t c = 0, min = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // min is the smallest character that needs this length, so overlong forms such as C0 80 are
    // refused below. A stray continuation byte matches no case and leaves extra at 0.
    if ((lead & 0xE0) == 0xC0) extra = 1, c = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) extra = 2, c = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) extra = 3, c = lead & 0x07, min = 0x10000;
    // Checked before the loop so that a sequence cut off by the end of the text is never read past
    // it.
    bool valid = extra > 0 && i + extra < text.size();
    for (size_t k = 1; valid && k <= extra; ++k) {
        valid = (byte(i + k) & 0xC0) == 0x80;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    valid = valid && c >= min && c <= 0x10FFFF && !isHighSurrogate(c) && !isLowSurrogate(c);
    // Skipping a single byte lets decoding resume at the next one: C3 41 gives U+FFFD and then
    // "A".
    i += valid ? extra + 1 : 1;
    return valid ? c : kReplacement;
}

} // namespace

std::string JniStrings::utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            u = 0x10000 + ((u - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            u = kReplacement;
        }
        appendUtf8(out, u);
    }
    return out;
}

std::u16string JniStrings::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    // decodeUtf8 moves i forward by at least one byte, so the loop ends.
    for (size_t i = 0; i < text.size();) appendUtf16(out, decodeUtf8(text, i));
    return out;
}

std::string JniStrings::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, jsize(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

jstring JniStrings::toJava(JNIEnv* env, const std::string& utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    // The length is passed explicitly, so a zero character inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}
