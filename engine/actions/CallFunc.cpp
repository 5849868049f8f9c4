#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::start(Node* target) {
    FiniteTimeAction::start(target);
    called_ = false;
}

void CallFunc::advanceTo(Ticks) {
    if (called_ || !isRunning()) return;
    called_ = true;
    // A copy: the call may stop and release the action that holds the function.
    std::function<void()> function = function_;
    if (function) function();
}

}  // namespace eng
