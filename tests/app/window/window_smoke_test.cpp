// The real window under an X server (Xvfb when there is no display): the
// game program's screenshot of the demo scene, clicks reaching the game,
// letter-boxing, and a frame loop that sleeps when nothing moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "art/board.h"
#include "platform/media/sprites.h"
#include "platform/services/device.h"
#include "platform/core/main_queue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/window.h"
#include "platform/ui/ui.h"
#include "game/localisation/LocalizationManager.h"
#include "scenes/scenes.h"
#include "support/demo_scene.h"
#include "support/display.h"
#include "support/pixels.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;
using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

using testsupport::TempDir;

// Where the board's yards are on a screenshot of the given size: the board
// object's place in the scene and the art's cell layout, mapped to pixels.
struct YardBox {
    const char* corner;
    int col, row;  // a cell in the middle of the yard
    testsupport::Hue expected;
};

Vec2 yard_pixel(const YardBox& yard, const CanvasView& view, const GameObject& board) {
    // The yard is six cells square; its centre lies between cells 2 and 3 from the corner.
    const int c0 = yard.col, r0 = yard.row;
    const auto a = ludo_art::cell_centre(c0, r0), b = ludo_art::cell_centre(c0 + 1, r0 + 1);
    const float k = board.size.x / 1500.0f;  // the sprite's board frame is 1500 units across
    const Vec2 canvas = board.world_matrix().apply((a.x + b.x) / 2 * k, (a.y + b.y) / 2 * k);
    return view.to_pixels(canvas);
}

TEST(WindowSmoke, GameScreenshotShowsTheBoardWithTheYardsInTheirCorners) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    TempDir dir("ludo-window");
    const std::string shot = dir.file("game.png");
    const auto result = testsupport::run_program(
        {testsupport::build_dir() + "/ludo", "--scene", "1", "--store",
         dir.file("store.sqlite"), "--size", "540x1200", "--screenshot", shot, "--after", "0.5"},
        {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}, {"LUDO_DATA_DIR", dir.file("data")}});
    ASSERT_EQ(result.exit_code, 0) << result.output;
    ASSERT_TRUE(fs::exists(shot)) << result.output;
    EXPECT_GT(fs::file_size(shot), 1000u);
    const testsupport::Picture picture = testsupport::load_png(shot);
    ASSERT_EQ(picture.w, 540);
    ASSERT_EQ(picture.h, 1200);
    EXPECT_GT(picture.distinct_colours(), 50) << "the screenshot is (nearly) one colour";

    Engine engine;
    scenes::register_game_scenes(engine);
    LocalizationManager::keep_for_start_past_the_menu(engine);
    engine.load_scene_now(1);
    const GameObject* board = engine.find("board");
    ASSERT_NE(board, nullptr);
    const CanvasView view = CanvasView::fit(picture.w, picture.h);
    // Columns count from the left, rows from the bottom.
    const YardBox yards[] = {
        {"bottom-left", 2, 2, testsupport::Hue::green},
        {"top-left", 2, 11, testsupport::Hue::red},
        {"top-right", 11, 11, testsupport::Hue::blue},
        {"bottom-right", 11, 2, testsupport::Hue::yellow},
    };
    const int half = static_cast<int>(200 * board->world_matrix().a * view.scale);  // two cells each way
    for (const auto& yard : yards) {
        const Vec2 p = yard_pixel(yard, view, *board);
        const auto hue = testsupport::dominant_hue(picture, static_cast<int>(p.x) - half, static_cast<int>(p.y) - half,
                                               static_cast<int>(p.x) + half, static_cast<int>(p.y) + half);
        EXPECT_EQ(hue, yard.expected) << yard.corner << " yard shows " << testsupport::to_string(hue) << " around ("
                                      << p.x << ", " << p.y << ")";
    }
}

