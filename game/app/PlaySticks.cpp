#include "game/app/PlaySticks.h"

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "game/hud/Joystick.h"
#include "game/play/PlayScene.h"

void PlaySticks::locate(const eng::Director& director, eng::ScreenMapping& screen) {
    const eng::Scene* running = director.runningScene();
    auto onScreen = [&](const Joystick* stick) {
        return stick && running && stick->isRunning() && stick->scene() == running && stick->isVisibleInTree();
    };
    screen.sticksShown = !director.isInTransition() && onScreen(_control) && onScreen(_controlFire);
    if (!screen.sticksShown) return;
    // The stick layers stay at the scene origin, so their centres are scene points.
    screen.moveStick = _control->_center;
    screen.fireStick = _controlFire->_center;
}
