/*
 * Ties an SDL texture handle to both its object and its renderer: whichever goes first destroys
 * the handle.
 */
#include "render/sdl/SdlTexture.h"

#include "render/sdl/SdlRenderer.h"

namespace engine {

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, SdlRenderer* owner)
    : Texture(width, height), handle_(handle), owner_(owner) {}

SdlTexture::~SdlTexture() {
    if (owner_) owner_->forgetTexture(this);
    detach();
}

void SdlTexture::applyModulation(Color4B c) {
    if (!handle_) return;
    // The remembered colour starts as opaque white, SDL's own default, so untinted textures need
    // no call.
    if (c.r != modulation_.r || c.g != modulation_.g || c.b != modulation_.b) SDL_SetTextureColorMod(handle_, c.r, c.g, c.b);
    if (c.a != modulation_.a) SDL_SetTextureAlphaMod(handle_, c.a);
    modulation_ = c;
}

void SdlTexture::detach() {
    if (handle_) SDL_DestroyTexture(handle_);
    handle_ = nullptr;
    owner_ = nullptr;
}

} // namespace engine