TEST(WindowSmoke, WithoutADisplayTheGameRunsHeadless) {
    TempDir dir("ludo-window");
    struct Case {
        std::vector<std::string> extra;
        int exit_code;
        const char* says;
    };
    const Case cases[] = {
        {{}, 0, "headless (no display): scene 1"},
        {{"--headless"}, 0, "headless: scene 1"},
        {{"--screenshot", dir.file("x.png")}, 2, "needs a display"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{testsupport::build_dir() + "/ludo", "--scene", "1", "--store",
                                      dir.file("store.sqlite")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto result =
            testsupport::run_program(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""},
                                        {"LUDO_DATA_DIR", dir.file("data")}});
        EXPECT_EQ(result.exit_code, c.exit_code) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
}

EngineOptions windowed() {
    EngineOptions o;
    o.headless = false;
    return o;
}

WindowOptions window_options(int w, int h, double quit_after) {
    WindowOptions o = testsupport::window_options<WindowOptions>(w, h);
    o.quit_after = quit_after;
    return o;
}

// Sets a flag from a timed call, to see the sleeping loop wake for it.
class Alarm : public ComponentOf<Alarm> {
public:
    LUDO_COMPONENT(Alarm);
    double delay = 0.3;
    bool rang = false;

protected:
    void start() override {
        invoke("ring", delay, [this] { rang = true; });
    }
};

void build_still_scene(Engine& e) {
    GameObject& canvas = e.create("Canvas");
    canvas.size = {kCanvasWidth, kCanvasHeight};
    canvas.add<Image>().sprite = "bg_menu";
    GameObject& label = e.create("label", &canvas);
    label.size = {800, 200};
    label.add<Text>().text = "Still";
}

// At each window shape the press lands where the button is drawn, above the
// banner's band: input maps through the same fit as the picture.
TEST(Window, ClicksInTheWindowReachTheGamesButton) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    for (const auto& [w, h] : {std::pair{540, 1200}, std::pair{1080, 2400}, std::pair{1400, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine engine(windowed());
        engine.register_scene(testsupport::kDemoScene, testsupport::build_demo_scene);
        Window window(engine, window_options(w, h, 1.0));
        ASSERT_TRUE(window.ok()) << window.error();
        engine.load_scene_now(testsupport::kDemoScene);
        EventLog::instance().clear();

        int points_w = 0, points_h = 0;
        SDL_GetWindowSize(window.sdl_window(), &points_w, &points_h);
        const CanvasView view = window.view();
        const Vec2 button = view.to_pixels({0, -1050});
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = 0;
            e.button.x = static_cast<int>(button.x * points_w / view.window_w);
            e.button.y = static_cast<int>(button.y * points_h / view.window_h);
            e.button.windowID = SDL_GetWindowID(window.sdl_window());
            SDL_PushEvent(&e);
        }
        EXPECT_EQ(window.run(), 0);
        EXPECT_EQ(engine.find("label")->get<Text>()->text, "Taps: 1");
        bool click_sound = false;
        for (const auto& entry : EventLog::instance().drain())
            click_sound = click_sound || (entry.kind == LogKind::sound && entry.text == "click @Canvas");
        EXPECT_TRUE(click_sound);
        // The hop (four tweens and waits) ran in the frames after the click.
        EXPECT_GT(window.stats().steps, 10);
    }
}

// A tour taps by name at its times, reports, skips what it cannot read, and quits.
TEST(Window, ATourTapsAtItsTimesAndQuits) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    Engine engine(windowed());
    engine.register_scene(testsupport::kDemoScene, testsupport::build_demo_scene);
    WindowOptions o = window_options(540, 1200, 0);
    o.tour = {"0.2 tap tap me", "# a note", "sometime tap tap me", "0.3 tap no such thing", "0.4 tap tap me",
              "0.5 quit"};
    EventLog::instance().clear();
    Window window(engine, o);
    ASSERT_TRUE(window.ok()) << window.error();
    engine.load_scene_now(testsupport::kDemoScene);
    EXPECT_EQ(window.run(), 0);
    EXPECT_EQ(engine.find("label")->get<Text>()->text, "Taps: 2");
    EXPECT_LT(engine.time(), 0.6) << "the tour's quit ends the loop";
    int unreadable = 0, missing = 0;
    for (const auto& entry : EventLog::instance().drain()) {
        unreadable += entry.text.find("tour: cannot read") != std::string::npos;
        missing += entry.text.find("tour: nothing active is called no such thing") != std::string::npos;
    }
    EXPECT_EQ(unreadable, 1);
    EXPECT_EQ(missing, 1);
    EXPECT_GT(window.stats().first_frame_seconds, 0) << "the first picture's time is kept";
}

