/*
 * Turns clip names into mono float samples, keeps them in `clips_` and hands them to the mixer,
 * which SDL's audio callback drains. Clips are made ahead on one background thread, or on the
 * calling thread when one is needed sooner; both fill the map under `clips_mutex_` and release it
 * while synthesising. Known music that is not ready waits in `pending_music_` until that thread
 * reaches it, so it is heard only once `make_clips` has run. `wav_image` stands apart and uses
 * none of this state.
 */
#include "platform/sdl/sound.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/log.h"
#include "platform/media/synth.h"

namespace platform::sdl {

namespace {

constexpr float kEffectHeadroom = 0.6f;  // the share of full volume one effect may take

// Lowest byte first, as RIFF wants, whatever the host's byte order: 0x01020304 goes out as 04 03
// 02 01.
void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// `count` is samples over all channels, not frames. Two mono samples at 44100 give 4 data bytes, a
// RIFF size of 40 (the 44-byte header less its first 8 bytes, plus the data), 88200 bytes a second
// and 2 bytes a frame.
std::string wav_image(int rate, int channels, const std::int16_t* samples, std::size_t count) {
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(count * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, static_cast<std::uint16_t>(channels));
    put_u32(out, static_cast<std::uint32_t>(rate));
    put_u32(out, static_cast<std::uint32_t>(rate * channels * 2));
    put_u16(out, static_cast<std::uint16_t>(channels * 2));
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (std::size_t i = 0; i < count; ++i) put_u16(out, static_cast<std::uint16_t>(samples[i]));
    return out;
}

SoundSink::SoundSink() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_info(std::string("sound: no audio (") + SDL_GetError() + "); plays are only logged");
    } else {
        audio_subsystem_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        // Runs on SDL's audio thread. A stereo float frame is 8 bytes, so 8192 bytes ask the mixer
        // for 1024 frames.
        want.callback = [](void* self, Uint8* stream, int bytes) {
            static_cast<SoundSink*>(self)->mixer_->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
        };
        want.userdata = this;
        // Made before the device is opened, because the callback uses it without a check.
        mixer_ = std::make_unique<Mixer>(want.freq);
        // SDL converts to whatever the device takes, so the mixer always sees this format.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            log_info(std::string("sound: no audio device (") + SDL_GetError() + "); plays are only logged");
        } else {
            open_ = true;
            // A device opens paused; the callback starts being fed from here.
            SDL_PauseAudioDevice(device_, 0);

        }
    }
    set_audio_sink(this);
}

SoundSink::~SoundSink() {
    if (audio_sink() == this) set_audio_sink(nullptr);
    // The flag goes up before the join, so the thread ends after at most the clip it is making.
    // The join comes before the rest because the thread uses the mixer and the map.
    closing_ = true;
    if (maker_.joinable()) maker_.join();
    if (open_) SDL_CloseAudioDevice(device_);
    if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Gives nullptr unless the sound is mono, not empty and at the mixer's rate; nothing is resampled.
// Samples land in -1 to just under 1: -32768 becomes -1.0, 16384 becomes 0.5.
Mixer::Clip synthesise(const std::string& clip, int rate) {
    const synth::Pcm pcm = synth::make_sound(clip);
    if (pcm.samples.empty() || pcm.rate != rate || pcm.channels != 1) return nullptr;
    auto samples = std::make_shared<std::vector<float>>(pcm.samples.size());
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) (*samples)[i] = static_cast<float>(pcm.samples[i]) / 32768.0f;
    return samples;
}

}  // namespace

void SoundSink::make_clips_ahead() {
    // The music first (the menu starts it), then the effects of a game.
    std::vector<std::string> order{"bgm", "click", "dice", "hop", "six", "firstout", "capture", "coin", "home", "win"};
    for (const std::string& name : synth::sound_names())
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    for (const std::string& name : order) {
        if (closing_) return;
        {
            std::lock_guard lock(clips_mutex_);
            if (clips_.count(name)) continue;
        }
        Mixer::Clip made = synthesise(name, mixer_->rate());
        std::lock_guard lock(clips_mutex_);
        // If `clip_samples` stored this clip meanwhile, `emplace` keeps that earlier entry.
        clips_.emplace(name, made);
        if (pending_music_ && pending_music_->clip == name) {
            if (made) mixer_->play(made, pending_music_->loop, pending_music_->volume, true, pending_music_->source);
            pending_music_.reset();
        }
    }
    // The synthesis scratch buffers go back to the system.
    malloc_trim(0);
}

void SoundSink::make_clips() {
    std::lock_guard lock(clips_mutex_);
    // The flag outlives the join in `wait_for_clips`, after which the thread is no longer
    // joinable, so a later call starts no second one.
    if (open_ && !maker_.joinable() && !maker_started_) {
        maker_started_ = true;
        maker_ = std::thread([this] { make_clips_ahead(); });
    }
}

void SoundSink::wait_for_clips() {
    make_clips();
    if (maker_.joinable()) maker_.join();
}

Mixer::Clip SoundSink::ready_clip(const std::string& clip) {
    std::lock_guard lock(clips_mutex_);
    auto it = clips_.find(clip);
    return it == clips_.end() ? nullptr : it->second;
}

Mixer::Clip SoundSink::clip_samples(const std::string& clip) {
    {
        std::lock_guard lock(clips_mutex_);
        if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    }
    // An effect not made yet: short ones cost a few milliseconds, made now.
    Mixer::Clip c = synthesise(clip, mixer_->rate());
    if (!c) log_info("sound: no sound for clip " + clip);
    std::lock_guard lock(clips_mutex_);
    return clips_.emplace(clip, c).first->second;  // a failed clip is not synthesised again
}

void SoundSink::play(const std::string& clip, bool loop, float volume, const void* source) {
    if (!open_) return;
    const bool music = is_music(clip);
    // An effect at volume 0.5 plays at 0.3; music keeps its 0.5.
    const float gain = SDL_clamp(volume, 0.0f, 1.0f) * (music ? 1.0f : kEffectHeadroom);
    if (music) {
        // Music still being made starts once it is there.
        std::lock_guard lock(clips_mutex_);
        auto it = clips_.find(clip);
        const std::vector<std::string> known = synth::sound_names();
        if (it == clips_.end() && std::find(known.begin(), known.end(), clip) != known.end()) {
            mixer_->stop_music();
            // A newer request replaces the one waiting, so only the last music asked for starts.
            pending_music_ = PendingMusic{clip, loop, gain, source};
            return;
        }
    }
    // Called with the mutex released, since `clip_samples` takes it itself and it is not
    // recursive.
    Mixer::Clip c = clip_samples(clip);
    if (!c) return;
    // Effects overlap (the six chime over the roll's tail, hops over a capture):
    // each plays with headroom so that two together stay under the mixer's knee.
    if (music) {
        std::lock_guard lock(clips_mutex_);
        pending_music_.reset();
    }
    mixer_->play(std::move(c), loop, gain, music, source);
}

void SoundSink::stop(const void* source) {
    if (!open_ || !source) return;
    {
        std::lock_guard lock(clips_mutex_);
        // Cleared before the mixer is told to stop: in the other order the maker thread could
        // start the waiting music between the two steps, and it would play on.
        if (pending_music_ && pending_music_->source == source) pending_music_.reset();
    }
    mixer_->stop(source);
}

int SoundSink::playing_channels() const { return open_ ? mixer_->sounding() : 0; }
bool SoundSink::music_playing() const { return open_ && mixer_->music_sounding(); }

}  // namespace platform::sdl
