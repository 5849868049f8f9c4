#pragma once
// A small additive synthesiser: voices (oscillators gliding between two pitches under an
// attack/decay envelope) and filtered noise bursts mixed into one mono buffer. The sound
// effects and the background track are built from these.
//
// Everything is made for a phone's small speaker, which gives back little below 300 Hz: square
// waves are band-limited pulses without flat tops or a DC offset, and a finished sound is
// levelled by what it carries above 300 Hz, not by its peak.
#include <cstdint>
#include <vector>

#include "Rng.h"

namespace cgen {

class SoundSynth {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Square, Saw, Triangle };
    // Every effect and the music are levelled to this loudness through a phone speaker.
    static constexpr double kSpeakerDb = -19.0;
    // Peaks stay below this, leaving room for the MP3 encoder's overshoot.
    static constexpr double kPeak = 0.85;

    struct Voice {
        Wave wave = Wave::Sine;
        double freqFrom = 440, freqTo = 440;  // exponential glide over the voice
        double gain = 0.5;
        double attack = 0.005;                   // seconds of linear rise
        double decay = 1.0;                      // envelope (1 - t/len)^decay after the attack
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
    // Removes any DC offset, levels the sound to `speakerDb` through a 300 Hz high-pass (rounding
    // off peaks that would pass kPeak) and, for a one-shot sound, fades its last few milliseconds.
    void finish(double speakerDb = kSpeakerDb);
    // For a loop: turns the buffer round so that it starts (and so ends) where the wave crosses
    // zero, at most `withinSeconds` after the current start.
    void startAtZeroCrossing(double withinSeconds);

    // RMS in dB of full scale after a second-order Butterworth high-pass at 300 Hz.
    static double speakerRmsDb(const std::vector<float>& samples);

    const std::vector<float>& samples() const { return buf_; }
    double seconds() const { return static_cast<double>(buf_.size()) / kRate; }

private:
    void add(long index, double value);
    void removeDc();
    // Soft knee above `knee` of full scale: peaks are rounded off, never cut flat.
    void roundPeaks(double knee, double ceiling);
    std::vector<float> buf_;
    Rng rng_;
    bool wrap_;
};

}  // namespace cgen
