/*
 * Takes the target off its parent on the first advance after start.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::start(Node* target) {
    FiniteTimeAction::start(target);
    done_ = false;
}

void RemoveSelf::advanceTo(Ticks) {
    if (done_ || !isRunning()) return;
    // Set before the removal, so a call that comes back here during it returns at once.
    done_ = true;
    target_->removeFromParent(true);
}

}  // namespace eng
