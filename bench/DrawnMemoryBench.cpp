// Memory of our own while a player's frames are drawn: the busiest level's golden replay played in
// a window (support/WindowedReplay) to its end, at the design size (800 x 480, 1x) and at twice it
// (1600 x 960, 2x). Our own is measured with SDL's software renderer, where nothing of a GL driver
// is in the process and every texture and render target is a picture in our heap: the peak of the
// heap in use (glibc's count of allocated bytes, sampled after every frame), and apart from it the
// bytes of the textures and of the tile layers' cache. The same on OpenGL (Mesa's llvmpipe) shows
// the driver's share at 1x: its heap is the process's too, and holds the textures' copies.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/tilemap/TileMap.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/ProcessRun.h"
#include "support/WindowedReplay.h"

namespace {

constexpr int kBusiestLevel = 26;
constexpr int kMostFrames = 40000;
constexpr double kMiB = 1024.0 * 1024.0;

double heapInUseMiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / kMiB;
}

void drawnMemory(benchmark::State& state, bool software, int scale) {
    TempFolder folder;
    double heapPeak = 0, texturesPeak = 0, layersPeak = 0;
    bool completed = false;
    for (auto _ : state) {
        WindowedReplay game(kBusiestLevel, folder.file("settings.db"), software, scale);
        if (!game.error().empty()) {
            state.SkipWithError(game.error().c_str());
            return;
        }
        for (int frame = 0; frame < kMostFrames && !completed; ++frame) {
            game.frame();
            heapPeak = std::max(heapPeak, heapInUseMiB());
            texturesPeak =
                std::max(texturesPeak, static_cast<double>(eng::TextureCache::instance().bytesHeld()) / kMiB);
            if (PlayScene* play = game.play()) {
                if (const eng::TileLayerCache* cache = play->_tileMap ? play->_tileMap->layerCache() : nullptr)
                    layersPeak = std::max(layersPeak, static_cast<double>(cache->pixelsHeld()) * 4 / kMiB);
            }
            completed = game.levelEnded();
        }
    }
    if (!completed) {
        state.SkipWithError("the replay did not complete its level in the window");
        return;
    }
    state.counters["heap_peak_mib"] = heapPeak;
    state.counters["textures_mib"] = texturesPeak;
    state.counters["layer_cache_mib"] = layersPeak;
    state.counters["resident_mib"] = currentRssMiB();
}

void OwnMemorySoftware1x(benchmark::State& state) { drawnMemory(state, true, 1); }
void OwnMemorySoftware2x(benchmark::State& state) { drawnMemory(state, true, 2); }
void WithDriverOpenGL1x(benchmark::State& state) { drawnMemory(state, false, 1); }

BENCHMARK(OwnMemorySoftware1x)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OwnMemorySoftware2x)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WithDriverOpenGL1x)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
