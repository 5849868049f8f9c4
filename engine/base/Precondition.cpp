/*
 * Reports a refused call and, when refusals are fatal, aborts after logging so the line gets out
 * first. The build type sets only the starting value.
 */
#include "engine/base/Precondition.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {
namespace {

#ifdef NDEBUG
bool g_fatal = false;
#else
bool g_fatal = true;
#endif

// From the source root on: the build folder's "../" and absolute prefixes say nothing.
const char* fromSourceRoot(const char* file) {
    const char* best = nullptr;
    for (const char* root : {"engine/", "game/", "runner/", "tools/", "tests/"}) {
        // Keeps the last match, so a checkout folder sharing a root's name is dropped:
        // "/work/engine/engine/nodes/Node.cpp" becomes "engine/nodes/Node.cpp".
        for (const char* p = std::strstr(file, root); p; p = std::strstr(p + 1, root)) best = p;
        if (best) return best;
    }
    return file;
}

}  // namespace

void Precondition::refuse(const char* what, const char* function, const char* file, int line) {
    ENG_LOG("REFUSED %s in %s (%s:%d)", what, function, fromSourceRoot(file), line);
    if (g_fatal) std::abort();
}

bool Precondition::isFatal() { return g_fatal; }

void Precondition::setFatal(bool fatal) { g_fatal = fatal; }

}  // namespace eng
