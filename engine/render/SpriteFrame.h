// A named rectangle of a texture: one picture of an atlas, or a whole image file.
#pragma once

#include <string>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "math/Rect.h"
#include "render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    SpriteFrame(RefPtr<Texture> texture, const Rect& rectInPixels)
        : texture_(std::move(texture)), rect_(rectInPixels) {}
    Texture* texture() const { return texture_.get(); }
    const RefPtr<Texture>& textureRef() const { return texture_; }
    /// Texel rectangle, top-left origin.
    const Rect& rect() const { return rect_; }
    Size size() const { return rect_.size; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
};

} // namespace engine
