#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

Texture::Texture(SDL_Texture* texture, int w, int h, std::string name)
    : texture_(texture), width_(w), height_(h), name_(std::move(name)) {}

Texture::~Texture() {
    // Textures die with their renderer; one that outlived it has nothing left to free.
    if (Renderer::current()) SDL_DestroyTexture(texture_);
}

Texture* Texture::createFromFile(const std::string& file, int transparentColor) {
    if (!Renderer::current()) {
        ENG_LOG("cannot load picture %s: no view to draw in", file.c_str());
        return nullptr;
    }
    SDL_RWops* rw = Files::open(file);
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        ENG_LOG("cannot load picture %s: %s", file.c_str(), SDL_GetError());
        return nullptr;
    }
    if (transparentColor >= 0)
        SDL_SetColorKey(surface, SDL_TRUE,
                        SDL_MapRGB(surface->format, static_cast<Uint8>(transparentColor >> 16),
                                   static_cast<Uint8>(transparentColor >> 8), static_cast<Uint8>(transparentColor)));
    Texture* texture = createFromSurface(surface, file);
    SDL_FreeSurface(surface);
    if (texture) texture->scale_ = Files::pixelScale(file);
    return texture;
}

Texture* Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    Renderer* renderer = Renderer::current();
    if (!renderer || !surface) return nullptr;
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer->sdlRenderer(), surface);
    if (!sdl) {
        ENG_LOG("cannot make texture %s: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    auto* texture = new Texture(sdl, surface->w, surface->h, name);
    texture->autorelease();
    return texture;
}

}  // namespace eng
