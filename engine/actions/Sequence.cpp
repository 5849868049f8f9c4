/*
 * Maps one elapsed time onto actions laid end to end, with the sum of their durations as its own.
 * advanceTo walks them from the front, finishes those whose time is up and starts the next within
 * the same call. start must come first, since it rewinds the position.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

Sequence::Sequence(RefVector<FiniteTimeAction> actions, Ticks duration)
    : FiniteTimeAction(duration), actions_(std::move(actions)) {}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    RefVector<FiniteTimeAction> list;
    Ticks duration = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        list.pushBack(a);
        duration += a->durationTicks();
    }
    auto* sequence = new Sequence(list, duration);
    sequence->autorelease();
    return sequence;
}

void Sequence::start(Node* target) {
    FiniteTimeAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::advanceTo(Ticks elapsed) {
    Ticks offset = 0;
    for (size_t i = 0; i < actions_.size(); ++i) {
        FiniteTimeAction* action = actions_[i];
        Ticks duration = action->durationTicks();
        if (i < current_) {
            offset += duration;
            continue;
        }
        if (elapsed < offset) break;
        if (!currentStarted_) {
            action->start(target_);
            currentStarted_ = true;
        }
        // Elapsed counts from the start of the whole sequence: with members of 10 and 20 ticks, 15
        // finishes the first and advances the second to 5.
        Ticks local = std::min(elapsed - offset, duration);
        action->advanceTo(local);
        // The member may have removed our node, which stops this sequence.
        if (!isRunning()) return;
        if (local < duration) break;
        action->stop();
        current_ = i + 1;
        currentStarted_ = false;
        offset += duration;
    }
}

void Sequence::stop() {
    // Members already finished were stopped in advanceTo, and later ones have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    FiniteTimeAction::stop();
}

}  // namespace eng
