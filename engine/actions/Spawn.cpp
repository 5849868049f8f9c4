/*
 * Runs several actions side by side on the same elapsed time. start begins them all and clears the
 * finished flags; advanceTo clamps the time to each member's own duration and stops the member
 * once it gets there.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn::Spawn(RefVector<FiniteTimeAction> actions, Ticks duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    RefVector<FiniteTimeAction> list;
    Ticks duration = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        list.pushBack(a);
        duration = std::max(duration, a->durationTicks());
    }
    auto* spawn = new Spawn(list, duration);
    spawn->autorelease();
    return spawn;
}

void Spawn::start(Node* target) {
    FiniteTimeAction::start(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->start(target);
}

void Spawn::advanceTo(Ticks elapsed) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        Ticks duration = actions_[i]->durationTicks();
        Ticks local = std::min(elapsed, duration);
        actions_[i]->advanceTo(local);
        if (!isRunning()) return;
        if (local >= duration) {
            // Marked before the call, so that a stop() of the whole set from inside it does not
            // stop this member again.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, so an earlier stop touches no member.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    FiniteTimeAction::stop();
}

}  // namespace eng
