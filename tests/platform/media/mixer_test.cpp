// What the mixer hands the audio device: no step between neighbouring
// samples where a sound starts, stops, gives way or piles up on others (a
// step is heard as a click), and nothing ever pinned at full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/media/mixer.h"
#include "platform/media/synth.h"

using platform::Mixer;

namespace {

constexpr int kRate = 44100;

// A low tone starting at its crest: anything that starts or stops it without
// a fade steps the output by nearly its whole height, while the tone itself
// never moves more than about 0.013 from one sample to the next.
Mixer::Clip probe(double seconds = 1.0, float height = 0.9f) {
    auto s = std::make_shared<std::vector<float>>(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s->size(); ++i)
        (*s)[i] = height * static_cast<float>(std::cos(2 * std::numbers::pi * 100.0 * static_cast<double>(i) / kRate));
    return s;
}

Mixer::Clip game_sound(const std::string& name) {
    const platform::synth::Pcm pcm = platform::synth::make_sound(name);
    auto s = std::make_shared<std::vector<float>>(pcm.samples.size());
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) (*s)[i] = static_cast<float>(pcm.samples[i]) / 32768.0f;
    return s;
}

// The left channel of `frames` frames, rendered in device-sized blocks.
std::vector<float> render(Mixer& m, int frames) {
    std::vector<float> out, block(2 * 1024);
    for (int done = 0; done < frames; done += 1024) {
        const int n = std::min(1024, frames - done);
        m.render(block.data(), n);
        for (int i = 0; i < n; ++i) out.push_back(block[static_cast<std::size_t>(2 * i)]);
    }
    return out;
}

float largest_step(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float step = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

struct Scenario {
    const char* name;
    // Runs the scenario and returns everything mixed.
    std::function<std::vector<float>(Mixer&)> run;
};

int a, b, c;  // sources

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> table{
        {"an effect starts", [](Mixer& m) {
             auto out = render(m, 300);
             m.play(probe(), false, 1.0f, false, &a);
             auto more = render(m, 4000);
             out.insert(out.end(), more.begin(), more.end());
             return out;
         }},
        {"the music starts", [](Mixer& m) {
             m.play(probe(), true, 1.0f, true, &a);
             return render(m, 4000);
         }},
        {"an effect is stopped at its loudest", [](Mixer& m) {
             m.play(probe(), true, 1.0f, false, &a);
             auto out = render(m, kRate / 10);  // 0.1 s: the tone is at a crest
             m.stop(&a);
             auto more = render(m, 2000);
             out.insert(out.end(), more.begin(), more.end());
             return out;
         }},
        {"new music replaces the old", [](Mixer& m) {
             m.play(probe(), true, 1.0f, true, &a);
             auto out = render(m, kRate / 10);
             m.play(probe(), true, 1.0f, true, &b);
             auto more = render(m, 4000);
             out.insert(out.end(), more.begin(), more.end());
             return out;
         }},
        {"the oldest effect gives way to one more", [](Mixer& m) {
             m.play(probe(1.0, 0.5f), true, 1.0f, false, &a);
             for (int i = 1; i < Mixer::kMaxEffects; ++i) m.play(probe(1.0, 0.0f), true, 1.0f, false, &b);
             auto out = render(m, kRate / 10);
             m.play(probe(1.0, 0.0f), true, 1.0f, false, &c);
             auto more = render(m, 2000);
             out.insert(out.end(), more.begin(), more.end());
             return out;
         }},
        {"a clip that ends loud plays to its end", [](Mixer& m) {
             m.play(probe(0.05), false, 1.0f, false, &a);
             return render(m, kRate / 5);
         }},
        {"everything stops at once", [](Mixer& m) {
             m.play(probe(), true, 0.5f, true, &a);
             m.play(probe(), true, 0.4f, false, &b);
             auto out = render(m, kRate / 10);
             m.stop_all();
             auto more = render(m, 2000);
             out.insert(out.end(), more.begin(), more.end());
             return out;
         }},
    };
    return table;
}

