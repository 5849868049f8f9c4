/*
 * Moves its target by an offset over a duration, counted from where the target stands when the
 * action starts.
 */
#pragma once
#include "engine/actions/IntervalAction.h"
#include "engine/base/Geometry.h"

namespace eng {

class MoveBy : public IntervalAction {
public:
    [[nodiscard]] static MoveBy* create(double seconds, Vec2 delta);
    void start(Node* target) override;
    void update(double progress) override;

private:
    MoveBy(double seconds, Vec2 delta) : IntervalAction(seconds), delta_(delta) {}
    Vec2 from_, delta_;
};

}  // namespace eng
