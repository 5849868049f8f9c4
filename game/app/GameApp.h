#pragma once
// The game's application object: sets the display up when the engine has launched and runs the
// splash screen. One exists for the whole process; the engine finds it through its base.
#include "engine/app/Application.h"
#include "game/app/PicturePack.h"

class GameApp : private eng::Application {
public:
    GameApp();
    ~GameApp() override;

    // The engine's hooks, in its slot order.
    bool onLaunchFinished() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onGLContextAttributes() override;

private:
    PicturePack pictures_;
};
