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
        // Only a program that uses the scene graph without the engine's director gets here.
        std::fprintf(stderr, "engine: scene services asked for before the director installed them\n");
        std::abort();
    }
    return *installed();
}

void SceneServices::install(SceneServices& services) { installed() = &services; }

}  // namespace eng
