#pragma once
// A picture of a map's tile layers, drawn headless by the engine's own tile map on SDL's software
// renderer: what the game draws, without a window or a display. Level designers use it to preview
// a map, or the whole campaign on one contact sheet; the tests hold it against the map editor's
// own rasterizer.
#include <string>
#include <vector>

namespace sklevels {

class MapPreview {
public:
    // Largest picture drawn, in pixels per side.
    static constexpr int kMaxSide = 16384;

    // Draws every visible tile layer of `map` at one pixel per map pixel into the PNG file `png`,
    // transparent where no tile is. On failure `error` holds one sentence saying why.
    [[nodiscard]] static bool render(const std::string& map, const std::string& png, std::string& error);

    // Pixels of a map to one pixel of a contact sheet, the sheet's maps to a row, and the heights
    // of the two caption lines above each map (level and family; landmarks), in sheet pixels.
    static constexpr int kSheetShrink = 6, kSheetColumns = 6, kCaptionHeight = 18, kNoteHeight = 14;

    // Draws the maps side by side, kSheetColumns to a row in the order given, each shrunk
    // kSheetShrink times and its actors marked (marine green, aliens red, holes violet, items
    // cyan, the pay point white, boxes brown, VIP boxes gold), each under a caption in the game's
    // text font (found in the content pack beside the maps' folder: ../font/fontText.fnt) giving
    // its level (from a file named mapN.tmx) and layout family, and its landmarks below, into
    // the PNG file `png`: the whole campaign at a glance. On failure `error` holds one sentence
    // naming the map at fault.
    [[nodiscard]] static bool sheet(const std::vector<std::string>& maps, const std::string& png, std::string& error);
};

}  // namespace sklevels
