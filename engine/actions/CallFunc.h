#pragma once
// Calls a function once, when reached. The function may remove the action's own node (or stop
// the actions it belongs to): the action manager keeps the node alive until the step is over.
#include <functional>

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

class CallFunc : public FiniteTimeAction {
public:
    [[nodiscard]] static CallFunc* create(std::function<void()> function);
    void start(Node* target) override;
    void advanceTo(Ticks elapsed) override;

private:
    explicit CallFunc(std::function<void()> f) : FiniteTimeAction(0), function_(std::move(f)) {}
    std::function<void()> function_;
    bool called_ = false;
};

}  // namespace eng
