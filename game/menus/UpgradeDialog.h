#pragma once
// The shop of the main menu: a box that slides down over a dimmed screen, browses the marines and
// their guns, and sells marines, ammunition and health steps for gold.
#include "engine/base/Geometry.h"
#include "engine/nodes/LayerColor.h"

namespace eng {}
class MainScene;

class UpgradeDialog : public eng::LayerColor {
public:
    // Only stores the main menu; init() builds the dialog, hidden.
    explicit UpgradeDialog(MainScene* delegate);
    [[nodiscard]] bool init() override;

    virtual MainScene* getDelegate() const;
    virtual void setDelegate(MainScene* delegate);

    void show();
    void hide();
    // Shows the marine at _indexGun in the browser.
    void reloadInfoPower();
    // A row of count icons 16 apart from position: value lit ones, then dark ones.
    void createRateIcon(eng::Node* parent, const char* frameName, int value, int count, eng::Vec2 position);

    void menuBackCallback(eng::Node* sender);
    void menuPrevCallback(eng::Node* sender);
    void menuNextCallback(eng::Node* sender);
    void menuPowerCallback(eng::Node* sender);
    void menuBulletCallback(eng::Node* sender);
    void menuHeathCallback(eng::Node* sender);

    int getIndexGun() const { return _indexGun; }
    int getMoney() const { return _money; }
    int getRateHeath() const { return _rateHeath; }

protected:
    ~UpgradeDialog() override;

private:
    MainScene* _delegate;
    int _indexGun = 0;
    int _maxIndexGun = 0;
    int _money = 0;
    int _rateHeath = 0;
};
