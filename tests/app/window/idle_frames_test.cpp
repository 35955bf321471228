// The real window's loop while a screen sits idle with a timer ticking (as
// the menu's network probe ticks): frames that change nothing present no
// picture, a change that a timed call writes straight into a component's
// fields is on the window in its frame, and a reply from another thread
// wakes the sleeping loop whether or not a request is counted in flight.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/main_queue.h"
#include "platform/services/device.h"
#include "platform/services/net_probe.h"
#include "platform/sdl/window.h"
#include "platform/ui/ui.h"
#include "support/display.h"
#include "support/free_port.h"
#include "support/pixels.h"
#include "support/window_fixture.h"

using namespace platform;
using platform::sdl::Window;
using platform::sdl::WindowOptions;
using testsupport::Picture;

namespace {

// Runs `on_tick` from a repeating timed call, twenty times a second.
class Ticker : public ComponentOf<Ticker> {
public:
    LUDO_COMPONENT(Ticker);
    std::function<void(int)> on_tick;
    int ticks = 0;

protected:
    void start() override {
        invoke_repeating("tick", 0.05, 0.05, [this] {
            ++ticks;
            if (on_tick) on_tick(ticks);
        });
    }
};

Ticker* build_ticking_scene(Engine& e) {
    GameObject& canvas = e.create("Canvas");
    canvas.size = {kCanvasWidth, kCanvasHeight};
    canvas.add<Image>().sprite = "bg_menu";
    GameObject& button = e.create("button", &canvas);
    button.set_local_position(0, 300);
    button.size = {700, 220};
    button.add<Image>().color = {0.9f, 0.6f, 0.1f, 1};
    button.add<Button>();
    GameObject& label = e.create("label", &button);
    label.size = {640, 180};
    auto& text = label.add<Text>();
    text.text = "Play";
    text.color = {1, 1, 1, 1};
    GameObject& tile = e.create("tile", &canvas);
    tile.set_local_position(0, -500);
    tile.size = {400, 400};
    tile.add<Image>().color = {0.2f, 0.4f, 0.9f, 1};
    return &canvas.add<Ticker>();
}

Picture shown(Window& window) {
    Picture p;
    EXPECT_TRUE(window.read_shown(p.rgba, p.w, p.h));
    return p;
}

Picture drawn_afresh(Window& window) {
    Picture p;
    EXPECT_TRUE(window.picture(p.rgba, p.w, p.h));
    return p;
}

TEST(WindowIdle, AFrameThatChangesNothingDrawsNothingAndAChangeIsOnTheWindowInItsFrame) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    Engine engine(testsupport::windowed_engine(1));
    Ticker* ticker = nullptr;
    engine.register_scene(1, [&](Engine& e) { ticker = build_ticking_scene(e); });
    WindowOptions o = testsupport::window_options<WindowOptions>(270, 600);
    o.quit_after = 0.4;  // each run of the loop: some eight ticks
    Window window(engine, o);
    ASSERT_TRUE(window.ok()) << window.error();
    engine.load_scene_now(1);
    ASSERT_EQ(window.run(), 0);  // the first picture
    ASSERT_NE(ticker, nullptr);

