#pragma once
// How the campaign's player spends gold in the shop before each level. Each policy is one a
// player could follow, simple enough to state in the campaign's report (ShopPolicy::rules):
//
//   marines    As soon as the gold covers the next marine (the cheapest one not bought yet, whose
//              gun is the next stronger) together with a first 1000 bullets for it, buy that
//              marine, select it and buy the bullets. Then, while the selected marine's gun has
//              fewer than 500 bullets left and the gold covers 1000 more, buy them.
//   health     Marine 1 and its bullets as above; from then on every 1500 gold left after the
//              bullets buys a step of health.
//   strongest  Nothing until the gold covers marine 4 and its first 1000 bullets; then that
//              marine, and its bullets as above.
//   none       Nothing: the starter marine throughout.
//
// Each purchase follows the shop's own rules: the price is checked against the gold and the
// profile is written at once.
#include <optional>
#include <string>
#include <vector>

class ShopPolicy {
public:
    enum class Kind { Marines, Health, Strongest, None };
    static constexpr int kAmmoLot = 1000;
    static constexpr int kRestockBelow = 500;
    static constexpr int kHealthStepPrice = 1500;
    static constexpr int kTopHealthRate = 16;

    static const char* name(Kind kind);
    static std::optional<Kind> parse(const std::string& name);
    // The policy in words, for the report.
    static const char* rules(Kind kind);

    // Spends the gold of the open profile; what was bought, in words, one entry per purchase.
    static std::vector<std::string> spend(Kind kind);
};
