#include "tools/campaign/CampaignReport.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Kind = ShopPolicy::Kind;
constexpr Kind kBuyingPolicies[] = {Kind::Marines, Kind::Health, Kind::Strongest};
constexpr Kind kAllPolicies[] = {Kind::Marines, Kind::Health, Kind::Strongest, Kind::None};
constexpr int kMarines = 5;

std::string fixed(double v, int decimals = 2) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string seedName(int offset) { return "+" + std::to_string(offset); }

bool inRange(const LevelRow& r, int first, int last) { return r.level >= first && r.level <= last; }

double mean(const std::vector<LevelRow>& rows, int first, int last, const std::function<double(const LevelRow&)>& f) {
    double sum = 0;
    int n = 0;
    for (const LevelRow& r : rows)
        if (inRange(r, first, last)) sum += f(r), ++n;
    return n ? sum / n : 0;
}

// Health left per attempt: a lost attempt leaves none.
double healthPerAttempt(const std::vector<LevelRow>& rows, int first, int last) {
    double health = 0;
    int attempts = 0;
    for (const LevelRow& r : rows)
        if (inRange(r, first, last)) health += r.completed ? r.health : 0, attempts += std::max(1, r.attempts);
    return attempts ? health / attempts : 0;
}

double goldPerMinute(const std::vector<LevelRow>& rows, int first, int last) {
    double gold = 0, seconds = 0;
    for (const LevelRow& r : rows)
        if (inRange(r, first, last)) gold += r.gold, seconds += r.playSeconds;
    return seconds > 0 ? gold * 60 / seconds : 0;
}

int count(const std::vector<LevelRow>& rows, int first, int last, const std::function<bool(const LevelRow&)>& f) {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [&](const LevelRow& r) { return inRange(r, first, last) && f(r); }));
}

bool lostFirst(const LevelRow& r) { return !r.completed || r.attempts > 1; }

// The level before which the shop sold marine `marine`; 0 if it never did.
int boughtAt(const std::vector<LevelRow>& rows, int marine) {
    const std::string name = "marine " + std::to_string(marine);
    for (const LevelRow& r : rows) {
        const std::string list = ", " + r.bought + ",";
        if (list.find(", " + name + ",") != std::string::npos) return r.level;
    }
    return 0;
}

std::string levelOrNever(int level) { return level ? "level " + std::to_string(level) : "never"; }

int totalGold(const std::vector<LevelRow>& rows) {
    int gold = 0;
    for (const LevelRow& r : rows) gold += r.gold;
    return gold;
}

std::string result(const LevelRow& r) { return r.completed ? "won" : r.timedOut ? "timed out" : "lost"; }

const char* botName(CampaignBot bot) { return bot == CampaignBot::Human ? "human-like" : "plain"; }

// What one marine (or health rate) did over the late levels of one seed set's trials.
struct TrialFigures {
    int won = 0;
    double seconds = 0;  // mean over the levels won
    double health = 0;   // mean health left over the levels won
};

// Over the plays named by their places in `rows` (every trial plays the same levels on the same
// seeds in the same order), or over all of them.
TrialFigures figuresOf(const std::vector<LevelRow>& rows, const std::vector<int>* plays = nullptr) {
    TrialFigures f;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& r = rows[i];
        if (!r.completed) continue;
        if (plays && !std::binary_search(plays->begin(), plays->end(), int(i))) continue;
        ++f.won;
        f.seconds += r.seconds;
        f.health += r.health;
    }
    if (f.won) f.seconds /= f.won, f.health /= f.won;
    return f;
}

std::vector<int> wonPlays(const std::vector<LevelRow>& rows) {
    std::vector<int> won;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].completed) won.push_back(int(i));
    return won;
}

// `better` plays the late levels measurably better than `worse`: it wins more of them, or as
// many and, over the plays both win, takes a twentieth less time or keeps a tenth more health.
bool measurablyBetter(const std::vector<LevelRow>& better, const std::vector<LevelRow>& worse) {
    const std::vector<int> both = [&] {
        std::vector<int> a = wonPlays(better), b = wonPlays(worse), out;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
        return out;
    }();
    const int wonBetter = figuresOf(better).won, wonWorse = figuresOf(worse).won;
    if (wonBetter != wonWorse) return wonBetter > wonWorse;
    const TrialFigures b = figuresOf(better, &both), w = figuresOf(worse, &both);
    return b.won > 0 && (b.seconds <= w.seconds * 0.95 || b.health >= w.health * 1.1);
}

