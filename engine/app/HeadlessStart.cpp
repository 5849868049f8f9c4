/*
 * Applies a HeadlessSetup to the whole process: SDL's driver variables first, then the view, log,
 * content, settings and random defaults.
 */
#include "engine/app/HeadlessStart.h"

#include <cstdlib>

#include "engine/app/GLView.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/PlatformLog.h"
#include "engine/store/SettingsStore.h"

namespace eng {

// The last argument of setenv replaces a value already in the environment, so drivers set by the
// calling shell do not apply.
void startHeadless(const HeadlessSetup& setup) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", setup.drawn ? "offscreen" : "dummy", 1);
    // A drawn run keeps whichever renderer its caller chose.
    if (!setup.drawn) GLView::setSoftwareRenderer(true);
    GLView::setDefaultFrameSize(setup.width, setup.height);
    GLView::setDefaultWindowShown(false);
    if (setup.quiet) {
        Log::setEchoToStderr(false);
        PlatformLog::setSink([](const std::string&, const std::string&) {});
    }
    if (!setup.contentRoot.empty()) Files::setContentRoot(setup.contentRoot);
    if (!setup.settingsFile.empty()) SettingsStore::instance().setFile(setup.settingsFile);
    // Tests whether a seed was given, not its value, so a seed of 0 is applied too.
    if (setup.seed) Random::seed(*setup.seed);
}

}  // namespace eng
