/*
 * Works in two steps: plan() sorts the names into a Split, and build() writes packs from that
 * Split without listing the folder again.
 */
#include "PackBuilder.h"

#include "ContentListing.h"
#include "PackWriter.h"

#include <filesystem>

namespace packgen {

PackBuilder::PackBuilder(std::string contentDir, std::string outDir)
    : contentDir_(std::move(contentDir)), outDir_(std::move(outDir)) {}

PackBuilder::Split PackBuilder::plan() const {
    Split split;
    for (std::string& name : ContentListing::list(contentDir_)) {
        const int pack = PackPlan::packFor(name);
        split.bytes[pack] += std::filesystem::file_size(contentDir_ + "/" + name);
        // Moved last, because both lines above still read the name.
        split.files[pack].push_back(std::move(name));
    }
    return split;
}

bool PackBuilder::build(const Split& split) const {
    std::filesystem::create_directories(outDir_);
    const PackWriter writer(contentDir_, outDir_);
    bool ok = true;
    // write() stands left of &&, so one failed pack does not skip the rest.
    for (int pack = 1; pack <= kPackCount; ++pack) ok = writer.write(pack, split.files[pack]) && ok;
    return ok;
}

} // namespace packgen
