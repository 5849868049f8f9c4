#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Removes its target from its parent (with cleanup): the usual last step of an effect.
class RemoveSelf : public FiniteTimeAction {
public:
    [[nodiscard]] static RemoveSelf* create();
    void start(Node* target) override;
    void advanceTo(Ticks elapsed) override;

private:
    RemoveSelf() : FiniteTimeAction(0) {}
    bool done_ = false;
};

}  // namespace eng
