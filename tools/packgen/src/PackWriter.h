// Writes one asset pack: the marker entry, then the given content files in the given order.
// The output depends only on the files' bytes and names: every entry carries the same fixed
// time stamp and the same permissions.
#pragma once

#include <string>
#include <vector>

namespace packgen {

class PackWriter {
public:
    /// Entries are read from `contentDir`; the pack is written into `outDir`.
    PackWriter(std::string contentDir, std::string outDir);

    /// Writes pack `pack` ("pm-assetsN.zip") with its marker and `names` (relative to the
    /// content folder). False, with a line on stderr, when the pack cannot be written.
    bool write(int pack, const std::vector<std::string>& names) const;

    /// The text of pack N's marker entry (never empty).
    static std::string markerText(int pack);

private:
    std::string contentDir_;
    std::string outDir_;
};

} // namespace packgen
