// Feeds arbitrary bytes to the replay parser, and checks that whatever it accepts survives being
// written out and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "runner/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    ReplayFile replay;
    std::string error;
    if (!parseReplay(std::string_view(reinterpret_cast<const char*>(bytes), size), replay, error)) {
        check(!error.empty() && replay.events.empty());
        return 0;
    }
    uint64_t lastFrame = 0;
    for (const ReplayEvent& e : replay.events) {
        check(e.frame >= 1 && e.frame <= ReplayFile::kMaxFrame && e.frame >= lastFrame);
        lastFrame = e.frame;
    }
    std::string text = formatReplay(replay);
    ReplayFile again;
    check(parseReplay(text, again, error));
    check(formatReplay(again) == text);
    return 0;
}
