#pragma once
// Decoders for the tile data of a map layer. Each returns false on bad input and never produces
// more than the layer can hold, whatever the input claims.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class TileDataDecoder {
public:
    // Standard base64; whitespace between characters is ignored, anything else outside the
    // alphabet (or padding in the middle) is an error.
    static bool base64(const std::string& text, std::string& out);

    // zlib or gzip stream (detected from its header) that must inflate to exactly `expected` bytes.
    static bool inflate(const std::string& data, size_t expected, std::string& out);

    // Little-endian 32-bit gids; the byte count must be exactly 4 * count.
    static bool gidsFromBytes(const std::string& bytes, size_t count, std::vector<uint32_t>& out);

    // Comma-separated gids (whitespace allowed); exactly `count` numbers, each fitting 32 bits.
    static bool csv(const std::string& text, size_t count, std::vector<uint32_t>& out);
};

}  // namespace eng
