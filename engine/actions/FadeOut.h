#pragma once
// Fades the target out, to opacity 0, from where it is.
#include "engine/actions/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(double seconds);

private:
    explicit FadeOut(double seconds) : FadeTo(seconds, 0) {}
};

}  // namespace eng
