#pragma once
// The game on the library's app shell (eng::AppShell): the platform's devices as the game's input,
// and the whole app as a phone runs it. The desktop runner uses the first and adds its own; an
// Android app's SDL_main (game/app/SdlMain.cpp) is the second.
#include <memory>
#include <string>

#include "engine/app/InputSource.h"

class GameShell {
public:
    GameShell() = delete;

    // The window's or the phone screen's events: the lifecycle, sizes, and with playerDevices the
    // mouse, touch screen, keyboard and gamepads, whose virtual fingers hold the play screen's sticks.
    static std::unique_ptr<eng::InputSource> deviceInput(bool playerDevices);

    // The app from start to end: opens the content pack and the profile, launches the game (made
    // here unless the Java side's start-up hook made it already), runs it until it ends, then
    // shuts the engine down with the profile closed. The process exit code: 0, or 1 when the game's
    // view could not be made, 2 when the content pack cannot be opened.
    static int runApp(const std::string& contentPack);
};
