#pragma once
// Fades the target's opacity to a value.
#include <cstdint>

#include "engine/actions/IntervalAction.h"

namespace eng {

class FadeTo : public IntervalAction {
public:
    [[nodiscard]] static FadeTo* create(double seconds, uint8_t opacity);
    void start(Node* target) override;
    void update(double progress) override;

protected:
    FadeTo(double seconds, uint8_t opacity) : IntervalAction(seconds), to_(opacity) {}

private:
    uint8_t from_ = 255, to_;
};

}  // namespace eng
