/*
 * Walks a folder tree and returns its regular files as sorted relative names; directories get no
 * entry.
 */
#include "ContentListing.h"

#include <algorithm>
#include <filesystem>

namespace packgen {

std::vector<std::string> ContentListing::list(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // With root "content", "content/sfx/a.mp3" becomes "sfx/a.mp3".
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(root).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace packgen
