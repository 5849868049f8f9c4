#pragma once
// The mouse as one finger, touch id 0: the left button puts it down, dragging moves it, letting go
// lifts it. The mouse events SDL makes up from a touch screen are left to the touch adapter.
#include "engine/app/InputAdapter.h"

namespace eng {

class MouseFinger : public InputAdapter {
public:
    static constexpr int kTouchId = 0;
    void handle(const SDL_Event& event, const ScreenMapping& screen, std::vector<InputEvent>& out) override;

private:
    bool down_ = false;
};

}  // namespace eng
