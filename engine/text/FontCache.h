// TrueType fonts opened once per (file, point size) from bytes read through FileUtils, so
// fonts in asset packs work too. The bytes stay alive as long as fonts opened on them.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class FontCache {
public:
    static FontCache& instance();
    ~FontCache();

    /// The font, or null when the file is missing or not a font (reported once as a
    /// "font" content miss; later calls for it return null without reading again).
    TTF_Font* font(const std::string& file, int pointSize);
    /// Closes every font and forgets every file, failures included.
    void clear();

private:
    FontCache() = default;
    const std::vector<uint8_t>* bytesOf(const std::string& file);
    bool hasOpenFonts(const std::string& file) const;

    std::map<std::string, std::optional<std::vector<uint8_t>>> files_; ///< empty: missing or broken
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace engine
