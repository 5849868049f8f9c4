#pragma once
// The background track: 32 seconds of tense minor-key synth in four different phrases that
// loops without a seam (every tail that runs past the end is folded back onto the start, and
// the loop starts and ends where the wave crosses zero).
#include "SoundSynth.h"

namespace cgen {

class Music {
public:
    static constexpr const char* kFileName = "resources/sound/bg.mp3";
    // Levelled to this loudness through a phone speaker (the mix puts it under the effects).
    static SoundSynth render(double speakerDb);
};

}  // namespace cgen
