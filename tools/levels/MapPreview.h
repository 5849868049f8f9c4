#pragma once
// A picture of a map's tile layers, drawn headless by the engine's own tile map on SDL's software
// renderer: what the game draws, without a window or a display. Level designers use it to preview
// a map; the tests hold it against the map editor's own rasterizer.
#include <string>

namespace sklevels {

class MapPreview {
public:
    // Largest picture drawn, in pixels per side.
    static constexpr int kMaxSide = 16384;

    // Draws every visible tile layer of `map` at one pixel per map pixel into the PNG file `png`,
    // transparent where no tile is. On failure `error` holds one sentence saying why.
    [[nodiscard]] static bool render(const std::string& map, const std::string& png, std::string& error);
};

}  // namespace sklevels
