#pragma once
// Switching between the standard and the fine pictures while the game runs (a window resized
// across the fine pack's screen height, a phone whose screen changed). Every picture already
// loaded is loaded again from the pack now in use, in place, so that whoever holds a texture, an
// atlas frame or a font keeps holding it and draws the new pack's pixels from the next frame on:
// - the device objects go first, as after a lost device (DeviceReset: the map chunks drawn from
//   the old pictures), and every cached texture is read again with its new size and scale;
// - then the holders of numbers that differ by pack read them again, in the order they were
//   added: the atlas frames (their rectangles, by frame name) and the fonts (their metrics, and
//   every label laid out again);
// - the renderer's kept quads are built afresh at the next draw.
#include <functional>

namespace eng {

class PackSwitch {
public:
    PackSwitch() = delete;

    using Listener = std::function<void()>;
    // Called after the textures were loaded again; the id is for remove().
    static int add(Listener reread);
    static void remove(int id);
    // Puts the fine pack in use (or the standard one) and loads everything again as above; false
    // when that pack is in use already, and nothing is done.
    static bool useFinePack(bool on);
};

}  // namespace eng
