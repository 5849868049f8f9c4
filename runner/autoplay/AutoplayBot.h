#pragma once
// The runner's --autoplay: a bot that plays the level on screen the way a player does, with one
// finger on each stick and nothing else. It reads the level (LevelSnapshot), decides (BotPlanner)
// and moves its fingers (StickDriver); its touches go through the runner like any device's, so a
// recording of a bot run replays without the bot. When the result dialog comes up it lets go of
// both sticks and reports the outcome. It gives up after kGameMinutes of game time (no level takes
// the bot a third of that), so a bot that cannot finish ends the run instead of playing for ever.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/InputSource.h"
#include "runner/autoplay/BotPlanner.h"
#include "runner/autoplay/HumanHandicap.h"
#include "runner/autoplay/LevelSnapshot.h"
#include "runner/autoplay/StickDriver.h"

class AutoplayBot : public eng::InputSource {
public:
    // Process exit codes of a bot run.
    static constexpr int kCompleted = 0;
    static constexpr int kLost = 1;
    static constexpr int kTimedOut = 3;
    static constexpr int kGaveUp = 4;
    // The bot's own bound, in game minutes from the run's first frame.
    static constexpr int kGameMinutes = 30;
    static constexpr uint64_t kBoundFrames = static_cast<uint64_t>(kGameMinutes) * 60 * 60;

    // With a handicap seed, the bot plays as a person does (HumanHandicap), its errors drawn from
    // that seed; without, it plays as well as it can.
    explicit AutoplayBot(std::optional<uint64_t> handicapSeed = std::nullopt);

    void pollFrame(uint64_t frame, eng::Director& director, std::vector<eng::InputEvent>& events) override;

    // The bot is done: the level has ended and the outcome is known, or the bot's bound ran out.
    bool finished() const { return outcome_.has_value() || gaveUp_; }
    // The run ended (after `frames` frames, --frames) before the level and the bot's bound did.
    void timeOut(uint64_t frames);
    int exitCode() const;
    // One line: "AUTOPLAY level 3: COMPLETED rating 4 seconds 57 kills 12 health 180", or a
    // TIMEOUT line after the run's frames or the bot's game minutes.
    std::string report() const;

    static std::string formatReport(int level, const LevelSnapshot::Result& result);

private:
    LevelSnapshot::Memory memory_;
    BotPlanner planner_;
    std::optional<HumanHandicap> handicap_;
    const eng::TileMap* handicapMap_ = nullptr;
    StickDriver driver_;
    int level_ = 0;
    std::optional<LevelSnapshot::Result> outcome_;
    std::optional<uint64_t> timedOutAfter_;
    bool gaveUp_ = false;
};
