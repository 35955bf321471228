// The ad banner never covers the game: the window keeps a band for it below
// the canvas, at the window shapes players use, on every scene and on the
// screens a new player meets first. Checked on the window's own picture with
// the banner up: the band shows the same pixels whatever the scene draws (it
// is drawn again with every object of the scene hidden but its background),
// and the banner's paper is there.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps each picture (band_<screen>_<w>x<h>.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/localisation/LocalizationManager.h"
#include "platform/core/engine.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/window.h"
#include "platform/services/store.h"
#include "platform/standins/ads.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/menu/menu_rewards.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/minigame/minigame_scene.h"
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

struct Shape {
    int w, h;
};

class GameInWindow {
public:
    GameInWindow(const fs::path& data, Shape shape)
        : data_(prepare(data)), engine_(options()), window_(engine_, window_options(shape)) {
        scenes::register_game_scenes(engine_);
        engine_.set_today("2026-12-27");
    }
    ~GameInWindow() { testsupport::end_window_process(); }
    bool ok() const { return window_.ok(); }
    std::string error() const { return window_.error(); }
    Engine& engine() { return engine_; }
    Window& window() { return window_; }

    void run(double seconds) { testsupport::run_frames(engine_, seconds, true); }
    void tap(const std::string& name) {
        testsupport::tap_named(engine_, name, [&] { run(0.1); });
    }
    // The title, then the guest entry in that language, past the day's bonus.
    void enter_menu(const std::string& language) {
        engine_.store().set_string(LocalizationManager::kLanguageKey, language);
        engine_.load_scene_now(scenes::kMenuScene);
        run(1.4);
        tap("guest");
        run(2);
        if (GameObject* bonus = engine_.find("DailyBonus")) bonus->set_active(false);
        run(0.1);
    }
    // The standard banner, loaded and shown as the game's banner component does.
    void show_banner() {
        Ads& ads = Ads::instance();
        const int banner = ads.create_banner("band-test", 320, 50, {});
        ads.load(banner);
        // The menu's own banner may be waiting for its load too.
        while (ads.release("banner", true)) {
        }
        run(0.1);
        ASSERT_TRUE(ads.show(banner));
    }
    testsupport::Picture picture() {
        testsupport::Picture p;
        EXPECT_TRUE(window_.picture(p.rgba, p.w, p.h));
        return p;
    }

private:
    static fs::path prepare(const fs::path& data) { return testsupport::prepare_window_process(data); }
    static EngineOptions options() { return testsupport::windowed_engine(5); }
    static WindowOptions window_options(Shape shape) { return testsupport::window_options<WindowOptions>(shape.w, shape.h); }
    fs::path data_;
    Engine engine_;
    Window window_;
};

void set_lineup(Store& s, const char* humans) {
    for (const char* colour : {"red", "green", "yellow", "blue"}) {
        const bool human = std::string(humans).find(colour) != std::string::npos;
        s.set_int(std::string(colour) + "_is_present", 1);
        s.set_int(std::string(colour) + "_is_human", human ? 1 : 0);
        s.set_int(std::string(colour) + "_is_bot", human ? 0 : 1);
    }
}

struct Screen {
    const char* name;
    std::function<void(GameInWindow&)> open;
};

const Screen kScreens[] = {
    {"language_popup",
     [](GameInWindow& g) {
         g.engine().load_scene_now(scenes::kMenuScene);
         g.run(1);
         ASSERT_NE(g.engine().find("language"), nullptr);
     }},
    {"menu_arabic", [](GameInWindow& g) { g.enter_menu("arabic"); }},
    {"achievements",
     [](GameInWindow& g) {
         g.enter_menu("english");
         g.tap("achievements button");
         g.run(0.5);
         ASSERT_NE(g.engine().find(scenes::kAchievementsPopup), nullptr);
     }},
    {"vs_computer",
     [](GameInWindow& g) {
         set_lineup(g.engine().store(), "green");
         g.engine().load_scene_now(scenes::kLocalGameScene);
         g.run(0.5);
     }},
    {"pass_and_play",
     [](GameInWindow& g) {
         set_lineup(g.engine().store(), "red green yellow blue");
         g.engine().load_scene_now(scenes::kLocalGameScene);
         g.run(0.5);
     }},
    {"online_game",
     [](GameInWindow& g) {
         g.engine().store().set_int("selected", 2);
         g.engine().load_scene_now(scenes::kOnlineGameScene);
         g.run(0.5);
     }},
    {"mini_game",
     [](GameInWindow& g) {
         g.engine().load_scene_now(scenes::kMiniGameScene);
         g.run(0.5);
     }},
};

