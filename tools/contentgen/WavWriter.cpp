/*
 * Builds a complete WAV file in memory, a 44-byte header and then the samples, and writes it out
 * in one go. The put helpers emit the low byte first whatever the host's byte order, as RIFF
 * requires.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace cgen {

namespace {

void put32(std::string& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& o, uint16_t v) {
    o.push_back(static_cast<char>(v & 0xff));
    o.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool WavWriter::write(const std::string& path, const std::vector<float>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string o;
    o.reserve(44 + dataBytes);
    o += "RIFF";
    // The RIFF size leaves out the first 8 bytes, hence 44 - 8 = 36 plus the samples.
    put32(o, 36 + dataBytes);
    o += "WAVEfmt ";
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, static_cast<uint32_t>(rate));
    put32(o, static_cast<uint32_t>(rate) * 2);
    put16(o, 2);
    put16(o, 16);
    o += "data";
    put32(o, dataBytes);
    for (float s : samples) {
        // Clamping comes before scaling so that loud samples flatten instead of wrapping: 1.5
        // becomes 32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0);
        put16(o, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    std::ofstream out(path, std::ios::binary);
    out.write(o.data(), static_cast<std::streamsize>(o.size()));
    return static_cast<bool>(out);
}

}  // namespace cgen
