/*
 * Turns atlas plists into named sprite frames that share one texture. parseAtlas() reads the
 * frames and the picture's file name, the texture cache supplies that picture from the plist's
 * folder, and the frames are checked against its size before frames_ is touched, so a failed load
 * registers nothing. loaded_ holds the names of atlases already registered, which lets a repeated
 * load by file return early. Missing or malformed atlases and unknown frame names are recorded in
 * ContentMisses.
 */
#include "render/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <optional>
#include <vector>

#include "base/Log.h"
#include "platform/ContentMisses.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

/// One frame of an atlas before it is registered.
struct ParsedFrame {
    std::string name;
    Rect rect; ///< texels, top-left origin
};

struct ParsedAtlas {
    // As written in the plist; callers put the plist's folder in front of it.
    std::string textureFile;
    std::vector<ParsedFrame> frames;
};

/// The numbers of a brace list such as "{{0,0},{88,88}}"; empty unless it holds exactly `count`.
std::vector<float> parseNumbers(const std::string& text, size_t count) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        // Braces and commas are treated as plain separators and nesting is not checked, so
        // "{{0,0},{88,88}}" yields 0, 0, 88, 88.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // strtof() leaves end at p when no number starts there, so stray text empties the whole
        // result rather than looping forever.
        if (end == p) return {};
        out.push_back(v);
        p = end;
    }
    if (out.size() != count) return {};
    return out;
}

/// The value element that follows <key>key</key> in a plist dictionary.
pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        // A plist dictionary is a flat run of key and value elements, so the value is the next
        // sibling. With no match the result is a null node, which pugixml lets callers query: its
        // name and text are empty, so lookups can be chained unchecked.
        if (std::string(k.child_value()) == key) return k.next_sibling();
    }
    return {};
}

/// Parses one frame; false when it is malformed. A rotated frame is skipped (logged).
bool parseFrame(const std::string& name, pugi::xml_node dict, const std::string& plistName,
                std::vector<ParsedFrame>& out) {
    // Plist booleans are empty elements, <true/> or <false/>, so the value is the element's name,
    // not its text.
    if (std::string(dictValue(dict, "rotated").name()) == "true") {
        log("atlas %s: frame %s is rotated; rotated frames are not supported, skipped", plistName.c_str(), name.c_str());
        // Success without adding a frame, so the rest of the atlas still loads.
        return true;
    }
    const std::vector<float> n = parseNumbers(dictValue(dict, "frame").child_value(), 4);
    // The empty test must come first, as it guards the indexing; a missing "frame" key also ends
    // up here. Zero width or height is refused, while an origin of 0 is fine.
    if (n.empty() || n[0] < 0 || n[1] < 0 || n[2] <= 0 || n[3] <= 0) return false;
    out.push_back({name, Rect(n[0], n[1], n[2], n[3])});
    return true;
}

/// The atlas, or a reason why it is malformed.
std::optional<ParsedAtlas> parseAtlas(const std::string& text, const std::string& plistName, std::string& reason) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        reason = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = dictValue(root, "frames");
    const pugi::xml_node texture = dictValue(dictValue(root, "metadata"), "textureFileName");
    if (std::string(frames.name()) != "dict" || std::string(texture.name()) != "string" || !*texture.child_value()) {
        reason = "no frames dictionary or no metadata textureFileName";
        return std::nullopt;
    }
    ParsedAtlas atlas{texture.child_value(), {}};
    for (pugi::xml_node k = frames.first_child(); k; k = k.next_sibling()) {
        // Each round consumes a key and its dictionary: k moves to the value at the end of the
        // body and the loop header steps to the next key. A last key without a value gets a null
        // node here, whose empty name fails the check below.
        const pugi::xml_node value = k.next_sibling();
        if (std::string(k.name()) != "key" || std::string(value.name()) != "dict" ||
            !parseFrame(k.child_value(), value, plistName, atlas.frames)) {
            reason = std::string("bad frame entry near '") + k.child_value() + "'";
            return std::nullopt;
        }
        k = value;
    }
    return atlas;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // Keeps the slash so a file name can be appended directly: "ui/main.plist" gives "ui/", and a
    // bare "main.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool fitsTexture(const Rect& r, const Texture& tex) {
    // A frame may touch the right or bottom edge, hence <=. Negative origins were already refused
    // by parseFrame().
    return r.maxX() <= float(tex.width()) && r.maxY() <= float(tex.height());
}

/// The atlas file parsed, or nothing after a recorded content miss.
std::optional<ParsedAtlas> readAtlas(const std::string& plist) {
    std::optional<std::string> text = FileUtils::instance().readText(plist);
    if (!text) {
        ContentMisses::instance().record("atlas", plist, "no such file");
        return std::nullopt;
    }
    std::string reason;
    std::optional<ParsedAtlas> atlas = parseAtlas(*text, plist, reason);
    if (!atlas) ContentMisses::instance().record("atlas", plist, reason);
    return atlas;
}

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // This shortcut exists only for loading by file; addSpriteFramesWithData() parses its text and
    // registers the frames again even under a known name.
    if (loaded_.count(plist)) return true;
    std::optional<std::string> text = FileUtils::instance().readText(plist);
    if (!text) {
        ContentMisses::instance().record("atlas", plist, "no such file");
        return false;
    }
    return addSpriteFramesWithData(*text, plist);
}

bool SpriteFrameCache::preloadTexture(const std::string& plist) {
    std::optional<ParsedAtlas> atlas = readAtlas(plist);
    // The plist is parsed just to learn the picture's name. No frames are registered and loaded_
    // is not changed, so a later addSpriteFramesWithFile() still does its full work.
    return atlas && textures_ && textures_->addImage(folderOf(plist) + atlas->textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& plistText, const std::string& plistName) {
    std::string reason;
    std::optional<ParsedAtlas> atlas = parseAtlas(plistText, plistName, reason);
    if (!atlas) {
        ContentMisses::instance().record("atlas", plistName, reason);
        return false;
    }
    const std::string textureName = folderOf(plistName) + atlas->textureFile;
    RefPtr<Texture> tex = textures_ ? textures_->addImage(textureName) : nullptr;
    if (!tex) return false; // the texture cache has reported the missing picture
    // A separate pass before registration: one frame outside the picture rejects the whole atlas
    // while frames_ is still unchanged.
    for (const ParsedFrame& f : atlas->frames) {
        if (!fitsTexture(f.rect, *tex)) {
            ContentMisses::instance().record("atlas", plistName, "frame " + f.name + " lies outside " + textureName);
            return false;
        }
    }
    // A name already present, even from another atlas, is replaced in the map; code holding a
    // reference to the old frame keeps that one.
    for (const ParsedFrame& f : atlas->frames) frames_[f.name] = makeRef<SpriteFrame>(tex, f.rect);
    loaded_.insert(plistName);
    return true;
}

RefPtr<SpriteFrame> SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    ContentMisses::instance().record("frame", name);
    return nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the map holds the last reference, so nobody else uses the frame.
        // erase() returns the next position, which is why the loop header does not advance.
        if (it->second && it->second->referenceCount() == 1) it = frames_.erase(it);
        else ++it;
    }
    // A partly dropped atlas must be read again in full.
    loaded_.clear();
}

} // namespace engine
