#pragma once
// Synthesised sound effects and music: every sound the game plays is made
// here from oscillators, noise and envelopes, so there are no audio files.
//
// Rendering is pure and deterministic (noise uses fixed seeds): the same name
// always gives the same samples. Each sound is normalised under full scale
// and starts and ends at silence; "bgm" is built to loop seamlessly.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::synth {

struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
};

// An unknown name gives an empty Pcm and a log line.
Pcm make_sound(const std::string& name);
std::vector<std::string> sound_names();

}  // namespace platform::synth