const TrialRun* trialOf(const CampaignResults& results, int marine, int healthRate, int seedOffset) {
    for (const TrialRun& t : results.trials)
        if (t.marine == marine && t.healthRate == healthRate && t.seedOffset == seedOffset) return &t;
    return nullptr;
}

}  // namespace

const CampaignRun* CampaignResults::campaign(CampaignBot bot, ShopPolicy::Kind policy, int seedOffset) const {
    for (const CampaignRun& c : campaigns)
        if (c.bot == bot && c.policy == policy && c.seedOffset == seedOffset) return &c;
    return nullptr;
}

bool Target::met() const {
    return !bySeedSet.empty() &&
           std::all_of(bySeedSet.begin(), bySeedSet.end(), [](const TargetFigure& f) { return f.met; });
}

std::vector<Target> CampaignReport::targets(const CampaignResults& results) {
    const int late = kLateFirst, last = Campaign::kLevels;
    std::vector<Target> t;
    auto perSet = [&](std::string name, std::string measures, CampaignBot bot, Kind policy,
                      const std::function<TargetFigure(const std::vector<LevelRow>&)>& f) {
        Target target{std::move(name), std::move(measures), {}};
        for (int seed : results.seedOffsets) {
            const CampaignRun* c = results.campaign(bot, policy, seed);
            target.bySeedSet.push_back(c ? f(c->rows) : TargetFigure{"not played", false});
        }
        t.push_back(target);
    };
    perSet("every level won with the shop",
           "the human-like bot under the \"marines\" policy wins all 26 levels, a lost level played again (the shop "
           "first) up to 3 times; the figure also counts the levels that needed a replay",
           CampaignBot::Human, Kind::Marines, [](const std::vector<LevelRow>& rows) {
               const int won = count(rows, 1, Campaign::kLevels, [](const LevelRow& r) { return r.completed; });
               const int replayed = count(rows, 1, Campaign::kLevels, [](const LevelRow& r) { return r.attempts > 1; });
               return TargetFigure{std::to_string(won) + " of 26, " + std::to_string(replayed) + " replayed",
                                   won == Campaign::kLevels};
           });
    perSet("rating 5 in the first levels", "mean rating over levels 1-6 (human-like bot, \"marines\"): 5 wanted",
           CampaignBot::Human, Kind::Marines, [](const std::vector<LevelRow>& rows) {
               const double m = mean(rows, 1, kEarlyLast, [](const LevelRow& r) { return r.rating; });
               return TargetFigure{fixed(m), m >= 5};
           });
    perSet("the rating falls later",
           "mean rating over levels 19-26 (human-like bot, \"marines\"): at least a point below levels 1-6",
           CampaignBot::Human, Kind::Marines, [&](const std::vector<LevelRow>& rows) {
               const double early = mean(rows, 1, kEarlyLast, [](const LevelRow& r) { return r.rating; });
               const double m = mean(rows, late, last, [](const LevelRow& r) { return r.rating; });
               return TargetFigure{fixed(m), m <= early - 1};
           });
    perSet("the fall is not the time cap alone",
           "health left per attempt over levels 19-26 (a lost attempt leaves 0) against levels 1-6, human-like bot, "
           "\"marines\": at most three quarters of it, so the late levels hurt and not only take longer than the "
           "119 s that cap the rating at 3",
           CampaignBot::Human, Kind::Marines, [&](const std::vector<LevelRow>& rows) {
               const double early = healthPerAttempt(rows, 1, kEarlyLast),
                            lateHealth = healthPerAttempt(rows, late, last);
               return TargetFigure{fixed(lateHealth, 0) + " of " + fixed(early, 0), lateHealth <= early * 0.75};
           });
    perSet("without the shop the late levels are lost",
           "levels 19-26 the human-like bot loses at the first attempt with the starter marine and no shop: at "
           "least 3 of 8",
           CampaignBot::Human, Kind::None, [&](const std::vector<LevelRow>& rows) {
               const int lost = count(rows, late, last, lostFirst);
               return TargetFigure{std::to_string(lost) + " of 8", lost >= 3};
           });
    {
        Target target{"never stuck for good with the policy's purchases",
                      "levels the human-like bot loses in all 3 attempts under each buying policy (marines / health "
                      "/ strongest): none wanted under \"marines\"; the others are reported",
                      {}};
        for (int seed : results.seedOffsets) {
            std::string figure;
            bool met = false;
            for (Kind policy : kBuyingPolicies) {
                const CampaignRun* c = results.campaign(CampaignBot::Human, policy, seed);
                const int stuck = c ? count(c->rows, 1, last, [](const LevelRow& r) { return !r.completed; }) : -1;
                figure += (figure.empty() ? "" : " / ") + (c ? std::to_string(stuck) : std::string("-"));
                if (policy == Kind::Marines) met = stuck == 0;
            }
            target.bySeedSet.push_back({figure, met});
        }
        t.push_back(target);
    }
    perSet("the plain bot wins every level",
           "the all-levels check: today's bot under \"marines\" wins all 26 at "
           "the first attempt",
           CampaignBot::Plain, Kind::Marines, [](const std::vector<LevelRow>& rows) {
               const int won = count(rows, 1, Campaign::kLevels, [](const LevelRow& r) { return !lostFirst(r); });
               return TargetFigure{std::to_string(won) + " of 26", won == Campaign::kLevels};
           });
    perSet("marine 2 by about level 15",
           "the level before which \"marines\" buys marine 2 (5000 gold): 16 at the latest", CampaignBot::Human,
           Kind::Marines, [](const std::vector<LevelRow>& rows) {
               const int at = boughtAt(rows, 2);
               return TargetFigure{levelOrNever(at), at > 0 && at <= 16};
           });
    perSet("marine 3 by about level 22",
           "the level before which \"marines\" buys marine 3 (6500 gold): 23 at the latest", CampaignBot::Human,
           Kind::Marines, [](const std::vector<LevelRow>& rows) {
               const int at = boughtAt(rows, 3);
               return TargetFigure{levelOrNever(at), at > 0 && at <= 23};
           });
    {
        Target target{"marine 4 within reach",
                      "marine 4 (12500 gold) bought in the play-through, replays included, "
                      "under \"marines\" or \"strongest\"; otherwise the gold short at the end",
                      {}};
        for (int seed : results.seedOffsets) {
            const CampaignRun* m = results.campaign(CampaignBot::Human, Kind::Marines, seed);
            const CampaignRun* s = results.campaign(CampaignBot::Human, Kind::Strongest, seed);
            const int atM = m ? boughtAt(m->rows, 4) : 0, atS = s ? boughtAt(s->rows, 4) : 0;
            std::string figure = "marines: " + levelOrNever(atM) + "; strongest: " + levelOrNever(atS);
            if (!atS && s && !s->rows.empty())
                figure += " (" + std::to_string(std::max(0, 13500 - s->rows.back().purse)) + " gold short)";
            target.bySeedSet.push_back({figure, atM > 0 || atS > 0});
        }
        t.push_back(target);
    }
    perSet("late levels pay more per minute",
           "gold per minute of play over levels 19-26 against levels 1-6: all the gold a level brought in (picked "
           "up, the map's own coins included, plus 50 per rating point of a win) over the seconds of all its "
           "attempts (human-like bot, \"marines\", replays included)",
           CampaignBot::Human, Kind::Marines, [&](const std::vector<LevelRow>& rows) {
               const double early = goldPerMinute(rows, 1, kEarlyLast), lateRate = goldPerMinute(rows, late, last);
               return TargetFigure{fixed(lateRate, 0) + " against " + fixed(early, 0), lateRate > early};
           });
    {
        Target target{"each marine makes a difference late",
                      "levels 19-26 played 3 times each (seeds 1000 apart) by the human-like bot with marine 0 to 4 "
                      "(health rate 1): each marine wins more of the 24 plays than the one before, or as many and, "
                      "over the plays both win, takes a twentieth less time or keeps a tenth more health; the figure "
                      "is the plays won by marines 0-4",
                      {}};
        for (int seed : results.seedOffsets) {
            std::string figure;
            bool met = true;
            for (int m = 0; m < kMarines; ++m) {
                const TrialRun* tr = trialOf(results, m, 1, seed);
                figure += (m ? "/" : "won ") + (tr ? std::to_string(figuresOf(tr->rows).won) : std::string("-"));
                const TrialRun* before = m ? trialOf(results, m - 1, 1, seed) : nullptr;
                if (m && (!tr || !before || !measurablyBetter(tr->rows, before->rows))) met = false;
            }
            target.bySeedSet.push_back({figure, met});
        }
        t.push_back(target);
    }
    {
        Target target{
            "health upgrades make a difference",
            "levels 19-26 with marine 1 at health rate 16 against rate 1 (human-like bot): measurably better "
            "as above, over the same 24 plays; the figure is plays won and mean health left over the plays won",
            {}};
        for (int seed : results.seedOffsets) {
            const TrialRun* low = trialOf(results, 1, 1, seed);
            const TrialRun* high = trialOf(results, 1, ShopPolicy::kTopHealthRate, seed);
            if (!low || !high) {
                target.bySeedSet.push_back({"not played", false});
                continue;
            }
            const TrialFigures l = figuresOf(low->rows), h = figuresOf(high->rows);
            target.bySeedSet.push_back({"won " + std::to_string(h.won) + " vs " + std::to_string(l.won) + ", health " +
                                            fixed(h.health, 0) + " vs " + fixed(l.health, 0),
                                        measurablyBetter(high->rows, low->rows)});
        }
        t.push_back(target);
    }
    return t;
}

