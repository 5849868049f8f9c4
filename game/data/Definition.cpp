/*
 * Keeps the player's progress and settings in the settings store and builds the marine and alien
 * tables in memory from the constant rows. Getters read the store on each call and setters write
 * to it, so no copy is held here; the marine records do mirror part of it and follow a change only
 * after a reload. The tables are empty until init runs.
 */
#include "game/data/Definition.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/DataContent.h"
#include "game/data/DataMarine.h"
#include "game/data/NpcData.h"

namespace {

eng::SettingsStore& store() {
    // The default file goes to the game's own per-user data folder; --profile still wins.
    static eng::SettingsStore& shared = []() -> eng::SettingsStore& {
        // Runs once, on the first call, so the app name is set before any value is read or written
        // through this function.
        eng::SettingsStore& s = eng::SettingsStore::instance();
        s.setAppName("Skarnox");
        return s;
    }();
    return shared;
}

// Gold and bullets only count up to what an int holds, and never below nothing.
int saturatedSum(int a, int b) {
    // Added in 64 bits because an int sum could overflow before the clamp: INT_MAX + 50 gives
    // INT_MAX, and 30 + -50 gives 0.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

// Numbered keys: the prefix and the decimal number with nothing between ("star_level12").
std::string key(const char* prefix, int number) { return prefix + std::to_string(number); }

}  // namespace

eng::RefVector<DataMarine> Definition::arrMarine;
eng::RefVector<NpcData> Definition::arrNpcs;
float Definition::scaleX = 0.0f;

// Only the statics in memory are reset; the stored profile is not touched. Afterwards init has to
// fill the tables again and the scale has to be set anew.
void Definition::resetForNewRun() {
    arrMarine.clear();
    arrNpcs.clear();
    scaleX = 0.0f;
}
const int Definition::POS_BUTTON_LEVEL[13][2] = {
    {102, 55},  {215, 120}, {102, 183}, {103, 312}, {215, 248}, {328, 57},  {328, 185},
    {328, 314}, {441, 122}, {441, 250}, {553, 59},  {553, 188}, {552, 317},
};

Definition::Transaction::Transaction() : transaction_(store()) {}

bool Definition::IsSound() { return store().getBool("isSound", true); }
void Definition::setSound(bool on) { store().setBool("isSound", on); }
bool Definition::IsShake() { return store().getBool("isShake", true); }
void Definition::setShake(bool on) { store().setBool("isShake", on); }

int Definition::getMoney() { return store().getInt("gold", 0, 0, INT_MAX); }
void Definition::setMoney(int gold) { store().setInt("gold", gold); }
// The transaction is opened before the read and lasts to the end of the function, so it spans both
// the read and the write.
void Definition::addMoney(int delta) {
    Transaction change;
    setMoney(saturatedSum(getMoney(), delta));
}

// The upper bound follows the marine table: five rows give indices 0 to 4, so a row added there
// widens the range by itself.
int Definition::getCurrMarine() {
    return store().getInt("curr_marine", 0, 0, static_cast<int>(std::size(DataContent::kMarines)) - 1);
}
void Definition::setCurrMarine(int index) { store().setInt("curr_marine", index); }

bool Definition::getUnlockMarine(int index) { return store().getBool(key("unlock_marine", index), false); }
void Definition::unlockMarine(int index) { store().setBool(key("unlock_marine", index), true); }

int Definition::getNumAmmo(int index) { return store().getInt(key("num_ammo", index), 0, 0, INT_MAX); }
void Definition::setAmmo(int index, int count) { store().setInt(key("num_ammo", index), count); }
void Definition::addAmmo(int index, int delta) {
    Transaction change;
    setAmmo(index, saturatedSum(getNumAmmo(index), delta));
}

int Definition::getRateHeath() { return store().getInt("i_heath", 1, 1, INT_MAX); }
void Definition::setRateHeath(int rate) { store().setInt("i_heath", rate); }

int Definition::getCurrLevel() { return store().getInt("curr_level", 1); }
void Definition::setCurrLevel(int level) {
    ENG_LOG("SET CURR LEVEL: %d", level);
    store().setInt("curr_level", level);
}

// The default of -1 keeps a level with no stored entry apart from one stored with 0 stars.
int Definition::getStarFrLevel(int level) { return store().getInt(key("star_level", level), -1); }
void Definition::setStarForLevel(int level, int value) {
    ENG_LOG("SET STAR FOR LEVEL: %d VALUE: %d", level, value);
    store().setInt(key("star_level", level), value);
}

void Definition::init() {
    // The lists own the records; building again starts from empty tables.
    arrMarine.clear();
    arrNpcs.clear();
    // Marines are numbered from 0 in row order, and the same number forms their profile keys, so
    // reordering the rows would attach saved ammunition and unlocks to other guns.
    int index = 0;
    for (const DataContent::MarineRow& row : DataContent::kMarines) {
        auto* marine = new DataMarine(index++, row.power, row.ammoPrice, row.marinePrice, row.bullet);
        arrMarine.pushBack(marine);
        // Drops the creator's reference once the list holds its own, which leaves the list as the
        // owner.
        marine->release();
    }

    for (const DataContent::NpcRow& row : DataContent::kNpcs) {
        auto* npc = new NpcData(row.token, row.maxAnim, row.death, row.fire, row.bullet);
        arrNpcs.pushBack(npc);
        npc->release();
    }

    // Level one is always open.
    if (getCurrLevel() == 1) setStarForLevel(1, 0);
}

// Refreshes the records in place, so pointers to them stay good, whereas init replaces them.
void Definition::reloadArrMarine() {
    for (DataMarine* marine : arrMarine) marine->reload();
}
