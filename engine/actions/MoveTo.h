#pragma once
#include "engine/actions/IntervalAction.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveTo : public IntervalAction {
public:
    [[nodiscard]] static MoveTo* create(double seconds, Vec2 to);
    void start(Node* target) override;
    void update(double progress) override;
    // The place it moves to changed (the layout it moves in changed with the screen): a move not
    // begun yet will go there; one on its way goes on there in a straight line from where it is,
    // over the time it has left, and ends there exactly when it would have ended; one that has
    // ended stays where it is.
    void retarget(Vec2 to);
    Vec2 destination() const { return to_; }

private:
    MoveTo(double seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}
    Vec2 from_, to_;
    // The progress last applied; 0 before the move begins.
    double progress_ = 0;
};

}  // namespace eng
