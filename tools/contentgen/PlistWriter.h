#pragma once
// Writes a packed atlas as a sprite-sheet property list (format 2: frame, offset, rotated,
// sourceColorRect, sourceSize; metadata with the texture's file name and size).
#include <string>

#include "AtlasPacker.h"

namespace cgen {

class PlistWriter {
public:
    static std::string render(const Atlas& atlas, const std::string& textureFileName);
    static bool write(const Atlas& atlas, const std::string& textureFileName, const std::string& path);
};

}  // namespace cgen