TEST(Window, SleepsUntilTheNextTimerWhenNothingAnimates) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    struct Case {
        const char* what;
        bool alarm;
        long long max_steps;  // a loop that spins at the frame rate would run about 60 a second
    };
    const Case cases[] = {
        {"a still scene", false, 12},
        {"a still scene with a timer due in 0.3 s", true, 14},
    };
    for (const auto& c : cases) {
        Engine engine(windowed());
        Alarm* alarm = nullptr;
        engine.register_scene(1, [&](Engine& e) {
            build_still_scene(e);
            if (c.alarm) alarm = &e.find_any("Canvas")->add<Alarm>();
        });
        Window window(engine, window_options(270, 600, 1.0));
        ASSERT_TRUE(window.ok()) << window.error();
        engine.load_scene_now(1);
        EXPECT_EQ(window.run(), 0);
        EXPECT_LE(window.stats().steps, c.max_steps) << c.what;
        EXPECT_GE(window.stats().presents, 1) << c.what;
        if (alarm) {
            EXPECT_TRUE(alarm->rang) << c.what;
        }
    }
}

TEST(Window, AResultPostedByAnotherThreadWakesTheSleepingWindow) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    Engine engine(windowed());
    engine.register_scene(1, build_still_scene);
    Window window(engine, window_options(270, 600, 3.0));
    ASSERT_TRUE(window.ok()) << window.error();
    engine.load_scene_now(1);
    // A stand-in for a network thread: its reply arrives while the window
    // sleeps with nothing due, and must be taken at once, not at the next event.
    double taken_at = -1;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        MainQueue::instance().post([&] {
            taken_at = engine.time();
            Device::instance().quit();
        });
    });
    EXPECT_EQ(window.run(), 0);
    worker.join();
    Device::instance().clear_quit_request();
    ASSERT_GE(taken_at, 0) << "the reply was never taken";
    EXPECT_LT(taken_at, 2.0) << "the reply waited for the window's own time-out";
}

TEST(Window, LetterBoxesTheCanvasAsTheWindowChangesShape) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    TempDir dir("ludo-window");
    Engine engine(windowed());
    engine.register_scene(1, build_still_scene);
    Window window(engine, window_options(800, 600, 0));
    ASSERT_TRUE(window.ok()) << window.error();
    engine.load_scene_now(1);
    engine.step(kFixedStep);
    ASSERT_TRUE(window.save_screenshot(dir.file("wide.png")));
    const testsupport::Picture p = testsupport::load_png(dir.file("wide.png"));
    ASSERT_EQ(p.w, 800);
    ASSERT_EQ(p.h, 600);
    // The canvas stands above the banner's band (50 of a phone's 360 points:
    // 38 px here): the 562 px above it hold 2400 units, 253 px wide, centred.
    const CanvasView view = window.view();
    EXPECT_FLOAT_EQ(view.band, 38);
    EXPECT_FLOAT_EQ(view.scale, 562.0f / 2400);
    EXPECT_NEAR(view.left, 273.5, 1);
    EXPECT_NEAR(view.top, 0, 1);
    auto is_bar = [](testsupport::Rgba c) { return c.r < 30 && c.g < 30 && c.b < 40; };
    for (int y : {5, 300, 557}) {
        EXPECT_TRUE(is_bar(p.at(5, y))) << y;
        EXPECT_TRUE(is_bar(p.at(794, y))) << y;
        EXPECT_FALSE(is_bar(p.at(400, y))) << y;
    }
    for (int x : {5, 400, 794}) EXPECT_TRUE(is_bar(p.at(x, 580))) << "the band at " << x;

    // Made tall and narrow, the bars move above and below; the one below
    // is taller than the band, so the canvas stays centred.
    SDL_SetWindowSize(window.sdl_window(), 400, 1200);
    SDL_PumpEvents();
    ASSERT_TRUE(window.save_screenshot(dir.file("tall.png")));
    const testsupport::Picture tall = testsupport::load_png(dir.file("tall.png"));
    ASSERT_EQ(tall.w, 400);
    ASSERT_EQ(tall.h, 1200);
    EXPECT_NEAR(window.view().top, (1200 - 2400 * (400 / 1080.0)) / 2, 1);
    for (int x : {5, 200, 395}) {
        EXPECT_TRUE(is_bar(tall.at(x, 5))) << x;
        EXPECT_TRUE(is_bar(tall.at(x, 1194))) << x;
        EXPECT_FALSE(is_bar(tall.at(x, 600))) << x;
    }
}

}  // namespace
