// Frame cost of every shipped level, and what reload costs per level. One frame is one whole engine
// frame without drawing (input, the marine step, the frame update, actions, the physics step and
// its contacts, the release pool) of the real play layer on the real level map, with a scripted
// player walking round and firing. A level that ends on the way is built again outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/tilemap/TileMap.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/GameBenchMain.h"
#include "support/StickPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

BenchGame* game = nullptr;

void LevelFrame(benchmark::State& state) {
    PlayScene* play = game->startLevel(static_cast<int>(state.range(0)));
    if (!play) {
        state.SkipWithError("level did not load");
        return;
    }
    const size_t aliensAtStart = play->_lstMonster.size();
    const size_t mapChildren = play->_tileMap->childCount();
    StickPlayer player(true, true);
    int restarts = 0;
    for (auto _ : state) {
        if (play->isLevelEnded()) {
            player.letGo();
            game->tick();
            game->restartLevel();
            ++restarts;
        }
        player.beforeFrame();
        const auto start = Clock::now();
        eng::Director::instance().tick();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["aliens_at_start"] = static_cast<double>(aliensAtStart);
    state.counters["map_children"] = static_cast<double>(mapChildren);
    state.counters["aliens_left"] = static_cast<double>(play->_lstMonster.size());
    state.counters["restarts"] = restarts;
}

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

// Ten seconds of play per run.
BENCHMARK(LevelFrame)->DenseRange(1, 26)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LevelReload)->DenseRange(1, 26)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runGameBenchmarks(argc, argv, game); }
