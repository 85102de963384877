/*
 * Holds one frame and draws it as a textured quad, with the content size taken from the frame.
 * File and frame names are looked up in the director's caches and kept as the picture name even
 * when the lookup finds nothing. The initialisers report success without a picture too, so
 * creation can yield an empty sprite.
 */
#include "nodes/Sprite.h"

#include "director/Director.h"
#include "render/Renderer.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create() {
    return createWith<Sprite>([](Sprite& s) { return s.init(); });
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(frameName); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

RefPtr<Sprite> Sprite::createWithTexture(const RefPtr<Texture>& texture) {
    return createWith<Sprite>([&](Sprite& s) {
        // The frame spans the whole texture. Without a texture no frame is set and the sprite is
        // still created.
        if (texture) s.setSpriteFrame(makeRef<SpriteFrame>(texture, Rect(0, 0, float(texture->width()), float(texture->height()))));
        return true;
    });
}

bool Sprite::initWithFile(const std::string& file) {
    pictureName_ = file;
    RefPtr<Texture> tex = Director::instance().textureCache().addImage(file);
    if (tex) frame_ = makeRef<SpriteFrame>(tex, Rect(0, 0, float(tex->width()), float(tex->height())));
    setContentSize(frame_ ? frame_->size() : Size());
    return true; // a missing picture was logged by the cache; an empty sprite keeps the layout going
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    setSpriteFrame(frameName);
    return true;
}

bool Sprite::initWithSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(const RefPtr<SpriteFrame>& frame) {
    frame_ = frame;
    setContentSize(frame_ ? frame_->size() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    pictureName_ = frameName;
    RefPtr<SpriteFrame> f = Director::instance().spriteFrameCache().spriteFrameByName(frameName);
    // An unknown name keeps the picture already shown. Only a sprite that has no frame passes the
    // null on, which sets its content size to zero.
    if (f || !frame_) setSpriteFrame(f);
}

void Sprite::draw(Renderer* r, const AffineTransform& world, Color4B color) {
    // With zero alpha nothing would be visible, so the draw call is skipped.
    if (!frame_ || !frame_->texture() || color.a == 0) return;
    r->drawTexture(frame_->texture(), frame_->rect(), world, flipX_, flipY_, color);
}

} // namespace engine
