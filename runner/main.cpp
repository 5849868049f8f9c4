// skarnox: the desktop runner. Plays the game in a window, or headless for tests and tools.
#include <cstdio>
#include <string>
#include <vector>

#include "runner/Runner.h"
#include "runner/RunnerOptions.h"
#include "runner/StopSignals.h"

int main(int argc, char** argv) {
    StopSignals::install();
    std::vector<std::string> args(argv + 1, argv + argc);
    RunnerOptions options;
    std::string error;
    if (!RunnerOptions::parse(args, options, error)) {
        std::fprintf(stderr, "skarnox: %s\n%s", error.c_str(), RunnerOptions::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", RunnerOptions::usage().c_str());
        return 0;
    }
    Runner runner(std::move(options));
    return runner.run();
}