std::string CampaignReport::table(const std::vector<LevelRow>& rows, const std::vector<MapSummary>& maps) {
    std::string s =
        "| level | layout | mission | aliens | gun | health rate | result | attempts | rating | health left | "
        "seconds | kills | gold | gold after | shop before the level |\n"
        "|---:|---|---|---:|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const LevelRow& r : rows) {
        MapSummary m = r.level >= 1 && r.level <= static_cast<int>(maps.size()) ? maps[static_cast<size_t>(r.level - 1)]
                                                                                : MapSummary{};
        std::string aliens = std::to_string(m.aliens) + (m.holes ? " + " + std::to_string(m.holes) + " holes" : "");
        s += "| " + std::to_string(r.level) + " | " + m.layout + " | " + m.mission + " | " + aliens + " | " + r.gun +
             " | " + std::to_string(r.healthRate) + " | " + result(r) + " | " + std::to_string(r.attempts) + " | " +
             std::to_string(r.rating) + " | " + std::to_string(r.health) + " | " + std::to_string(r.seconds) + " | " +
             std::to_string(r.kills) + " | " + std::to_string(r.gold) + " | " + std::to_string(r.purse) + " | " +
             (r.bought.empty() ? "-" : r.bought) + " |\n";
    }
    return s;
}

namespace {

std::string targetTable(const CampaignResults& results, const std::vector<Target>& targets) {
    std::string s = "| target | what it measures |";
    std::string rule = "|---|---|";
    for (int seed : results.seedOffsets) s += " seeds " + seedName(seed) + " |", rule += "---|";
    s += " |\n" + rule + "---|\n";
    for (const Target& t : targets) {
        s += "| " + t.name + " | " + t.measures + " |";
        for (const TargetFigure& f : t.bySeedSet) s += " " + f.figure + (f.met ? "" : " (NOT met)") + " |";
        s += std::string(" ") + (t.met() ? "met in every set" : "NOT met") + " |\n";
    }
    return s;
}

std::string spreadTable(const CampaignResults& results) {
    std::string s =
        "| bot | shop policy | seeds | won | replayed | stuck | mean rating 1-6 | mean rating 19-26 | "
        "gold earned | gold at the end | health rate at the end |\n"
        "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const CampaignRun& c : results.campaigns) {
        const auto& rows = c.rows;
        s += std::string("| ") + botName(c.bot) + " | " + ShopPolicy::name(c.policy) + " | " + seedName(c.seedOffset) +
             " | " + std::to_string(count(rows, 1, Campaign::kLevels, [](const LevelRow& r) { return r.completed; })) +
             " | " +
             std::to_string(count(rows, 1, Campaign::kLevels, [](const LevelRow& r) { return r.attempts > 1; })) +
             " | " + std::to_string(count(rows, 1, Campaign::kLevels, [](const LevelRow& r) { return !r.completed; })) +
             " | " + fixed(mean(rows, 1, CampaignReport::kEarlyLast, [](const LevelRow& r) { return r.rating; })) +
             " | " +
             fixed(mean(rows, CampaignReport::kLateFirst, Campaign::kLevels,
                        [](const LevelRow& r) { return r.rating; })) +
             " | " + std::to_string(totalGold(rows)) + " | " + std::to_string(rows.empty() ? 0 : rows.back().purse) +
             " | " + std::to_string(rows.empty() ? 1 : rows.back().healthRate) + " |\n";
    }
    return s;
}

