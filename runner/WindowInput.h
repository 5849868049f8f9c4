#pragma once
// The desktop window's events: the left mouse button is finger 0, Escape is the back key, the
// window may be resized (the visible width follows) and F11 toggles full screen. Closing the window
// ends the game.
#include "runner/InputSource.h"

union SDL_Event;

class WindowInput : public InputSource {
public:
    void pollFrame(uint64_t frame, eng::Director& director) override;

private:
    void translate(const SDL_Event& event, eng::Director& director);
    bool mouseDown_ = false;
};
