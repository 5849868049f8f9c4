#pragma once
// An action with a known duration in game ticks. Composite actions drive their children with
// advanceTo, so a sequence or a repeat hands each child exactly the ticks that fall into it.
#include "engine/actions/Action.h"

namespace eng {

class FiniteTimeAction : public Action {
public:
    Ticks durationTicks() const { return duration_; }
    double duration() const { return GameTime::toSeconds(duration_); }

    void start(Node* target) override;
    void step(Ticks ticks) override;
    bool isDone() const override { return elapsed_ >= duration_ && advanced_; }
    // Brings the action to its state elapsed ticks after start (0 <= elapsed <= duration). Called
    // with growing values; elapsed == duration finishes it.
    virtual void advanceTo(Ticks elapsed) = 0;

protected:
    explicit FiniteTimeAction(Ticks duration) : duration_(duration) {}

private:
    Ticks duration_;
    Ticks elapsed_ = 0;
    bool advanced_ = false;
};

}  // namespace eng