std::string economyTable(const CampaignResults& results) {
    std::string s =
        "| level | gold (least-most over the seed sets) | seconds played | gold per minute |\n"
        "|---:|---:|---:|---:|\n";
    for (int level = 1; level <= Campaign::kLevels; ++level) {
        int lo = 0, hi = 0, gold = 0, seconds = 0;
        bool first = true;
        for (int seed : results.seedOffsets) {
            const CampaignRun* c = results.campaign(CampaignBot::Human, Kind::Marines, seed);
            if (!c || static_cast<int>(c->rows.size()) < level) continue;
            const LevelRow& r = c->rows[static_cast<size_t>(level - 1)];
            lo = first ? r.gold : std::min(lo, r.gold);
            hi = first ? r.gold : std::max(hi, r.gold);
            first = false;
            gold += r.gold;
            seconds += r.playSeconds;
        }
        s += "| " + std::to_string(level) + " | " + std::to_string(lo) + "-" + std::to_string(hi) + " | " +
             std::to_string(seconds / std::max<size_t>(1, results.seedOffsets.size())) + " | " +
             (seconds ? fixed(gold * 60.0 / seconds, 0) : std::string("-")) + " |\n";
    }
    return s;
}

std::string purchaseTable(const CampaignResults& results) {
    std::string s =
        "| shop policy | seeds | marine 1 | marine 2 | marine 3 | marine 4 | health steps | bullet lots | "
        "gold earned |\n|---|---|---|---|---|---|---:|---:|---:|\n";
    for (Kind policy : kBuyingPolicies)
        for (int seed : results.seedOffsets) {
            const CampaignRun* c = results.campaign(CampaignBot::Human, policy, seed);
            if (!c) continue;
            int health = 0, bullets = 0;
            for (const LevelRow& r : c->rows) {
                for (size_t at = r.bought.find("health"); at != std::string::npos; at = r.bought.find("health", at + 1))
                    ++health;
                for (size_t at = r.bought.find("bullets"); at != std::string::npos;
                     at = r.bought.find("bullets", at + 1))
                    ++bullets;
            }
            s += std::string("| ") + ShopPolicy::name(policy) + " | " + seedName(seed);
            for (int m = 1; m < kMarines; ++m) s += " | " + levelOrNever(boughtAt(c->rows, m));
            s += " | " + std::to_string(health) + " | " + std::to_string(bullets) + " | " +
                 std::to_string(totalGold(c->rows)) + " |\n";
        }
    return s;
}

