#pragma once
// Waits until the renderer has finished every drawing command given so far: one pixel read back
// from the frame (a GL driver returns it only once the frame's drawing is done). A drawing figure
// that stopped at the last call would time only the queueing of the work.
#include <SDL2/SDL.h>

#include <cstdint>

inline void waitForDrawing(SDL_Renderer* renderer) {
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}
