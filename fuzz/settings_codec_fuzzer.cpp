// The settings file as the store reads it back: any bytes decode without harm, and what
// decodes survives a round trip (decode, encode, decode gives the same values, with a good
// header and no bad line).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/SettingsCodec.h"

namespace {

/// Equal values; two NaNs of the same sign count as equal (NaN is written and read back as
/// "nan").
bool same(const engine::SettingValue& a, const engine::SettingValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb && std::isnan(*fa) && std::isnan(*fb)) return std::signbit(*fa) == std::signbit(*fb);
    return a == b;
}

bool same(const engine::SettingsMap& a, const engine::SettingsMap& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !same(i->second, j->second)) return false;
    return true;
}

[[noreturn]] void fail(const char* what, const std::string& encoded) {
    std::fprintf(stderr, "settings round trip: %s\nencoded:\n%s\n", what, encoded.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SettingsCodec;
    const auto first = SettingsCodec::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.headerOk) {
        if (!first.values.empty()) fail("values read without a header", "");
        return 0;
    }
    const std::string encoded = SettingsCodec::encode(first.values);
    const auto second = SettingsCodec::decode(encoded);
    if (!second.headerOk) fail("the encoded file has no good header", encoded);
    if (second.badLines != 0) fail("the encoded file has bad lines", encoded);
    if (!same(first.values, second.values)) fail("the values changed", encoded);
    if (SettingsCodec::encode(second.values) != encoded) fail("encoding is not stable", encoded);
    return 0;
}
