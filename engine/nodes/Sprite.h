// A node showing one picture: an image file or a frame of an atlas.
#pragma once

#include <string>

#include "nodes/Node.h"
#include "render/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    /// An empty sprite (no picture, zero size).
    static RefPtr<Sprite> create();
    /// From an image file. A missing picture logs once and gives an empty sprite, so the game goes on.
    static RefPtr<Sprite> create(const std::string& file);
    /// From a frame already in the sprite-frame cache; a missing frame gives an empty sprite.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(const RefPtr<SpriteFrame>& frame);
    static RefPtr<Sprite> createWithTexture(const RefPtr<Texture>& texture);

    Sprite();
    const char* className() const override { return "Sprite"; }

    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(const RefPtr<SpriteFrame>& frame);

    /// Changes the picture; the content size follows the frame.
    void setSpriteFrame(const RefPtr<SpriteFrame>& frame);
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrameName(const std::string& frameName) { setSpriteFrame(frameName); }
    const RefPtr<SpriteFrame>& getSpriteFrame() const { return frame_; }
    /// The file or frame name shown, for tests and the driver's tap-image.
    const std::string& getPictureName() const { return pictureName_; }
    bool isFrameDisplayed(const SpriteFrame* f) const { return frame_.get() == f; }

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer* r, const AffineTransform& world, Color4B color) override;

private:
    RefPtr<SpriteFrame> frame_;
    std::string pictureName_;
    bool flipX_ = false, flipY_ = false;
};

} // namespace engine
