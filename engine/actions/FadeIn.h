#pragma once
// Fades the target in, to opacity 255, from where it is.
#include "engine/actions/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(double seconds);

private:
    explicit FadeIn(double seconds) : FadeTo(seconds, 255) {}
};

}  // namespace eng
