#pragma once
// What the window picture tests share: the process state they clear between
// windows, the window they open, the frames they step, the taps and the
// pictures they take and compare. The window, its options and its view come
// in as template parameters: the fixtures stay below the SDL layer, and only
// the window tests, which may use it, name those types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ads/AdMobBannerAd.h"
#include "game/ads/admob.h"
#include "game/menu/menusetresolution.h"
#include "game/social/FacebookScript.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/device.h"
#include "platform/standins/ads.h"
#include "platform/standins/social.h"
#include "support/display.h"
#include "support/pixels.h"

namespace testsupport {

// The stand-ins and the components keep state for the whole process, and one
// test binary opens many windows: each starts from what a fresh program has.
// `ad_components`: false leaves the ad components' own state as it is, for
// tests that never show an ad component.
inline void reset_window_process(bool ad_components = true) {
    platform::Ads::instance().reset();
    platform::Social::instance().reset();
    if (ad_components) {
        admob::reset_process_state();
        AdMobBannerAd::reset_process_state();
    }
    FacebookScript::reset_process_state();
    menusetresolution::reset_process_state();
}

// The player's files in `data`, no real web service, no resolution probe, a
// quiet log: run before the engine is made, so it starts on them.
inline std::filesystem::path prepare_window_process(const std::filesystem::path& data, bool ad_components = true) {
    reset_window_process(ad_components);
    platform::Device::instance().set_data_dir(data.string());
    platform::Settings::set("web_base", "http://127.0.0.1:1");
    platform::Settings::set(menusetresolution::kProbeSetting, "");
    platform::EventLog::instance().set_echo(false);
    return data;
}

inline void end_window_process(bool ad_components = true) {
    reset_window_process(ad_components);
    platform::Settings::reset();
    platform::Device::instance().set_data_dir("");
}

inline platform::EngineOptions windowed_engine(unsigned seed) {
    platform::EngineOptions o;
    o.headless = false;
    o.seed = seed;
    return o;
}

// Silent: the tests run side by side, and no test listens.
template <class WindowOptions>
WindowOptions window_options(int width, int height) {
    WindowOptions w;
    w.width = width;
    w.height = height;
    w.sound = false;
    return w;
}

// `settle_ads`: the ad stand-in's pending work done before each frame, as
// the program's main loop does it.
inline void run_frames(platform::Engine& engine, double seconds, bool settle_ads = false) {
    for (double t = 0; t + 1e-9 < seconds; t += platform::kFixedStep) {
        if (settle_ads) platform::Ads::instance().settle();
        engine.step(platform::kFixedStep);
    }
}

// `then` (the frames after the tap) runs only when the tap was made.
template <class Then>
void tap_named(platform::Engine& engine, const std::string& name, Then&& then) {
    platform::GameObject* o = engine.find(name);
    ASSERT_NE(o, nullptr) << name;
    engine.tap(*o);
    then();
}

// Drawn and read back from the file the window saves, so the picture is the
// one a person would look at.
template <class Window>
Picture quiet_shot(Window& window, const TempDir& dir, const std::string& name) {
    window.draw_now();
    const std::string path = dir.file(name);
    EXPECT_TRUE(window.save_screenshot(path)) << name;
    return load_png(path);
}

template <class Window>
Picture shoot(Window& window, const TempDir& dir, const std::string& name) {
    window.draw_now();
    const std::string path = dir.file(name);
    EXPECT_TRUE(window.save_screenshot(path)) << name;
    keep_screenshot(path, name);
    return load_png(path);
}

// Where two pictures differ (inclusive pixel bounds), and how many pixels do.
struct Change {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

inline Change difference(const Picture& a, const Picture& b) {
    Change c;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) <= 24) continue;
            ++c.count;
            c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x);
            c.y0 = std::min(c.y0, y), c.y1 = std::max(c.y1, y);
        }
    return c;
}

// A box of window pixels, inclusive.
struct PixelBox {
    int x0, y0, x1, y1;
};

// Where an object's rectangle is drawn, in the window's pixels, shrunk by
// `inset` on each side.
template <class CanvasView>
PixelBox drawn_box(const CanvasView& view, const platform::GameObject* o, const std::string& name, int inset = 0) {
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {0, 0, 0, 0};
    const platform::Vec2 a = view.to_pixels(o->world_matrix().apply(-o->size.x / 2, -o->size.y / 2));
    const platform::Vec2 b = view.to_pixels(o->world_matrix().apply(o->size.x / 2, o->size.y / 2));
    return {static_cast<int>(std::min(a.x, b.x)) + inset, static_cast<int>(std::min(a.y, b.y)) + inset,
            static_cast<int>(std::max(a.x, b.x)) - inset, static_cast<int>(std::max(a.y, b.y)) - inset};
}

// The pixels where `name` is drawn: the box of what changes in the picture
// when it is hidden. `alone`: its children hidden in both pictures, so the
// box is its own picture's. `shot` takes a picture under a file name.
template <class Shot>
PixelBox ink_box(platform::Engine& engine, Shot&& shot, const std::string& name, bool alone) {
    platform::GameObject* o = engine.find_any(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {0, 0, 0, 0};
    std::vector<platform::GameObject*> children;
    if (alone)
        for (auto& c : o->children())
            if (c->active_self()) children.push_back(c.get());
    for (platform::GameObject* c : children) c->set_active(false);
    const Picture with = shot("ink_with.png");
    o->set_active(false);
    const Picture without = shot("ink_without.png");
    o->set_active(true);
    for (platform::GameObject* c : children) c->set_active(true);
    PixelBox box{with.w, with.h, -1, -1};
    for (int y = 0; y < std::min(with.h, without.h); ++y)
        for (int x = 0; x < std::min(with.w, without.w); ++x) {
            const Rgba a = with.at(x, y), b = without.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
        }
    return box;
}

}  // namespace testsupport
