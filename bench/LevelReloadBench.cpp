// What reload costs per level: building the level again from its map on the real play layer, the
// old map released with it; and what a level's first entry in a run costs (the play scene made, its
// map, tileset and pictures taken up for the first time, its first frame) against entering it again.
// (The frame cost of real play is ReplayFrameBench's.)
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/Director.h"
#include "engine/base/ReleasePool.h"
#include "engine/tilemap/TileMap.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/Callgrind.h"
#include "support/GameBenchMain.h"

namespace {

using Clock = std::chrono::steady_clock;

BenchGame* game = nullptr;

// The level's first entry in this process, to its first frame, then the same entry again. Registered
// before the reloads so that in the timed run nothing has entered a level before it; under callgrind
// it runs alone in a process of its own.
void LevelFirstEntry(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        const auto start = Clock::now();
        countFrom();
        director.replaceScene(PlayScene::createScene(level));
        game->tick();
        countTo("first entry");
        const auto first = Clock::now();
        game->skipIntro();
        const auto again = Clock::now();
        countFrom();
        director.replaceScene(PlayScene::createScene(level));
        game->tick();
        countTo("entry again");
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
        state.counters["again_ms"] = std::chrono::duration<double, std::milli>(end - again).count();
        eng::ReleasePool::drain();
        game->skipIntro();
    }
    if (!underCallgrind()) {
        const InstructionCounts& counts = countThisProgram("^LevelFirstEntry/" + std::to_string(level) + "/");
        if (counts.ok) {
            state.counters["first_instructions"] = counts.of("first entry");
            state.counters["again_instructions"] = counts.of("entry again");
        }
    }
}

BENCHMARK(LevelFirstEntry)->Arg(26)->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
