// Splits a content folder into the asset packs: lists it, asks the plan where each file
// goes and writes every pack, including the ones the plan leaves empty (marker only).
#pragma once

#include "PackPlan.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace packgen {

class PackBuilder {
public:
    /// What one run put where.
    struct Split {
        std::array<std::vector<std::string>, kPackCount + 1> files; // [0] built in, [N] pack N
        std::array<uint64_t, kPackCount + 1> bytes{};               // loose size of those files
    };

    PackBuilder(std::string contentDir, std::string outDir);

    /// Which files of the content folder go into which pack, in the packs' entry order.
    Split plan() const;
    /// Writes pm-assets1.zip .. pm-assets7.zip into the output folder (created when missing).
    /// False when a pack could not be written.
    bool build(const Split& split) const;

private:
    std::string contentDir_;
    std::string outDir_;
};

} // namespace packgen
