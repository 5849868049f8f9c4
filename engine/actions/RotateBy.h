/*
 * Declares an interval action that keeps the angle to add and, from each start, the rotation to
 * add it to.
 */
#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

class RotateBy : public IntervalAction {
public:
    // Degrees clockwise.
    [[nodiscard]] static RotateBy* create(double seconds, float degrees);
    void start(Node* target) override;
    void update(double progress) override;

private:
    RotateBy(double seconds, float degrees) : IntervalAction(seconds), delta_(degrees) {}
    float from_ = 0, delta_;
};

}  // namespace eng
