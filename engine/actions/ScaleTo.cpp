/*
 * Moves a node's two scale factors in a straight line from their values at start to fixed targets.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(double seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(double seconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo(seconds, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(double progress) {
    // From 1 to 3, progress 0.5 gives 2; from 1 onwards the targets are set as they are, without
    // rounding or overshoot.
    if (progress >= 1) {
        target_->setScaleX(toX_);
        target_->setScaleY(toY_);
        return;
    }
    target_->setScaleX(static_cast<float>(fromX_ + (toX_ - fromX_) * progress));
    target_->setScaleY(static_cast<float>(fromY_ + (toY_ - fromY_) * progress));
}

}  // namespace eng
