#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace cgen {

namespace {

double envelope(double t, double len, double attack, double decay) {
    if (t < 0 || t >= len) return 0;
    double a = (attack > 0 && t < attack) ? t / attack : 1.0;
    return a * std::pow(1.0 - t / len, decay);
}

double oscillator(SoundSynth::Wave w, double phase, double pulseWidth) {
    double p = phase - std::floor(phase);
    switch (w) {
        case SoundSynth::Wave::Sine: return std::sin(2 * M_PI * p);
        case SoundSynth::Wave::Square: return p < pulseWidth ? 1.0 : -1.0;
        case SoundSynth::Wave::Saw: return 2 * p - 1;
        case SoundSynth::Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

}  // namespace

SoundSynth::SoundSynth(double seconds, uint64_t seed, bool wrap)
    : buf_(static_cast<size_t>(seconds * kRate), 0.0f), rng_(seed), wrap_(wrap) {}

void SoundSynth::add(long index, double value) {
    long n = static_cast<long>(buf_.size());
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
        phase += f / kRate;
        add(first + i, v.gain * envelope(t, length, v.attack, v.decay) * oscillator(v.wave, phase, v.pulseWidth));
    }
}

void SoundSynth::noise(double start, double length, const Noise& n) {
    long first = std::lround(start * kRate), count = std::lround(length * kRate);
    double low = 0, ratio = n.cutoffTo / n.cutoffFrom;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double cutoff = n.cutoffFrom * std::pow(ratio, t / length);
        double k = 1.0 - std::exp(-2 * M_PI * cutoff / kRate);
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
    std::vector<float> dry = buf_;
    double g = feedback;
    for (int tap = 1; tap <= taps; ++tap, g *= feedback)
        for (size_t i = 0; i < dry.size(); ++i) add(static_cast<long>(i) + d * tap, dry[i] * g);
}

void SoundSynth::mix(const SoundSynth& other, double gain) {
    for (size_t i = 0; i < other.buf_.size(); ++i) add(static_cast<long>(i), other.buf_[i] * gain);
}

void SoundSynth::finish(double peak, bool fadeOut) {
    float m = 0;
    for (float s : buf_) m = std::max(m, std::fabs(s));
    double scale = m > 0 ? peak / m : 0;
    for (float& s : buf_) s = static_cast<float>(s * scale);
    if (fadeOut) {
        size_t fade = std::min(buf_.size(), static_cast<size_t>(kRate / 200));
        for (size_t i = 0; i < fade; ++i) buf_[buf_.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}

}  // namespace cgen
