/*
 * Turns a layer's encoded tile data into 32-bit gids. Binary data passes through base64, then
 * inflate if it is compressed, then gidsFromBytes; csv reads the numbers straight from text. Each
 * step builds its result in a local and hands it over only after its last check, so a failure
 * leaves the caller's output unchanged.
 */
#include "engine/tilemap/TileDataDecoder.h"

#include <zlib.h>

#include <cctype>
#include <climits>

namespace eng {
namespace {

int base64Digit(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

bool TileDataDecoder::base64(const std::string& text, std::string& out) {
    std::string result;
    result.reserve(text.size() / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    size_t digits = 0;
    size_t padding = 0;
    for (unsigned char c : text) {
        if (std::isspace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return false;
        int d = base64Digit(c);
        if (d < 0) return false;
        ++digits;
        // Bits not yet written out stay at the low end of acc. "TW" is 19 and 22, which make 1238;
        // shifted right by the 4 bits left over, that gives the byte 77.
        acc = (acc << 6) | static_cast<uint32_t>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    // A single digit left over holds 6 bits, too few for a byte. Padding may be left out
    // altogether, but if present it must complete the group of four.
    if (digits % 4 == 1 || padding > 2) return false;
    if (padding > 0 && (digits + padding) % 4 != 0) return false;
    out = std::move(result);
    return true;
}

bool TileDataDecoder::inflate(const std::string& data, size_t expected, std::string& out) {
    // zlib counts in uInt, so larger sizes would be cut short by the casts below.
    if (data.size() > UINT_MAX || expected > UINT_MAX) return false;
    std::string result(expected, '\0');
    z_stream s{};
    // 15 window bits plus 32: accept both zlib and gzip headers.
    if (inflateInit2(&s, 15 + 32) != Z_OK) return false;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(result.data());
    s.avail_out = static_cast<uInt>(result.size());
    int rc = ::inflate(&s, Z_FINISH);
    // A stream that is too long runs out of room before its end, and one that is too short fails
    // the count.
    bool ok = rc == Z_STREAM_END && s.total_out == expected;
    inflateEnd(&s);
    if (!ok) return false;
    out = std::move(result);
    return true;
}

bool TileDataDecoder::gidsFromBytes(const std::string& bytes, size_t count, std::vector<uint32_t>& out) {
    if (bytes.size() != count * 4) return false;
    std::vector<uint32_t> gids(count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < count; ++i, p += 4)
        gids[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    out = std::move(gids);
    return true;
}

bool TileDataDecoder::csv(const std::string& text, size_t count, std::vector<uint32_t>& out) {
    std::vector<uint32_t> gids;
    gids.reserve(count);
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    skipSpace();
    // Blank text is valid only for a layer of no cells, and then empties the output.
    if (i == n) return count == 0 && (out.clear(), true);
    while (true) {
        skipSpace();
        if (i == n && !gids.empty()) break;  // the editor may end rows with a comma
        if (i == n || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        uint64_t v = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            v = v * 10 + static_cast<uint64_t>(text[i] - '0');
            // Tested after each digit, so the 64-bit value cannot wrap however long the number is.
            if (v > UINT32_MAX) return false;
            ++i;
        }
        if (gids.size() == count) return false;
        gids.push_back(static_cast<uint32_t>(v));
        skipSpace();
        if (i == n) break;
        if (text[i] != ',') return false;
        ++i;
    }
    if (gids.size() != count) return false;
    out = std::move(gids);
    return true;
}

}  // namespace eng
