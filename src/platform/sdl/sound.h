#pragma once
// Sound for the window front end: plays the synthesised clips through
// SDL_mixer. Music ("bgm") has a channel of its own so effects never cut it.
//
// When no audio device can be opened (a server without sound, CI) the sink
// stays installed and does nothing: the audio sources still log every play.
#include <array>
#include <map>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;

namespace platform::sdl {

class SoundSink : public AudioSink {
public:
    // Opens the audio device and installs itself as the audio sink.
    SoundSink();
    ~SoundSink() override;
    SoundSink(const SoundSink&) = delete;
    SoundSink& operator=(const SoundSink&) = delete;

    bool device_open() const { return open_; }
    void play(const std::string& clip, bool loop, float volume, const void* source) override;
    void stop(const void* source) override;

    // Channels now sounding (tests).
    int playing_channels() const;
    // Clips made into mixer chunks so far.
    int chunks_made() const { return static_cast<int>(chunks_.size()); }

    static constexpr int kChannels = 24;
    static constexpr int kMusicChannel = 0;
    static bool is_music(const std::string& clip) { return clip == "bgm" || clip.rfind("bgm_", 0) == 0; }

private:
    Mix_Chunk* chunk(const std::string& clip);

    bool open_ = false;
    bool audio_subsystem_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::array<const void*, kChannels> owners_{};
};

// A RIFF/WAVE image of 16-bit PCM, the form SDL_mixer converts from.
std::string wav_image(int rate, int channels, const std::int16_t* samples, std::size_t count);

}  // namespace platform::sdl
