/*
 * Builds sounds by summing enveloped oscillators and filtered noise into one float buffer, then
 * levels the result. voice, noise, echo and mix all go through add, which decides whether samples
 * past the end wrap round or are dropped. lowPass and echo work on what the buffer holds at that
 * moment, so the order of calls shapes the sound. finish belongs after the last addition, since
 * anything mixed in later would upset the level and the peak limit.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace cgen {

namespace {

double envelope(double t, double len, double attack, double decay) {
    // Stopping at len also keeps the base of pow from going negative, which would give NaN for a
    // fractional decay. The fall runs from t = 0, under the attack too: halfway through, with
    // decay 2, the value is 0.25.
    if (t < 0 || t >= len) return 0;
    double a = (attack > 0 && t < attack) ? t / attack : 1.0;
    return a * std::pow(1.0 - t / len, decay);
}

// A pulse wave of the given width built from its first harmonics (those below 6 kHz, at most 12):
// no flat tops, no aliasing, and no DC term, whatever the width.
double bandLimitedPulse(double p, double freq, double pulseWidth) {
    // A 900 Hz pulse gets 6 harmonics and a 330 Hz one the full 12; above 6 kHz the fundamental
    // alone remains.
    int harmonics = std::clamp(static_cast<int>(6000.0 / std::max(freq, 1.0)), 1, 12);
    double sum = 0;
    for (int n = 1; n <= harmonics; ++n)
        sum += 4.0 / (n * M_PI) * std::sin(n * M_PI * pulseWidth) * std::cos(2 * M_PI * n * (p - pulseWidth / 2));
    return sum;
}

double oscillator(SoundSynth::Wave w, double phase, double freq, double pulseWidth) {
    double p = phase - std::floor(phase);
    switch (w) {
        case SoundSynth::Wave::Sine: return std::sin(2 * M_PI * p);
        case SoundSynth::Wave::Square: return bandLimitedPulse(p, freq, pulseWidth);
        case SoundSynth::Wave::Saw: return 2 * p - 1;
        case SoundSynth::Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

}  // namespace

// A fraction of a sample is cut off the length, and the buffer never grows afterwards.
SoundSynth::SoundSynth(double seconds, uint64_t seed, bool wrap)
    : buf_(static_cast<size_t>(seconds * kRate), 0.0f), rng_(seed), wrap_(wrap) {}

void SoundSynth::add(long index, double value) {
    long n = static_cast<long>(buf_.size());
    // The % operator keeps the sign of a negative index, hence the second step: with n = 100, -1
    // becomes -1, then 99.
    if (wrap_) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) buf_[static_cast<size_t>(index)] += static_cast<float>(value);
}

void SoundSynth::voice(double start, double length, const Voice& v) {
    long first = std::lround(start * kRate), count = std::lround(length * kRate);
    double phase = 0, ratio = v.freqTo / v.freqFrom;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = v.freqFrom * std::pow(ratio, t / length);
        if (v.vibratoDepth > 0) f *= 1.0 + v.vibratoDepth * std::sin(2 * M_PI * v.vibratoHz * t);
        // Phase is summed sample by sample because the pitch moves; multiplying the current pitch
        // by t would bend the glide. A voice from 180 to 60 Hz passes about 104 Hz at its
        // midpoint.
        phase += f / kRate;
        add(first + i, v.gain * envelope(t, length, v.attack, v.decay) * oscillator(v.wave, phase, f, v.pulseWidth));
    }
}

void SoundSynth::noise(double start, double length, const Noise& n) {
    long first = std::lround(start * kRate), count = std::lround(length * kRate);
    double low = 0, ratio = n.cutoffTo / n.cutoffFrom;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double cutoff = n.cutoffFrom * std::pow(ratio, t / length);
        // Share of the gap to the input that the filter closes per sample, about 0.68 for a cutoff
        // of 8000 Hz.
        double k = 1.0 - std::exp(-2 * M_PI * cutoff / kRate);
        // One draw per sample, even for samples that add drops, so changing a burst's length
        // changes the noise of every later burst in the same synth.
        double white = rng_.range(-1.0, 1.0);
        low += k * (white - low);
        double s = n.highPass ? white - low : low;
        add(first + i, n.gain * envelope(t, length, n.attack, n.decay) * s);
    }
}

void SoundSynth::lowPass(double cutoffHz) {
    double k = 1.0 - std::exp(-2 * M_PI * cutoffHz / kRate), y = 0;
    for (float& s : buf_) {
        y += k * (s - y);
        s = static_cast<float>(y);
    }
}

void SoundSynth::echo(double delaySeconds, double feedback, int taps) {
    long d = std::lround(delaySeconds * kRate);
    // Echoes are taken from this copy, so they do not feed on each other. With feedback 0.5 the
    // taps come in at 0.5, 0.25, 0.125.
    std::vector<float> dry = buf_;
    double g = feedback;
    for (int tap = 1; tap <= taps; ++tap, g *= feedback)
        for (size_t i = 0; i < dry.size(); ++i) add(static_cast<long>(i) + d * tap, dry[i] * g);
}

void SoundSynth::mix(const SoundSynth& other, double gain) {
    for (size_t i = 0; i < other.buf_.size(); ++i) add(static_cast<long>(i), other.buf_[i] * gain);
}

double SoundSynth::speakerRmsDb(const std::vector<float>& samples) {
    const double w = 2 * M_PI * 300.0 / kRate, alpha = std::sin(w) / (2 * std::sqrt(0.5)), c = std::cos(w);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, sum = 0;
    for (float sample : samples) {
        double x = sample, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        sum += y * y;
    }
    // The floor of 1e-12 reads silence as -120 dB instead of taking the log of zero, and an empty
    // buffer divides by 1.
    return 10 * std::log10(std::max(sum / std::max<double>(static_cast<double>(samples.size()), 1), 1e-12));
}

void SoundSynth::removeDc() {
    // A loop has no start or end to settle from: take its mean off. A one-shot goes through a
    // 20 Hz blocker, which keeps the silence around the sound at zero.
    if (wrap_) {
        double mean = 0;
        for (float s : buf_) mean += s;
        mean /= std::max<double>(static_cast<double>(buf_.size()), 1);
        for (float& s : buf_) s = static_cast<float>(s - mean);
        return;
    }
    const double r = std::exp(-2 * M_PI * 20.0 / kRate);
    double x1 = 0, y1 = 0;
    for (float& s : buf_) {
        double y = s - x1 + r * y1;
        // The input must be saved before the next line overwrites it in place.
        x1 = s, y1 = y;
        s = static_cast<float>(y);
    }
}

void SoundSynth::roundPeaks(double knee, double ceiling) {
    const double room = ceiling - knee;
    for (float& s : buf_) {
        double a = std::fabs(s);
        // The curve leaves the knee with slope 1, so there is no kink. With knee 0.595 and ceiling
        // 0.85, a sample of 0.85 becomes about 0.79.
        if (a > knee) s = static_cast<float>(std::copysign(knee + room * std::tanh((a - knee) / room), s));
    }
}

void SoundSynth::finish(double speakerDb) {
    // The offset goes first: it would use up peak room while hardly counting in the loudness
    // measured above 300 Hz.
    removeDc();
    // Level, round off what passes the peak, level again: a few rounds settle both.
    for (int round = 0; round < 6; ++round) {
        double gain = std::pow(10.0, (speakerDb - speakerRmsDb(buf_)) / 20);
        for (float& s : buf_) s = static_cast<float>(s * gain);
        roundPeaks(kPeak * 0.7, kPeak);
    }
    if (!wrap_) {
        // At most 220 samples, about 5 ms, ending on exactly zero. A loop is left alone because a
        // fade would be heard as a dip at its seam.
        size_t fade = std::min(buf_.size(), static_cast<size_t>(kRate / 200));
        for (size_t i = 0; i < fade; ++i) buf_[buf_.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}

void SoundSynth::startAtZeroCrossing(double withinSeconds) {
    size_t limit = std::min(buf_.size(), static_cast<size_t>(withinSeconds * kRate));
    for (size_t i = 1; i < limit; ++i) {
        if ((buf_[i - 1] < 0) != (buf_[i] < 0)) {
            // Of the two samples around the sign change, the one nearer zero becomes the start.
            // Rotating keeps every sample; if no crossing is found, the buffer stays as it was.
            size_t at = std::fabs(buf_[i - 1]) < std::fabs(buf_[i]) ? i - 1 : i;
            std::rotate(buf_.begin(), buf_.begin() + static_cast<long>(at), buf_.end());
            return;
        }
    }
}

}  // namespace cgen
