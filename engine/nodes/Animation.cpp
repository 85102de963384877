/*
 * Builds animations from numbered names by expanding a printf pattern once per number and
 * appending each frame found. One route looks names up in the sprite-frame cache, the other loads
 * whole pictures through the texture cache.
 */
#include "nodes/Animation.h"

#include <cstdio>

#include "director/Director.h"

namespace engine {

RefPtr<Animation> Animation::createWithFramePattern(const std::string& pattern, int first, int last, float delay) {
    auto a = create();
    a->setDelayPerUnit(delay);
    char name[256];
    // Both ends are included: 1 to 3 gives three names, while first greater than last gives an
    // empty animation.
    for (int i = first; i <= last; ++i) {
        // Names longer than 255 characters are cut to fit the buffer.
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        a->addSpriteFrameWithName(name);
    }
    return a;
}

RefPtr<Animation> Animation::createWithFilePattern(const std::string& pattern, int first, int last, float delay) {
    auto a = create();
    a->setDelayPerUnit(delay);
    auto& textures = Director::instance().textureCache();
    char name[256];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        if (auto tex = textures.addImage(name))
            a->addSpriteFrame(makeRef<SpriteFrame>(tex, Rect(0, 0, float(tex->width()), float(tex->height()))));
    }
    return a;
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    if (auto f = Director::instance().spriteFrameCache().spriteFrameByName(name)) frames_.push_back(f);
}

} // namespace engine
