// What the mixer hands the device sample for sample, whatever blocks the
// device asks for: a voice at its volume gives its clip's samples times its
// gain, across the device's blocks and a loop's restart; a clip that does
// not loop fades over its last few milliseconds; silence is silence.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/media/mixer.h"

using platform::Mixer;

namespace {

constexpr int kRate = 44100;

// Values that differ from sample to sample, all under the mixer's knee.
Mixer::Clip ramp(std::size_t n) {
    auto s = std::make_shared<std::vector<float>>(n);
    for (std::size_t i = 0; i < n; ++i) (*s)[i] = 0.5f * std::sin(0.37f * static_cast<float>(i)) + 0.01f;
    return s;
}

// Renders `frames` frames in blocks of the given sizes, in turn; both
// channels must agree. Returns the left channel.
std::vector<float> render(Mixer& mixer, std::size_t frames, const std::vector<int>& blocks) {
    std::vector<float> left;
    std::size_t b = 0;
    while (left.size() < frames) {
        const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(blocks[b++ % blocks.size()]),
                                                             frames - left.size()));
        std::vector<float> out(static_cast<std::size_t>(n) * 2, 1.0f);
        mixer.render(out.data(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(out[2 * static_cast<std::size_t>(i)], out[2 * static_cast<std::size_t>(i) + 1]);
            left.push_back(out[2 * static_cast<std::size_t>(i)]);
        }
    }
    return left;
}

TEST(MixerBlocks, AVoiceAtItsVolumeGivesItsSamplesAcrossBlocksLoopsAndItsEnd) {
    const std::size_t fade_in = static_cast<std::size_t>(Mixer::kFadeIn * kRate) + 2;
    const std::size_t fade_out = static_cast<std::size_t>(Mixer::kFadeOut * kRate);
    const float gain = 0.8f;
    for (const std::vector<int>& blocks : {std::vector<int>{1024}, std::vector<int>{333, 7, 1000}, std::vector<int>{1}}) {
        SCOPED_TRACE(blocks.size() == 1 ? "blocks of " + std::to_string(blocks[0]) : "blocks of mixed sizes");
        {
            // Music, looping: past the fade-in, each sample is the clip's times the gain.
            Mixer mixer(kRate);
            const Mixer::Clip clip = ramp(2500);
            mixer.play(clip, true, gain, true, nullptr);
            const std::vector<float> got = render(mixer, 6000, blocks);
            int wrong = 0;
            for (std::size_t i = fade_in; i < got.size(); ++i)
                wrong += got[i] != (*clip)[i % clip->size()] * gain;
            EXPECT_EQ(wrong, 0) << "the looping music";
        }
        {
            // An effect: the same in its middle, then its last samples fade to nothing, then silence.
            Mixer mixer(kRate);
            const Mixer::Clip clip = ramp(3000);
            mixer.play(clip, false, gain, false, nullptr);
            const std::vector<float> got = render(mixer, 4000, blocks);
            int wrong = 0;
            for (std::size_t i = fade_in; i + fade_out < clip->size(); ++i) wrong += got[i] != (*clip)[i] * gain;
            EXPECT_EQ(wrong, 0) << "the effect's middle";
            for (std::size_t i = clip->size() - fade_out + 1; i < clip->size(); ++i) {
                const float edge = static_cast<float>(clip->size() - i) / static_cast<float>(fade_out);
                EXPECT_FLOAT_EQ(got[i], (*clip)[i] * gain * edge) << i;
                EXPECT_LE(std::fabs(got[i]), std::fabs((*clip)[i] * gain) + 1e-6f);
            }
            for (std::size_t i = clip->size(); i < got.size(); ++i) ASSERT_EQ(got[i], 0.0f) << "after the effect";
            EXPECT_EQ(mixer.sounding(), 0);
        }
    }
    Mixer idle(kRate);
    for (float x : render(idle, 2048, {1024})) ASSERT_EQ(x, 0.0f) << "nothing playing";
}

}  // namespace
