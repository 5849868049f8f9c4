/*
 * Spends the gold of the open profile by a fixed rule and says in words what was bought. A policy
 * that buys tries for at most one marine, then tops up the bullets, and the health policy alone
 * goes on to spend what is left. Gold, bullets, health rate and the selected marine all sit in
 * Definition, so each step works on what the one before it left.
 */
#include "tools/campaign/ShopPolicy.h"

#include "game/data/DataMarine.h"
#include "game/data/Definition.h"

namespace {

// Skips the starter at index 0 and takes the first locked marine in list order, so buying the
// cheapest first rests on the order of arrMarine. Null when none is locked.
DataMarine* nextMarine() {
    for (DataMarine* m : Definition::arrMarine)
        if (m->index != 0 && m->status == MARINE_LOCKED) return m;
    return nullptr;
}

// May return a marine that is already bought; buyMarine then does nothing.
DataMarine* strongestMarine() { return Definition::arrMarine.empty() ? nullptr : Definition::arrMarine.back(); }

bool pay(int price) {
    int gold = Definition::getMoney();
    if (gold < price) return false;
    Definition::setMoney(gold - price);
    return true;
}

// The marine and its first bullets, when the gold covers both.
void buyMarine(DataMarine* m, std::vector<std::string>& bought) {
    // The two prices are checked as one sum, so a marine is not bought without its bullets: at
    // 2000 and 300, say, 2299 gold buys nothing.
    if (!m || m->status != MARINE_LOCKED || Definition::getMoney() < m->marinePrice + m->ammoPrice) return;
    if (pay(m->marinePrice)) {
        Definition::unlockMarine(m->index);
        Definition::setCurrMarine(m->index);
        bought.push_back("marine " + std::to_string(m->index));
    }
    if (pay(m->ammoPrice)) {
        Definition::addAmmo(m->index, ShopPolicy::kAmmoLot);
        bought.push_back("1000 bullets");
    }
    Definition::reloadArrMarine();
}

void restock(std::vector<std::string>& bought) {
    const int selected = Definition::getCurrMarine();
    // The starter, marine 0, is not restocked, and an index past the list is turned away before
    // at().
    if (selected <= 0 || selected >= static_cast<int>(Definition::arrMarine.size())) return;
    const DataMarine* m = Definition::arrMarine.at(static_cast<size_t>(selected));
    // The bullet count is tested before pay, so no gold goes once 500 are in hand. From 120
    // bullets one lot makes 1120 and the loop ends.
    while (Definition::getNumAmmo(selected) < ShopPolicy::kRestockBelow && pay(m->ammoPrice)) {
        Definition::addAmmo(selected, ShopPolicy::kAmmoLot);
        bought.push_back("1000 bullets");
    }
}

}  // namespace

const char* ShopPolicy::name(Kind kind) {
    switch (kind) {
        case Kind::Marines: return "marines";
        case Kind::Health: return "health";
        case Kind::Strongest: return "strongest";
        case Kind::None: return "none";
    }
    return "";
}

std::optional<ShopPolicy::Kind> ShopPolicy::parse(const std::string& name) {
    for (Kind k : {Kind::Marines, Kind::Health, Kind::Strongest, Kind::None})
        if (name == ShopPolicy::name(k)) return k;
    return std::nullopt;
}

const char* ShopPolicy::rules(Kind kind) {
    switch (kind) {
        case Kind::Marines:
            return "as soon as the gold covers the next marine (the cheapest one not bought yet, whose gun is the next "
                   "stronger) together with a first 1000 bullets for it, buy that marine, select it and buy the "
                   "bullets; "
                   "then, while the selected marine's gun has fewer than 500 bullets left and the gold covers 1000 "
                   "more, "
                   "buy them";
        case Kind::Health:
            return "marine 1 and its bullets as in \"marines\"; from then on every 1500 gold left after the bullets "
                   "buys a "
                   "step of health (up to rate 16)";
        case Kind::Strongest:
            return "nothing until the gold covers marine 4 and its first 1000 bullets; then that marine, and its "
                   "bullets "
                   "as in \"marines\"";
        case Kind::None: return "nothing: the starter marine throughout";
    }
    return "";
}

std::vector<std::string> ShopPolicy::spend(Kind kind) {
    std::vector<std::string> bought;
    Definition::reloadArrMarine();
    switch (kind) {
        case Kind::Marines:
            buyMarine(nextMarine(), bought);
            restock(bought);
            break;
        case Kind::Health: {
            DataMarine* next = nextMarine();
            if (next && next->index == 1) buyMarine(next, bought);
            restock(bought);
            // Runs after restock, so bullets have first claim on the gold. 4700 gold then buys
            // three steps and leaves 200; at the top rate the test fails before pay takes
            // anything.
            while (Definition::getCurrMarine() != 0 && Definition::getRateHeath() < kTopHealthRate &&
                   pay(kHealthStepPrice)) {
                Definition::setRateHeath(Definition::getRateHeath() + 1);
                bought.push_back("health " + std::to_string(Definition::getRateHeath()));
            }
            break;
        }
        case Kind::Strongest:
            buyMarine(strongestMarine(), bought);
            restock(bought);
            break;
        case Kind::None: break;
    }
    Definition::reloadArrMarine();
    return bought;
}
