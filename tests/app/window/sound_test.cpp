// The window's sound sink: SDL_mixer playing the synthesised clips, and a
// sink that keeps quiet when there is no audio device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/media/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/sound.h"
#include "platform/media/synth.h"

using namespace platform;
using platform::sdl::SoundSink;

namespace {

// Picks SDL's audio driver by environment variable for the length of a scope. SDL reads the
// variable when audio is opened, so a driver is declared before the sink it is meant for; being
// destroyed in reverse order, the sink is gone before the variable is cleared. The destructor
// removes the variable and does not put back an earlier value.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(Sound, WavImageHeaderDescribesThePcm) {
    const std::int16_t samples[] = {0, 1000, -1000, 32767, -32768, 5};
    // The last argument counts single samples, not stereo frames: 6 samples of 2 bytes make the 12
    // bytes of data behind the 44-byte header.
    const std::string wav = sdl::wav_image(22050, 2, samples, 6);
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, wav.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v = 0;
        std::memcpy(&v, wav.data() + at, 2);
        return v;
    };
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 44 + 12 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(u16(20), 1);       // PCM
    EXPECT_EQ(u16(22), 2);       // channels
    EXPECT_EQ(u32(24), 22050u);  // rate
    // Bytes per second: 22050 frames of 2 channels at 2 bytes each, 88200.
    EXPECT_EQ(u32(28), 22050u * 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 12u);
    std::int16_t back[6];
    std::memcpy(back, wav.data() + 44, 12);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i], samples[i]);
}

TEST(Sound, PlaysAndStopsPerSourceWithMusicOnItsOwnChannel) {
    AudioDriver driver("dummy");
    SoundSink sink;
    ASSERT_TRUE(sink.device_open()) << SDL_GetError();
    EXPECT_EQ(audio_sink(), &sink);
    // Without this wait a play could come before its clip is made, and the channel counts below
    // would depend on timing.
    sink.wait_for_clips();
    // The values are never used: the addresses tell the sources apart when stopping.
    int a = 0, b = 0, music = 0;
    // Looping, so that no clip ends while the test looks.
    sink.play("click", true, 1.0f, &a);
    sink.play("dice", true, 0.5f, &b);
    sink.play("bgm", true, 0.8f, &music);
    EXPECT_EQ(sink.playing_channels(), 3);
    EXPECT_TRUE(sink.music_playing()) << "music plays on its own voice";
    sink.stop(&b);
    EXPECT_EQ(sink.playing_channels(), 2);
    // Many effects at once never take the music's channel.
    for (int i = 0; i < 2 * SoundSink::kChannels; ++i) sink.play("click", true, 1.0f, &a);
    EXPECT_TRUE(sink.music_playing());
    // One stop ends every voice the source still has, however many plays began them; only the
    // music is left.
    sink.stop(&a);
    EXPECT_EQ(sink.playing_channels(), 1);
    sink.stop(&music);
    EXPECT_EQ(sink.playing_channels(), 0);
    // Each clip is synthesised once, ahead of its first play.
    EXPECT_EQ(sink.chunks_made(), static_cast<int>(synth::sound_names().size()));
}

TEST(Sound, MusicAskedForBeforeItIsMadeStartsOnceItIs) {
    AudioDriver driver("dummy");
    {
        SoundSink sink;
        ASSERT_TRUE(sink.device_open());
        int music = 0;
        sink.play("bgm", true, 0.8f, &music);  // at once: still being made
        sink.wait_for_clips();
        EXPECT_TRUE(sink.music_playing());
        sink.stop(&music);
        EXPECT_FALSE(sink.music_playing());
    }
    {
        SoundSink sink;
        int music = 0;
        sink.play("bgm", true, 0.8f, &music);
        sink.stop(&music);  // stopped before it was made: it never starts
        sink.wait_for_clips();
        EXPECT_FALSE(sink.music_playing());
    }
}

TEST(Sound, AnUnknownClipOrNoDeviceNeverBreaksPlaying) {
    {
        AudioDriver driver("dummy");
        SoundSink sink;
        int source = 0;
        // The device is open here, so only the name is at fault. Stopping a source that never got
        // a channel must do no harm either.
        sink.play("no such clip", false, 1.0f, &source);
        EXPECT_EQ(sink.playing_channels(), 0);
        sink.stop(&source);
    }
    {
        AudioDriver driver("no-such-driver");
        SoundSink sink;
        EXPECT_FALSE(sink.device_open());
        int source = 0;
        sink.play("click", true, 1.0f, &source);
        sink.stop(&source);
        EXPECT_EQ(sink.playing_channels(), 0);
    }
    EXPECT_EQ(audio_sink(), nullptr) << "a sink leaves when it is destroyed";
}

TEST(Sound, AudioSourcesPlayThroughTheSinkAndStillLogEachPlay) {
    AudioDriver driver("dummy");
    SoundSink sink;
    Engine engine;
    AudioSource* source = nullptr;
    engine.register_scene(1, [&](Engine& e) { source = &e.create("dice").add<AudioSource>("click");
        source->loop = true;
    });
    engine.load_scene_now(1);
    // Drops whatever loading the scene logged, so that the count at the end covers only the plays
    // below.
    EventLog::instance().clear();
    source->play();
    EXPECT_EQ(sink.playing_channels(), 1);
    source->stop();
    EXPECT_EQ(sink.playing_channels(), 0);
    source->mute = true;
    // This play must leave no log entry either: two calls to play, but one sound counted below.
    source->play();
    EXPECT_EQ(sink.playing_channels(), 0) << "a muted source is silent";
    int sounds = 0;
    for (const auto& entry : EventLog::instance().drain())
        if (entry.kind == LogKind::sound) {
            ++sounds;
            EXPECT_EQ(entry.text, "click @dice");
        }
    EXPECT_EQ(sounds, 1);
}

}  // namespace
