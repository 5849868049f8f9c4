/*
 * Blends the opacity from the value read at start to the wanted one, and sets the end value
 * directly.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace eng {

FadeTo* FadeTo::create(double seconds, uint8_t opacity) {
    auto* action = new FadeTo(seconds, opacity);
    action->autorelease();
    return action;
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->opacity();
}

void FadeTo::update(double progress) {
    if (progress >= 1) {
        target_->setOpacity(to_);
        return;
    }
    // From 255 to 0, progress 0.5 gives 127.5, which rounds to 128.
    double value = from_ + (static_cast<double>(to_) - from_) * progress;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace eng
