#pragma once
// One marine kind with its gun. Status and ammunition mirror the profile.
#include "engine/base/Ref.h"
#include "game/data/MarineStatus.h"

class DataMarine : public eng::Ref {
public:
    // The ammunition price comes before the marine price here, unlike the fields.
    DataMarine(int marine, int gunPower, int ammoGold, int marineGold, const char* bulletFrame);
    ~DataMarine() override;

    // Status and ammunition from the profile again.
    void reload();

    int index;
    // Gun power out of 10; the marine's damage is power * 3 / 2.
    int power;
    int marinePrice;
    // Gold for 1000 bullets.
    int ammoPrice;
    int numAmmo;
    MarineStatus status;
    // Atlas frame of this gun's bullet.
    const char* strBullet;
};
