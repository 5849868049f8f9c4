/*
 * Plays random shop visits and level ends against Definition in an endless loop. Each action reads
 * the current gold, ammunition, health rate or level back from Definition, works out the value
 * that will result, and hands key, value and setter to write(), which brackets the setter with two
 * reports. The choices come from below(), so the seed and the starting profile together decide the
 * sequence.
 */
#include "ProfileWriter.h"

#include <unistd.h>

#include "game/data/DataMarine.h"
#include "game/data/Definition.h"

namespace {

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

void ProfileWriter::run() {
    Definition::init();
    while (true) {
        switch (below(4)) {
            case 0: buyMarine(); break;
            case 1: buyAmmo(); break;
            case 2: buyHealth(); break;
            default: endLevel(); break;
        }
    }
}

// The key and value serve only the report, while the setter does the storing, so both must
// describe the same change.
template <typename Set>
void ProfileWriter::write(const std::string& key, long long value, Set set) {
    report("W " + key + " " + std::to_string(value) + "\n");
    set();
    report("C\n");
}

void ProfileWriter::report(const std::string& line) {
    // One write(2) per line: small pipe writes are never split, and nothing waits in a buffer.
    (void)!::write(fd_, line.data(), line.size());
}

void ProfileWriter::buyMarine() {
    int n = 1 + below(4);
    int price = Definition::arrMarine.at(n)->marinePrice;
    int gold = Definition::getMoney();
    if (Definition::getUnlockMarine(n) || gold < price) return;
    // Gold goes first, so a kill after this write leaves the price paid and the marine still
    // locked.
    write("gold", gold - price, [&] { Definition::setMoney(gold - price); });
    write(numbered("unlock_marine", n), 1, [&] { Definition::unlockMarine(n); });
    write("curr_marine", n, [&] { Definition::setCurrMarine(n); });
}

void ProfileWriter::buyAmmo() {
    int n = 1 + below(4);
    int price = Definition::arrMarine.at(n)->ammoPrice;
    int gold = Definition::getMoney();
    if (gold < price) return;
    write("gold", gold - price, [&] { Definition::setMoney(gold - price); });
    int ammo = Definition::getNumAmmo(n);
    // addAmmo adds to the count while the report needs the total: with 2400 held, 3400 is
    // announced.
    write(numbered("num_ammo", n), ammo + 1000, [&] { Definition::addAmmo(n, 1000); });
}

void ProfileWriter::buyHealth() {
    int rate = Definition::getRateHeath();
    int gold = Definition::getMoney();
    if (gold < 500 || rate >= 10) return;
    write("gold", gold - 500, [&] { Definition::setMoney(gold - 500); });
    write("i_heath", rate + 1, [&] { Definition::setRateHeath(rate + 1); });
}

void ProfileWriter::endLevel() {
    // Ammunition left in every gun but the first, then the gold, then the unlock and the stars.
    for (int n = 1; n <= 4; ++n) {
        int left = below(3000);
        write(numbered("num_ammo", n), left, [&] { Definition::setAmmo(n, left); });
    }
    // A level pays 50 to 449 gold, even when it is then lost.
    int gold = Definition::getMoney() + 50 + below(400);
    write("gold", gold, [&] { Definition::setMoney(gold); });
    if (below(3) == 0) return;  // lost
    int level = Definition::getCurrLevel();
    int stars = 1 + below(3);
    if (level < 26) {
        write("curr_level", level + 1, [&] { Definition::setCurrLevel(level + 1); });
        write(numbered("star_level", level + 1), 0, [&] { Definition::setStarForLevel(level + 1, 0); });
    }
    // Stars only rise: with 2 stored, a roll of 1 or 2 writes nothing.
    if (stars > Definition::getStarFrLevel(level))
        write(numbered("star_level", level), stars, [&] { Definition::setStarForLevel(level, stars); });
}
