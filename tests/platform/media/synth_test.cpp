#include "platform/media/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace synth = platform::synth;

namespace {

constexpr int kFullScale = 32767;

int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i, ++n) sum += static_cast<double>(s[i]) * s[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

struct Expected {
    const char* name;
    double min_seconds, max_seconds;
};
// Lengths the game relies on: a hop plays per square while a pawn walks, the
// die's rattle covers its 0.55 s roll, and the music loops for minutes.
const std::vector<Expected> kSounds{
    {"dice", 0.4, 0.8},  {"six", 0.3, 1.5},   {"hop", 0.03, 0.15},  {"capture", 0.2, 1.0},
    {"home", 0.4, 1.5},  {"win", 1.2, 2.0},   {"click", 0.01, 0.1}, {"coin", 0.2, 1.0},
    {"bgm", 8.0, 16.0},  {"countdown", 0.08, 0.5}, {"error", 0.15, 0.8}, {"firstout", 0.1, 0.8},
    {"cracker", 0.3, 1.5}, {"shuffle", 0.5, 2.0},
};

}  // namespace

TEST(Synth, EverySoundTheGamePlaysIsListed) {
    const std::vector<std::string> names = synth::sound_names();
    const std::set<std::string> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size());
    for (const Expected& e : kSounds) EXPECT_TRUE(listed.count(e.name)) << e.name;
}

TEST(Synth, EverySoundIsAudibleUnclippedAndFramedBySilence) {
    for (const std::string& name : synth::sound_names()) {
        SCOPED_TRACE(name);
        const synth::Pcm pcm = synth::make_sound(name);
        ASSERT_EQ(pcm.rate, 44100);
        ASSERT_EQ(pcm.channels, 1);
        ASSERT_GT(pcm.samples.size(), 400u);
        const auto& s = pcm.samples;
        const int top = peak(s, 0, s.size());
        EXPECT_GT(top, kFullScale / 4) << "too quiet";
        EXPECT_LT(top, kFullScale * 98 / 100) << "clipped or at full scale";
        EXPECT_GT(rms(s, 0, s.size()), top / 40.0) << "a lone spike, not a sound";
        // Silence at both ends, ramping in and out: no click when it starts
        // or stops (a fast attack of a few milliseconds is fine).
        const std::size_t edge = 9;  // 0.2 ms
        EXPECT_LT(std::abs(static_cast<int>(s.front())), kFullScale / 200);
        EXPECT_LT(std::abs(static_cast<int>(s.back())), kFullScale / 200);
        EXPECT_LT(peak(s, 0, edge), kFullScale / 100) << "starts abruptly";
        EXPECT_LT(peak(s, s.size() - edge, s.size()), kFullScale / 100) << "stops abruptly";
    }
}

TEST(Synth, LengthsSuitWhereTheyPlay) {
    for (const Expected& e : kSounds) {
        const synth::Pcm pcm = synth::make_sound(e.name);
        const double seconds = static_cast<double>(pcm.samples.size()) / pcm.rate;
        EXPECT_GE(seconds, e.min_seconds) << e.name;
        EXPECT_LE(seconds, e.max_seconds) << e.name;
    }
}

TEST(Synth, MusicLoopsWithoutASeam) {
    const synth::Pcm pcm = synth::make_sound("bgm");
    const auto& s = pcm.samples;
    ASSERT_GT(s.size(), 1000u);
    // Played end to end, the last sample runs into the first like any two
    // neighbours: the jump is no bigger than ordinary steps in the tune.
    int largest_step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), std::max(64, largest_step / 8));
    // The seam falls in a breath between bars: the tail is quiet and the
    // downbeat after it rises from silence.
    const double whole = rms(s, 0, s.size());
    EXPECT_LT(rms(s, s.size() - 441, s.size()), whole * 0.5);
    EXPECT_LT(rms(s, 0, 44), whole * 0.5);
    // And the tune is actually playing for most of its length.
    int quiet_windows = 0, windows = 0;
    for (std::size_t i = 0; i + 4410 <= s.size(); i += 4410, ++windows) quiet_windows += rms(s, i, i + 4410) < whole * 0.1 ? 1 : 0;
    EXPECT_LE(quiet_windows, windows / 10);
}

TEST(Synth, SoundsAreDeterministicAndDistinct) {
    std::set<std::vector<std::int16_t>> seen;
    for (const std::string& name : synth::sound_names()) {
        const synth::Pcm a = synth::make_sound(name);
        EXPECT_EQ(a.samples, synth::make_sound(name).samples) << name;
        EXPECT_TRUE(seen.insert(a.samples).second) << name << " is a copy of another sound";
    }
}

TEST(Synth, AnUnknownNameIsLoggedAndSilent) {
    platform::EventLog::instance().clear();
    const synth::Pcm pcm = synth::make_sound("no_such_sound");
    EXPECT_TRUE(pcm.samples.empty());
    bool logged = false;
    for (const auto& entry : platform::EventLog::instance().snapshot()) {
        logged |= entry.kind == platform::LogKind::error && entry.text.find("no_such_sound") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}
