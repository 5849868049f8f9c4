#pragma once
// The bot as a person plays (--autoplay-human), for the campaign's balance: what the bot's planner
// decides to shoot at reaches the fire stick a reaction time later, and the shot goes a few degrees
// off, as a thumb on a glass stick does. The planner's side of the handicap (no shots at what is
// off the screen, no timing of the alien holes' spawn beats) is BotPlanner::Style::Human.
//
// The error comes from a generator of its own, seeded from the run's seed: the game's generator
// draws exactly what it draws under the plain bot, so the plain bot's replays stay what they are.
#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "engine/base/Geometry.h"
#include "runner/autoplay/BotPlanner.h"

class HumanHandicap {
public:
    // A quarter of a second, in frames of 1/60 s.
    static constexpr int kReactionFrames = 15;
    // The aim is off by up to this many degrees either way, a fresh error every kSteadyFrames.
    static constexpr float kAimErrorDegrees = 4;
    static constexpr int kSteadyFrames = 20;

    explicit HumanHandicap(uint64_t seed);

    // The orders as the person's fingers carry them out: the walk as planned, the aim as planned
    // kReactionFrames ago (none then: the fire stick is not yet held), turned by the error.
    BotOrders apply(const BotOrders& planned);

    // Forgets what was seen: a new level begins.
    void reset();

private:
    std::deque<std::optional<eng::Vec2>> aims_;
    std::mt19937 random_;
    float error_ = 0;
    int untilNewError_ = 0;
};
