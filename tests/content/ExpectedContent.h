#pragma once
// The names the game opens: files below the content root and atlas frames, every frame of
// every numbered animation spelled out.
#include <string>
#include <vector>

namespace sktest {

struct ExpectedContent {
    static std::vector<std::string> pictureFiles();
    static std::vector<std::string> atlasFiles();
    static std::vector<std::string> fontFiles();
    static std::vector<std::string> soundFiles();
    static std::vector<std::string> frameNames();
    // Every character any label of the game may show.
    static std::string fontCharacters();
};

}  // namespace sktest
