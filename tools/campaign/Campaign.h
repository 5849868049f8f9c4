#pragma once
// One campaign: levels 1 to 26 in order on one profile, each played by the runner's bot in a
// process of its own (--autoplay, or --autoplay-human for the bot that plays as a person does),
// with a shop policy (ShopPolicy) spending the gold before each level. A lost level is played
// again, the shop first, as a player would (the next level opens only on a win), up to
// kAttempts times; a level lost every time is one the player is stuck on, and the campaign goes
// on with the next level so that the rest is still measured.
#include <string>
#include <vector>

#include "tools/campaign/ShopPolicy.h"

enum class CampaignBot { Plain, Human };

struct CampaignOptions {
    std::string runner;   // the skarnox runner
    std::string content;  // its content pack; empty: the runner's own
    std::string profile;  // the profile file the whole campaign plays on (made afresh)
    CampaignBot bot = CampaignBot::Human;
    ShopPolicy::Kind policy = ShopPolicy::Kind::Marines;
    // The seed set: level N's first attempt plays on seed N + seedOffset, each further attempt
    // kAttemptSeeds further on.
    int seedOffset = 0;
    // A level the bot has not finished after this many frames (15 minutes) counts as lost.
    int frameBound = 54000;
};

struct LevelRow {
    int level = 0;
    bool completed = false;
    bool timedOut = false;
    // How the last attempt went: won, or the last of kAttempts lost.
    int rating = 0;
    int seconds = 0;
    int kills = 0;
    int health = 0;
    int attempts = 0;
    // Seconds of every attempt together.
    int playSeconds = 0;
    // Gold all attempts brought in: picked up, plus the rating's reward when completed.
    int gold = 0;
    // Gold after the level, and what the shop sold before its attempts.
    int purse = 0;
    std::string bought;
    std::string gun;
    int healthRate = 1;
};

class Campaign {
public:
    static constexpr int kLevels = 26;
    static constexpr int kAttempts = 3;
    static constexpr int kAttemptSeeds = 1000;
    // A marine's trial plays each late level this many times, on seeds kAttemptSeeds apart: a
    // single play of eight levels swings by a win or two on the luck of one fight, more than a
    // step between two neighbouring guns changes.
    static constexpr int kTrialPlays = 3;

    // Plays the campaign; false with `error` set when the runner cannot be run or answers
    // something other than its one report line.
    [[nodiscard]] static bool play(const CampaignOptions& options, std::vector<LevelRow>& rows, std::string& error);

    // One level, once, on a fresh profile holding marine `marine` (selected, with 5000 bullets)
    // and health rate `healthRate`: what a marine or the health upgrades change in a level. Play
    // `play` (0 to kTrialPlays - 1) is on the level's seed plus `play` times kAttemptSeeds.
    [[nodiscard]] static bool trial(const CampaignOptions& options, int level, int play, int marine, int healthRate,
                                    LevelRow& row, std::string& error);

    // Rows as lines of tab-separated fields, and back (a worker's rows reach the report so).
    static std::string write(const std::vector<LevelRow>& rows);
    [[nodiscard]] static bool read(const std::string& text, std::vector<LevelRow>& rows);
};