std::string trialTable(const CampaignResults& results) {
    std::string s =
        "| marine | health rate | plays of levels 19-26 won (all seed sets) | mean seconds (won) | mean health left "
        "(won) |\n"
        "|---|---:|---:|---:|---:|\n";
    auto row = [&](int marine, int rate) {
        std::vector<LevelRow> all;
        for (const TrialRun& t : results.trials)
            if (t.marine == marine && t.healthRate == rate) all.insert(all.end(), t.rows.begin(), t.rows.end());
        if (all.empty()) return;
        const TrialFigures f = figuresOf(all);
        s += "| marine " + std::to_string(marine) + " | " + std::to_string(rate) + " | " + std::to_string(f.won) +
             " of " + std::to_string(all.size()) + " | " + fixed(f.seconds, 0) + " | " + fixed(f.health, 0) + " |\n";
    };
    for (int m = 0; m < kMarines; ++m) row(m, 1);
    row(1, ShopPolicy::kTopHealthRate);
    return s;
}

}  // namespace

std::string CampaignReport::document(const CampaignResults& results) {
    const std::vector<Target> all = targets(results);
    std::string seeds;
    for (int seed : results.seedOffsets) seeds += (seeds.empty() ? "" : ", ") + seedName(seed);
    std::string s =
        "# The campaign, played by the bots\n\n"
        "Written by `make campaign` (the tool `skarnox-campaign`); do not edit by hand.\n\n"
        "Two bots play levels 1 to 26 in order, each campaign on a fresh profile and each level in a run of its "
        "own:\n\n"
        "- the human-like bot (`--autoplay-human`), which the balance is held to: it reacts a quarter of a second "
        "late (the fire stick follows what it saw 15 frames before), aims up to 4 degrees off (a fresh error every "
        "third of a second, from a generator of its own so the game's draws stay those of the plain bot), shoots only "
        "at what is on the screen and does not time the alien holes' spawn beats;\n"
        "- the plain bot (`--autoplay`), today's bot that the golden replays are recorded with: the all-levels "
        "check.\n\n"
        "Every campaign is played in 5 seed sets (" +
        seeds +
        "): level N plays on seed N plus the set's offset. A "
        "lost level is played again, the shop first, up to 3 times (each replay " +
        std::to_string(Campaign::kAttemptSeeds) +
        " seeds further on), as a player must (the next level opens only on "
        "a win); a level lost all 3 times is one the player is stuck on for good, and the campaign goes on with the "
        "next so that the rest is measured.\n\n"
        "The shop policies, applied before every attempt:\n\n";
    for (Kind policy : kAllPolicies)
        s += std::string("- \"") + ShopPolicy::name(policy) + "\": " + ShopPolicy::rules(policy) + ".\n";
    s += "\nThe targets' sensible policy is \"marines\". Health upgrades cost 1500 gold a step; the marine starts a "
         "level with 20 more health a step above rate 1 (250 at rate 1, 550 at rate 16).\n\n"
         "A level pays 50 gold per rating point of a win, the gifts that boxes and killed aliens drop at random "
         "(mostly coins of 10, now and then gold of 50), and, from level 7 on, the map's own coins: boxes that "
         "hold a stated sum of gold (their \"gold\" property), standing by the aliens' groups, more of it the "
         "later the level.\n\n"
         "## Targets\n\n" +
         targetTable(results, all) + "\n## Every campaign\n\n" + spreadTable(results) +
         "\n## The economy\n\nGold per level with the human-like bot under \"marines\" (picked up plus 50 per rating "
         "point of a win, all attempts together):\n\n" +
         economyTable(results) + "\nPurchases, the level before which each marine was bought:\n\n" +
         purchaseTable(results) +
         "\n## What each marine and the health upgrades change\n\nLevels 19-26, each played 3 times (seeds 1000 "
         "apart) by the human-like bot on a fresh profile with the marine named (5000 bullets) in every seed set:\n\n" +
         trialTable(results);
    if (const CampaignRun* c = results.campaign(CampaignBot::Human, Kind::Marines, results.seedOffsets.front()))
        s += "\n## Seeds " + seedName(c->seedOffset) + ": the human-like bot under \"marines\"\n\n" +
             table(c->rows, results.maps);
    if (const CampaignRun* c = results.campaign(CampaignBot::Human, Kind::None, results.seedOffsets.front()))
        s += "\n## Seeds " + seedName(c->seedOffset) + ": the human-like bot without the shop\n\n" +
             table(c->rows, results.maps);
    if (const CampaignRun* c = results.campaign(CampaignBot::Plain, Kind::Marines, results.seedOffsets.front()))
        s += "\n## Seeds " + seedName(c->seedOffset) + ": the plain bot under \"marines\"\n\n" +
             table(c->rows, results.maps);
    return s;
}