// Hides every object of the loaded scenes but the backgrounds (the roots and
// their own pictures); gives back what it hid.
std::vector<GameObject*> hide_the_scene(Engine& e) {
    std::vector<GameObject*> hidden;
    for (GameObject* root : e.roots())
        for (auto& child : root->children())
            if (child->active_self()) {
                child->set_active(false);
                hidden.push_back(child.get());
            }
    return hidden;
}

int rows_that_differ(const testsupport::Picture& a, const testsupport::Picture& b, int y0, int y1) {
    int rows = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.w; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) {
                ++rows;
                break;
            }
        }
    return rows;
}

// The share of the band's middle, where the banner has no pictures or
// buttons, that shows its paper.
double share_of_paper(const testsupport::Picture& p, int band_top, float banner_scale) {
    const int half = static_cast<int>(kCanvasWidth * 0.25f * banner_scale);
    long paper = 0, all = 0;
    for (int y = band_top; y < p.h; ++y)
        for (int x = p.w / 2 - half; x < p.w / 2 + half; ++x, ++all) {
            const auto c = p.at(x, y);
            paper += std::abs(c.r - 252) < 12 && std::abs(c.g - 250) < 12 && std::abs(c.b - 240) < 12;
        }
    return all ? static_cast<double>(paper) / static_cast<double>(all) : 0;
}

class BannerBand : public ::testing::TestWithParam<Shape> {};

TEST_P(BannerBand, NothingOfAnySceneLiesUnderTheBanner) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    const Shape shape = GetParam();
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        testsupport::TempDir dir("ludo-band");
        GameInWindow game(dir.path(), shape);
        ASSERT_TRUE(game.ok()) << game.error();
        screen.open(game);
        game.show_banner();

        const CanvasView v = game.window().view();
        ASSERT_EQ(v.window_w, shape.w);
        ASSERT_EQ(v.window_h, shape.h);
        // The banner's 50 points at the bottom, whatever the window's layout.
        const int band_top = shape.h - static_cast<int>(CanvasView::banner_band(shape.w, shape.h));
        EXPECT_LE(v.canvas_y() + v.canvas_h(), band_top) << "the canvas reaches into the banner's band";

        const testsupport::Picture shown = game.picture();
        const std::string name = std::string("band_") + screen.name + "_" + std::to_string(shape.w) + "x" +
                                 std::to_string(shape.h) + ".png";
        if (std::getenv("LUDO_KEEP_SCREENSHOTS")) {
            const std::string path = dir.file(name);
            game.window().save_screenshot(path);
            testsupport::keep_screenshot(path, name);
        }
        EXPECT_GT(share_of_paper(shown, band_top, v.banner_scale()), 0.3) << "the banner is not in its band";

        const std::vector<GameObject*> hidden = hide_the_scene(game.engine());
        const testsupport::Picture background = game.picture();
        for (GameObject* o : hidden) o->set_active(true);
        EXPECT_GT(rows_that_differ(shown, background, 0, band_top), 0) << "the scene drew nothing at all";
        EXPECT_EQ(rows_that_differ(shown, background, band_top, shape.h), 0) << "the scene draws under the banner";
    }
}

INSTANTIATE_TEST_SUITE_P(Window, BannerBand, ::testing::Values(Shape{540, 1200}, Shape{1080, 2400}, Shape{1400, 800}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
