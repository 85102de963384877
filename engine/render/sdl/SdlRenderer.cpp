/*
 * Draws textured quads and flat polygons through SDL's 2D renderer, into a window or a surface in
 * memory. A frame runs from beginFrame, which refits the design area to the output and resets the
 * clips, through the draw and clip calls to endFrame. Window frames are normally collected in
 * frameTarget_ and copied to the window at the end, which lets saveScreenshot read them between
 * frames. Both ways of creating a texture end in upload, which lists the texture in textures_ so
 * that the destructor can release its handle in time.
 */
#include "render/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <cmath>

#include "base/Log.h"
#include "render/sdl/SdlTexture.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

/// The 32-bit format with alpha that the renderer takes without converting.
Uint32 nativeTextureFormat(SDL_Renderer* r, const SDL_Surface* offscreen) {
    // The software renderer draws into this surface, so uploads in its own format need no
    // conversion when drawn.
    if (offscreen) return offscreen->format->format;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 f = info.texture_formats[i];
            // FOURCC codes go first because their bits do not encode a depth or an alpha layout as
            // those of other formats do.
            if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f) && SDL_BITSPERPIXEL(f) == 32) return f;
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

SDL_Rect toSdlRect(const Rect& r) {
    // The casts cut fractions off. Viewport and clip rectangles lose nothing, as ShowAllFit has
    // already rounded their edges.
    return {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
}

SDL_Color toSdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    // SDL reads this hint when a texture is created, so the frame target gets linear scaling from
    // it; upload sets the mode itself.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // The software fallback keeps the program drawing where no accelerated renderer with target
    // textures exists.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log("renderer: no SDL renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, window));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        log("renderer: no offscreen %dx%d renderer: %s", width, height, SDL_GetError());
        // The surface may exist although the renderer failed; SDL accepts null here if it does
        // not.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen, SDL_Window* window)
    : renderer_(renderer), offscreen_(offscreen), window_(window),
      textureFormat_(nativeTextureFormat(renderer, offscreen)) {
    // Untextured geometry blends by the renderer's draw mode, so translucent polygons depend on
    // this.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    refreshOutputSize();
}

SdlRenderer::~SdlRenderer() {
    // detach clears the texture's owner without calling forgetTexture, so the set is not changed
    // while it is walked and a texture that outlives the renderer never calls back. Handles go
    // before the renderer, and the renderer before the surface it draws into.
    for (SdlTexture* t : textures_) t->detach();
    textures_.clear();
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(offscreen_);
}

void SdlRenderer::setDesignResolution(float width, float height) { fit_.setDesign(Size(width, height)); }

void SdlRenderer::refreshOutputSize() {
    int w = 0, h = 0;
    if (offscreen_) {
        w = offscreen_->w;
        h = offscreen_->h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    if (Size(float(w), float(h)) != fit_.output()) fit_.setOutput(Size(float(w), float(h)));
}

// Keeps one target the size of the output, replacing it, and losing its contents, when the size
// changes. On false, beginFrame draws straight to the window instead.
bool SdlRenderer::ensureFrameTarget() {
    const int w = int(fit_.output().width), h = int(fit_.output().height);
    int tw = 0, th = 0;
    if (frameTarget_) SDL_QueryTexture(frameTarget_, nullptr, nullptr, &tw, &th);
    if (frameTarget_ && tw == w && th == h) return true;
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    return frameTarget_ != nullptr;
}

RefPtr<Texture> SdlRenderer::createTextureFromEncoded(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too. The decoded surface has its own
    // pixels, so the bytes need to last only for this call.
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) return nullptr;
    RefPtr<Texture> tex = upload(decoded);
    SDL_FreeSurface(decoded);
    return tex;
}

RefPtr<Texture> SdlRenderer::createTextureFromRGBA(int width, int height, const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    // Wraps the caller's pixels without copying them: rows are tightly packed, so a picture 2
    // pixels wide has 8 bytes a row. upload only reads them, and freeing the surface leaves them
    // alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    RefPtr<Texture> tex = upload(s);
    SDL_FreeSurface(s);
    return tex;
}

// The caller keeps ownership of the surface and frees it, whether or not the upload succeeds.
RefPtr<Texture> SdlRenderer::upload(SDL_Surface* surface) {
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0);
    SDL_Texture* handle = native ? SDL_CreateTextureFromSurface(renderer_, native) : nullptr;
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(native);
    if (!handle) {
        log("renderer: cannot upload a %dx%d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    auto tex = makeRef<SdlTexture>(handle, w, h, this);
    // The set holds plain pointers that keep nothing alive; a texture removes itself in its
    // destructor.
    textures_.insert(tex.get());
    return tex;
}

SDL_Texture* SdlRenderer::sdlTextureOf(Texture* tex) {
    auto* t = dynamic_cast<SdlTexture*>(tex);
    return t ? t->handle() : nullptr;
}

SdlTexture* SdlRenderer::ownTexture(Texture* tex) const {
    auto* t = dynamic_cast<SdlTexture*>(tex);
    // Null for a null texture, one of another backend or renderer, or one already detached;
    // drawTexture then skips the quad.
    return t && t->belongsTo(this) && t->handle() ? t : nullptr;
}

void SdlRenderer::beginFrame(Color4B clear) {
    refreshOutputSize();
    // The target's size comes from the fit, so the output size has to be refreshed first.
    if (window_) SDL_SetRenderTarget(renderer_, ensureFrameTarget() ? frameTarget_ : nullptr);
    inFrame_ = true;
    drawCalls_ = 0;
    clips_.clear();
    // A clip left from the last frame could cut off the background fill below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255); // the bars
    SDL_RenderClear(renderer_);
    if (clear != Color4B(0, 0, 0, 255)) {
        const SDL_Rect area = toSdlRect(fit_.viewportPixels());
        // Blending is off so that a translucent clear colour replaces the black instead of mixing
        // with it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // With the stack empty this clips to the viewport, which keeps drawing out of the bars.
    applyClip();
}

void SdlRenderer::drawTexture(Texture* tex, const Rect& src, const AffineTransform& world, bool flipX, bool flipY,
                              Color4B color) {
    SdlTexture* t = ownTexture(tex);
    if (!t || clipEmpty_ || color.a == 0 || src.size.width <= 0 || src.size.height <= 0) return;
    const AffineTransform toOutput = fit_.designToOutput() * world;
    // Testing world alone is enough: the fit adds one uniform scale and a y reversal, neither of
    // which can skew the quad.
    if (world.isRotationScale()) {
        t->applyModulation(color);
        copyQuad(t, src, toOutput, flipX, flipY);
    } else {
        geometryQuad(t, src, toOutput, flipX, flipY, color);
    }
}

// The quad's node axes land in the output as u = (a, b) and v = (c, d). The picture's texel
// x runs along u and its texel y (downwards) along -v; SDL wants a rectangle, a clockwise
// angle and at most a horizontal mirror, so a reflection is folded into SDL_FLIP_HORIZONTAL.
void SdlRenderer::copyQuad(SdlTexture* tex, const Rect& src, const AffineTransform& m, bool flipX, bool flipY) {
    const float w = src.size.width, h = src.size.height;
    const float su = std::sqrt(m.a * m.a + m.b * m.b), sv = std::sqrt(m.c * m.c + m.d * m.d);
    // A quad squashed to nothing has no direction to normalise and would divide by zero.
    if (su <= 0 || sv <= 0) return;
    Vec2 ex = Vec2(m.a, m.b) / su, ey = Vec2(-m.c, -m.d) / sv;
    if (flipX) ex = -ex;
    if (flipY) ey = -ey;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // A negative cross product means the picture is mirrored. An upright quad with flipY has ex =
    // (1, 0) and ey = (0, -1), giving -1: it is mirrored horizontally and ex becomes (-1, 0), half
    // a turn, which together make a vertical flip.
    if (ex.x * ey.y - ex.y * ey.x < 0) {
        flip = SDL_FLIP_HORIZONTAL;
        ex = -ex;
    }
    float angle = std::atan2(ex.y, ex.x) * kDegreesPerRadian;
    if (std::fabs(angle) < 1e-3f) angle = 0;
    const Vec2 centre = m.apply(Vec2(w * 0.5f, h * 0.5f));
    const SDL_Rect srcRect = toSdlRect(src);
    // SDL turns the rectangle about its own centre when given no pivot, so this is the unrotated
    // box around the transformed centre. A 10 x 20 source at scale 2 centred on (100, 100) gives
    // 20 x 40 at (90, 80).
    const SDL_FRect dst{centre.x - su * w * 0.5f, centre.y - sv * h * 0.5f, su * w, sv * h};
    SDL_RenderCopyExF(renderer_, tex->handle(), &srcRect, &dst, angle, nullptr, flip);
    ++drawCalls_;
}

void SdlRenderer::geometryQuad(SdlTexture* tex, const Rect& src, const AffineTransform& m, bool flipX, bool flipY,
                               Color4B color) {
    const float w = src.size.width, h = src.size.height;
    const float tw = float(tex->width()), th = float(tex->height());
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply(corners[i]);
        const float tx = flipX ? w - corners[i].x : corners[i].x;
        const float ty = flipY ? corners[i].y : h - corners[i].y; // node y up, texel y down
        v[i].position = {p.x, p.y};
        v[i].color = toSdlColor(color);
        // Texture coordinates are fractions of the whole sheet. For a 16 x 16 source at (32, 0) in
        // a 64 x 64 texture, unflipped corner (0, 0) takes texel (32, 16), so (0.5, 0.25).
        v[i].tex_coord = {(src.origin.x + tx) / tw, (src.origin.y + ty) / th};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // SDL_RenderGeometry takes the tint from the vertex colours, not the texture modulation.
    SDL_RenderGeometry(renderer_, tex->handle(), v, 4, kIndices, 6);
    ++drawCalls_;
}

// Fills a fan of triangles around the first point, so the outline should be convex. The points are
// in design space, with no node transform applied.
void SdlRenderer::drawSolidPolygon(const Vec2* points, int count, Color4B color) {
    if (!points || count < 3 || clipEmpty_ || color.a == 0) return;
    std::vector<SDL_Vertex> v(static_cast<size_t>(count));
    std::vector<int> indices;
    indices.reserve(size_t(count - 2) * 3);
    for (int i = 0; i < count; ++i) {
        const Vec2 p = fit_.designToOutput().apply(points[i]);
        v[size_t(i)] = {{p.x, p.y}, toSdlColor(color), {0, 0}};
        // Each point from the third on closes one triangle: five points give 0 1 2, 0 2 3 and 0 3
        // 4, the nine indices reserved above.
        if (i >= 2) indices.insert(indices.end(), {0, i - 1, i});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), count, indices.data(), int(indices.size()));
    ++drawCalls_;
}

Rect SdlRenderer::currentClip() const { return clips_.empty() ? fit_.viewportPixels() : clips_.back(); }

void SdlRenderer::pushClip(const Rect& designRect) {
    // Intersecting with the current clip means a nested clip can only narrow the area, and popping
    // restores the outer one unchanged.
    clips_.push_back(currentClip().intersection(fit_.designRectToPixels(designRect)));
    applyClip();
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    const Rect clip = currentClip();
    // The draw methods test this flag, because SDL keeps its previous clip rectangle while the
    // area is empty.
    clipEmpty_ = clip.size.width <= 0 || clip.size.height <= 0;
    if (clipEmpty_) return; // nothing is drawn until the stack opens up again
    const SDL_Rect r = toSdlRect(clip);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::endFrame() {
    inFrame_ = false;
    if (!window_) {
        // SDL may batch draw commands; flushing puts them into the surface's pixels.
        SDL_RenderFlush(renderer_);
        return;
    }
    if (frameTarget_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // The copy has to cover the whole window, bars included, so no clip may apply.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    const int w = int(fit_.output().width), h = int(fit_.output().height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Between frames the window is the bound target, so the finished frame has to be bound for
    // reading and unbound again. Inside a frame, and offscreen, the current target is already the
    // right one.
    const bool fromTarget = window_ && frameTarget_ && !inFrame_;
    if (fromTarget) SDL_SetRenderTarget(renderer_, frameTarget_);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (fromTarget) SDL_SetRenderTarget(renderer_, nullptr);
    ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) log("renderer: cannot save a screenshot to %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
