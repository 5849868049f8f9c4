#pragma once
// Turns a tile layer's <data> element into gids, whatever encoding the editor saved it in:
// CSV, XML <tile> elements, base64, base64 + zlib, base64 + gzip.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace sklevels {

class TileDataDecoder {
public:
    // Fills `gids` with exactly `count` values (flip flags removed) or explains in `error`.
    static bool decode(const pugi::xml_node& data, size_t count, std::vector<uint32_t>& gids,
                       std::string& error);

private:
    static bool decodeCsv(const char* text, size_t count, std::vector<uint32_t>& gids,
                          std::string& error);
    static bool inflate(const std::string& packed, size_t expected, std::string& bytes,
                        std::string& error);
};

}  // namespace sklevels
