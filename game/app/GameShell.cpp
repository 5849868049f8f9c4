#include "game/app/GameShell.h"

#include "engine/app/AppShell.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/WindowInput.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/app/GameApp.h"
#include "game/app/PlaySticks.h"

namespace {

constexpr const char* kFirstAtlas = "resources/texture/effects.plist";

}  // namespace

std::unique_ptr<eng::InputSource> GameShell::deviceInput(bool playerDevices) {
    return std::make_unique<eng::WindowInput>(playerDevices, &PlaySticks::locate);
}

int GameShell::runApp(const std::string& contentPack) {
    eng::AppShell::applyPhoneConventions();
    std::string error;
    if (!eng::Files::openContent(contentPack, error)) {
        ENG_LOG("%s", error.c_str());
        return 2;
    }
    // A folder pack opens whatever is there (on a phone the APK's assets cannot be listed): the
    // first atlas the splash reads says whether the pack is there at all.
    if (!eng::Files::exists(kFirstAtlas)) {
        ENG_LOG("no content pack in '%s' (%s is missing)", contentPack.c_str(), kFirstAtlas);
        return 2;
    }
    eng::SettingsStore& store = eng::SettingsStore::instance();
    store.setAppName("Skarnox");
    // In use elsewhere or not writable now: the store says so in the log and the game still runs.
    [[maybe_unused]] const eng::SettingsStore::Opening opening = store.open();
    // The Java side's start-up hook may have made the application already; it lives as long as
    // the process, through every run of the activity.
    if (!eng::Application::instance()) new GameApp();
    int code = 0;
    {
        eng::AppShell shell(eng::AppShell::Pacing::Clock);
        shell.addInput(deviceInput(true));
        if (shell.launch()) {
            shell.runUntilQuit();
        } else {
            ENG_LOG("cannot open the game's view");
            code = 1;
        }
    }
    eng::Director::instance().reset();
    eng::AudioPlayer::instance().end();
    store.close();
    return code;
}
