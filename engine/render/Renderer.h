// What the node tree needs from a drawing backend. Coordinates handed to a renderer are in
// design space (640 x 960, origin bottom left, y up); the backend maps them to its output with
// the show-all fit set by setDesignResolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "math/AffineTransform.h"
#include "math/Color.h"
#include "math/Rect.h"
#include "render/Texture.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Fits the design area into the output, uniformly scaled and centred (bars where the
    /// aspect ratios differ).
    virtual void setDesignResolution(float width, float height) = 0;
    virtual Size designResolution() const = 0;
    /// Output size in pixels (window or offscreen surface).
    virtual Size outputSize() const = 0;
    /// Converts an output pixel position (origin top left, y down) into design space.
    virtual Vec2 outputToDesign(Vec2 pixel) const = 0;

    /// Decodes an encoded picture (PNG) into a texture; empty on corrupt data.
    virtual RefPtr<Texture> createTextureFromEncoded(const std::vector<uint8_t>& bytes) = 0;
    /// Uploads straight RGBA8 pixels, rows top to bottom.
    virtual RefPtr<Texture> createTextureFromRGBA(int width, int height, const uint8_t* pixels) = 0;

    virtual void beginFrame(Color4B clear) = 0;
    /// Draws the texel rectangle `src` (top-left origin, pixels) of `tex` as a quad whose corners
    /// in node space are (0,0)..(w,h) with w,h the size of src, mapped by `world` into design
    /// space. `flipX`/`flipY` mirror the picture inside the quad. `color` multiplies the texels
    /// (tint and opacity).
    virtual void drawTexture(Texture* tex, const Rect& src, const AffineTransform& world, bool flipX,
                             bool flipY, Color4B color) = 0;
    /// Fills a convex polygon given in design space.
    virtual void drawSolidPolygon(const Vec2* points, int count, Color4B color) = 0;
    /// Clip rectangles nest: the effective clip is the intersection of the stack.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;

    /// Writes what the last frame drew to a PNG file. False (with a log line) on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;

    /// Number of draw calls since beginFrame, for tests and benchmarks.
    virtual int drawCallCount() const = 0;
};

} // namespace engine
