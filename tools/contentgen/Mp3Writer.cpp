#include "Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace cgen {

bool Mp3Writer::write(const std::string& path, const std::vector<float>& samples, int rate, int kbps) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    // The Info frame up front tells decoders how many samples of encoder delay and padding to
    // drop, so the music starts at once and its loop closes without a gap.
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        std::fprintf(stderr, "contentgen: LAME refused the settings for %s\n", path.c_str());
        return false;
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0));

    std::vector<unsigned char> out;
    const int chunk = 8192;
    std::vector<unsigned char> buf(static_cast<size_t>(1.25 * chunk + 7200));
    for (size_t at = 0; at < pcm.size(); at += chunk) {
        int n = static_cast<int>(std::min<size_t>(chunk, pcm.size() - at));
        int got = lame_encode_buffer(gf, pcm.data() + at, pcm.data() + at, n, buf.data(), static_cast<int>(buf.size()));
        if (got < 0) {
            lame_close(gf);
            return false;
        }
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (got < 0) {
        lame_close(gf);
        return false;
    }
    out.insert(out.end(), buf.begin(), buf.begin() + got);
    // The encoder left a blank first frame for the Info frame; it is known only now.
    size_t tag = lame_get_lametag_frame(gf, buf.data(), buf.size());
    lame_close(gf);
    if (tag == 0 || tag > buf.size() || tag > out.size()) return false;
    std::copy(buf.begin(), buf.begin() + static_cast<long>(tag), out.begin());

    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace cgen
