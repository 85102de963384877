#include "render/TextureCache.h"

#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"

namespace engine {

// A name that failed stays in the map with an empty handle, so a missing picture is read,
// decoded and reported once, not on every frame that asks for it again.
RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    if (!renderer_) return nullptr; // nothing to decode with yet; try again once there is
    RefPtr<Texture> tex;
    std::optional<std::vector<uint8_t>> bytes = FileUtils::instance().readFile(name);
    if (!bytes) {
        ContentMisses::instance().record("picture", name, "no such file");
    } else if (!(tex = renderer_->createTextureFromEncoded(*bytes))) {
        ContentMisses::instance().record("picture", name, "not a readable picture");
    } else {
        tex->setName(name);
    }
    textures_.emplace(name, tex);
    return tex;
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& entry : textures_) out.push_back(entry.first);
    return out;
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second && it->second->referenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
