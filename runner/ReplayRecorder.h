#pragma once
// Writes a replay file as the run goes: the header (seed, screen, build) at once, then every frame's
// events as they are delivered, flushed each frame so a run that is killed keeps what it did.
// Touches are written in the pixels of the screen named in the header: after the window has been
// resized they are carried back there through the design units the game saw them in.
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "runner/OutputFile.h"
#include "runner/ReplayFile.h"

namespace eng {
class GLView;
}

class ReplayRecorder {
public:
    // False with `error` set when the file cannot be written. The header needs its screen size;
    // `note` (may be empty) is written as a comment under it.
    bool open(const std::string& path, const ReplayFile& header, const std::string& note, std::string& error);
    void record(uint64_t frame, const std::vector<eng::InputEvent>& events, const eng::GLView* view);
    // Closes the file; true unless a write to it failed (then `error` says so).
    bool close(std::string& error);

private:
    eng::Vec2 toRecordedScreen(eng::Vec2 viewPoint, const eng::GLView& view) const;

    OutputFile out_;
    float width_ = 0;
    float height_ = 0;
};
