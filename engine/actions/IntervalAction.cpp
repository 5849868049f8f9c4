/*
 * Turns elapsed ticks into a progress for update, and ignores calls once finished or stopped.
 */
#include "engine/actions/IntervalAction.h"

namespace eng {

void IntervalAction::start(Node* target) {
    FiniteTimeAction::start(target);
    finished_ = false;
}

void IntervalAction::advanceTo(Ticks elapsed) {
    if (finished_ || !isRunning()) return;
    Ticks duration = durationTicks();
    // A zero duration always ends here, so the division below never sees it.
    if (elapsed >= duration) {
        finished_ = true;
        update(1.0);
    } else {
        update(static_cast<double>(elapsed) / static_cast<double>(duration));
    }
}

}  // namespace eng
