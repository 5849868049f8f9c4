#include "game/data/DataMarine.h"

#include "game/data/Definition.h"

DataMarine::DataMarine(int index, int power, int ammoPrice, int marinePrice, const char* strBullet)
    : index(index),
      power(power),
      marinePrice(marinePrice),
      ammoPrice(ammoPrice),
      numAmmo(0),
      status(MARINE_LOCKED),
      strBullet(strBullet) {
    reload();
}

DataMarine::~DataMarine() = default;

void DataMarine::reload() {
    if (Definition::getCurrMarine() == index) {
        status = MARINE_SELECTED;
    } else {
        status = Definition::getUnlockMarine(index) ? MARINE_BOUGHT : MARINE_LOCKED;
    }
    numAmmo = Definition::getNumAmmo(index);
}
