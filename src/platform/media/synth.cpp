#include "platform/media/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "platform/core/log.h"

namespace platform::synth {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;

// Frequency of a MIDI note number (69 = A4).
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    // Uniform in [-1, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x800000) - 1.0f;
    }
    float uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    std::uint32_t state_;
};

// Two-pole filter (RBJ cookbook); bandpass keeps 0 dB at the centre.
class Biquad {
public:
    void bandpass(double freq, double q) {
        const double w = kTau * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0_ = alpha / a0, b1_ = 0, b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0, a2_ = (1 - alpha) / a0;
    }
    void lowpass(double freq, double q) {
        const double w = kTau * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha, cw = std::cos(w);
        b0_ = (1 - cw) / 2 / a0, b1_ = (1 - cw) / a0, b2_ = (1 - cw) / 2 / a0;
        a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
    }
    float run(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A mono render target; `loop` makes notes that run past the end wrap round
// to the start, so a loop has no seam.
class Track {
public:
    explicit Track(double seconds, bool loop = false)
        : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f), loop_(loop) {}

    std::size_t size() const { return samples_.size(); }
    std::vector<float>& samples() { return samples_; }

    void add(long index, float value) {
        const long n = static_cast<long>(samples_.size());
        if (loop_) index = ((index % n) + n) % n;
        if (index >= 0 && index < n) samples_[static_cast<std::size_t>(index)] += value;
    }
    // Renders `fn(t)` (t in seconds from `start`) for `seconds`.
    void render(double start, double seconds, const std::function<float(double)>& fn) {
        const long first = std::lround(start * kRate);
        const long count = std::lround(seconds * kRate);
        for (long i = 0; i < count; ++i) add(first + i, fn(static_cast<double>(i) / kRate));
    }

private:
    std::vector<float> samples_;
    bool loop_;
};

// Raised-cosine attack, exponential decay, and a short release that always
// ends the note at silence.
double envelope(double t, double attack, double decay, double length, double release = 0.01) {
    if (t < 0 || t >= length) return 0;
    const double a = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
    const double d = std::exp(-std::max(0.0, t - attack) / decay);
    const double left = length - t;
    const double r = left < release ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / release) : 1.0;
    return a * d * r;
}

enum class Voice { bell, marimba, pluck, brass, flute, beep };

// One note; `decay` is the time constant of the fade.
void note(Track& track, double start, double freq, double length, Voice voice, float gain, double decay = 0.3) {
    switch (voice) {
        case Voice::bell: {
            // Slightly inharmonic partials, the upper ones fading first.
            constexpr std::array<double, 5> ratio{1.0, 2.0, 3.01, 4.17, 5.43};
            constexpr std::array<double, 5> amp{1.0, 0.45, 0.25, 0.14, 0.08};
            constexpr std::array<double, 5> speed{1.0, 1.6, 2.4, 3.2, 4.5};
            track.render(start, length, [=](double t) {
                double v = 0;
                for (std::size_t k = 0; k < ratio.size(); ++k) {
                    v += amp[k] * std::sin(kTau * freq * ratio[k] * t) * envelope(t, 0.002, decay / speed[k], length);
                }
                return static_cast<float>(v * gain);
            });
            break;
        }
        case Voice::marimba:
            track.render(start, length, [=](double t) {
                const double body = std::sin(kTau * freq * t) * envelope(t, 0.003, decay, length);
                const double knock = 0.3 * std::sin(kTau * freq * 3.98 * t) * envelope(t, 0.001, decay * 0.12, length);
                return static_cast<float>((body + knock) * gain);
            });
            break;
        case Voice::pluck:
            track.render(start, length, [=](double t) {
                const double e = envelope(t, 0.004, decay, length);
                const double v = std::sin(kTau * freq * t) + 0.35 * std::sin(kTau * 2 * freq * t) * std::exp(-t / (decay * 0.4)) +
                                 0.12 * std::sin(kTau * 3 * freq * t) * std::exp(-t / (decay * 0.25));
                return static_cast<float>(v * e * gain);
            });
            break;
        case Voice::brass:
            // Harmonics that open up with the attack, then a gentle vibrato.
            track.render(start, length, [=](double t) {
                const double e = envelope(t, 0.035, decay, length, 0.08);
                const double bright = 0.35 + 0.65 * std::min(1.0, t / 0.06);
                const double vib = 1.0 + 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3);
                double v = 0;
                for (int k = 1; k <= 10; ++k) {
                    v += std::pow(bright, k - 1) / k * std::sin(kTau * freq * k * vib * t);
                }
                return static_cast<float>(v * e * gain * 0.6);
            });
            break;
        case Voice::flute:
            track.render(start, length, [=](double t) {
                const double e = envelope(t, 0.03, decay, length, 0.05);
                const double vib = 1.0 + 0.003 * std::sin(kTau * 5.0 * t) * std::min(1.0, t / 0.25);
                const double v = std::sin(kTau * freq * vib * t) + 0.18 * std::sin(kTau * 2 * freq * vib * t) +
                                 0.06 * std::sin(kTau * 3 * freq * vib * t);
                return static_cast<float>(v * e * gain);
            });
            break;
        case Voice::beep:
            track.render(start, length, [=](double t) {
                const double e = envelope(t, 0.008, decay, length, 0.03);
                return static_cast<float>((std::sin(kTau * freq * t) + 0.2 * std::sin(kTau * 2 * freq * t)) * e * gain);
            });
            break;
    }
}

