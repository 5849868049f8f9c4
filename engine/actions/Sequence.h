#pragma once
// Runs actions one after another; each starts on the tick the previous one ends.
#include <initializer_list>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefVector.h"

namespace eng {

class Sequence : public FiniteTimeAction {
public:
    // Null members are skipped.
    [[nodiscard]] static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    void start(Node* target) override;
    void advanceTo(Ticks elapsed) override;
    void stop() override;

private:
    Sequence(RefVector<FiniteTimeAction> actions, Ticks duration);
    RefVector<FiniteTimeAction> actions_;
    size_t current_ = 0;  // first member not yet finished
    bool currentStarted_ = false;
};

}  // namespace eng
