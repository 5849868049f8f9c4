#pragma once
// A real touch screen: every finger SDL reports becomes a touch of its own, with a small id (1 and
// up, the lowest free one) that is given back when the finger lifts. Fingers beyond the tenth are
// ignored, as phones do.
#include <SDL2/SDL_touch.h>

#include <array>

#include "engine/app/InputAdapter.h"

namespace eng {

class TouchFingers : public InputAdapter {
public:
    static constexpr int kFirstId = 1;
    static constexpr int kMaxFingers = 10;
    void handle(const SDL_Event& event, const ScreenMapping& screen, std::vector<InputEvent>& out) override;

private:
    struct Slot {
        bool used = false;
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
    };
    int find(SDL_TouchID device, SDL_FingerID finger) const;
    std::array<Slot, kMaxFingers> slots_{};
};

}  // namespace eng
