#pragma once
// The main menu: play, exit, upgrade and settings, a settings menu that slides in from the right,
// and the upgrade dialog it owns.
#include "engine/nodes/Layer.h"

namespace eng {
class Scene;
}

class MainScene : public eng::Layer {
public:
    [[nodiscard]] static eng::Scene* createScene();
    [[nodiscard]] static MainScene* create();
    [[nodiscard]] bool init() override;

    // Switches the nine buttons of the two menus on or off (the upgrade dialog does, while open).
    void setTouchEnabled(bool enabled);

    void menuPlayCallback(eng::Node* sender);
    void menuExitCallback(eng::Node* sender);
    void menuUpgradeCallback(eng::Node* sender);
    void menuSettingCallback(eng::Node* sender);
    void menuSoundCallback(eng::Node* sender);
    void menuMoreCallback(eng::Node* sender);
    void menuRateCallback(eng::Node* sender);
    void menuFacebookCallback(eng::Node* sender);
    void menuTwitterCallback(eng::Node* sender);

    static constexpr const char* kBackground = "resources/bg/bgmenu.png";

private:
    MainScene() = default;
};
