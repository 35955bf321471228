#pragma once
// Sound for the window front end: the synthesised clips mixed by
// platform::Mixer into an SDL audio device. Music ("bgm") has a voice of its
// own so effects never cut it.
//
// When no audio device can be opened (a server without sound, CI) the sink
// stays installed and does nothing: the audio sources still log every play.
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <cstdint>
#include <memory>
#include <map>
#include <string>

#include "platform/media/audio.h"
#include "platform/media/mixer.h"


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

    // Voices now sounding, not counting those fading out (tests).
    int playing_channels() const;
    bool music_playing() const;
    // Clips synthesised so far.
    int chunks_made() {
        std::lock_guard lock(clips_mutex_);
        return static_cast<int>(clips_.size());
    }
    // Starts making every clip on a thread of its own. The music alone takes a
    // quarter of a second, so the window calls this once its first picture is
    // up; music asked for before then starts when it is made.
    void make_clips();
    // Waits until every clip has been made ahead (tests).
    void wait_for_clips();

    static constexpr int kChannels = Mixer::kMaxEffects + 1;
    static bool is_music(const std::string& clip) { return clip == "bgm" || clip.rfind("bgm_", 0) == 0; }

private:
    Mixer::Clip clip_samples(const std::string& clip);
    Mixer::Clip ready_clip(const std::string& clip);
    void make_clips_ahead();

    struct PendingMusic {
        std::string clip;
        bool loop = false;
        float volume = 1;
        const void* source = nullptr;
    };
    std::mutex clips_mutex_;
    std::optional<PendingMusic> pending_music_;
    std::atomic<bool> closing_{false};
    std::thread maker_;
    bool maker_started_ = false;

    bool open_ = false;
    bool audio_subsystem_ = false;
    std::uint32_t device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, Mixer::Clip> clips_;
};

// A RIFF/WAVE image of 16-bit PCM (for writing recordings and clips out).
std::string wav_image(int rate, int channels, const std::int16_t* samples, std::size_t count);

}  // namespace platform::sdl
