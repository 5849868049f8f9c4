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
    progress_ = 0;
}

void MoveTo::retarget(Vec2 to) {
    if (finished_) return;
    if (isRunning() && progress_ > 0) {
        // The start that puts the rest of the straight line from here to there.
        const Vec2 here = target_->position();
        const double left = 1 - progress_;
        from_ = Vec2(static_cast<float>((here.x - to.x * progress_) / left),
                     static_cast<float>((here.y - to.y * progress_) / left));
    }
    to_ = to;
}

void MoveTo::update(double progress) {
    progress_ = progress;
    if (progress >= 1) {
        // Exactly on target, whatever the rounding on the way.
        target_->setPosition(to_);
        return;
    }
    target_->setPosition(static_cast<float>(from_.x + (to_.x - from_.x) * progress),
                         static_cast<float>(from_.y + (to_.y - from_.y) * progress));
}

}  // namespace eng
