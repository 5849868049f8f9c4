/*
 * Turns a node by a fixed angle from the rotation it has at start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace eng {

RotateBy* RotateBy::create(double seconds, float degrees) {
    auto* action = new RotateBy(seconds, degrees);
    action->autorelease();
    return action;
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->rotation();
}

void RotateBy::update(double progress) {
    // The end angle is set without the multiplication, so progress past 1 cannot overshoot.
    if (progress >= 1) {
        target_->setRotation(from_ + delta_);
        return;
    }
    target_->setRotation(static_cast<float>(from_ + delta_ * progress));
}

}  // namespace eng
