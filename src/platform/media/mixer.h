#pragma once
// The sound mixer: sums the clips that play into the device's stereo stream.
//
// Nothing it does may step the waveform, since a step is heard as a click:
// a voice fades in over a couple of milliseconds, a stopped or displaced one
// fades out instead of being cut, a volume change glides, and the sum goes
// through a soft knee instead of clipping when effects pile up on the music.
// Pure (no device), so tests mix into a buffer and look at every sample.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class Mixer {
public:
    using Clip = std::shared_ptr<const std::vector<float>>;  // mono, -1..1, at the mixer's rate

    static constexpr double kFadeIn = 0.002;   // seconds
    static constexpr double kFadeOut = 0.008;  // seconds, for stops, displaced voices and volume changes
    static constexpr int kMaxEffects = 23;     // music has a voice of its own besides
    static constexpr float kKnee = 0.7f;       // where the soft limiting starts

    explicit Mixer(int rate = 44100);

    // Music replaces the music playing; an effect beyond kMaxEffects makes the oldest effect fade out.
    void play(Clip clip, bool loop, float volume, bool music, const void* owner);
    // Fades out every voice `owner` started.
    void stop(const void* owner);
    void stop_all();
    void stop_music();
    // Mixes the next `frames` frames into interleaved stereo (overwriting `out`).
    void render(float* out, int frames);

    // Voices playing and not fading out.
    int sounding() const;
    bool music_sounding() const;
    int rate() const { return rate_; }

    // Identity below the knee, then bends smoothly towards ±1 (slope never above 1).
    static float soft_clip(float x);

private:
    struct Voice {
        Clip clip;
        std::size_t pos = 0;
        bool loop = false;
        bool music = false;
        bool releasing = false;
        float gain = 0, target = 0;
        const void* owner = nullptr;
        std::uint64_t order = 0;
    };

    void release(Voice& v);

    int rate_;
    float fade_in_step_, fade_out_step_;
    std::size_t fade_out_len_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::uint64_t next_order_ = 0;
};

}  // namespace platform
