#include "Music.h"

#include <cmath>

namespace cgen {

namespace {

using W = SoundSynth::Wave;
using V = SoundSynth::Voice;
using N = SoundSynth::Noise;

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBars = 16;
constexpr double kBar = 4 * kBeat;

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A minor, F major, G major, E minor: root and the two chord tones above it.
const int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};

void drums(SoundSynth& s, int bar) {
    double t0 = bar * kBar;
    for (int beat = 0; beat < 4; ++beat) {
        double t = t0 + beat * kBeat;
        if (beat % 2 == 0) s.voice(t, 0.3, V{W::Sine, 140, 42, 0.9, 0.001, 1.6});
        if (beat % 2 == 1 && bar >= 2) {
            s.noise(t, 0.18, N{0.45, 0.001, 2.5, 6000, 2500});
            s.voice(t, 0.1, V{W::Triangle, 190, 150, 0.3, 0.001, 2.0});
        }
    }
    if (bar % 4 == 3) s.voice(t0 + 3.5 * kBeat, 0.25, V{W::Sine, 140, 42, 0.7, 0.001, 1.6});
    int hats = bar >= 8 ? 16 : 8;
    for (int i = 0; i < hats; ++i) {
        double gain = (i % 2 == 0 ? 0.16 : 0.09) * (hats == 16 ? 0.8 : 1.0);
        s.noise(t0 + i * kBar / hats, 0.05, N{gain, 0.0005, 3.0, 7000, 7000, true});
    }
}

void bass(SoundSynth& s, int bar) {
    const int* chord = kChords[bar % 4];
    for (int i = 0; i < 8; ++i) {
        int note = chord[0] - 24 + ((i == 3 || i == 7) ? 12 : 0);
        s.voice(bar * kBar + i * kBeat / 2, kBeat / 2 * 0.95, V{W::Square, midi(note), midi(note), 0.22, 0.003, 0.8, 0, 0, 0.3});
        s.voice(bar * kBar + i * kBeat / 2, kBeat / 2 * 0.95, V{W::Sine, midi(note), midi(note), 0.3, 0.003, 0.6});
    }
}

void pad(SoundSynth& s, int bar) {
    const int* chord = kChords[bar % 4];
    for (int k = 0; k < 3; ++k) {
        V v{W::Saw, midi(chord[k]), midi(chord[k]), 0.05, 0.4, 0.6};
        v.vibratoHz = 4.5 + k;
        v.vibratoDepth = 0.004;
        s.voice(bar * kBar, kBar * 1.1, v);
    }
}

void arpeggio(SoundSynth& s, int bar) {
    const int* chord = kChords[bar % 4];
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < 16; ++i) {
        int note = chord[pattern[i % 8]] + 12 + (i >= 8 ? 12 : 0);
        s.voice(bar * kBar + i * kBeat / 4, 0.11, V{W::Triangle, midi(note), midi(note), 0.14, 0.002, 2.0});
    }
}

void lead(SoundSynth& s, int bar) {
    // A short call in the last four bars; notes are (sixteenth, length in sixteenths, midi).
    static const int phrase[][3] = {{0, 6, 76}, {6, 2, 74}, {8, 8, 72}, {16, 4, 69}, {20, 4, 71}, {24, 8, 72},
                                    {32, 6, 74}, {38, 2, 72}, {40, 8, 71}, {48, 12, 67}, {60, 4, 64}};
    int first = (bar - 12) * 16;
    for (const auto& n : phrase) {
        if (n[0] < first || n[0] >= first + 16) continue;
        V v{W::Square, midi(n[2]), midi(n[2]), 0.12, 0.02, 0.7, 5.5, 0.008, 0.4};
        s.voice(12 * kBar + n[0] * kBeat / 4, n[1] * kBeat / 4, v);
    }
}

}  // namespace

SoundSynth Music::render() {
    SoundSynth mixdown(kBars * kBar, 31, true);
    SoundSynth spacey(kBars * kBar, 32, true);
    for (int bar = 0; bar < kBars; ++bar) {
        drums(mixdown, bar);
        bass(mixdown, bar);
        if (bar >= 4) pad(spacey, bar);
        if (bar >= 8) arpeggio(spacey, bar);
        if (bar >= 12) lead(spacey, bar);
    }
    spacey.echo(3 * kBeat / 4, 0.35, 3);
    mixdown.mix(spacey, 1.0);
    mixdown.finish(0.85, false);
    return mixdown;
}

}  // namespace cgen
