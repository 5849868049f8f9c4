#include "engine/platform/BrowserStorage.h"

#include <emscripten.h>

namespace eng::BrowserStorage {

void saveFiles() {
    // The page's own saver: it never runs two saves at once and always follows the last request.
    // Without the page (the engine's tests under node) there is nothing to save to.
    // The braces hold JavaScript, laid out as JavaScript.
    // clang-format off
    EM_ASM({
        if (typeof Module !== 'undefined' && Module.persist) Module.persist();
    });
    // clang-format on
}

}  // namespace eng::BrowserStorage
