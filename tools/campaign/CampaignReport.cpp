#include "tools/campaign/CampaignReport.h"

#include <cstdio>

namespace {

std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

double meanRating(const std::vector<LevelRow>& rows, int first, int last) {
    double sum = 0;
    int n = 0;
    for (const LevelRow& r : rows)
        if (r.level >= first && r.level <= last) sum += r.rating, ++n;
    return n ? sum / n : 0;
}

std::string result(const LevelRow& r) { return r.completed ? "won" : r.timedOut ? "timed out" : "lost"; }

}  // namespace

CampaignTargets CampaignTargets::measure(const std::vector<LevelRow>& withShop, const std::vector<LevelRow>& withoutShop) {
    CampaignTargets t;
    for (const LevelRow& r : withShop) t.wonWithShop += r.completed ? 1 : 0;
    t.ratingEarly = meanRating(withShop, 1, 6);
    t.ratingLate = meanRating(withShop, 19, 26);
    for (const LevelRow& r : withoutShop) t.lostLateWithoutShop += (r.level >= 19 && !r.completed) ? 1 : 0;
    return t;
}

bool CampaignTargets::met() const {
    return wonWithShop == Campaign::kLevels && ratingEarly >= 5 && ratingLate <= 3 && lostLateWithoutShop >= 3;
}

std::string CampaignReport::table(const std::vector<LevelRow>& rows, const std::vector<MapSummary>& maps) {
    std::string s =
        "| level | layout | mission | aliens | gun | result | rating | health left | seconds | kills | gold | gold after | shop before the level |\n"
        "|---:|---|---|---:|---|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const LevelRow& r : rows) {
        MapSummary m = r.level >= 1 && r.level <= static_cast<int>(maps.size()) ? maps[static_cast<size_t>(r.level - 1)]
                                                                              : MapSummary{};
        std::string aliens = std::to_string(m.aliens) + (m.holes ? " + " + std::to_string(m.holes) + " holes" : "");
        s += "| " + std::to_string(r.level) + " | " + m.layout + " | " + m.mission + " | " + aliens + " | " + r.gun +
             " | " + result(r) + " | " + std::to_string(r.rating) + " | " + std::to_string(r.health) + " | " +
             std::to_string(r.seconds) + " | " + std::to_string(r.kills) + " | " + std::to_string(r.gold) + " | " +
             std::to_string(r.purse) + " | " + (r.bought.empty() ? "-" : r.bought) + " |\n";
    }
    return s;
}

std::string CampaignReport::document(const std::vector<LevelRow>& withShop, const std::vector<LevelRow>& withoutShop,
                                     const std::vector<MapSummary>& maps) {
    const CampaignTargets t = CampaignTargets::measure(withShop, withoutShop);
    auto mark = [](bool ok) { return ok ? "met" : "NOT met"; };
    std::string s;
    s += "# The campaign, played by the bot\n\n";
    s += "Written by `make campaign` (the tool `skarnox-campaign`); do not edit by hand.\n\n";
    s += "The bot (`--autoplay`) plays levels 1 to 26 in order on one fresh profile, each level in a run of its own "
         "(seed = level number), twice: once spending its gold in the shop between levels, once with the starter "
         "marine and no shop at all. A lost level is not replayed: the campaign goes on with the next.\n\n";
    s += "The shop policy, applied before each level:\n\n"
         "1. As soon as the gold covers the next marine (the cheapest one not bought yet, whose gun is the next "
         "stronger) together with a first 1000 bullets for it, buy that marine, select it and buy the bullets.\n"
         "2. Then, while the selected marine's gun has fewer than 500 bullets left and the gold covers 1000 more, "
         "buy them.\n"
         "3. Health upgrades are never bought: the marine starts every level with the same health whatever the "
         "profile's health rate.\n\n";
    s += "## Targets\n\n";
    s += "| target | figure | |\n|---|---|---|\n";
    s += "| with the shop the bot wins all 26 levels | " + std::to_string(t.wonWithShop) + " of 26 won | " +
         mark(t.wonWithShop == Campaign::kLevels) + " |\n";
    s += "| rating 5 in the first levels (1-6), with the shop | mean " + fixed(t.ratingEarly) + " | " +
         mark(t.ratingEarly >= 5) + " |\n";
    s += "| rating at most 3 on average over levels 19-26, with the shop | mean " + fixed(t.ratingLate) + " | " +
         mark(t.ratingLate <= 3) + " |\n";
    s += "| without the shop the bot loses at least 3 of levels 19-26 | " + std::to_string(t.lostLateWithoutShop) +
         " of 8 lost | " + mark(t.lostLateWithoutShop >= 3) + " |\n\n";
    s += "## With the shop\n\n" + table(withShop, maps) + "\n";
    s += "## Without the shop (the starter marine throughout)\n\n" + table(withoutShop, maps);
    return s;
}
