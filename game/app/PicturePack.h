#pragma once
// Which pictures the game draws with: the fine pack on a screen at least the engine's fine screen
// height tall (Files::kFineScreenHeight) whose GPU takes the fine sheets, else the standard one.
// Chosen by the same rule when the view is made and after every size change, so that a window
// grown or shrunk across that height (a phone turned, a desktop resized) draws what a start at its
// new size draws; a change of pack loads every picture again from the other (PackSwitch).
namespace eng {
class GLView;
}

class PicturePack {
public:
    // Puts the chosen pack in use for the view as it is now; true when that changed the pack.
    bool choose(const eng::GLView& view);

private:
    // Many phones' GPUs take no texture over 2048 or 4096 pixels a side: a fine sheet that does
    // not fit would draw nothing, so such a GPU gets the standard pictures, said once.
    bool fitsTheGpu(const eng::GLView& view);
    bool saidTooLarge_ = false;
};
