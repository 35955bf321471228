// What the player must reach in a game, checked on the window's own picture
// under X at the window shapes players use, with the ad banner up: the die
// (with its glow) at each of the four seats' places, the four panels and the
// top bar's buttons are drawn whole inside the canvas and above the banner's
// band. Each thing is found as the pixels that change when it alone is hidden;
// a thing cut by an edge of the canvas, or covered by the banner, changes
// pixels on that edge, or fewer pixels than it does elsewhere.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/sdl/window.h"
#include "platform/services/store.h"
#include "platform/standins/ads.h"
#include "platform/ui/ui.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"
#include "support/display.h"
#include "support/pixels.h"
#include "support/window_fixture.h"

using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

struct Shape {
    int w, h;
};

using testsupport::Change;
using testsupport::difference;
using testsupport::Picture;

// The controls on show (popups hidden now are left out).
void collect_controls(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.active_self()) return;
    if (const Image* img = o.get<Image>()) {
        const std::string& s = img->sprite;
        if (s.rfind("panel_", 0) == 0 || s == "icon_back" || s == "icon_settings" || s == "button_green") {
            out.push_back(&o);
            return;
        }
    }
    for (auto& child : o.children()) collect_controls(*child, out);
}

class PictureOnScreen : public ::testing::TestWithParam<Shape> {
protected:
    static EngineOptions engine_options() { return testsupport::windowed_engine(3); }
    static WindowOptions window_options() { return testsupport::window_options<WindowOptions>(GetParam().w, GetParam().h); }
};

TEST_P(PictureOnScreen, TheDiceAtEverySeatAndTheControlsAreDrawnWholeInsideTheCanvas) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    testsupport::TempDir dir("ludo-on-screen");
    Device::instance().set_data_dir(dir.path().string());
    Engine engine(engine_options());
    Window window(engine, window_options());
    ASSERT_TRUE(window.ok()) << window.error();
    scenes::register_game_scenes(engine);
    for (const char* colour : {"red", "green", "yellow", "blue"}) {
        engine.store().set_int(std::string(colour) + "_is_present", 1);
        engine.store().set_int(std::string(colour) + "_is_human", 1);
        engine.store().set_int(std::string(colour) + "_is_bot", 0);
    }
    engine.load_scene_now(scenes::kLocalGameScene);
    for (int i = 0; i < 3; ++i) engine.step(kFixedStep);
    Ads& ads = Ads::instance();
    ads.reset();
    struct TakeDown {
        ~TakeDown() { Ads::instance().reset(); }
    } take_down;
    const int banner = ads.create_banner("on-screen", 320, 50, {});
    ads.load(banner);
    ads.release("banner", true);
    ads.settle();
    ASSERT_TRUE(ads.show(banner));

    const CanvasView v = window.view();
    ASSERT_EQ(v.window_w, GetParam().w) << "the window has the size asked for";
    ASSERT_EQ(v.window_h, GetParam().h);
    const int cx0 = v.canvas_x(), cy0 = v.canvas_y(), cx1 = cx0 + v.canvas_w() - 1, cy1 = cy0 + v.canvas_h() - 1;
    const int band_top = v.window_h - static_cast<int>(v.band);
    auto shoot = [&] {
        Picture p;
        EXPECT_TRUE(window.picture(p.rgba, p.w, p.h));
        return p;
    };
    auto expect_whole = [&](const Change& c, const std::string& what) {
        ASSERT_GT(c.count, 0) << what << " is not drawn";
        EXPECT_GT(c.x0, cx0) << what << " is cut by the canvas's left edge";
        EXPECT_GT(c.y0, cy0) << what << " is cut by the canvas's top edge";
        EXPECT_LT(c.x1, cx1) << what << " is cut by the canvas's right edge";
        EXPECT_LT(c.y1, cy1) << what << " is cut by the canvas's bottom edge";
        EXPECT_LT(c.y1, band_top) << what << " reaches under the banner";
    };

    GameObject* die = engine.find("dice");
    ASSERT_NE(die, nullptr);
    die->get<Button>()->interactable = true;  // with its glow
    die->set_active(false);
    const Picture without_die = shoot();
    die->set_active(true);
    std::vector<int> counts;
    for (int seat = 1; seat <= 4; ++seat) {
        GameObject* anchor = engine.find("dice" + std::to_string(seat) + "position");
        ASSERT_NE(anchor, nullptr);
        die->set_local_position(anchor->local_position());
        const Change c = difference(shoot(), without_die);
        expect_whole(c, "the die at seat " + std::to_string(seat));
        counts.push_back(c.count);
    }
    // The same die shows the same number of pixels wherever it is whole.
    const int most = *std::max_element(counts.begin(), counts.end());
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_GT(counts[i], most * 9 / 10) << "the die at seat " << i + 1 << " shows only part of itself";

    std::vector<GameObject*> controls;
    for (GameObject* root : engine.roots()) collect_controls(*root, controls);
    EXPECT_GE(controls.size(), 7u) << "four panels, the back and settings buttons and the new-game button";
    const Picture all = shoot();
    for (GameObject* control : controls) {
        control->set_active(false);
        const Change c = difference(all, shoot());
        control->set_active(true);
        expect_whole(c, control->name() + " (" + control->get<Image>()->sprite + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(Window, PictureOnScreen,
                         ::testing::Values(Shape{540, 1200}, Shape{1080, 2400}, Shape{414, 921}, Shape{1400, 800}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
