// Headless play of the busiest level as the runner's headless loop plays it (one engine frame after
// another, nothing drawn), with a scripted player walking round and firing: game seconds simulated
// per wall-clock second, a minute of game time per run, a level that ends being built again inside
// the timing (as the next level would be). Also the peak memory of the process when done.
#include <benchmark/benchmark.h>

#include "engine/app/Director.h"
#include "engine/time/GameTime.h"
#include "game/play/PlayScene.h"
#include "support/BenchGame.h"
#include "support/StickPlayer.h"

namespace {

constexpr int kBusiestLevel = 26;
constexpr double kGameSecondsPerRun = 60;

void BusiestLevelHeadless(benchmark::State& state) {
    BenchGame game;
    PlayScene* play = game.startLevel(kBusiestLevel);
    if (!play) {
        state.SkipWithError("level did not load");
        return;
    }
    StickPlayer player(true, true);
    eng::Director& director = eng::Director::instance();
    const int frames = static_cast<int>(kGameSecondsPerRun * eng::GameTime::kFramesPerSecond);
    int restarts = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            if (play->isLevelEnded()) {
                player.letGo();
                director.tick();
                play->reload();
                ++restarts;
            }
            player.beforeFrame();
            director.tick();
        }
    }
    state.counters["game_seconds_per_wall_second"] =
        benchmark::Counter(kGameSecondsPerRun * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["restarts"] = restarts;
    state.counters["peak_rss_mib"] = peakRssMiB();
}

BENCHMARK(BusiestLevelHeadless)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