// Noise reaches full level at once unlike a sine, so a shorter rise than this
// is heard as a click of its own on top of the sound.
constexpr double kNoiseAttack = 0.002;

// A burst of filtered noise: clicks, rattles and shakers.
void noise_burst(Track& track, double start, double length, double centre, double q, float gain, std::uint32_t seed,
                 double decay) {
    Noise noise(seed);
    Biquad filter;
    filter.bandpass(centre, q);
    track.render(start, length, [&](double t) { return filter.run(noise.next()) * static_cast<float>(envelope(t, kNoiseAttack, decay, length, 0.003) * gain); });
}

// A tone gliding from f0 to f1 with an exponential sweep (pops and thumps).
void sweep(Track& track, double start, double length, double f0, double f1, float gain, double decay) {
    double phase = 0;
    track.render(start, length, [&, f0, f1](double t) {
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += kTau * f / kRate;
        return static_cast<float>(std::sin(phase) * envelope(t, 0.002, decay, length) * gain);
    });
}

// ---------------------------------------------------------------------------

void dice(Track& track) {
    // A die tumbling across the board: hits that come faster, then slow
    // down as it settles, each a plastic click over a soft knock.
    Noise rng(1234);
    double t = 0.0;
    double gap = 0.045;
    for (int hit = 0; hit < 11; ++hit) {
        const float level = hit == 10 ? 0.9f : rng.uniform(0.45f, 1.0f);
        noise_burst(track, t, 0.035, rng.uniform(2600, 4200), 2.5, 1.1f * level, 99u + static_cast<std::uint32_t>(hit), 0.006);
        note(track, t, rng.uniform(1700, 2300), 0.04, Voice::marimba, 0.22f * level, 0.012);
        sweep(track, t, 0.06, 240, 120, 0.45f * level, 0.02);
        gap = hit < 5 ? gap * 0.92 : gap * 1.28;
        t += gap * rng.uniform(0.8f, 1.2f);
    }
}

void six(Track& track) {
    const std::array<int, 4> notes{84, 88, 91, 96};  // C6 E6 G6 C7
    for (std::size_t i = 0; i < notes.size(); ++i) {
        note(track, 0.06 * static_cast<double>(i), midi(notes[i]), 0.9, Voice::bell, 0.5f, 0.35);
    }
    note(track, 0.24, midi(103), 0.5, Voice::bell, 0.12f, 0.15);
}

void hop(Track& track) {
    sweep(track, 0.0, 0.07, 620, 330, 0.8f, 0.025);
    noise_burst(track, 0.0, 0.015, 3000, 1.5, 0.15f, 7, 0.003);
}

void capture(Track& track) {
    // A whoosh of wind that swings up, then a knock as the pawn is sent home.
    Noise noise(4321);
    Biquad band;
    const double whoosh = 0.32;
    track.render(0.0, whoosh, [&](double t) {
        if (static_cast<long>(t * kRate) % 32 == 0) band.bandpass(400.0 * std::pow(7.0, t / whoosh), 1.4);
        const double e = std::sin(std::numbers::pi * t / whoosh);
        return band.run(noise.next()) * static_cast<float>(e * e * 0.9);
    });
    sweep(track, 0.26, 0.16, 150, 55, 0.95f, 0.06);
    noise_burst(track, 0.26, 0.05, 900, 1.2, 0.5f, 17, 0.012);
    sweep(track, 0.36, 0.14, 130, 50, 0.6f, 0.05);
}

void home(Track& track) {
    const std::array<int, 5> notes{72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double t = 0.085 * static_cast<double>(i);
        note(track, t, midi(notes[i]), 0.9 - t, Voice::marimba, 0.5f, 0.3);
        note(track, t, midi(notes[i] + 12), 0.6 - t * 0.5, Voice::bell, 0.12f, 0.2);
    }
}

