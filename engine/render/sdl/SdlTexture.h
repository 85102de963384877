// A texture held by an SdlRenderer. The renderer tracks its live textures so that SDL's
// handles are released before the SDL_Renderer goes, even when a texture outlives it.
#pragma once

#include <SDL.h>

#include "math/Color.h"
#include "render/Texture.h"

namespace engine {

class SdlRenderer;

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* handle, int width, int height, SdlRenderer* owner);
    ~SdlTexture() override;

    /// Null once the owning renderer is gone.
    SDL_Texture* handle() const { return handle_; }
    bool belongsTo(const SdlRenderer* r) const { return owner_ == r; }
    /// Sets SDL's colour and alpha modulation, calling SDL only for what changed.
    void applyModulation(Color4B color);
    /// Called by the renderer as it is destroyed.
    void detach();

private:
    SDL_Texture* handle_;
    SdlRenderer* owner_;
    Color4B modulation_{255, 255, 255, 255};
};

} // namespace engine
