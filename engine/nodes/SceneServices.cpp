#include "engine/nodes/SceneServices.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

SceneServices*& installed() {
    static SceneServices* services = nullptr;
    return services;
}

}  // namespace

SceneServices& SceneServices::instance() {
    if (!installed()) {
        // Only a program that makes a node before its director (or has none) gets here.
        std::fprintf(stderr, "engine: scene services asked for before the director was made\n");
        std::abort();
    }
    return *installed();
}

SceneServices* SceneServices::installedOrNull() { return installed(); }

void SceneServices::install(SceneServices& services) { installed() = &services; }

}  // namespace eng
