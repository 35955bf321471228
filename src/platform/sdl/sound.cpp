#include "platform/sdl/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>

#include "platform/log.h"
#include "platform/synth.h"

namespace platform::sdl {

namespace {

constexpr int kEffectGroup = 1;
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
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log_info(std::string("sound: no audio device (") + Mix_GetError() + "); plays are only logged");
        } else {
            open_ = true;
            Mix_AllocateChannels(kChannels);
            Mix_ReserveChannels(1);  // channel 0: music only
            Mix_GroupChannels(1, kChannels - 1, kEffectGroup);
        }
    }
    set_audio_sink(this);
}

SoundSink::~SoundSink() {
    if (audio_sink() == this) set_audio_sink(nullptr);
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundSink::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    const synth::Pcm pcm = synth::make_sound(clip);
    if (pcm.samples.empty() || pcm.rate <= 0 || pcm.channels <= 0) {
        log_info("sound: no sound for clip " + clip);
    } else {
        const std::string wav = wav_image(pcm.rate, pcm.channels, pcm.samples.data(), pcm.samples.size());
        // The mixer converts to the device's format and keeps its own copy.
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!c) log_error("sound: cannot load clip " + clip + ": " + Mix_GetError());
    }
    chunks_[clip] = c;  // a failed clip is not synthesised again
    return c;
}

void SoundSink::play(const std::string& clip, bool loop, float volume, const void* source) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int channel = -1;
    if (is_music(clip)) {
        Mix_HaltChannel(kMusicChannel);
        channel = Mix_PlayChannel(kMusicChannel, c, loop ? -1 : 0);
    } else {
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel < 0) {
            // Every effect channel busy: the oldest effect gives way.
            const int oldest = Mix_GroupOldest(kEffectGroup);
            if (oldest >= 0) {
                Mix_HaltChannel(oldest);
                channel = Mix_PlayChannel(oldest, c, loop ? -1 : 0);
            }
        }
    }
    if (channel < 0 || channel >= kChannels) return;
    // Effects overlap (the six chime over the roll's tail, hops over a capture):
    // each plays with headroom so that two together do not clip.
    const float headroom = is_music(clip) ? 1.0f : kEffectHeadroom;
    Mix_Volume(channel, static_cast<int>(SDL_clamp(volume, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
    owners_[static_cast<std::size_t>(channel)] = source;
}

void SoundSink::stop(const void* source) {
    if (!open_ || !source) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (owners_[static_cast<std::size_t>(ch)] != source) continue;
        owners_[static_cast<std::size_t>(ch)] = nullptr;
        Mix_HaltChannel(ch);
    }
}

int SoundSink::playing_channels() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace platform::sdl