    auto field = [&](const char* name) { return engine.find_any(name); };
    struct Case {
        const char* what;
        std::function<void()> change;  // written at the third tick, as game code writes it
    };
    const Case cases[] = {
        {"nothing changes", nullptr},
        {"the button stops taking taps", [&] { field("button")->get<Button>()->interactable = false; }},
        {"the label's words", [&] { field("label")->get<Text>()->text = "Wait"; }},
        {"a picture's colour", [&] { field("tile")->get<Image>()->color = {0.9f, 0.1f, 0.1f, 1}; }},
        {"an object moved", [&] { field("tile")->set_local_position(150, -500); }},
        {"an object hidden", [&] { field("tile")->set_active(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture before = shown(window);
        const long long steps = window.stats().steps, presents = window.stats().presents;
        ticker->ticks = 0;
        ticker->on_tick = [&](int tick) {
            if (tick == 3 && c.change) c.change();
        };
        ASSERT_EQ(window.run(), 0);
        ticker->on_tick = nullptr;
        EXPECT_GE(window.stats().steps - steps, 5) << "each tick ran a frame";
        if (!c.change) {
            EXPECT_EQ(window.stats().presents, presents) << "frames that change nothing present no picture";
        } else {
            EXPECT_GE(window.stats().presents, presents + 1);
        }
        const Picture now = shown(window);
        EXPECT_EQ(testsupport::difference(now, drawn_afresh(window)).count, 0)
            << "the window shows what the scene is now, not an older picture";
        EXPECT_EQ(testsupport::difference(before, now).count > 0, c.change != nullptr);
    }
}

// A reply posted by another thread while the loop sleeps with nothing due
// is taken at once: a plain post, a request counted in flight (the loop then
// waits a frame's time before it watches for posts), and the network probe
// itself against a port where nothing listens.
TEST(WindowIdle, AReplyWakesTheSleepingLoopWithOrWithoutARequestInFlight) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    struct Case {
        const char* what;
        bool counted;  // a request in flight, as the HTTP client counts them
        bool probe;    // the real probe's refused request instead of a thread of the test's
    };
    const Case cases[] = {
        {"a post from a thread", false, false},
        {"a post for a request in flight", true, false},
        {"the network probe's refused request", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine(testsupport::windowed_engine(1));
        engine.register_scene(1, [](Engine& e) {
            GameObject& canvas = e.create("Canvas");
            canvas.size = {kCanvasWidth, kCanvasHeight};
            canvas.add<Image>().sprite = "bg_menu";
        });
        WindowOptions o = testsupport::window_options<WindowOptions>(270, 600);
        o.quit_after = 60;  // a bound for a reply that never wakes the loop
        Window window(engine, o);
        ASSERT_TRUE(window.ok()) << window.error();
        engine.load_scene_now(1);
        double taken_at = -1;
        std::thread worker;
        if (c.probe) {
            const std::string url = "http://127.0.0.1:" + std::to_string(testsupport::free_port()) + "/probe";
            NetProbe::instance().reset();
            ASSERT_TRUE(NetProbe::instance().start(url, [&](bool connected) {
                EXPECT_FALSE(connected);
                taken_at = engine.time();
                Device::instance().quit();
            }));
        } else {
            if (c.counted) MainQueue::instance().begin_outstanding();
            worker = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                MainQueue::instance().post([&] {
                    taken_at = engine.time();
                    Device::instance().quit();
                });
                if (c.counted) MainQueue::instance().end_outstanding();
            });
        }
        EXPECT_EQ(window.run(), 0);
        if (worker.joinable()) worker.join();
        Device::instance().clear_quit_request();
        ASSERT_GE(taken_at, 0) << "the reply was never taken";
        EXPECT_LT(engine.time(), 60) << "the loop slept through the reply";
        EXPECT_LE(window.stats().steps, 12) << "the loop slept while it waited";
    }
}

// Replies in a stream, each taken in a frame of its own as it lands when the
// frame before kept the frame rate's pace: the loop never runs more than
// twice the frame rate, however fast they come.
TEST(WindowIdle, AStreamOfRepliesNeverDrivesTheLoopPastTwiceTheFrameRate) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    Engine engine(testsupport::windowed_engine(1));
    engine.register_scene(1, [](Engine& e) {
        GameObject& canvas = e.create("Canvas");
        canvas.size = {kCanvasWidth, kCanvasHeight};
        canvas.add<Image>().sprite = "bg_menu";
    });
    WindowOptions o = testsupport::window_options<WindowOptions>(270, 600);
    o.quit_after = 0.6;
    Window window(engine, o);
    ASSERT_TRUE(window.ok()) << window.error();
    engine.load_scene_now(1);
    std::atomic<bool> done{false};
    int taken = 0;
    MainQueue::instance().begin_outstanding();
    std::thread worker([&] {
        while (!done) {
            MainQueue::instance().post([&] { ++taken; });
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    const double start = engine.time();
    EXPECT_EQ(window.run(), 0);
    done = true;
    worker.join();
    MainQueue::instance().end_outstanding();
    MainQueue::instance().drain();
    const double ran = engine.time() - start;
    EXPECT_GT(taken, 0);
    EXPECT_LE(static_cast<double>(window.stats().steps), 2 * 60 * ran + 6) << ran << " s of frames";
}

}  // namespace
