#pragma once
// A small additive synthesiser: voices (oscillators gliding between two pitches under an
// attack/decay envelope) and filtered noise bursts mixed into one mono buffer. The sound
// effects and the background track are built from these.
#include <cstdint>
#include <vector>

#include "Rng.h"

namespace cgen {

class SoundSynth {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Square, Saw, Triangle };

    struct Voice {
        Wave wave = Wave::Sine;
        double freqFrom = 440, freqTo = 440;  // exponential glide over the voice
        double gain = 0.5;
        double attack = 0.005;   // seconds of linear rise
        double decay = 1.0;      // envelope (1 - t/len)^decay after the attack
        double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
        double pulseWidth = 0.5;                 // square waves only
    };
    struct Noise {
        double gain = 0.5;
        double attack = 0.002;
        double decay = 1.0;
        double cutoffFrom = 8000, cutoffTo = 8000;  // one-pole low-pass sweeping over the burst
        bool highPass = false;                      // keep what the low-pass removes instead
    };

    SoundSynth(double seconds, uint64_t seed, bool wrap = false);

    void voice(double start, double length, const Voice& v);
    void noise(double start, double length, const Noise& n);
    // One-pole low-pass over the whole buffer.
    void lowPass(double cutoffHz);
    // A few feedback echoes, for space.
    void echo(double delaySeconds, double feedback, int taps);
    // Adds another buffer of the same rate from the start (wrapping when this one wraps).
    void mix(const SoundSynth& other, double gain);
    // Scales to the given peak and fades the last few milliseconds to avoid a click.
    void finish(double peak, bool fadeOut = true);

    const std::vector<float>& samples() const { return buf_; }
    double seconds() const { return static_cast<double>(buf_.size()) / kRate; }

private:
    void add(long index, double value);
    std::vector<float> buf_;
    Rng rng_;
    bool wrap_;
};

}  // namespace cgen
