// Reads a replay bundle from its bytes, defensively: every length and count is checked
// against what is left, every record must be read whole, frames, requests and replies must
// hang together. A damaged, truncated or foreign bundle gives an error text, never a crash.
// A plain function of the bytes, so it can be fed anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ReplayBundle.h"

class ReplayBundleReader {
public:
    ReplayBundleReader() = delete;

    struct Result {
        std::optional<ReplayBundle> bundle;
        std::string error; ///< set when bundle is not
    };

    static Result read(std::string_view bytes);
    /// Reads the file (at most kMaxFileBytes) and then its bytes.
    static Result readFile(const std::string& path);

    static constexpr size_t kMaxFileBytes = size_t{1} << 30;
};
