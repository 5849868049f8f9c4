/*
 * Keeps a process-wide list of reset callbacks by owner and runs it inside one fixed sequence:
 * director, callbacks in order of first registration, then the engine's modules.
 */
#include "engine/app/ProcessState.h"

#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/PlatformLog.h"

namespace eng {
namespace {

struct OwnedReset {
    std::string owner;
    std::function<void()> reset;
};

// Built on first use, so addReset also works from another file's static initialiser.
std::vector<OwnedReset>& programResets() {
    static std::vector<OwnedReset> resets;
    return resets;
}

}  // namespace

void ProcessState::addReset(const std::string& owner, std::function<void()> reset) {
    for (OwnedReset& known : programResets()) {
        if (known.owner == owner) {
            // Replaced in place, so the owner keeps its turn in the order.
            known.reset = std::move(reset);
            return;
        }
    }
    programResets().push_back({owner, std::move(reset)});
}

void ProcessState::resetForNewRun() {
    Director::instance().reset();
    for (const OwnedReset& known : programResets()) known.reset();
    ReleasePool::drain();
    Files::resetForNewRun();
    Random::resetForNewRun();
    PlatformLog::resetForNewRun();
    Log::resetForNewRun();
}

}  // namespace eng
