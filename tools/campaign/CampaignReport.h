#pragma once
// The campaign's report (docs/campaign.md): the targets the balance is held to, each measured in
// every seed set with the bot that plays as a person does, beside the plain bot's all-levels
// check; the economy (gold per level, purchases, the level each marine is bought); what each
// marine and the health upgrades change in the late levels; and the tables of one seed set.
#include <string>
#include <vector>

#include "tools/campaign/Campaign.h"

struct MapSummary {
    std::string layout;   // the map's "layout" property: its layout family
    std::string mission;  // the mission group's "type"
    int aliens = 0;       // placed on the map (holes spawn more)
    int holes = 0;
};

// One campaign played: which bot, which shop policy, which seed set, and its rows.
struct CampaignRun {
    CampaignBot bot = CampaignBot::Human;
    ShopPolicy::Kind policy = ShopPolicy::Kind::Marines;
    int seedOffset = 0;
    std::vector<LevelRow> rows;
};

// Late levels played by the human-like bot on a fresh profile with one marine and health rate,
// each Campaign::kTrialPlays times, level by level.
struct TrialRun {
    int marine = 0;
    int healthRate = 1;
    int seedOffset = 0;
    std::vector<LevelRow> rows;
};

struct CampaignResults {
    std::vector<int> seedOffsets;
    std::vector<CampaignRun> campaigns;
    std::vector<TrialRun> trials;
    std::vector<MapSummary> maps;

    const CampaignRun* campaign(CampaignBot bot, ShopPolicy::Kind policy, int seedOffset) const;
};

// One target in one seed set.
struct TargetFigure {
    std::string figure;
    bool met = false;
};

struct Target {
    std::string name;
    std::string measures;
    std::vector<TargetFigure> bySeedSet;  // one per seed set; a single one for figures over all sets
    bool met() const;
};

class CampaignReport {
public:
    // The late levels the targets and the trials look at.
    static constexpr int kLateFirst = 19;
    static constexpr int kEarlyLast = 6;

    static std::vector<Target> targets(const CampaignResults& results);
    // One campaign as a markdown table.
    static std::string table(const std::vector<LevelRow>& rows, const std::vector<MapSummary>& maps);
    static std::string document(const CampaignResults& results);
};
