#pragma once
// Writes small PNG pictures made of coloured rectangles, for tests that draw real textures.
#include <SDL2/SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/base/Color.h"

struct PictureRect {
    int x, y, w, h;  // pixels, origin top left
    eng::Color4 color;
};

inline bool writePicture(const std::string& path, int width, int height, const std::vector<PictureRect>& rects) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const auto& r : rects) {
        SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r.color.r, r.color.g, r.color.b, r.color.a));
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}
