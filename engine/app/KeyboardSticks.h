#pragma once
// The keyboard as a player's two thumbs: W A S D hold a finger on the move stick, the arrow keys
// one on the fire stick (held while aiming, so firing goes on while an arrow is down); two keys at
// once give the diagonal. Escape (and a keyboard's back key) is the back key. Keys count by their
// place on the keyboard, whatever its layout; a window that loses the keyboard lets every key go.
#include <SDL2/SDL_scancode.h>

#include "engine/app/InputAdapter.h"
#include "engine/app/StickFinger.h"

namespace eng {

class KeyboardSticks : public InputAdapter {
public:
    KeyboardSticks();
    void handle(const SDL_Event& event, const ScreenMapping& screen, std::vector<InputEvent>& out) override;
    void endFrame(const ScreenMapping& screen, std::vector<InputEvent>& out) override;

private:
    // Right, left, up, down.
    struct Keys {
        bool held[4] = {false, false, false, false};
        Vec2 direction() const;
    };
    static bool press(Keys& keys, const SDL_Scancode (&codes)[4], SDL_Scancode code, bool down);

    Keys move_;
    Keys fire_;
    StickFinger moveFinger_;
    StickFinger fireFinger_;
};

}  // namespace eng
