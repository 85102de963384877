// The files of a content folder, by relative name.
#pragma once

#include <string>
#include <vector>

namespace packgen {

class ContentListing {
public:
    /// Relative names ('/' separators) of the regular files under `root`, sorted bytewise, so
    /// the result does not depend on the order the file system lists them in. Throws
    /// std::filesystem::filesystem_error when `root` cannot be read.
    static std::vector<std::string> list(const std::string& root);
};

} // namespace packgen
