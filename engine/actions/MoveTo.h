/*
 * Moves its target to a fixed position over a duration, wherever the target stands when the action
 * starts.
 */
#pragma once
#include "engine/actions/IntervalAction.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveTo : public IntervalAction {
public:
    [[nodiscard]] static MoveTo* create(double seconds, Vec2 to);
    void start(Node* target) override;
    void update(double progress) override;

private:
    MoveTo(double seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}
    Vec2 from_, to_;
};

}  // namespace eng
