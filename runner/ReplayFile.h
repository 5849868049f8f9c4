#pragma once
// A recorded run: what the player did, frame by frame, as the text of a replay file.
//
//   # comments run to the end of a line
//   seed 42                  header lines, optional, before any event
//   screen 800x480
//   build 3f2a9c1e0b7d
//   12 down 0 115 365        <frame> down|move|up|cancel <touch id> <x> <y>, screen pixels,
//   15 move 0 140.5 365      origin top left
//   20 up 0 140.5 365
//   31 key back
//
// An event of frame N is delivered in frame N (the first frame of a run is 1). Frames never go
// backwards.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

struct ReplayEvent {
    uint64_t frame = 1;
    eng::InputEvent event;
};

struct ReplayFile {
    std::optional<uint64_t> seed;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<std::string> build;
    std::vector<ReplayEvent> events;

    // Bounds of what a replay may say; anything outside is a bad line.
    static constexpr uint64_t kMaxFrame = 1000000000;  // more than 190 days of play
    static constexpr int kMaxTouchId = 9999;
    static constexpr int kMaxCoordinate = 100000;
    static constexpr size_t kMaxBuildIdLength = 64;
};

// Reads a whole replay text. False, with `error` naming the line ("line 7: ..."), at the first bad
// line; `out` is then left empty. Never throws, whatever the text.
bool parseReplay(std::string_view text, ReplayFile& out, std::string& error);

// The text of a replay, header first; parseReplay gives back the same file.
std::string formatReplay(const ReplayFile& replay);
// One event line without its newline ("12 down 0 115 365").
std::string formatReplayEvent(const ReplayEvent& event);
// Header lines for what is set, each with its newline.
std::string formatReplayHeader(const ReplayFile& replay);

// Reads and parses a replay file; errors name the file ("replay 'a.txt' line 7: ..."). Files
// larger than kMaxReplayFileBytes are refused rather than read.
constexpr size_t kMaxReplayFileBytes = size_t{64} << 20;
bool readReplayFile(const std::string& path, ReplayFile& out, std::string& error);
