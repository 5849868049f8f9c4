#pragma once
// An action that changes its target smoothly over its duration. Subclasses implement update with
// the progress from 0 to 1; progress 1 comes exactly once, on the frame the duration is reached,
// and must put the target exactly on the end state. A frame animation is one of these.
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

class IntervalAction : public FiniteTimeAction {
public:
    void start(Node* target) override;
    void advanceTo(Ticks elapsed) override;
    virtual void update(double progress) = 0;

protected:
    explicit IntervalAction(double seconds) : FiniteTimeAction(GameTime::fromSeconds(seconds)) {}
    bool finished_ = false;
};

}  // namespace eng