void win(Track& track) {
    // Ta-ta-ta-taaa, then a sparkle over the held chord.
    const std::array<int, 3> pickup{67, 72, 76};  // G4 C5 E5
    for (std::size_t i = 0; i < pickup.size(); ++i) note(track, 0.13 * static_cast<double>(i), midi(pickup[i]), 0.14, Voice::brass, 0.35f, 0.4);
    for (int n : {72, 76, 79, 84}) note(track, 0.40, midi(n), 1.08, Voice::brass, 0.22f, 1.2);
    note(track, 0.40, midi(48), 1.08, Voice::pluck, 0.35f, 0.6);
    for (int i = 0; i < 6; ++i) note(track, 0.55 + 0.07 * i, midi(91 + (i % 3) * 5), 0.5, Voice::bell, 0.08f, 0.18);
}

void click(Track& track) {
    noise_burst(track, 0.0, 0.02, 4500, 1.8, 0.5f, 3, 0.003);
    note(track, 0.0, 1900, 0.025, Voice::marimba, 0.5f, 0.006);
}

void coin(Track& track) {
    note(track, 0.0, midi(83), 0.12, Voice::bell, 0.45f, 0.08);   // B5
    note(track, 0.075, midi(88), 0.55, Voice::bell, 0.55f, 0.25);  // E6
    noise_burst(track, 0.075, 0.03, 7000, 2, 0.12f, 5, 0.006);
}

void firstout(Track& track) {
    // A pawn springing out of its yard: an upward pop and a glint.
    sweep(track, 0.0, 0.16, 280, 900, 0.8f, 0.08);
    noise_burst(track, 0.0, 0.02, 2500, 1.5, 0.2f, 11, 0.004);
    note(track, 0.12, midi(91), 0.35, Voice::bell, 0.25f, 0.12);
}

void cracker(Track& track) {
    // A party popper: the bang, then confetti crackling down.
    Noise noise(2024);
    Biquad low;
    low.lowpass(2500, 0.8);
    track.render(0.0, 0.12, [&](double t) { return low.run(noise.next()) * static_cast<float>(envelope(t, 0.001, 0.03, 0.12) * 1.2); });
    sweep(track, 0.0, 0.12, 160, 60, 0.9f, 0.04);
    Noise rng(77);
    for (int i = 0; i < 28; ++i) {
        const double t = 0.1 + 0.7 * std::pow(rng.uniform(0, 1), 1.6);
        noise_burst(track, t, 0.012, rng.uniform(3000, 8000), 3, rng.uniform(0.1f, 0.35f), 300u + static_cast<std::uint32_t>(i), 0.003);
    }
    for (int i = 0; i < 4; ++i) note(track, 0.12 + 0.09 * i, midi(96 + (i % 2) * 4), 0.3, Voice::bell, 0.1f, 0.1);
}

void shuffle(Track& track) {
    // Cups sliding over the table, one swish per swap, with a soft bump.
    Noise noise(555);
    Biquad band;
    for (int i = 0; i < 4; ++i) {
        const double start = 0.3 * i, length = 0.26;
        track.render(start, length, [&, i](double t) {
            if (static_cast<long>(t * kRate) % 32 == 0) band.bandpass(700.0 + 900.0 * std::sin(std::numbers::pi * t / length) + 150.0 * i, 1.1);
            const double e = std::sin(std::numbers::pi * t / length);
            return band.run(noise.next()) * static_cast<float>(e * e * 0.7);
        });
        sweep(track, start + length - 0.05, 0.06, 200, 120, 0.3f, 0.02);
    }
}

void countdown(Track& track) { note(track, 0.0, 880, 0.16, Voice::beep, 0.8f, 0.2); }

void error(Track& track) {
    for (int i = 0; i < 2; ++i) {
        const double f = i == 0 ? 330 : 247;
        track.render(0.16 * i, 0.15, [f](double t) {
            double v = 0;
            for (int k = 1; k <= 7; k += 2) v += std::sin(kTau * f * k * t) / k;  // hollow, square-like
            return static_cast<float>(v * envelope(t, 0.006, 0.2, 0.15, 0.03) * 0.6);
        });
    }
}

// The background tune: a light four-chord loop in C major. Every part stops
// before the loop point, so the seam falls in a breath of near-silence and
// the wrap-around catches the last few tails.
constexpr double kBeat = 60.0 / 110.0;
constexpr int kBars = 6;
constexpr double kLoopSeconds = kBeat * 4 * kBars;