class MixedEvents : public ::testing::TestWithParam<Scenario> {};

TEST_P(MixedEvents, NeverStepTheOutput) {
    Mixer m(kRate);
    std::vector<float> out{0.0f};  // the silence before the stream
    const std::vector<float> mixed = GetParam().run(m);
    ASSERT_FALSE(mixed.empty());
    out.insert(out.end(), mixed.begin(), mixed.end());
    // The tone's own movement plus a 2 ms fade of its full height.
    EXPECT_LT(largest_step(out), 0.035f) << GetParam().name;
    if (m.sounding() == 0) {
        EXPECT_LT(std::fabs(out.back()), 1e-6f) << "what has stopped is silent";
    }
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixedEvents, ::testing::ValuesIn(scenarios()), [](const auto& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

TEST(Mixer, EffectsPiledOnTheMusicBendInsteadOfClipping) {
    Mixer m(kRate);
    m.play(probe(), true, 1.0f, true, &a);
    for (int i = 0; i < 8; ++i) m.play(probe(), true, 1.0f, false, &b);  // nine crests together
    const std::vector<float> out = render(m, kRate / 5);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f) << "never pinned at full scale";
    EXPECT_GT(peak, 0.9f);
    // The knee never steepens the sum: nine tones move at most nine times one.
    EXPECT_LT(largest_step(out), 9 * 0.035f);
    for (float x : {0.0f, 0.5f, 0.7f, 0.9f, 2.0f, 50.0f}) {
        EXPECT_LE(std::fabs(Mixer::soft_clip(x)), 1.0f);
        EXPECT_FLOAT_EQ(Mixer::soft_clip(-x), -Mixer::soft_clip(x));
    }
    EXPECT_FLOAT_EQ(Mixer::soft_clip(0.5f), 0.5f) << "quiet sound passes untouched";
}

// The game's own sounds as a game plays them: the roll over the music, the
// six chime over its tail, a capture and hops, the roll cut short by a new
// roll. Where each starts or ends, the mix moves no more than the sounds do
// on their own.
TEST(Mixer, GameSoundsStartAndEndWithoutAStep) {
    struct Cue {
        int at;  // frame
        const char* clip;
        bool stop_previous_roll;
    };
    const std::vector<Cue> cues{{0, "bgm", false},        {2000, "dice", false},    {20000, "six", false},
                                {26000, "dice", true},    {30000, "capture", false}, {34000, "hop", false},
                                {37000, "hop", false},    {40000, "coin", false},    {43000, "home", false}};
    float own = 0;  // the largest step any of the sounds has on its own, at the gain it plays with
    for (const Cue& cue : cues) own = std::max(own, largest_step(*game_sound(cue.clip)) * (cue.at ? 0.6f : 0.5f));

    Mixer m(kRate);
    std::vector<float> out;
    int roll = 0, other = 0, music = 0;
    std::vector<std::size_t> events;
    for (const Cue& cue : cues) {
        std::vector<float> more = render(m, cue.at - static_cast<int>(out.size()));
        out.insert(out.end(), more.begin(), more.end());
        events.push_back(out.size());
        const std::string clip = cue.clip;
        if (cue.stop_previous_roll) m.stop(&roll);
        if (clip == "bgm") m.play(game_sound(clip), true, 0.5f, true, &music);
        else m.play(game_sound(clip), false, 0.6f, false, clip == "dice" ? static_cast<void*>(&roll) : &other);
    }
    std::vector<float> tail = render(m, kRate);
    out.insert(out.end(), tail.begin(), tail.end());
    m.stop(&music);
    events.push_back(out.size());
    tail = render(m, 2000);
    out.insert(out.end(), tail.begin(), tail.end());

    const std::size_t window = kRate / 500;  // 2 ms either side
    for (std::size_t at : events) {
        EXPECT_LE(largest_step(out, at > window ? at - window : 0, at + window), own * 1.5f + 0.01f)
            << "a step at frame " << at;
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f);
    EXPECT_LT(std::fabs(out.back()), 1e-6f);
}

}  // namespace
