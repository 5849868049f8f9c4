#pragma once
// RIFF WAVE, 16-bit PCM, mono.
#include <string>
#include <vector>

namespace cgen {

class WavWriter {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int rate);
};

}  // namespace cgen
