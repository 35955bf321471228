#pragma once
// Audio sources. Headless runs record each audible play in the event log; the
// window front end installs a sink that really plays the synthesised clip.
#include <functional>
#include <string>

#include "platform/core/object.h"

namespace platform {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void play(const std::string& clip, bool loop, float volume, const void* source) = 0;
    virtual void stop(const void* source) = 0;
};
void set_audio_sink(AudioSink* sink);
AudioSink* audio_sink();

class AudioSource : public ComponentOf<AudioSource> {
public:
    LUDO_COMPONENT(AudioSource);
    AudioSource() = default;
    explicit AudioSource(std::string c) : clip(std::move(c)) {}
    AudioSource(const AudioSource& o) : ComponentOf(o), clip(o.clip), mute(o.mute), loop(o.loop), volume(o.volume) {}
    ~AudioSource() override;
    std::string clip;
    bool mute = false;
    bool loop = false;
    float volume = 1;
    bool play_on_awake = false;

    void play();
    void stop();
    bool is_playing() const;
    int plays() const { return plays_; }
    void describe(Fields& f) const override;

protected:
    void awake() override;
    void on_disable() override;

private:
    double started_ = -1;
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace platform
