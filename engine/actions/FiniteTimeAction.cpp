/*
 * Adds up the ticks, capped at the duration, and passes the total to advanceTo.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <algorithm>

namespace eng {

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    advanced_ = false;
}

void FiniteTimeAction::step(Ticks ticks) {
    elapsed_ = std::min(elapsed_ + ticks, duration_);
    // Without this flag an action of zero duration would count as done before its first step.
    advanced_ = true;
    advanceTo(elapsed_);
}

}  // namespace eng
