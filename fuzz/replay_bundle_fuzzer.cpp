// A replay bundle as `plumette --replay` reads it: any bytes give a bundle or an error text,
// never a crash, and a bundle that reads survives a round trip (encoded again, it reads back
// to the same encoding).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/desktop/replay/ReplayBundleReader.h"
#include "platform/desktop/replay/ReplayRecordCodec.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "replay bundle: %s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto first = ReplayBundleReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.bundle) {
        if (first.error.empty()) fail("refused without a reason", "");
        return 0;
    }
    const std::string encoded = ReplayRecordCodec::encode(*first.bundle);
    const auto second = ReplayBundleReader::read(encoded);
    if (!second.bundle) fail("its own encoding is refused", second.error);
    if (ReplayRecordCodec::encode(*second.bundle) != encoded) fail("encoding is not stable", "");
    return 0;
}
