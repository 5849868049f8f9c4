/*
 * Plays an inner action in rounds, carrying the ticks left over from one round into the next so
 * that long frames lose no time.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    elapsedInRound_ = 0;
    inner_->start(target);
}

void RepeatForever::step(Ticks ticks) {
    Ticks duration = inner_->durationTicks();
    if (duration == 0) {
        // Nothing to spread over time: one round a frame, never a loop without end.
        inner_->advanceTo(0);
        if (!isRunning()) return;
        inner_->stop();
        inner_->start(target_);
        return;
    }
    elapsedInRound_ += ticks;
    // With a duration of 10 and 25 ticks gathered, this finishes two rounds and leaves the third
    // advanced to 5. Advancing may stop this action, hence the check before a new round.
    while (isRunning()) {
        inner_->advanceTo(std::min(elapsedInRound_, duration));
        if (!isRunning() || elapsedInRound_ < duration) return;
        elapsedInRound_ -= duration;
        inner_->stop();
        inner_->start(target_);
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace eng
