/*
 * Plays one inner action several times over, starting and stopping it for each round on the same
 * target.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace eng {

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->durationTicks() * times), inner_(action), times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

void Repeat::start(Node* target) {
    FiniteTimeAction::start(target);
    round_ = 0;
    if (times_ > 0) inner_->start(target);
}

void Repeat::advanceTo(Ticks elapsed) {
    Ticks duration = inner_->durationTicks();
    while (round_ < times_ && isRunning()) {
        // With an inner action of 30 ticks and 70 elapsed, rounds 0 and 1 get 30 and finish, and
        // round 2 gets 10.
        Ticks local = std::min(elapsed - static_cast<Ticks>(round_) * duration, duration);
        if (local < 0) break;
        inner_->advanceTo(local);
        // The inner action may have stopped this repeat, which has then stopped the inner one too.
        if (!isRunning()) return;
        if (local < duration) break;
        inner_->stop();
        ++round_;
        // Each round starts from where the last one left the target.
        if (round_ < times_) inner_->start(target_);
    }
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped.
    if (round_ < times_) inner_->stop();
    FiniteTimeAction::stop();
}

}  // namespace eng
