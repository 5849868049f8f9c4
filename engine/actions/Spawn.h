#pragma once
// Runs actions together; it lasts as long as the longest.
#include <initializer_list>
#include <vector>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefVector.h"

namespace eng {

class Spawn : public FiniteTimeAction {
public:
    [[nodiscard]] static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    void start(Node* target) override;
    void advanceTo(Ticks elapsed) override;
    void stop() override;

private:
    Spawn(RefVector<FiniteTimeAction> actions, Ticks duration);
    RefVector<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

}  // namespace eng
