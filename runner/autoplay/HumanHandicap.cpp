#include "runner/autoplay/HumanHandicap.h"

#include <cmath>

namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180;

}  // namespace

HumanHandicap::HumanHandicap(uint64_t seed) {
    // The run's seed mixed with a constant of its own: runs whose seeds differ draw different
    // errors, and a seed of 0 still draws well.
    std::seed_seq s{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), 0x6875u};
    random_.seed(s);
}

void HumanHandicap::reset() {
    aims_.clear();
    untilNewError_ = 0;
}

BotOrders HumanHandicap::apply(const BotOrders& planned) {
    aims_.push_back(planned.aim);
    BotOrders orders;
    orders.move = planned.move;
    if (aims_.size() <= static_cast<size_t>(kReactionFrames)) return orders;
    std::optional<eng::Vec2> aim = aims_.front();
    aims_.pop_front();
    if (!aim) return orders;
    if (--untilNewError_ <= 0) {
        std::uniform_real_distribution<float> degrees(-kAimErrorDegrees, kAimErrorDegrees);
        error_ = degrees(random_) * kRadiansPerDegree;
        untilNewError_ = kSteadyFrames;
    }
    const float c = std::cos(error_), s = std::sin(error_);
    orders.aim = eng::Vec2(aim->x * c - aim->y * s, aim->x * s + aim->y * c);
    return orders;
}
