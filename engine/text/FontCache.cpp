/*
 * Looks up an open font by file and size, and on a miss opens one over the file's bytes in memory.
 * A font reads from its entry in files_ for as long as it is open, so those bytes may go only once
 * no font uses them. Map entries stay put when others are added, which keeps the buffers in place.
 */
#include "text/FontCache.h"

#include "base/Log.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"

namespace engine {

FontCache& FontCache::instance() {
    static FontCache* cache = new FontCache; // never destroyed: labels may draw during exit
    return *cache;
}

FontCache::~FontCache() { clear(); }

void FontCache::clear() {
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
    files_.clear();
}

const std::vector<uint8_t>* FontCache::bytesOf(const std::string& file) {
    auto it = files_.find(file);
    if (it == files_.end()) {
        std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readFile(file);
        if (!bytes || bytes->empty()) ContentMisses::instance().record("font", file, "no such file");
        it = files_.emplace(file, bytes && !bytes->empty() ? std::move(bytes) : std::nullopt).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool FontCache::hasOpenFonts(const std::string& file) const {
    // Stored sizes start at 1, so (file, 0) sorts just before the file's smallest size and
    // lower_bound lands on that one if it is open.
    auto it = fonts_.lower_bound(std::make_pair(file, 0));
    return it != fonts_.end() && it->first.first == file;
}

TTF_Font* FontCache::font(const std::string& file, int pointSize) {
    if (pointSize < 1) pointSize = 1;
    auto key = std::make_pair(file, pointSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("fonts: SDL_ttf does not start: %s", TTF_GetError());
        return nullptr;
    }
    const std::vector<uint8_t>* bytes = bytesOf(file);
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
    if (!f) {
        ContentMisses::instance().record("font", file, std::string("not a font: ") + TTF_GetError());
        // The bytes may be dropped only while no other size is open on them.
        if (!hasOpenFonts(file)) files_[file] = std::nullopt; // no other size will open either
        return nullptr;
    }
    fonts_.emplace(key, f);
    return f;
}

} // namespace engine
