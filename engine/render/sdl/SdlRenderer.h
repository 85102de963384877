// The Renderer over SDL2's 2D renderer: a window (accelerated when available) or an offscreen
// surface drawn by SDL's software renderer (headless: no display needed). Design space is
// fitted show-all into the output; quads go through SDL_RenderCopyExF unless skewed.
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "render/Renderer.h"
#include "render/sdl/ShowAllFit.h"

namespace engine {

class SdlTexture;

class SdlRenderer : public Renderer {
public:
    /// Draws into the window; empty (with a log line) when SDL has no renderer for it.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    /// Draws into a w x h pixel surface in memory with the software renderer.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setDesignResolution(float width, float height) override;
    Size designResolution() const override { return fit_.design(); }
    Size outputSize() const override { return fit_.output(); }
    Vec2 outputToDesign(Vec2 pixel) const override { return fit_.outputToDesign(pixel); }
    /// Design space to output pixels (the inverse of outputToDesign).
    Vec2 designToOutput(Vec2 design) const { return fit_.designToOutput().apply(design); }

    RefPtr<Texture> createTextureFromEncoded(const std::vector<uint8_t>& bytes) override;
    RefPtr<Texture> createTextureFromRGBA(int width, int height, const uint8_t* pixels) override;

    void beginFrame(Color4B clear) override;
    void drawTexture(Texture* tex, const Rect& src, const AffineTransform& world, bool flipX, bool flipY,
                     Color4B color) override;
    void drawSolidPolygon(const Vec2* points, int count, Color4B color) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    int drawCallCount() const override { return drawCalls_; }

    /// The SDL handles, for code that draws with SDL directly (benchmarks, tools).
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    static SDL_Texture* sdlTextureOf(Texture* tex);
    /// Called by a texture as it dies.
    void forgetTexture(SdlTexture* tex) { textures_.erase(tex); }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen, SDL_Window* window);

    void refreshOutputSize();
    bool ensureFrameTarget();
    RefPtr<Texture> upload(SDL_Surface* surface);
    SdlTexture* ownTexture(Texture* tex) const;
    void copyQuad(SdlTexture* tex, const Rect& src, const AffineTransform& toOutput, bool flipX, bool flipY);
    void geometryQuad(SdlTexture* tex, const Rect& src, const AffineTransform& toOutput, bool flipX, bool flipY,
                      Color4B color);
    Rect currentClip() const;
    void applyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* offscreen_; ///< owned; null for a window
    SDL_Window* window_;     ///< not owned; null offscreen
    SDL_Texture* frameTarget_ = nullptr; ///< window frames are drawn here so screenshots can read them
    Uint32 textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    ShowAllFit fit_;
    std::vector<Rect> clips_; ///< output pixel rectangles, each already intersected with the one below
    bool clipEmpty_ = false;
    bool inFrame_ = false;
    int drawCalls_ = 0;
    std::unordered_set<SdlTexture*> textures_;
};

} // namespace engine
