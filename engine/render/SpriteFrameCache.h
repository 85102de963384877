// Named frames fed by property-list atlases (a "frames" dictionary of pixel rectangles and a
// "metadata" dictionary naming the sheet's texture file next to the plist).
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/RefPtr.h"
#include "render/SpriteFrame.h"
#include "render/TextureCache.h"

namespace engine {

class SpriteFrameCache {
public:
    explicit SpriteFrameCache(TextureCache* textures) : textures_(textures) {}
    /// Loads every frame of an atlas. False, with one log line and a recorded miss, when the
    /// plist or its texture is missing or malformed; frames already cached stay.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// Decodes the atlas's texture into the texture cache without registering its frames, so
    /// that loading the atlas later finds it decoded. False, as addSpriteFramesWithFile.
    bool preloadTexture(const std::string& plist);
    /// Parses atlas text directly; `plistName` only locates the texture (same folder).
    bool addSpriteFramesWithData(const std::string& plistText, const std::string& plistName);
    /// The frame, or empty with a recorded content miss.
    RefPtr<SpriteFrame> spriteFrameByName(const std::string& name);
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void addSpriteFrame(const std::string& name, RefPtr<SpriteFrame> frame) { frames_[name] = std::move(frame); }
    void removeSpriteFrames() { frames_.clear(); loaded_.clear(); }
    /// Drops the frames that no sprite shows; their atlases load again when next asked for.
    void removeUnusedSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    TextureCache* textures_;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loaded_;
};

} // namespace engine
