/*
 * Builds a marine record from its table values, then fills status and ammunition from the profile
 * by its index.
 */
#include "game/data/DataMarine.h"

#include "game/data/Definition.h"

DataMarine::DataMarine(int marine, int gunPower, int ammoGold, int marineGold, const char* bulletFrame)
    : index(marine),
      power(gunPower),
      marinePrice(marineGold),
      ammoPrice(ammoGold),
      numAmmo(0),
      status(MARINE_LOCKED),
      strBullet(bulletFrame) {
    reload();
}

DataMarine::~DataMarine() = default;

void DataMarine::reload() {
    // Being current is tested first, so the selected marine needs no unlock entry; with an empty
    // profile that is marine 0.
    if (Definition::getCurrMarine() == index) {
        status = MARINE_SELECTED;
    } else {
        status = Definition::getUnlockMarine(index) ? MARINE_BOUGHT : MARINE_LOCKED;
    }
    numAmmo = Definition::getNumAmmo(index);
}
