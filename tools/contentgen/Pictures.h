#pragma once
// Whole pictures the game opens as files: the splash logo, the two screen backgrounds and the
// level button.
#include "Surface.h"

namespace cgen {

class Pictures {
public:
    static Surface logo();
    static Surface menuBackground();
    static Surface levelBackground();
    static Surface levelButton();
};

}  // namespace cgen
