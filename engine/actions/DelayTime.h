/*
 * A timed action whose update leaves the target alone, so that only its duration has an effect.
 */
#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

// Waits; used inside sequences.
class DelayTime : public IntervalAction {
public:
    [[nodiscard]] static DelayTime* create(double seconds);
    void update(double) override {}

private:
    explicit DelayTime(double seconds) : IntervalAction(seconds) {}
};

}  // namespace eng
