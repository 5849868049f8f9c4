#include "game/data/DataMarine.h"

#include "game/data/Definition.h"

DataMarine::DataMarine(int index, int power, int ammoPrice, int marinePrice, const char* strBullet)
    : index(index),
      power(power),
      marinePrice(marinePrice),
      ammoPrice(ammoPrice),
      numAmmo(0),
      status(2),
      strBullet(strBullet) {
    reload();
}

DataMarine::~DataMarine() = default;

void DataMarine::reload() {
    if (Definition::getCurrMarine() == index) {
        status = 0;
    } else {
        status = Definition::getUnlockMarine(index) ? 1 : 2;
    }
    numAmmo = Definition::getNumAmmo(index);
}
