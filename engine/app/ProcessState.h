#pragma once
// Everything a program built on the engine keeps for the whole process, put back in one call: the
// director (scenes, timers, actions, listeners, textures, view), the release pool, the content
// pack, the random sequence, the platform log's sink and the log's echo, and whatever the program
// registered for its own statics. What each restores, and what it leaves alone, is listed in
// docs/architecture.md ("Process state").
#include <functional>
#include <string>

namespace eng {

class ProcessState {
public:
    // A program's own reset, run after the director's and before the engine's modules (so its
    // scenes are gone when it runs). Registered again under the same owner, it replaces the first.
    static void addReset(const std::string& owner, std::function<void()> reset);
    // Back to the state of a fresh process; what a program configures for the views it makes, the
    // log's sinks and the refusal setting stay as the program set them.
    static void resetForNewRun();
};

}  // namespace eng
