/*
 * Turns the text or child elements of a layer's data node into one gid per tile, in the order they
 * are stored. The encoding picks the path: XML and CSV are read straight into the list, while
 * base64 goes through the engine's decoder, then zlib if compressed, then the engine's conversion
 * from bytes to gids. Each path clears the flip bits and reports a wrong tile count as an error.
 * After a failure the list may be partly filled.
 */
#include "TileDataDecoder.h"

#include <cctype>
#include <cstring>

#include <zlib.h>

#include "engine/tilemap/TileDataDecoder.h"

namespace sklevels {

namespace {

// The editor keeps flips and rotation in the top bits of each gid.
constexpr uint32_t kFlipBits = 0xF0000000u;

}  // namespace

bool TileDataDecoder::decode(const pugi::xml_node& data, size_t count, std::vector<uint32_t>& gids,
                             std::string& error) {
    gids.clear();
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    // Chunks keep their tiles in child elements under any encoding, so they are refused before the
    // encoding is looked at.
    if (data.child("chunk")) {
        error = "tile data in chunks (an infinite map) is not supported";
        return false;
    }
    if (encoding.empty()) {
        for (pugi::xml_node tile : data.children("tile")) {
            if (gids.size() == count) break;
            // A tile without a gid attribute reads as 0, the empty tile. 2147483653 is 0x80000005,
            // which becomes 5 once the flip bit is gone.
            gids.push_back(tile.attribute("gid").as_uint() & ~kFlipBits);
        }
        if (gids.size() != count) {
            error = "tile data holds " + std::to_string(gids.size()) + " tiles, expected " +
                    std::to_string(count);
            return false;
        }
        return true;
    }
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "compressed CSV tile data is not valid";
            return false;
        }
        return decodeCsv(data.text().get(), count, gids, error);
    }
    if (encoding != "base64") {
        error = "unknown tile data encoding \"" + encoding + "\"";
        return false;
    }
    std::string bytes;
    if (!eng::TileDataDecoder::base64(data.text().get(), bytes)) {
        error = "tile data is not valid base64";
        return false;
    }
    if (compression == "zlib" || compression == "gzip") {
        std::string packed;
        // inflate() overwrites its output before it reads the input, so the two must be separate
        // strings.
        packed.swap(bytes);
        // Each gid takes four bytes, so a layer of 100 tiles must unpack to 400.
        if (!inflate(packed, count * 4, bytes, error)) return false;
    } else if (!compression.empty()) {
        error = "unsupported tile data compression \"" + compression + "\"";
        return false;
    }
    if (!eng::TileDataDecoder::gidsFromBytes(bytes, count, gids)) {
        error = "tile data holds " + std::to_string(bytes.size() / 4) + " tiles, expected " +
                std::to_string(count);
        return false;
    }
    for (uint32_t& gid : gids) gid &= ~kFlipBits;
    return true;
}

bool TileDataDecoder::decodeCsv(const char* text, size_t count, std::vector<uint32_t>& gids,
                                std::string& error) {
    gids.reserve(count);
    const char* p = text;
    while (true) {
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (*p == '\0') break;
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            error = "tile data is not a comma-separated list of numbers";
            return false;
        }
        uint64_t value = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            value = value * 10 + uint64_t(*p - '0');
            // Testing after each digit keeps the 64-bit value from overflowing on a long run of
            // digits. 4294967296 is refused at its last digit, one above the 32-bit limit.
            if (value > 0xFFFFFFFFull) {
                error = "tile data holds a number too large for a tile";
                return false;
            }
            ++p;
        }
        // Tested before storing, so the list never grows past count.
        if (gids.size() == count) {
            error = "tile data holds more than the expected " + std::to_string(count) + " tiles";
            return false;
        }
        gids.push_back(uint32_t(value) & ~kFlipBits);
        while (std::isspace(static_cast<unsigned char>(*p))) ++p;
        // The comma is skipped only if present, so "1,2," gives two tiles and the trailing comma
        // adds none.
        if (*p == ',') ++p;
    }
    if (gids.size() != count) {
        error = "tile data holds " + std::to_string(gids.size()) + " tiles, expected " +
                std::to_string(count);
        return false;
    }
    return true;
}

bool TileDataDecoder::inflate(const std::string& packed, size_t expected, std::string& bytes,
                              std::string& error) {
    // One byte of room beyond the expected size tells a stream that is too long.
    bytes.assign(expected + 1, '\0');
    z_stream stream;
    // Zeroed allocator fields make zlib use its own default allocation.
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {  // +32: zlib or gzip header, detected
        error = "cannot start decompressing tile data";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = uInt(bytes.size());
    // The leading colons call zlib's function rather than this member. Z_FINISH expects the whole
    // stream to unpack in one call, so any result but Z_STREAM_END means it did not fit or is
    // broken.
    const int result = ::inflate(&stream, Z_FINISH);
    const size_t produced = bytes.size() - stream.avail_out;
    // Released before the result is tested, so the failure path frees zlib's state too.
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        // For 4 tiles, 16 bytes are expected and 17 offered; a longer stream fills all 17 and is
        // told apart from a damaged one.
        error = produced > expected ? "tile data holds more tiles than the layer"
                                    : "compressed tile data is damaged or cut short";
        return false;
    }
    // A short stream that ends properly passes here with its real size, which lets decode() report
    // how many tiles it held.
    bytes.resize(produced);
    return true;
}

}  // namespace sklevels
