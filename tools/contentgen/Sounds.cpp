#include "Sounds.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "Mp3Writer.h"
#include "Music.h"
#include "SoundSynth.h"
#include "WavWriter.h"

namespace cgen {

namespace {

using W = SoundSynth::Wave;
using V = SoundSynth::Voice;
using N = SoundSynth::Noise;
constexpr int kRate = SoundSynth::kRate;
// The warnings (hurt, low health) stand this far above the other effects and the guns, and the
// music this far under them, so the fight is heard over the music and danger over the fight.
// Guns held down overlap their shots, so the music levelled 3.5 dB under a single effect sits about
// 6 dB under gunfire at 6 shots a second.
constexpr double kAlarmDb = 4.0;
constexpr double kMusicUnderDb = 3.5;

// Service pistol: a dry crack over a short thump, with a snap a small speaker carries.
SoundSynth fire1() {
    SoundSynth s(0.22, 11);
    s.noise(0, 0.16, N{0.9, 0.001, 3.0, 6000, 900});
    s.noise(0, 0.07, N{0.7, 0.0005, 2.5, 5000, 1200, true});
    s.voice(0, 0.12, V{W::Sine, 180, 60, 0.5, 0.001, 2.0});
    s.voice(0, 0.09, V{W::Triangle, 900, 350, 0.45, 0.0005, 2.0});
    s.finish();
    return s;
}

// Machine pistol: a higher, snappier pop with a metallic click on top.
SoundSynth fire2() {
    SoundSynth s(0.14, 12);
    s.noise(0, 0.09, N{0.8, 0.0005, 4.0, 9000, 2500, true});
    s.voice(0, 0.06, V{W::Square, 900, 300, 0.25, 0.0005, 3.0});
    s.voice(0, 0.08, V{W::Sine, 240, 90, 0.6, 0.0005, 2.5});
    s.finish();
    return s;
}

// Plasma rifle: a falling electric zap with a buzz.
SoundSynth fire3() {
    SoundSynth s(0.32, 13);
    V zap{W::Saw, 1800, 160, 0.5, 0.002, 1.5};
    zap.vibratoHz = 60;
    zap.vibratoDepth = 0.08;
    s.voice(0, 0.3, zap);
    s.voice(0, 0.25, V{W::Square, 900, 120, 0.25, 0.002, 2.0, 0, 0, 0.3});
    s.noise(0, 0.05, N{0.4, 0.0005, 2.0, 7000, 3000, true});
    s.finish();
    return s;
}

// Heavy machine gun: a deep boom with a long rumble.
SoundSynth fire4() {
    SoundSynth s(0.3, 14);
    s.noise(0, 0.28, N{1.0, 0.001, 2.5, 2500, 300});
    s.voice(0, 0.2, V{W::Sine, 120, 40, 0.4, 0.001, 1.8});
    // The boom's body in the mid-range, where a phone speaker still has it.
    s.voice(0, 0.16, V{W::Saw, 520, 180, 0.45, 0.001, 2.0});
    s.noise(0, 0.12, N{0.8, 0.001, 2.0, 4000, 1500, true});
    s.noise(0, 0.03, N{0.5, 0.0005, 1.0, 9000, 9000, true});
    s.finish();
    return s;
}

// Laser cannon: a charge-up whine, then a wide blast.
SoundSynth fire5() {
    SoundSynth s(0.55, 15);
    s.voice(0, 0.12, V{W::Sine, 500, 2200, 0.4, 0.05, 0.3});
    V beam{W::Saw, 700, 90, 0.55, 0.002, 1.2};
    beam.vibratoHz = 35;
    beam.vibratoDepth = 0.05;
    s.voice(0.1, 0.45, beam);
    s.noise(0.1, 0.35, N{0.6, 0.001, 2.0, 5000, 500});
    s.voice(0.1, 0.3, V{W::Triangle, 1400, 600, 0.3, 0.002, 1.5});
    s.finish();
    return s;
}

// An alien spitting acid: a wet, wobbling squelch.
SoundSynth alienShoot() {
    SoundSynth s(0.28, 16);
    V squelch{W::Triangle, 260, 620, 0.6, 0.01, 1.4};
    squelch.vibratoHz = 28;
    squelch.vibratoDepth = 0.25;
    s.voice(0, 0.26, squelch);
    s.noise(0, 0.2, N{0.35, 0.005, 2.0, 1800, 3500});
    s.finish();
    return s;
}

// Health: a warm rising major arpeggio.
SoundSynth getHeath() {
    SoundSynth s(0.6, 17);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) s.voice(i * 0.09, 0.3, V{W::Sine, notes[i], notes[i], 0.5, 0.01, 1.5});
    for (int i = 0; i < 4; ++i) s.voice(i * 0.09, 0.3, V{W::Triangle, notes[i] * 2, notes[i] * 2, 0.12, 0.01, 2.0});
    s.finish();
    return s;
}

// Gold: the classic two-note coin bling.
SoundSynth getCoin() {
    SoundSynth s(0.35, 18);
    s.voice(0, 0.07, V{W::Square, 987.77, 987.77, 0.3, 0.001, 0.3, 0, 0, 0.25});
    s.voice(0.07, 0.28, V{W::Square, 1318.5, 1318.5, 0.3, 0.001, 1.5, 0, 0, 0.25});
    s.finish();
    return s;
}

// Ammunition: a magazine clacking home, twice.
SoundSynth getBullet() {
    SoundSynth s(0.36, 19);
    for (double t : {0.0, 0.16}) {
        s.noise(t, 0.05, N{0.8, 0.0005, 3.0, 9000, 4000, true});
        s.voice(t, 0.06, V{W::Square, 2200, 1400, 0.2, 0.0005, 3.0});
        s.voice(t + 0.01, 0.08, V{W::Sine, 420, 300, 0.4, 0.001, 2.0});
    }
    s.finish();
    return s;
}

// Buttons: one crisp tick.
SoundSynth click() {
    SoundSynth s(0.08, 20);
    s.voice(0, 0.04, V{W::Sine, 1900, 1200, 0.7, 0.0005, 2.0});
    s.noise(0, 0.015, N{0.4, 0.0002, 1.5, 10000, 10000, true});
    s.finish();
    return s;
}

// Gun change refused: a low double buzz, a saw and its octave rather than a raw square.
SoundSynth changeGunFail() {
    SoundSynth s(0.3, 21);
    s.voice(0, 0.11, V{W::Saw, 180, 170, 0.35, 0.004, 0.6});
    s.voice(0, 0.11, V{W::Triangle, 360, 340, 0.25, 0.004, 0.8});
    s.voice(0.14, 0.14, V{W::Saw, 140, 130, 0.35, 0.004, 0.8});
    s.voice(0.14, 0.14, V{W::Triangle, 280, 260, 0.25, 0.004, 1.0});
    s.lowPass(3500);
    s.finish();
    return s;
}

// A panel opening: an airy whoosh rising into a soft chime.
SoundSynth show() {
    SoundSynth s(0.55, 22);
    s.noise(0, 0.4, N{0.7, 0.2, 1.0, 400, 5000});
    s.voice(0.3, 0.25, V{W::Sine, 880, 880, 0.35, 0.005, 1.5});
    s.voice(0.3, 0.25, V{W::Sine, 1320, 1320, 0.15, 0.005, 2.0});
    s.finish();
    return s;
}

// Level lost: a slow, sinking three-note lament.
SoundSynth fail() {
    SoundSynth s(1.6, 23);
    const double notes[] = {392.0, 369.99, 349.23};
    for (int i = 0; i < 3; ++i) {
        V n{W::Saw, notes[i], notes[i], 0.35, 0.02, 0.8};
        n.vibratoHz = 5;
        n.vibratoDepth = 0.01;
        s.voice(i * 0.35, 0.35, n);
    }
    V last{W::Saw, 329.63, 220, 0.4, 0.02, 1.0};
    last.vibratoHz = 6;
    last.vibratoDepth = 0.02;
    s.voice(1.05, 0.55, last);
    s.lowPass(1800);
    s.finish();
    return s;
}

// An alien dying: a shriek that gurgles down to nothing.
SoundSynth alienDeath() {
    SoundSynth s(0.65, 24);
    V shriek{W::Saw, 1400, 180, 0.5, 0.005, 1.2};
    shriek.vibratoHz = 40;
    shriek.vibratoDepth = 0.15;
    s.voice(0, 0.6, shriek);
    s.noise(0.05, 0.5, N{0.35, 0.01, 1.5, 3000, 400});
    s.finish();
    return s;
}

// A crate or a hive blowing up: a heavy boom with a long tail of debris.
SoundSynth explosion() {
    SoundSynth s(1.3, 25);
    s.noise(0, 1.25, N{0.45, 0.002, 2.2, 3500, 150});
    s.voice(0, 0.5, V{W::Sine, 90, 30, 0.35, 0.002, 1.5});
    // Crackle and debris in the mid-range, so a phone speaker still plays a blast.
    s.noise(0, 0.6, N{0.9, 0.02, 2.5, 5000, 600, true});
    s.noise(0.05, 0.9, N{0.5, 0.01, 2.0, 2500, 700});
    s.noise(0, 0.08, N{0.3, 0.0005, 1.0, 10000, 10000, true});
    s.finish();
    return s;
}

// Refusal: two falling beeps, hollow (band-limited pulses) rather than flat-topped squares.
SoundSynth upOff() {
    SoundSynth s(0.36, 26);
    s.voice(0, 0.14, V{W::Square, 330, 330, 0.35, 0.004, 0.5});
    s.voice(0, 0.14, V{W::Sine, 660, 660, 0.12, 0.004, 0.8});
    s.voice(0.17, 0.18, V{W::Square, 220, 220, 0.35, 0.004, 0.7});
    s.voice(0.17, 0.18, V{W::Sine, 440, 440, 0.12, 0.004, 1.0});
    s.finish();
    return s;
}

// Success: a bright rising fanfare of three notes.
SoundSynth upOn() {
    SoundSynth s(0.5, 27);
    const double notes[] = {659.25, 830.61, 987.77};
    for (int i = 0; i < 3; ++i) {
        s.voice(i * 0.08, i == 2 ? 0.34 : 0.12, V{W::Square, notes[i], notes[i], 0.25, 0.002, 1.0, 0, 0, 0.3});
        s.voice(i * 0.08, i == 2 ? 0.34 : 0.12, V{W::Sine, notes[i] * 2, notes[i] * 2, 0.15, 0.002, 1.5});
    }
    s.finish();
    return s;
}

// The marine hit: a dull body blow with a short pained grunt, the loudest of the fight's sounds
// so that it is heard over the guns.
SoundSynth hurt() {
    SoundSynth s(0.3, 28);
    s.noise(0, 0.08, N{0.9, 0.0005, 3.0, 3000, 600});
    s.voice(0, 0.1, V{W::Sine, 320, 140, 0.35, 0.001, 2.0});
    V grunt{W::Saw, 230, 150, 0.45, 0.01, 1.3};
    grunt.vibratoHz = 22;
    grunt.vibratoDepth = 0.04;
    s.voice(0.02, 0.26, grunt);
    s.voice(0.02, 0.22, V{W::Triangle, 690, 450, 0.25, 0.01, 1.5});
    s.lowPass(2200);
    s.finish(SoundSynth::kSpeakerDb + kAlarmDb);
    return s;
}

// Low health: one soft heartbeat, lub then dub, played again and again while health stays low.
// Its thumps carry a little mid-range so that a phone's speaker still gives them back.
SoundSynth heartbeat() {
    SoundSynth s(0.34, 29);
    for (auto [t, g] : {std::pair{0.0, 1.0}, std::pair{0.16, 0.75}}) {
        s.voice(t, 0.13, V{W::Sine, 330, 220, 0.5 * g, 0.008, 1.2});
        s.voice(t, 0.1, V{W::Sine, 560, 400, 0.25 * g, 0.006, 1.5});
    }
    // Two short thumps and the silence between beats: loud while it thumps, quiet on the whole.
    s.finish(SoundSynth::kSpeakerDb + kAlarmDb);
    return s;
}

// A bullet into an alien that lives on: a short wet smack.
SoundSynth alienHit() {
    SoundSynth s(0.1, 30);
    s.noise(0, 0.06, N{0.8, 0.0005, 3.0, 4000, 900});
    V smack{W::Triangle, 520, 260, 0.5, 0.001, 2.5};
    smack.vibratoHz = 45;
    smack.vibratoDepth = 0.1;
    s.voice(0, 0.08, smack);
    s.finish();
    return s;
}

struct Recipe {
    const char* file;
    std::function<SoundSynth()> make;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"resources/sound/fire1.WAV", fire1},
        {"resources/sound/fire2.WAV", fire2},
        {"resources/sound/fire3.wav", fire3},
        {"resources/sound/fire4.WAV", fire4},
        {"resources/sound/fire5.mp3", fire5},
        {"resources/sound/alienshoot.WAV", alienShoot},
        {"resources/sound/getHeath.mp3", getHeath},
        {"resources/sound/getCoin.wav", getCoin},
        {"resources/sound/getBullet.WAV", getBullet},
        {"resources/sound/click.mp3", click},
        {"resources/sound/changeGunFail.WAV", changeGunFail},
        {"resources/sound/show.mp3", show},
        {"resources/sound/fail.mp3", fail},
        {"resources/sound/aliendeath.wav", alienDeath},
        {"resources/sound/explosion.mp3", explosion},
        {"resources/sound/upoff.wav", upOff},
        {"resources/sound/upon.mp3", upOn},
        {"resources/sound/hurt.wav", hurt},
        {"resources/sound/heartbeat.wav", heartbeat},
        {"resources/sound/alienhit.wav", alienHit},
    };
    return all;
}

bool isMp3(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0; }

bool writeSound(const std::string& path, const std::vector<float>& samples, int kbps) {
    bool ok = isMp3(path) ? Mp3Writer::write(path, samples, kRate, kbps) : WavWriter::write(path, samples, kRate);
    if (!ok) std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

bool Sounds::writeAll(const std::string& root) {
    for (const Recipe& r : recipes())
        if (!writeSound(root + "/" + r.file, r.make().samples(), 128)) return false;
    return writeSound(root + "/" + Music::kFileName, Music::render(SoundSynth::kSpeakerDb - kMusicUnderDb).samples(),
                      128);
}

}  // namespace cgen
