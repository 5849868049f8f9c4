// What reload costs per level: building the level again from its map on the real play layer, the
// old map released with it. (The frame cost of real play is ReplayFrameBench's.)
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/tilemap/TileMap.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/GameBenchMain.h"

namespace {

using Clock = std::chrono::steady_clock;

BenchGame* game = nullptr;

// reload builds the level again; the old map goes with the release pool right after it.
void LevelReload(benchmark::State& state) {
    PlayScene* play = game->startLevel(static_cast<int>(state.range(0)));
    if (!play) {
        state.SkipWithError("level did not load");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        play->reload();
        eng::ReleasePool::drain();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        game->tick();
    }
    state.counters["map_children"] = static_cast<double>(play->_tileMap ? play->_tileMap->childCount() : 0);
}

BENCHMARK(LevelReload)->DenseRange(1, 26)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runGameBenchmarks(argc, argv, game); }
