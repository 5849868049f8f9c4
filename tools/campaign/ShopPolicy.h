#pragma once
// How the campaign's player spends gold in the shop between two levels. The policy is one a
// careful player would follow, and simple enough to state in the campaign's report:
//
//   1. As soon as the gold covers the next marine (the cheapest one not bought yet, whose gun is
//      the next stronger) together with a first 1000 bullets for it, buy that marine, select it
//      and buy the bullets.
//   2. Then, while the selected marine's gun has fewer than 500 bullets left and the gold covers
//      1000 more, buy them.
//
// Health upgrades are never bought: the marine starts every level with the same health whatever
// the profile's health rate. Each purchase follows the shop's own rules: the price is checked
// against the gold and the profile is written at once.
#include <string>
#include <vector>

class ShopPolicy {
public:
    static constexpr int kAmmoLot = 1000;
    static constexpr int kRestockBelow = 500;

    // Spends the gold of the open profile; what was bought, in words, one entry per purchase.
    static std::vector<std::string> spend();
};
