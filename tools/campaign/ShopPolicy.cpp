/*
 * Spends the money held by Definition on at most one new marine with its first bullets, then tops
 * up the selected marine's gun. Each purchase goes through pay, which takes the price or refuses,
 * and is noted in words for the caller.
 */
#include "tools/campaign/ShopPolicy.h"

#include "game/data/DataMarine.h"
#include "game/data/Definition.h"

namespace {

DataMarine* nextMarine() {
    // Array order decides which locked marine comes next; prices are not compared here.
    for (DataMarine* m : Definition::arrMarine)
        if (m->index != 0 && m->status == MARINE_LOCKED) return m;
    return nullptr;
}

bool pay(int price) {
    int gold = Definition::getMoney();
    if (gold < price) return false;
    Definition::setMoney(gold - price);
    return true;
}

}  // namespace

std::vector<std::string> ShopPolicy::spend() {
    std::vector<std::string> bought;
    Definition::reloadArrMarine();
    // Both prices must fit together: with a marine at 3000 and bullets at 500, gold of 3400 does
    // not buy the marine.
    if (DataMarine* next = nextMarine(); next && Definition::getMoney() >= next->marinePrice + next->ammoPrice) {
        if (pay(next->marinePrice)) {
            Definition::unlockMarine(next->index);
            Definition::setCurrMarine(next->index);
            bought.push_back("marine " + std::to_string(next->index));
        }
        if (pay(next->ammoPrice)) {
            Definition::addAmmo(next->index, kAmmoLot);
            bought.push_back("1000 bullets");
        }
        Definition::reloadArrMarine();
    }
    const int selected = Definition::getCurrMarine();
    if (selected > 0 && selected < static_cast<int>(Definition::arrMarine.size())) {
        const DataMarine* m = Definition::arrMarine.at(static_cast<size_t>(selected));
        // With 499 bullets left one lot is bought, giving 1499; with 500 none is. Marine 0 never
        // gets here.
        while (Definition::getNumAmmo(selected) < kRestockBelow && pay(m->ammoPrice)) {
            Definition::addAmmo(selected, kAmmoLot);
            bought.push_back("1000 bullets");
        }
    }
    Definition::reloadArrMarine();
    return bought;
}
