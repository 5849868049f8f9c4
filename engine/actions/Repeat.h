#pragma once
// Runs an action a number of times, restarting it from the target's state at each round.
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Repeat : public FiniteTimeAction {
public:
    [[nodiscard]] static Repeat* create(FiniteTimeAction* action, unsigned times);
    void start(Node* target) override;
    void advanceTo(Ticks elapsed) override;
    void stop() override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned round_ = 0;
};

}  // namespace eng
