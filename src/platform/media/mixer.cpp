/*
 * Keeps a list of voices behind one mutex and sums them into interleaved stereo, one buffer at a
 * time. Starting a sound appends a voice at gain 0, while stopping one merely sets its target to
 * zero. `render` then moves each gain towards its target, and it is the one place where voices
 * leave the list. A stopped voice therefore stays listed until a later `render` has finished its
 * fade.
 */
#include "platform/media/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The steps and the fade length are computed from `rate_`, so it must stay declared before them.
// At 44100 a full rise takes about 88 frames and `fade_out_len_` is 352 samples.
Mixer::Mixer(int rate)
    : rate_(rate > 0 ? rate : 44100),
      fade_in_step_(static_cast<float>(1.0 / (kFadeIn * rate_))),
      fade_out_step_(static_cast<float>(1.0 / (kFadeOut * rate_))),
      fade_out_len_(static_cast<std::size_t>(kFadeOut * rate_)) {}

// Callers hold `mutex_`.
void Mixer::release(Voice& v) {
    v.releasing = true;
    v.target = 0;
}

void Mixer::play(Clip clip, bool loop, float volume, bool music, const void* owner) {
    if (!clip || clip->empty()) return;
    std::lock_guard lock(mutex_);
    if (music) {
        for (Voice& v : voices_)
            if (v.music) release(v);
    } else {
        int effects = 0;
        for (const Voice& v : voices_) effects += !v.music && !v.releasing;
        // With 23 effects sounding, one pass releases the oldest, which leaves 22 plus the new
        // one. Fading voices are neither counted nor picked, so the list can hold more than 23
        // effects for a while.
        while (effects-- >= kMaxEffects) {
            Voice* oldest = nullptr;
            for (Voice& v : voices_)
                if (!v.music && !v.releasing && (!oldest || v.order < oldest->order)) oldest = &v;
            if (oldest) release(*oldest);
        }
    }
    Voice v;
    v.clip = std::move(clip);
    v.loop = loop;
    v.music = music;
    v.target = std::clamp(volume, 0.0f, 1.0f);
    v.owner = owner;
    v.order = next_order_++;
    voices_.push_back(std::move(v));
}

void Mixer::stop(const void* owner) {
    // A null owner would match every voice played without one; those end through `stop_all`,
    // `stop_music` or displacement.
    if (!owner) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.owner == owner) release(v);
}

void Mixer::stop_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) release(v);
}

void Mixer::render(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (voices_.empty()) return;  // silence stays silence through the knee
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.clip;
        for (int i = 0; i < frames;) {
            if (v.pos >= s.size()) {
                if (!v.loop) break;
                // Relies on `play` refusing empty clips: with no samples, the read after this wrap
                // would be out of range.
                v.pos = 0;
            }
            // A voice at its volume, short of the fade at a clip's end: its
            // samples go in as they are, a run at a time (the music, mostly).
            const std::size_t steady_end = v.loop ? s.size() : (s.size() > fade_out_len_ ? s.size() - fade_out_len_ : 0);
            // The ramps below land exactly on the target, so plain equality finds a steady voice.
            // At 44100 a one-shot clip of 1000 samples is steady up to sample 648; one no longer
            // than the fade never is.
            if (v.gain == v.target && !v.releasing && v.pos < steady_end) {
                const std::size_t n = std::min(static_cast<std::size_t>(frames - i), steady_end - v.pos);
                const float g = v.gain;
                const float* from = s.data() + v.pos;
                float* to = out + 2 * static_cast<std::size_t>(i);
                for (std::size_t k = 0; k < n; ++k) {
                    const float x = from[k] * g;
                    to[2 * k] += x;
                    to[2 * k + 1] += x;
                }
                v.pos += n;
                i += static_cast<int>(n);
                continue;
            }
            if (v.gain < v.target) {
                v.gain = std::min(v.target, v.gain + (v.releasing ? fade_out_step_ : fade_in_step_));
            } else if (v.gain > v.target) {
                v.gain = std::max(v.target, v.gain - fade_out_step_);
            }
            if (v.releasing && v.gain <= 0) break;
            // A clip that does not end at silence still ends without a step.
            const std::size_t left = s.size() - v.pos;
            // With 176 of 352 samples left the factor is 0.5. It multiplies the gain, so a voice
            // stopped near its end gets both fades.
            const float edge = !v.loop && left < fade_out_len_ ? static_cast<float>(left) / static_cast<float>(fade_out_len_) : 1.0f;
            const float x = s[v.pos++] * v.gain * edge;
            out[2 * i] += x;
            out[2 * i + 1] += x;
            ++i;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return (v.releasing && v.gain <= 0) || (!v.loop && v.pos >= v.clip->size()); });
    for (int i = 0; i < frames * 2; ++i) out[i] = soft_clip(out[i]);
}

void Mixer::stop_music() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.music) release(v);
}

int Mixer::sounding() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += !v.releasing;
    return n;
}

bool Mixer::music_sounding() const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.music && !v.releasing) return true;
    return false;
}

float Mixer::soft_clip(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float room = 1.0f - kKnee;
    // The cap keeps an infinite sum from becoming infinity over infinity, a NaN. An input of 1.0
    // gives u = 1 and comes out as 0.85.
    const float u = std::min((a - kKnee) / room, 1e6f);
    const float bent = kKnee + room * u / (1.0f + u);
    return x < 0 ? -bent : bent;
}

}  // namespace platform
