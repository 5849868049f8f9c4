#pragma once
// The desktop window's events. The window itself: closing it ends the game, it may be resized (the
// visible width follows), F11 toggles full screen, and minimising it sends the game to the
// background as a phone does (restoring brings it back). SDL's app and render-reset events go to
// the engine (eng::AppEvents), as on a phone. The player's devices, each an adapter of its
// own: the mouse, a touch screen, the keyboard and gamepads. A replay shown in a window keeps the
// window's part and leaves the devices out, so that only the replay plays.
#include <memory>
#include <vector>

#include "runner/InputAdapter.h"
#include "engine/app/InputSource.h"

class WindowInput : public eng::InputSource {
public:
    explicit WindowInput(bool playerDevices);
    ~WindowInput() override;
    void pollFrame(uint64_t frame, eng::Director& director, std::vector<eng::InputEvent>& events) override;
    bool pollsBetweenFrames() const override { return true; }

private:
    void handleWindow(const SDL_Event& event, eng::Director& director);
    std::vector<std::unique_ptr<InputAdapter>> adapters_;
};
