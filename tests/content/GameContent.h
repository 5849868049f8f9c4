#pragma once
// The names the game opens, read from the game's own tables (the same constants its code loads):
// files below the content root and atlas frames, every frame of every numbered animation spelled
// out. Frames a single layout names in place are not listed here; the scene walk finds those.
#include <string>
#include <vector>

namespace sktest {

struct GameContent {
    // Full path of a name below the content root of the generated pack.
    static std::string inPack(const std::string& name);
    static std::vector<std::string> atlasFiles();
    static std::vector<std::string> fontFiles();
    static std::vector<std::string> soundFiles();
    static std::vector<std::string> mapFiles();
    // Tileset descriptions and pictures, as the level maps name them (resolved to the content root).
    static std::vector<std::string> tilesetFiles();
    // Every picture file: the screens' own and the tileset pictures.
    static std::vector<std::string> pictureFiles();
    static std::vector<std::string> frameNames();
    // Every file of all the lists above.
    static std::vector<std::string> allFiles();
    // Characters every font must carry: all of printable ASCII, as any label may show any of them.
    static std::string fontCharacters();
};

}  // namespace sktest
