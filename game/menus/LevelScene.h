#pragma once
// The level selection: 26 level buttons, 13 to a page on pages that wrap, locks and stars from the
// profile. A level pushes the play scene; the back key returns to the main menu.
#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Button;
class Scene;
}  // namespace eng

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

    // The hexagon drawn on the button picture, in the button's own space: its centre and the
    // distance from the centre to a corner (flat top and bottom, corners left and right).
    static constexpr float kHexCentreX = 73, kHexCentreY = 65, kHexCorner = 72;
    // Whether a point of the button's own space lies on its hexagon.
    static bool onHexagon(eng::Vec2 local);

private:
    LevelScene() = default;
    // A touch on the page opens the button whose hexagon is under it; where two hexagons overlap,
    // the one whose centre is nearer.
    bool takesTouch(const eng::Button* button, eng::Vec2 local) const;

    int numLevel = kLevelCount;
    int maxPage = 2;
    int currPage = 0;
    int currLevel = 1;
};
