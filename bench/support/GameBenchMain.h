#pragma once
// main() of a benchmark program whose benchmarks all play on one real game: the game is made once,
// before the first benchmark, and `game` points at it while they run.
#include <benchmark/benchmark.h>

#include "support/BenchGame.h"

inline int runGameBenchmarks(int argc, char** argv, BenchGame*& game) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchGame shared;
    game = &shared;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    game = nullptr;
    return 0;
}
