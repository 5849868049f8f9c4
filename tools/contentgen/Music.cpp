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

// Four phrases of four bars, each its own walk through A minor; the last one turns on E major
// back to the first bar, so the loop lands where it started. Each chord: root and the two chord
// tones above it.
const int kChords[kBars][3] = {
    {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59},  // Am F G Em
    {57, 60, 64}, {50, 53, 57}, {48, 52, 55}, {55, 59, 62},  // Am Dm C G
    {53, 57, 60}, {55, 59, 62}, {57, 60, 64}, {52, 56, 59},  // F G Am E
    {50, 53, 57}, {53, 57, 60}, {52, 55, 59}, {52, 56, 59},  // Dm F Em E
};

void drums(SoundSynth& s, int bar) {
    double t0 = bar * kBar;
    for (int beat = 0; beat < 4; ++beat) {
        double t = t0 + beat * kBeat;
        if (beat % 2 == 0) {
            s.voice(t, 0.3, V{W::Sine, 140, 42, 0.5, 0.001, 1.6});
            // The click of the beater: what is left of a kick on a phone.
            s.voice(t, 0.03, V{W::Triangle, 900, 400, 0.25, 0.0005, 2.0});
        }
        if (beat % 2 == 1) {
            s.noise(t, 0.18, N{0.45, 0.001, 2.5, 6000, 2500});
            s.voice(t, 0.1, V{W::Triangle, 330, 220, 0.3, 0.001, 2.0});
        }
    }
    // A fill closes every phrase, a different one each time.
    if (bar % 4 == 3) {
        int phrase = bar / 4;
        for (int i = 0; i <= phrase; ++i)
            s.voice(t0 + (3.5 + i * 0.125) * kBeat, 0.12,
                    V{W::Triangle, 400.0 - 40 * i, 200.0 - 20 * i, 0.35, 0.001, 2.0});
    }
    int hats = bar % 8 >= 4 ? 16 : 8;
    // The hats rest over the last beat of the loop, so the seam falls in a quiet spot.
    int played = bar == kBars - 1 ? hats * 3 / 4 : hats;
    for (int i = 0; i < played; ++i) {
        double gain = (i % 2 == 0 ? 0.16 : 0.09) * (hats == 16 ? 0.8 : 1.0);
        s.noise(t0 + i * kBar / hats, 0.05, N{gain, 0.0005, 3.0, 7000, 7000, true});
    }
}

void bass(SoundSynth& s, int bar) {
    const int* chord = kChords[bar];
    // Two rhythms, so the phrases do not all walk alike.
    static const int kOctaveUp[2][8] = {{0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 1, 0, 1, 0}};
    const int* up = kOctaveUp[(bar / 4) % 2];
    for (int i = 0; i < 8; ++i) {
        int note = chord[0] - 24 + (up[i] ? 12 : 0);
        double t = bar * kBar + i * kBeat / 2, len = kBeat / 2 * 0.95;
        s.voice(t, len, V{W::Sine, midi(note), midi(note), 0.22, 0.003, 0.6});
        // The saw's upper harmonics carry the bass line on a speaker that drops its fundamental.
        s.voice(t, len, V{W::Saw, midi(note), midi(note), 0.18, 0.003, 0.9});
    }
}

void pad(SoundSynth& s, int bar) {
    const int* chord = kChords[bar];
    for (int k = 0; k < 3; ++k) {
        V v{W::Saw, midi(chord[k]), midi(chord[k]), 0.06, 0.4, 0.6};
        v.vibratoHz = 4.5 + k;
        v.vibratoDepth = 0.004;
        s.voice(bar * kBar, kBar * 1.1, v);
    }
}

void arpeggio(SoundSynth& s, int bar) {
    const int* chord = kChords[bar];
    static const int kPatterns[2][8] = {{0, 1, 2, 1, 0, 2, 1, 2}, {2, 1, 0, 1, 2, 0, 1, 0}};
    const int* pattern = kPatterns[(bar / 4) % 2];
    for (int i = 0; i < 16; ++i) {
        int note = chord[pattern[i % 8]] + 12 + (i >= 8 && bar >= 8 ? 12 : 0);
        s.voice(bar * kBar + i * kBeat / 4, 0.11, V{W::Triangle, midi(note), midi(note), 0.14, 0.002, 2.0});
    }
}

// The lead: a call in the second phrase, its answer in the third, and a falling line in the last.
// Notes are (sixteenth from the phrase's start, length in sixteenths, midi note).
struct Note {
    int at, length, note;
};
const Note kCall[] = {{0, 6, 76},  {6, 2, 74},  {8, 8, 72},  {16, 4, 69},  {20, 4, 71}, {24, 8, 72},
                      {32, 6, 74}, {38, 2, 72}, {40, 8, 71}, {48, 12, 67}, {60, 4, 64}};
const Note kAnswer[] = {{0, 4, 69},  {4, 4, 72},  {8, 8, 74},  {16, 6, 71}, {22, 2, 72}, {24, 8, 74},
                        {32, 4, 76}, {36, 4, 77}, {40, 8, 76}, {48, 8, 72}, {56, 8, 71}};
const Note kFall[] = {{0, 8, 77},  {8, 4, 76},  {12, 4, 74}, {16, 8, 72}, {24, 8, 71},
                      {32, 6, 72}, {38, 2, 71}, {40, 8, 69}, {48, 8, 68}, {56, 8, 71}};

template <size_t Count>
void lead(SoundSynth& s, int firstBar, const Note (&phrase)[Count]) {
    for (const Note& n : phrase) {
        V v{W::Square, midi(n.note), midi(n.note), 0.12, 0.02, 0.7, 5.5, 0.008, 0.4};
        s.voice(firstBar * kBar + n.at * kBeat / 4, n.length * kBeat / 4, v);
    }
}

}  // namespace

SoundSynth Music::render(double speakerDb) {
    SoundSynth mixdown(kBars * kBar, 31, true);
    SoundSynth spacey(kBars * kBar, 32, true);
    for (int bar = 0; bar < kBars; ++bar) {
        drums(mixdown, bar);
        bass(mixdown, bar);
        pad(spacey, bar);
        if (bar >= 4) arpeggio(spacey, bar);
    }
    lead(spacey, 4, kCall);
    lead(spacey, 8, kAnswer);
    lead(spacey, 12, kFall);
    spacey.echo(3 * kBeat / 4, 0.35, 3);
    mixdown.mix(spacey, 1.0);
    mixdown.finish(speakerDb);
    mixdown.startAtZeroCrossing(0.003);
    return mixdown;
}

}  // namespace cgen
