/*
 * Moves the target opposite to the followed node, so that node lands in the middle of the screen.
 * Each step computes the place afresh from the current position and ignores the ticks, so nothing
 * accumulates.
 */
#include "engine/actions/Follow.h"

#include <algorithm>

#include "engine/base/Precondition.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SceneServices.h"

namespace eng {

Follow::Follow(Node* followed, const Rect& bounds, bool bounded)
    : followed_(followed), bounds_(bounds), bounded_(bounded) {}

Follow* Follow::create(Node* followed, const Rect& bounds) {
    ENG_REQUIRE_OR(followed, nullptr, "following a null node");
    auto* follow = new Follow(followed, bounds, true);
    follow->autorelease();
    return follow;
}

Follow* Follow::create(Node* followed) {
    ENG_REQUIRE_OR(followed, nullptr, "following a null node");
    auto* follow = new Follow(followed, Rect(), false);
    follow->autorelease();
    return follow;
}

void Follow::start(Node* target) {
    Action::start(target);
    // Placed at once, so the first frame drawn already shows the followed node centred.
    step(0);
}

void Follow::step(Ticks) {
    if (!target_ || !followed_) return;
    Size screen = SceneServices::instance().visibleSize();
    // On an 800x480 screen a node at (1000, 300) puts the target at (-600, -60).
    Vec2 wanted = Vec2(screen.width / 2, screen.height / 2) - followed_->position();
    if (bounded_) {
        float minX = -(bounds_.maxX() - screen.width), maxX = -bounds_.minX();
        float minY = -(bounds_.maxY() - screen.height), maxY = -bounds_.minY();
        // Bounds narrower than the screen: keep them centred.
        if (maxX < minX) minX = maxX = (minX + maxX) / 2;
        // Bounds 400 high on a 480 screen give minY 80 and maxY 0, so both become 40; std::clamp
        // needs min <= max.
        if (maxY < minY) minY = maxY = (minY + maxY) / 2;
        wanted.x = std::clamp(wanted.x, minX, maxX);
        wanted.y = std::clamp(wanted.y, minY, maxY);
    }
    target_->setPosition(wanted + offset_);
}

bool Follow::isDone() const { return !followed_ || !followed_->isRunning(); }

// Letting go of the followed node makes isDone() true and any further step() do nothing.
void Follow::stop() {
    followed_ = nullptr;
    Action::stop();
}

}  // namespace eng
