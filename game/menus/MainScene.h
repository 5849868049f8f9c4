#pragma once
// The main menu: play, exit, upgrade and settings, a settings menu that slides in from the right,
// and the upgrade dialog it owns.
#include "engine/nodes/Layer.h"

namespace eng {
class Ref;
class Scene;
}

class MainScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static MainScene* create();
    bool init() override;

    // Switches the nine buttons of the two menus on or off (the upgrade dialog does, while open).
    void setTouchEnabled(bool enabled);

    void menuPlayCallback(eng::Ref* sender);
    void menuExitCallback(eng::Ref* sender);
    void menuUpgradeCallback(eng::Ref* sender);
    void menuSettingCallback(eng::Ref* sender);
    void menuSoundCallback(eng::Ref* sender);
    void menuMoreCallback(eng::Ref* sender);
    void menuRateCallback(eng::Ref* sender);
    void menuFacebookCallback(eng::Ref* sender);
    void menuTwitterCallback(eng::Ref* sender);

private:
    MainScene() = default;
};
