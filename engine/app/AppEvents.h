#pragma once
// What the platform says through SDL's event queue besides input: the app going to the background
// and coming back, memory running short, the app being ended, and a GL context that was lost (a
// phone discards it while the app is away; SDL then reports the device or its render targets
// reset). Whatever loop polls SDL's
// events (the desktop runner's window, the app's main loop on a phone) hands each one here first.
union SDL_Event;

namespace eng {

class AppEvents {
public:
    AppEvents() = delete;

    // Acts on one of those events and returns true; any other event is left to the caller.
    // Background and foreground go to the application (when there is one); a lost device makes
    // the view's renderer again (GLView::remakeRenderer), lost render targets every texture, so
    // the next frame draws the same picture; a renderer that cannot be made again ends the game.
    // Low memory lets go of what can be read again (pictures and sound effects not in use), with
    // one log line; the app's termination closes the profile.
    static bool handle(const SDL_Event& event);
};

}  // namespace eng
