#pragma once
// What the platform says through SDL's event queue besides input: the app going to the background
// and coming back, and a GL context that was lost and made anew (a phone discards it while the app
// is away; SDL then reports the device or its render targets reset). Whatever loop polls SDL's
// events (the desktop runner's window, the app's main loop on a phone) hands each one here first.
union SDL_Event;

namespace eng {

class AppEvents {
public:
    AppEvents() = delete;

    // Acts on one of those events and returns true; any other event is left to the caller.
    // Background and foreground go to the application (when there is one); a reset makes every
    // texture again from the content, so the next frame draws the same picture.
    static bool handle(const SDL_Event& event);
};

}  // namespace eng
