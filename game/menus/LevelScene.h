#pragma once
// The level selection: 26 level buttons, 13 to a page on pages that wrap, locks and stars from the
// profile. A level pushes the play scene; the back key returns to the main menu.
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class Scene;
}

class LevelScene : public eng::Layer {
public:
    [[nodiscard]] static eng::Scene* createScene();
    [[nodiscard]] static LevelScene* create();
    [[nodiscard]] bool init() override;
    // Also comes each time the play scene above has been popped: the buttons follow the profile.
    void onEnterTransitionFinished() override;
    void onKeyReleased(eng::KeyCode key) override;

    // Rebuilds the buttons of the current page.
    void onLoadButtons();
    // Dresses a button as locked or unlocked and sets its tag (0 when locked, else the level).
    void initButtonLevel(eng::Button* button, int level, int stars);

    void menuLevelCallback(eng::Node* sender);
    void menuNextCallback(eng::Node* sender);
    void menuPrevCallback(eng::Node* sender);

    int getNumLevel() const { return numLevel; }
    int getMaxPage() const { return maxPage; }
    int getCurrPage() const { return currPage; }
    int getCurrLevel() const { return currLevel; }

    static constexpr int kLevelCount = 26;
    static constexpr const char* kBackground = "resources/bg/level.png";
    static constexpr const char* kLevelButton = "resources/img/btnLevel.png";

private:
    LevelScene() = default;

    int numLevel = kLevelCount;
    int maxPage = 2;
    int currPage = 0;
    int currLevel = 1;
};
