#pragma once
// The campaign's report: the table of each campaign, what each map is, and the targets the
// campaign is held to, with the figures that meet them or not.
#include <string>
#include <vector>

#include "tools/campaign/Campaign.h"

struct MapSummary {
    std::string layout;   // the map's "layout" property: its layout family
    std::string mission;  // the mission group's "type"
    int aliens = 0;       // placed on the map (holes spawn more)
    int holes = 0;
};

struct CampaignTargets {
    int wonWithShop = 0;             // of 26: all wanted
    double ratingEarly = 0;          // mean rating over levels 1-6 with the shop: 5 wanted
    double ratingLate = 0;           // mean rating over levels 19-26 with the shop: at most 3 wanted
    int lostLateWithoutShop = 0;     // of levels 19-26 without the shop: at least 3 wanted

    static CampaignTargets measure(const std::vector<LevelRow>& withShop, const std::vector<LevelRow>& withoutShop);
    bool met() const;
};

class CampaignReport {
public:
    // One campaign as a markdown table.
    static std::string table(const std::vector<LevelRow>& rows, const std::vector<MapSummary>& maps);
    // The whole report (docs/campaign.md).
    static std::string document(const std::vector<LevelRow>& withShop, const std::vector<LevelRow>& withoutShop,
                                const std::vector<MapSummary>& maps);
};
