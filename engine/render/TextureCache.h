// Loads each picture file once through FileUtils and keeps it until cleared.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/RefPtr.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(Renderer* renderer) : renderer_(renderer) {}
    /// The texture of a picture file; empty (after one log line and a recorded content miss)
    /// when the file is missing or not a picture.
    RefPtr<Texture> addImage(const std::string& name);
    /// The picture has been asked for (decoded, or found missing or unreadable).
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    /// The names asked for so far, in no particular order.
    std::vector<std::string> names() const;
    void removeAll() { textures_.clear(); }
    void removeUnused();
    size_t size() const { return textures_.size(); }

private:
    Renderer* renderer_;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine
