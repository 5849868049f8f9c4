#pragma once
// The one place that knows who holds objects of the renderer's device. A lost GL context cannot
// be recovered on the SDL_Renderer it was made with (SDL's GLES2 renderer keeps its context), so
// the view destroys the renderer and makes a new one; before it goes, every holder of its device
// objects lets go of them here, and draws them again from what it keeps on the CPU side after.
//
// Registered: the texture cache (every picture, made again from the content afterwards) and each
// map's chunk cache (its drawn chunks). A node's kept quads (QuadCache) need no entry: they are
// tied to the renderer's mapping and their textures' device copies, both new after the reset, so
// they are built afresh at the next draw.
#include <functional>

namespace eng {

class DeviceReset {
public:
    DeviceReset() = delete;

    using Listener = std::function<void()>;
    // Called while the old renderer still exists; the id is for remove().
    static int add(Listener dropDeviceObjects);
    static void remove(int id);
    // Every holder lets go of its device objects, in the order they were added.
    static void dropAll();
};

}  // namespace eng
