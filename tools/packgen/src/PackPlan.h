// Which downloadable asset pack each content file belongs in, or whether the start-up screens
// need it built into the application. One table of rules, first match wins.
#pragma once

#include <string>
#include <string_view>

namespace packgen {

/// Packs are numbered 1..kPackCount.
inline constexpr int kPackCount = 7;
/// What packFor() returns for a file that stays built in.
inline constexpr int kBuiltIn = 0;

class PackPlan {
public:
    /// The pack (1..kPackCount) for a content file given by its relative name with '/'
    /// separators, or kBuiltIn for what the splash, updating and connection-error screens need.
    static int packFor(std::string_view name);
    static bool isBuiltIn(std::string_view name) { return packFor(name) == kBuiltIn; }

    /// "pm-assetsN.zip", the pack's file name in the writable directory and on the server.
    static std::string packFileName(int pack);
    /// "testN.txt", the entry whose non-zero size marks pack N as present.
    static std::string markerName(int pack);
};

} // namespace packgen
