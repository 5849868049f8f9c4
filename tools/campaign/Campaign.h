#pragma once
// One campaign: levels 1 to 26 in order on one profile, each played by the runner's bot in a
// process of its own (--autoplay), with the shop's policy (ShopPolicy) spending the gold in
// between, or with no shopping at all (the starter marine the whole way).
#include <string>
#include <vector>

struct CampaignOptions {
    std::string runner;   // the skarnox runner
    std::string content;  // its content pack; empty: the runner's own
    std::string profile;  // the profile file the whole campaign plays on (made afresh)
    bool shop = true;
    // A level the bot has not finished after this many frames (15 minutes) counts as lost.
    int frameBound = 54000;
};

struct LevelRow {
    int level = 0;
    bool completed = false;
    bool timedOut = false;
    int rating = 0;
    int seconds = 0;
    int kills = 0;
    int health = 0;
    // Gold the level brought in: picked up, plus the rating's reward when completed.
    int gold = 0;
    // Gold after the level, and what the shop sold before it.
    int purse = 0;
    std::string bought;
    std::string gun;
};

class Campaign {
public:
    static constexpr int kLevels = 26;

    // Plays the campaign; false with `error` set when the runner cannot be run or answers
    // something other than its one report line.
    [[nodiscard]] static bool play(const CampaignOptions& options, std::vector<LevelRow>& rows, std::string& error);
};
