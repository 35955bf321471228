/*
 * Keeps each source's playing state against the engine clock and passes plays and stops to one
 * global sink, when set. The source's address ties a stop to its play.
 */
#include "platform/media/audio.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

namespace {
AudioSink* g_sink = nullptr;
}

void set_audio_sink(AudioSink* sink) { g_sink = sink; }
AudioSink* audio_sink() { return g_sink; }

AudioSource::~AudioSource() {
    if (playing_ && g_sink) g_sink->stop(this);
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

void AudioSource::play() {
    started_ = object().engine().time();
    playing_ = true;
    // A muted source still counts as playing, but is not counted, logged or heard.
    if (mute) return;
    ++plays_;
    log_event(LogKind::sound, clip + " @" + object().name());
    if (g_sink) g_sink->play(clip, loop, volume, this);
}

void AudioSource::stop() {
    if (playing_ && g_sink) g_sink->stop(this);
    playing_ = false;
}

// Without loop, playing lasts one second of engine time, whatever the clip.
bool AudioSource::is_playing() const { return playing_ && (loop || object().engine().time() - started_ < 1.0); }

void AudioSource::on_disable() { stop(); }

void AudioSource::describe(Fields& f) const { f("clip", clip)("mute", mute)("loop", loop)("plays", plays_); }

}  // namespace platform
