#pragma once
// MPEG-1 layer III through LAME, constant bit rate, mono, with LAME's Info frame (encoder delay
// and padding, for gapless decoding) and no ID3 tags, so the bytes only depend on the samples.
#include <string>
#include <vector>

namespace cgen {

class Mp3Writer {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int rate, int kbps);
};

}  // namespace cgen
