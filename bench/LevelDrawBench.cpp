// Drawing cost of one frame of the busiest level while it is played (the map's visible tiles, the
// walls, boxes, aliens, bullets and effects, the top bar, sticks and buttons), offscreen, with SDL's
// software renderer and, for comparison, with OpenGL (Mesa's llvmpipe here). A frame is the scene
// drawn, finished (a pixel read back, so the GL driver has done the work) and shown; the game
// frames in between are not timed. The software renderer draws the map's tile layers from a cache
// of chunks (engine/tilemap/TileLayerCache); its most pixels held are a counter, at 4 bytes a pixel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/tilemap/TileMap.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/DrawFinish.h"
#include "support/StickPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBusiestLevel = 26;

void drawFrames(benchmark::State& state, bool software) {
    BenchGame game(software);
    PlayScene* play = game.startLevel(kBusiestLevel);
    if (!play) {
        state.SkipWithError("level did not load");
        return;
    }
    StickPlayer player(true, true);
    eng::Director& director = eng::Director::instance();
    double quads = 0, submissions = 0;
    long long cachePixels = 0;
    for (auto _ : state) {
        if (play->isLevelEnded()) {
            player.letGo();
            game.tick();
            game.restartLevel();
        }
        player.beforeFrame();
        game.tick();
        const auto start = Clock::now();
        director.drawFrame();
        waitForDrawing(director.view()->renderer().sdlRenderer());
        director.view()->present();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        quads += director.view()->renderer().drawCalls();
        submissions += director.view()->renderer().submissions();
        if (const eng::TileLayerCache* cache = play->_tileMap ? play->_tileMap->layerCache() : nullptr)
            cachePixels = std::max(cachePixels, cache->pixelsHeld());
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["quads_per_frame"] = quads / frames;
    state.counters["sdl_calls_per_frame"] = submissions / frames;
    state.counters["layer_cache_kib"] = static_cast<double>(cachePixels) * 4 / 1024;
}

void BusiestLevelDrawSoftware(benchmark::State& state) { drawFrames(state, true); }
void BusiestLevelDrawOpenGL(benchmark::State& state) { drawFrames(state, false); }

BENCHMARK(BusiestLevelDrawSoftware)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestLevelDrawOpenGL)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
