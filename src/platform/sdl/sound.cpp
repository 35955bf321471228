#include "platform/sdl/sound.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/log.h"
#include "platform/synth.h"

namespace platform::sdl {

namespace {

constexpr float kEffectHeadroom = 0.6f;  // the share of full volume one effect may take

void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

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
        want.callback = [](void* self, Uint8* stream, int bytes) {
            static_cast<SoundSink*>(self)->mixer_->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
        };
        want.userdata = this;
        mixer_ = std::make_unique<Mixer>(want.freq);
        // SDL converts to whatever the device takes, so the mixer always sees this format.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            log_info(std::string("sound: no audio device (") + SDL_GetError() + "); plays are only logged");
        } else {
            open_ = true;
            SDL_PauseAudioDevice(device_, 0);
        }
    }
    set_audio_sink(this);
}

SoundSink::~SoundSink() {
    if (audio_sink() == this) set_audio_sink(nullptr);
    if (open_) SDL_CloseAudioDevice(device_);
    if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mixer::Clip SoundSink::clip_samples(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    Mixer::Clip c;
    const synth::Pcm pcm = synth::make_sound(clip);
    if (pcm.samples.empty() || pcm.rate != mixer_->rate() || pcm.channels != 1) {
        log_info("sound: no sound for clip " + clip);
    } else {
        auto samples = std::make_shared<std::vector<float>>(pcm.samples.size());
        for (std::size_t i = 0; i < pcm.samples.size(); ++i) (*samples)[i] = static_cast<float>(pcm.samples[i]) / 32768.0f;
        c = std::move(samples);
    }
    clips_[clip] = c;  // a failed clip is not synthesised again
    return c;
}

void SoundSink::play(const std::string& clip, bool loop, float volume, const void* source) {
    if (!open_) return;
    Mixer::Clip c = clip_samples(clip);
    if (!c) return;
    // Effects overlap (the six chime over the roll's tail, hops over a capture):
    // each plays with headroom so that two together stay under the mixer's knee.
    const bool music = is_music(clip);
    mixer_->play(std::move(c), loop, SDL_clamp(volume, 0.0f, 1.0f) * (music ? 1.0f : kEffectHeadroom), music, source);
}

void SoundSink::stop(const void* source) {
    if (open_ && source) mixer_->stop(source);
}

int SoundSink::playing_channels() const { return open_ ? mixer_->sounding() : 0; }
bool SoundSink::music_playing() const { return open_ && mixer_->music_sounding(); }

}  // namespace platform::sdl
