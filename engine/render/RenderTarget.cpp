#include "engine/render/RenderTarget.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

RefPtr<RenderTarget> RenderTarget::create(int w, int h) {
    Renderer* renderer = Renderer::current();
    if (!renderer || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* sdl =
        SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!sdl) {
        ENG_LOG("cannot make a %d x %d drawing target: %s", w, h, SDL_GetError());
        return nullptr;
    }
    // Copied as it is: only an opaque target is ever put on the screen.
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
    RefPtr<RenderTarget> target(new RenderTarget(sdl, w, h));
    target->release();  // the handle keeps the one reference
    return target;
}

RenderTarget::~RenderTarget() {
    if (Renderer::current()) SDL_DestroyTexture(texture_);
}

}  // namespace eng
