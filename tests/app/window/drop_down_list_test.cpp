// The profile editor's flag list in a real window, driven with SDL's own
// events where the picture shows things: the list of 61 options opens on the
// canvas, clear of the banner's band, the wheel scrolls it, and a click on its
// last row as drawn picks the last flag; the keys reach the first one.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps profile_flag_list.png (the list as it opens)
// and profile_flag_list_end.png (scrolled to its end).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/localisation/LocalizationManager.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/window.h"
#include "platform/services/store.h"
#include "platform/standins/ads.h"
#include "platform/ui/ui.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/scenes.h"
#include "support/display.h"
#include "support/pixels.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;
using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

constexpr int kWidth = 540, kHeight = 1200;

using testsupport::Change;
using testsupport::difference;

testsupport::Picture crop(const testsupport::Picture& p, int x0, int y0, int x1, int y1) {
    testsupport::Picture c;
    c.w = x1 - x0;
    c.h = y1 - y0;
    for (int y = y0; y < y1; ++y)
        c.rgba.insert(c.rgba.end(), p.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * p.w + x0) * 4,
                      p.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * p.w + x1) * 4);
    return c;
}

class EditorInWindow {
public:
    explicit EditorInWindow(const fs::path& data)
        : data_(prepare(data)), engine_(options()), window_(engine_, window_options()) {
        scenes::register_game_scenes(engine_);
    }
    ~EditorInWindow() { testsupport::end_window_process(); }
    bool ok() const { return window_.ok(); }
    std::string error() const { return window_.error(); }
    Engine& engine() { return engine_; }
    Window& window() { return window_; }

    void run(double seconds) { testsupport::run_frames(engine_, seconds); }
    void tap(const std::string& name) {
        testsupport::tap_named(engine_, name, [&] { run(0.5); });
    }
    // SDL events go through the window's own loop, a few frames of it.
    void push(SDL_Event e) {
        e.button.windowID = SDL_GetWindowID(window_.sdl_window());
        SDL_PushEvent(&e);
    }
    void click(Vec2 px) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(px.x);
            e.button.y = static_cast<int>(px.y);
            push(e);
        }
        EXPECT_EQ(window_.run(), 0);
    }
    void wheel(int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = notches > 0 ? 1 : -1;
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            e.wheel.windowID = SDL_GetWindowID(window_.sdl_window());
            SDL_PushEvent(&e);
        }
        EXPECT_EQ(window_.run(), 0);
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.windowID = SDL_GetWindowID(window_.sdl_window());
        SDL_PushEvent(&e);
        EXPECT_EQ(window_.run(), 0);
    }
    testsupport::Picture picture(const std::string& keep_as = "") {
        testsupport::Picture p;
        EXPECT_TRUE(window_.picture(p.rgba, p.w, p.h));
        if (!keep_as.empty() && std::getenv("LUDO_KEEP_SCREENSHOTS")) {
            testsupport::TempDir dir("ludo-flags");
            const std::string path = dir.file(keep_as);
            window_.save_screenshot(path);
            testsupport::keep_screenshot(path, keep_as);
        }
        return p;
    }

private:
    static fs::path prepare(const fs::path& data) { return testsupport::prepare_window_process(data); }
    static EngineOptions options() { return testsupport::windowed_engine(7); }
    static WindowOptions window_options() {
        WindowOptions w = testsupport::window_options<WindowOptions>(kWidth, kHeight);
        w.quit_after = 0.25;  // each run() of the loop
        return w;
    }
    fs::path data_;
    Engine engine_;
    Window window_;
};

TEST(DropDownList, TheFlagListScrollsOnTheCanvasAndItsLastRowIsPickedWhereItIsDrawn) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    testsupport::TempDir dir("ludo-flags");
    EditorInWindow game(dir.path());
    ASSERT_TRUE(game.ok()) << game.error();
    Engine& e = game.engine();
    e.store().set_string(LocalizationManager::kLanguageKey, "english");
    e.load_scene_now(scenes::kMenuScene);
    game.run(1.4);
    game.tap("guest");
    game.run(2);
    if (GameObject* bonus = e.find("DailyBonus")) bonus->set_active(false);
    game.tap("owner avatar");
    game.tap("editprof");
    GameObject* field = e.find("flag_dropdown");
    ASSERT_NE(field, nullptr);
    Dropdown& flags = *field->get<Dropdown>();
    ASSERT_EQ(flags.options.size(), 61u) << "no flag and sixty countries";

    const CanvasView v = game.window().view();
    const int band_top = v.window_h - static_cast<int>(v.band);
    const testsupport::Picture closed = game.picture();
    game.click(v.to_pixels(field->world_matrix().apply(0, 0)));
    const testsupport::Picture open = game.picture("profile_flag_list.png");
    const Change list = difference(closed, open);
    const float row_px = field->size.y * v.scale;
    ASSERT_GT(list.count, 0) << "the list did not open";
    EXPECT_GE(list.y0, v.canvas_y()) << "the list leaves the canvas at the top";
    EXPECT_LT(list.y1, band_top) << "the list reaches under the banner";
    EXPECT_GE(list.x0, v.canvas_x());
    EXPECT_LT(list.x1, v.canvas_x() + v.canvas_w());
    EXPECT_GE(list.y1 - list.y0, 6 * row_px) << "the list shows at least six rows";
    EXPECT_LT(list.y1 - list.y0, 24 * row_px) << "the list is not all 61 rows";

    // The wheel scrolls the rows inside the same box, to the end and no further.
    game.wheel(-30);
    const testsupport::Picture scrolled = game.picture();
    const Change rows = difference(open, scrolled);
    ASSERT_GT(rows.count, 0) << "the wheel did not scroll the list";
    EXPECT_GE(rows.y0, list.y0);
    EXPECT_LE(rows.y1, list.y1);
    game.wheel(-30);
    const testsupport::Picture end = game.picture("profile_flag_list_end.png");
    EXPECT_EQ(difference(scrolled, end).count, 0) << "the list scrolls past its last option";

    // Its bottom row, above the list's shadow and rim, is the last flag.
    const float shadow_and_rim = (8 + std::max(2.0f, field->size.y * 0.04f)) * v.scale;
    game.click({static_cast<float>(list.x0 + list.x1) / 2, static_cast<float>(list.y1) - shadow_and_rim - row_px / 2});
    EXPECT_EQ(flags.value, 60) << "the click on the last row as drawn";
    // The list is gone: where its rows were, the editor shows as before (but
    // for the top bar's little flag, which now shows the pick).
    const testsupport::Picture picked = game.picture();
    const int rows_end = static_cast<int>(list.y1 - 2 * shadow_and_rim);
    const Change left = difference(crop(closed, list.x0, list.y0, list.x1, rows_end), crop(picked, list.x0, list.y0, list.x1, rows_end));
    EXPECT_LT(left.count, (list.x1 - list.x0) * (rows_end - list.y0) / 50) << "the list is still drawn";

    // The keys: Home and Enter pick the first option.
    game.click(v.to_pixels(field->world_matrix().apply(0, 0)));
    game.key(SDLK_HOME);
    game.key(SDLK_RETURN);
    EXPECT_EQ(flags.value, 0);
}

}  // namespace
