// Cost of drawing rotated sprites on SDL's renderers: one copy per sprite (what the engine's
// Renderer does) against one geometry batch of all quads, on OpenGL and on the software renderer.
// Each frame is timed until the renderer has finished drawing it (a pixel read back).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/ReleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/DrawFinish.h"

namespace {

// One 800 by 480 view and one 32 by 32 texture, built anew for each benchmark call, so both ways
// of drawing start from the same state.
struct Stage {
    explicit Stage(bool software) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Set before create and put back to false after it, so a software run does not leave the
        // setting on for the OpenGL runs that follow in this process.
        eng::GLView::setSoftwareRenderer(software);
        view = eng::GLView::create("bench", 800, 480, false);
        eng::GLView::setSoftwareRenderer(false);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xff3366cc);
        texture = eng::Texture::createFromSurface(s, "bench");
        // Held for the Stage's whole life; the destructor's release is the other half.
        texture->retain();
        SDL_FreeSurface(s);
        eng::Director::instance().setView(view);
    }
    ~Stage() {
        // The texture goes first, while the view whose renderer draws it is still set.
        texture->release();
        eng::Director::instance().reset();
    }
    eng::GLView* view;
    eng::Texture* texture;
};

// Depends on i alone, so copies and batch draw the same picture. Sprite 30 turns 11.1 radians and
// lands at x = 1110 % 800 = 310, y = 1590 % 480 = 150.
eng::Transform placed(int i) {
    float angle = static_cast<float>(i) * 0.37f;
    float c = std::cos(angle), s = std::sin(angle);
    return {c, -s, s, c, static_cast<float>((i * 37) % 800), static_cast<float>((i * 53) % 480)};
}

void copies(benchmark::State& state, bool software) {
    Stage stage(software);
    eng::Renderer& r = stage.view->renderer();
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 255});
        for (int i = 0; i < n; ++i)
            r.drawTexture(stage.texture, {0, 0, 32, 32}, false, {-16, -16, 32, 32}, placed(i), {});
        // SDL may only queue the copies; without this wait inside the loop the time could leave
        // out the drawing itself.
        waitForDrawing(r.sdlRenderer());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The vertices are built once, before the timed loop; copies works out each placement inside its
// own.
void batch(benchmark::State& state, bool software) {
    Stage stage(software);
    SDL_Renderer* sdl = stage.view->renderer().sdlRenderer();
    int n = static_cast<int>(state.range(0));
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    for (int i = 0; i < n; ++i) {
        eng::Transform t = placed(i);
        eng::Vec2 corners[4] = {{-16, -16}, {16, -16}, {16, 16}, {-16, 16}};
        SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Taken before the four corners are pushed: sprite 2 has base 8 and indices 8, 9, 10, 8,
        // 10, 11.
        int base = static_cast<int>(verts.size());
        for (int k = 0; k < 4; ++k) {
            eng::Vec2 p = t.apply(corners[k]);
            // SDL's y runs down from the top, so a height of 53 becomes 427.
            verts.push_back({{p.x, 480 - p.y}, {255, 255, 255, 255}, uv[k]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, stage.texture->sdlTexture(), verts.data(), static_cast<int>(verts.size()),
                           indices.data(), static_cast<int>(indices.size()));
        waitForDrawing(sdl);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK_CAPTURE(copies, software, true)->Arg(500);
BENCHMARK_CAPTURE(batch, software, true)->Arg(500);
BENCHMARK_CAPTURE(copies, opengl, false)->Arg(500);
BENCHMARK_CAPTURE(batch, opengl, false)->Arg(500);

BENCHMARK_MAIN();