void bgm(Track& track) {
    // Chords by bar: C, Am, F, G, F, G (which leads back into C at the top).
    const std::array<std::array<int, 3>, kBars> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, kBars> roots{36, 33, 29, 31, 29, 31};
    // Melody as (beat, MIDI note, length in beats); a pentatonic tune.
    struct MelodyNote {
        double beat;
        int midi;
        double beats;
    };
    const std::array<MelodyNote, 20> melody{{
        {0, 76, 1}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 72, 1},
        {4, 72, 1.5}, {5.5, 74, 0.5}, {6, 76, 2},
        {8, 77, 1}, {9, 76, 0.5}, {9.5, 74, 0.5}, {10, 72, 2},
        {12, 74, 1}, {13, 76, 1}, {14, 79, 2},
        {16, 81, 1}, {17, 79, 1}, {18, 76, 2},
        {20, 74, 1.5}, {21.5, 71, 1.5},
    }};
    const double end_of_parts = kLoopSeconds - kBeat * 0.5;
    const auto clip = [&](double start, double length) { return std::max(0.0, std::min(length, end_of_parts - start)); };
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 4 * kBeat;
        for (int beat : {0, 2}) {
            const int n = roots[static_cast<std::size_t>(bar)] + (beat == 2 ? 7 : 0);
            const double s = t0 + beat * kBeat;
            if (const double len = clip(s, kBeat * 1.8); len > 0.05) note(track, s, midi(n), len, Voice::pluck, 0.42f, 0.35);
        }
        for (int eighth = 1; eighth < 8; eighth += 2) {
            const double s = t0 + eighth * kBeat * 0.5;
            for (int n : chords[static_cast<std::size_t>(bar)]) {
                if (const double len = clip(s, kBeat * 0.9); len > 0.05) note(track, s, midi(n), len, Voice::marimba, 0.09f, 0.18);
            }
        }
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const double s = t0 + sixteenth * kBeat * 0.25;
            const float accent = sixteenth % 4 == 2 ? 0.09f : 0.04f;
            if (const double len = clip(s, 0.05); len > 0.02) noise_burst(track, s, len, 8000, 1.0, accent, 500u + static_cast<std::uint32_t>(bar * 16 + sixteenth), 0.012);
        }
    }
    for (const MelodyNote& m : melody) {
        const double s = m.beat * kBeat;
        if (const double len = clip(s, m.beats * kBeat * 0.95); len > 0.05) note(track, s, midi(m.midi), len, Voice::flute, 0.24f, 0.9);
    }
}

struct SoundDef {
    double seconds;
    bool loop;
    float peak;  // normalised peak, as a fraction of full scale
    void (*make)(Track&);
};

const std::map<std::string, SoundDef>& sounds() {
    static const std::map<std::string, SoundDef> table{
        {"dice", {0.62, false, 0.8f, dice}},        {"six", {1.0, false, 0.8f, six}},
        {"hop", {0.09, false, 0.7f, hop}},          {"capture", {0.55, false, 0.85f, capture}},
        {"home", {0.95, false, 0.8f, home}},        {"win", {1.55, false, 0.85f, win}},
        {"click", {0.035, false, 0.6f, click}},     {"coin", {0.65, false, 0.8f, coin}},
        {"bgm", {kLoopSeconds, true, 0.55f, bgm}},  {"countdown", {0.2, false, 0.75f, countdown}},
        {"error", {0.34, false, 0.75f, error}},    {"firstout", {0.5, false, 0.75f, firstout}},
        {"cracker", {0.95, false, 0.85f, cracker}}, {"shuffle", {1.25, false, 0.7f, shuffle}},
    };
    return table;
}

}  // namespace

Pcm make_sound(const std::string& name) {
    const auto it = sounds().find(name);
    if (it == sounds().end()) {
        log_error("synth: unknown sound '" + name + "'");
        return {};
    }
    const SoundDef& def = it->second;
    Track track(def.seconds, def.loop);
    def.make(track);
    std::vector<float>& s = track.samples();
    if (!def.loop) {
        // A few milliseconds of fade at each end guarantee silence there.
        const std::size_t fade = std::min<std::size_t>(s.size() / 4, kRate / 400);
        for (std::size_t i = 0; i < fade; ++i) {
            const float g = 0.5f - 0.5f * std::cos(static_cast<float>(std::numbers::pi) * static_cast<float>(i) / static_cast<float>(fade));
            s[i] *= g;
            s[s.size() - 1 - i] *= g;
        }
    }
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    const float gain = peak > 0 ? def.peak / peak : 0.0f;
    Pcm pcm;
    pcm.samples.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

std::vector<std::string> sound_names() {
    std::vector<std::string> names;
    for (const auto& entry : sounds()) names.push_back(entry.first);
    return names;
}

}  // namespace platform::synth
