// Feeds arbitrary command lines (arguments split at NUL bytes) to the runner's parser: a line it
// accepts holds only values the runner can use, and one it refuses says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "runner/RunnerOptions.h"
#include "runner/ScreenLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\0')
            args.emplace_back();
        else
            args.back() += static_cast<char>(bytes[i]);
    }
    RunnerOptions options;
    std::string error;
    if (!RunnerOptions::parse(args, options, error)) {
        check(!error.empty());
        return 0;
    }
    check(!options.frames || *options.frames > 0);
    check(ScreenLimits::fits(options.screenWidth, options.screenHeight));
    check(!options.level || (*options.level >= 1 && *options.level <= 26));
    for (size_t i = 0; i < options.screenshots.size(); ++i) {
        check(!options.screenshots[i].file.empty());
        check(i == 0 || options.screenshots[i - 1].frame <= options.screenshots[i].frame);
    }
    return 0;
}
