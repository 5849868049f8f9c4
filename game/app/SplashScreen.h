#pragma once
// The first scene: builds the game data, starts the music, preloads the atlases and the named
// animations behind the logo while the start's pictures and the sound effects are decoded on
// worker threads, then fades to the main menu.
#include "engine/nodes/LayerColor.h"

namespace eng {
class Scene;
}

class SplashScreen : public eng::LayerColor {
public:
    [[nodiscard]] static eng::Scene* createScene();
    [[nodiscard]] static SplashScreen* create();
    [[nodiscard]] bool init() override;

private:
    SplashScreen() = default;
    void goToMainMenu(float elapsed);
};
