/*
 * Works out the frame to show from the elapsed ticks alone, so skipped updates cannot make it
 * drift.
 */
#include "engine/atlas/Animate.h"

#include "engine/nodes/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

// The length is computed here, so the animation's frames, delay and loops should be set
// beforehand.
Animate::Animate(Animation* animation) : FiniteTimeAction(animation->durationTicks()), animation_(animation) {}

void Animate::start(Node* target) {
    FiniteTimeAction::start(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? sprite->frame() : nullptr;
    // Matches no index, so the first advance of each run sets a frame.
    shown_ = -1;
}

void Animate::advanceTo(Ticks elapsed) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const size_t count = animation_->frameCount();
    const Ticks delay = animation_->delayTicks();
    if (!sprite || count == 0) return;
    if (elapsed >= durationTicks() && animation_->restoresOriginalFrame()) {
        sprite->setFrame(original_.get());
        return;
    }
    // Whole frames passed since the start, in integer ticks so no frame comes early or late.
    long index = static_cast<long>(count) - 1;
    // With 3 frames, delay 10 and 2 loops, tick 45 gives 4 % 3 = frame 1. At tick 60 the modulo
    // would wrap to 0, so the last index stands.
    if (delay > 0 && elapsed < durationTicks())
        index = static_cast<long>((elapsed / delay) % static_cast<Ticks>(count));
    if (index == shown_) return;
    shown_ = index;
    sprite->setFrame(animation_->frame(static_cast<size_t>(index)));
}

}  // namespace eng
