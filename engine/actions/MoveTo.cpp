/*
 * Moves in a straight line from the position read at start, so the speed depends on how far away
 * the target then is.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace eng {

MoveTo* MoveTo::create(double seconds, Vec2 to) {
    auto* action = new MoveTo(seconds, to);
    action->autorelease();
    return action;
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->position();
}

void MoveTo::update(double progress) {
    if (progress >= 1) {
        // Exactly on target, whatever the rounding on the way.
        target_->setPosition(to_);
        return;
    }
    // From x 100 to x 300, progress 0.25 gives 150.
    target_->setPosition(static_cast<float>(from_.x + (to_.x - from_.x) * progress),
                         static_cast<float>(from_.y + (to_.y - from_.y) * progress));
}

}  // namespace eng
