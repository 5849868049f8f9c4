/*
 * Sets the position from the start point and the progress, so a position set by other code during
 * the move is overwritten.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace eng {

MoveBy* MoveBy::create(double seconds, Vec2 delta) {
    auto* action = new MoveBy(seconds, delta);
    action->autorelease();
    return action;
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->position();
}

void MoveBy::update(double progress) {
    if (progress >= 1) {
        target_->setPosition(from_ + delta_);
        return;
    }
    // From x 100 with a delta of 50, progress 0.5 gives 125.
    target_->setPosition(static_cast<float>(from_.x + delta_.x * progress),
                         static_cast<float>(from_.y + delta_.y * progress));
}

}  // namespace eng
