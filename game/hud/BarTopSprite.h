#pragma once
// The bar across the top of the play screen and keeper of the level's live numbers: health (with
// its red bar), gold picked up and seconds played. Shows the level, the gun's ammunition icon and
// count, and holds the pause button. Calls its delegate, the play layer, when health runs out and
// when the pause button is pressed.
#include "engine/nodes/Layer.h"

class PlayScene;

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class BarTopSprite : public eng::Layer {
public:
    explicit BarTopSprite(PlayScene* delegate);
    ~BarTopSprite() override;

    virtual PlayScene* getDelegate();
    virtual void setDelegate(PlayScene* delegate);

    // Builds the layout once; false only if the layer set-up fails.
    [[nodiscard]] bool init() override;
    // Resets for a level start: labels, full health, gold and seconds 0, enabled.
    void reload(int level, int maxHeath);
    // Stretches the bar and places its parts for the visible width Definition::scaleX gives; the
    // play layer calls it again when the view's size changes.
    void layOut();
    // A health change (negative for damage); reaching 0 ends the level as lost.
    void addHeath(int delta);
    // Heals up to amount points gradually, 1 point per 0.02 s, never past the maximum.
    void autoAddHeath(int amount);
    void addGold(int amount);
    void changeGun(int gunIndex);
    void changeNumAmmo(const char* text);
    // Pause button and seconds counter on or off.
    void enableTouched(bool on);
    // While health is low the red fill pulses, so the danger shows before it is too late.
    void setLowHealth(bool on);
    bool isLowHealthShown() const;

    float getHeath() const { return _heath; }
    int getMaxHeath() const { return _maxHeath; }
    bool isDeath() const { return _heath == 0; }
    int getGold() const { return _gold; }
    int getTimer() const { return _timer; }

    // Back pointer; the play layer owns the bar.
    PlayScene* _delegate;
    float _heath = 0;
    int _maxHeath = 0;
    float _widthPerHeath = 0;
    float _widthMax = 0;
    int _gold = 0;
    int _timer = 0;
    int _maxAdd = 0;
    int _countAdd = 0;
    eng::Label* _lblLevel = nullptr;
    eng::Label* _lblGold = nullptr;
    eng::Label* _lblAmmo = nullptr;
    eng::Sprite* _fillHeath = nullptr;

private:
    eng::Sprite* barLeft_ = nullptr;
    eng::Sprite* barRight_ = nullptr;
    eng::Sprite* heathFrame_ = nullptr;
    eng::Sprite* heart_ = nullptr;
    eng::Sprite* dollar_ = nullptr;

    void healTick(float seconds);
    void secondsTick(float seconds);
    void pausePressed();
    void setFillWidth(float width);
};
