// The text conversions of the JNI bridge. The bytes are read twice: as UTF-8 from the game
// (to UTF-16 and back) and as UTF-16 units from Java (to UTF-8 and back). Invariants: what
// comes out as UTF-8 is always valid UTF-8; valid UTF-8 and well-paired UTF-16 come back
// unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bridge/jni/JniStrings.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "jni strings: %s\n", what);
    std::abort();
}

/// Standard UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char lead = b(i);
        size_t n = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 9;
        if (n == 9 || i + n >= s.size()) return false;
        char32_t c = n == 0 ? lead : lead & (0x7F >> (n + 1));
        for (size_t k = 1; k <= n; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) return false;
            c = (c << 6) | (b(i + k) & 0x3F);
        }
        const char32_t min[] = {0, 0x80, 0x800, 0x10000};
        if (c < min[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

bool wellPaired(const std::u16string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string units = JniStrings::utf8ToUtf16(bytes);
    const std::string back = JniStrings::utf16ToUtf8(units);
    if (!validUtf8(back)) fail("UTF-8 -> UTF-16 -> UTF-8 gives invalid UTF-8");
    if (validUtf8(bytes) && back != bytes) fail("valid UTF-8 changed on the way through UTF-16");
    if (!wellPaired(units)) fail("UTF-8 -> UTF-16 gives an unpaired surrogate");

    std::u16string java(size / 2, u'\0');
    if (!java.empty()) std::memcpy(java.data(), data, java.size() * 2);
    const std::string utf8 = JniStrings::utf16ToUtf8(java);
    if (!validUtf8(utf8)) fail("UTF-16 -> UTF-8 gives invalid UTF-8");
    if (wellPaired(java) && JniStrings::utf8ToUtf16(utf8) != java) fail("well-paired UTF-16 changed on the way through UTF-8");
    return 0;
}
