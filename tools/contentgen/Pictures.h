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
    // The screen's edges in red, fading to clear well before the middle: stretched over the play
    // screen when the marine is hurt and while its health is low.
    static Surface hurtVignette();
};

}  // namespace cgen
