#pragma once
// The platform's events, for a desktop window and a phone's screen alike. The window itself: closing it ends the game,
// it may be resized (the visible width follows), F11 toggles full screen, and minimising it sends the game to the
// background as a phone does (restoring brings it back). SDL's app and render-reset events go to
// the engine (AppEvents), as on a phone. The player's devices, each an adapter of its
// own: the mouse, a touch screen, the keyboard and gamepads. A replay shown in a window keeps the
// window's part and leaves the devices out, so that only the replay plays.
//
// The sticks the keyboard and gamepads hold fingers on are the game's: its stick locator says
// where they are and whether they can be touched now (none: they never are).
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/InputAdapter.h"
#include "engine/app/InputSource.h"

namespace eng {

class WindowInput : public InputSource {
public:
    using StickLocator = std::function<void(const Director& director, ScreenMapping& screen)>;

    WindowInput(bool playerDevices, StickLocator locateSticks);
    ~WindowInput() override;
    void pollFrame(uint64_t frame, Director& director, std::vector<InputEvent>& events) override;
    bool pollsBetweenFrames() const override { return true; }

private:
    void handleWindow(const SDL_Event& event, Director& director);
    ScreenMapping mapping(const Director& director, const GLView& view) const;

    StickLocator locateSticks_;
    std::vector<std::unique_ptr<InputAdapter>> adapters_;
};

}  // namespace eng
