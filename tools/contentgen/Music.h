#pragma once
// The background track: 32 seconds of tense minor-key synth that loops without a seam
// (every tail that runs past the end is folded back onto the start).
#include "SoundSynth.h"

namespace cgen {

class Music {
public:
    static constexpr const char* kFileName = "resources/sound/bg.mp3";
    static SoundSynth render();
};

}  // namespace cgen
