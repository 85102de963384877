/*
 * Chooses between storing and deflating by the name's extension alone, ignoring case.
 */
#include "EntryCompression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace packgen {

namespace {

constexpr std::array<std::string_view, 7> kStoredExtensions{".png", ".jpg", ".jpeg", ".mp3", ".ogg", ".ttf", ".otf"};

std::string lowerExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    // A dot with a slash after it belongs to a folder, so "v1.2/readme" has no extension.
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return {};
    std::string ext(name.substr(dot));
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

bool EntryCompression::stored(std::string_view name) {
    const std::string ext = lowerExtension(name);
    return std::find(kStoredExtensions.begin(), kStoredExtensions.end(), ext) != kStoredExtensions.end();
}

} // namespace packgen
