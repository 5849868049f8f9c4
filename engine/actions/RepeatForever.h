#pragma once
// Runs an action over and over until stopped. An inner action without duration runs once a frame.
#include "engine/actions/Action.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace eng {

class RepeatForever : public Action {
public:
    [[nodiscard]] static RepeatForever* create(FiniteTimeAction* action);
    void start(Node* target) override;
    void step(Ticks ticks) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
    RefPtr<FiniteTimeAction> inner_;
    Ticks elapsedInRound_ = 0;
};

}  // namespace eng
