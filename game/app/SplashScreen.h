#pragma once
// The first scene: builds the game data, starts the music, preloads the atlases and the named
// animations behind the logo, decodes the sound effects a frame at a time, then fades to the main
// menu.
#include <cstddef>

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

    size_t nextSound_ = 0;
};
