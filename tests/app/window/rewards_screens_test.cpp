// The menu's rewards and the cups mini-game in a real window, driven with the
// pointer where the pictures show the buttons: the daily-bonus popup and its
// claim, the achievements panel and a claim, and a whole cups game to the
// collect and back to the menu.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps the pictures (daily_bonus.png,
// achievements.png, menu_badges.png, low_coins.png, cups_choose.png, cups_shuffle.png, cups_pick.png,
// cups_win.png, cups_collect.png) for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/localisation/LocalizationManager.h"
#include "game/menu/menusetresolution.h"
#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/window.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/standins/ads.h"
#include "platform/ui/ui.h"
#include "scenes/menu/menu_rewards.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/minigame/minigame_scene.h"
#include "game/rewards/Shuffle.h"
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

// The width is also what shoot expects of every picture it takes, so changing it alters the pixel
// boxes and strips measured in the tests below.
constexpr int kWidth = 540, kHeight = 1200;

// One test's game: an engine and the window on it, with the process-wide objects around them set
// up at the start and reset at the end. Tests share those objects, so whatever one leaves in the
// ads, the settings or the data folder would reach the next. Declare it after the display and the
// temporary folder: locals are destroyed in reverse, so the game goes before the folder it writes
// to.
class RewardsInWindow {
public:
    explicit RewardsInWindow(const fs::path& data) : engine_(options()), window_(engine_, window_options()) {
        Device::instance().set_data_dir(data.string());
        Settings::set(menusetresolution::kProbeSetting, "");
        EventLog::instance().set_echo(false);
        menusetresolution::reset_process_state();
        // Held ad loads: an interstitial asked for at an earlier test's guest
        // entry would otherwise put its card over these pictures when it lands.
        Ads::instance().reset();
        scenes::register_game_scenes(engine_);
        // The day is fixed so that the bonus does not hang on the real calendar. Tests place
        // CurrentDate against it: the day before makes a bonus due, the same day keeps the popup
        // away.
        engine_.set_today("2026-12-27");
        Store& s = engine_.store();
        s.set_string(LocalizationManager::kLanguageKey, "english");
        s.set_string("ownername", "Guest4821");
        // The expected balances below are written as this 2500 plus the gain. It goes in before
        // any scene is loaded, and a test that needs another balance overwrites it before its own
        // load.
        s.set_int("earned_coins", 2500);
    }
    // The body runs before the members are destroyed, so the ads and the menu's state are reset
    // while the engine and window still exist.
    ~RewardsInWindow() {
        Ads::instance().reset();
        menusetresolution::reset_process_state();
        Settings::reset();
        Device::instance().set_data_dir("");
    }

    // A constructor cannot return a failure, so a window that did not open is reported here;
    // NEED_A_WINDOW asks before the test touches the game.
    bool ok() const { return window_.ok(); }
    std::string error() const { return window_.error(); }
    Engine& engine() { return engine_; }
    Store& store() { return engine_.store(); }

    // The extra fixed step means that no test looks at a scene which has been loaded but never
    // stepped.
    void load(int scene) {
        engine_.load_scene_now(scene);
        engine_.step(kFixedStep);
    }
    void run(double seconds) { testsupport::run_frames(engine_, seconds); }
    // A press and release of the mouse where the object's centre is drawn.
    void click(const std::string& name) {
        GameObject* o = engine_.find(name);
        // ASSERT_NE leaves only this function. The failure is recorded, but the calling test goes
        // on with its next line, so later failures may just follow from a click that never
        // happened.
        ASSERT_NE(o, nullptr) << name;
        const CanvasView view = window_.view();
        // The centre goes to window pixels and back through the window's own view, because the
        // engine takes pointer positions in canvas units. If the two conversions disagreed, the
        // press would land beside the object.
        const Vec2 px = view.to_pixels(o->world_matrix().apply(0, 0));
        const Vec2 at = view.to_canvas(px.x, px.y);
        // Both halves of the click are handed over before the single step, so a check straight
        // after click sees what one fixed step has made of it.
        engine_.pointer_down(at);
        engine_.pointer_up(at);
        engine_.step(kFixedStep);
    }
    // A missing object and one hidden by itself or by a parent both count as not shown, so the
    // tests can ask about a popup whether or not it exists.
    bool shown(const std::string& name) {
        GameObject* o = engine_.find_any(name);
        return o && o->active_in_hierarchy();
    }

    using PixelBox = testsupport::PixelBox;
    // Where an object's rectangle is drawn, in the window's pixels, shrunk by `inset` on each side.
    PixelBox drawn_box(const std::string& name, int inset = 0) {
        return testsupport::drawn_box(window_.view(), engine_.find_any(name), name, inset);
    }
    // Finds what is really painted, not the object's rectangle, by comparing pictures with the
    // object visible and hidden. With `alone` its children are hidden in both, so they add nothing
    // to the box. The pictures come from quiet_shot, which makes none of shoot's checks on width
    // and colours.
    PixelBox ink_box(const testsupport::TempDir& dir, const std::string& name, bool alone) {
        return testsupport::ink_box(engine_, [&](const std::string& file) { return quiet_shot(dir, file); }, name, alone);
    }
    testsupport::Picture quiet_shot(const testsupport::TempDir& dir, const std::string& name) {
        return testsupport::quiet_shot(window_, dir, name);
    }

    // The checks are EXPECT because a function that returns a value cannot use ASSERT; the caller
    // gets its picture even when one fails.
    testsupport::Picture shoot(const testsupport::TempDir& dir, const std::string& name) {
        testsupport::Picture p = testsupport::shoot(window_, dir, name);
        EXPECT_EQ(p.w, kWidth) << name;
        EXPECT_GT(p.distinct_colours(), 400) << name << ": the picture is nearly blank";
        return p;
    }

private:
    // Static, as it is called while the members are still being built.
    static EngineOptions options() { return testsupport::windowed_engine(11); }
    static WindowOptions window_options() { return testsupport::window_options<WindowOptions>(kWidth, kHeight); }
    // The order matters: the window is built on the engine, so the engine is declared first and
    // destroyed last.
    Engine engine_;
    Window window_;
};

// A macro and not a function, so that a failed ASSERT_TRUE returns from the test itself. It
// expands to more than one statement, so it does not fit under an if without braces.
#define NEED_A_WINDOW(display, game) \
    REQUIRE_DISPLAY(display);          \
    ASSERT_TRUE((game).ok()) << (game).error()

TEST(RewardsScreens, TheDailyBonusAndTheAchievementsPanelTakeClicksWhereTheyAreDrawn) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-rewards-shots");
    RewardsInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    game.store().set_string("CurrentDate", "2026-12-26");
    // Three days are already counted, which makes Day4 the one to claim.
    game.store().set_int("DailyBonus", 3);
    game.store().set_int("WarAgainstAi", 10);
    game.store().set_int("sixer", 1);
    game.store().set_int("homesweethome", 1);
    game.load(scenes::kMenuScene);
    game.run(1.4);
    game.click("guest");
    game.run(2);
    ASSERT_TRUE(game.shown(scenes::kDailyBonusPopup));
    game.shoot(dir, "daily_bonus.png");
    game.click("Day4");
    // 4700, checked with no run in between: the coins are in the store within the click's own
    // step, while the popup takes longer to go away.
    EXPECT_EQ(game.store().get_int("earned_coins"), 2500 + 2200);
    game.run(0.4);
    game.shoot(dir, "daily_bonus_claim.png");
    game.run(1.2);
    // Nobody closes the popup: it has to leave by itself within the 1.6 seconds run since the
    // claim.
    EXPECT_FALSE(game.shown(scenes::kDailyBonusPopup));

    game.click("achievements button");
    ASSERT_TRUE(game.shown(scenes::kAchievementsPopup));
    game.shoot(dir, "achievements.png");
    game.click("waragainstmachineclaim");
    // The claim adds to the balance the daily bonus left: 4700 + 150 = 4850.
    EXPECT_EQ(game.store().get_int("earned_coins"), 4700 + 150);
    game.run(0.3);
    game.shoot(dir, "achievements_claim.png");
    game.run(1.2);
    game.click("achievementspopup close");
    EXPECT_FALSE(game.shown(scenes::kAchievementsPopup));
    game.run(1.1);
    // Two claims are left (sixer, home sweet home) and today's cups are there.
    EXPECT_TRUE(game.shown("achievement_notificBtn"));
    EXPECT_TRUE(game.shown("minigame_notificBtn"));
    game.shoot(dir, "menu_badges.png");
}

// Each day's caption is drawn on its pill, in the long scripts too, not
// across the pill's rim.
TEST(RewardsScreens, TheDayCaptionsStayOnTheirPills) {
    testsupport::XDisplay display;
    for (const char* language : {"english", "malayalam"}) {
        SCOPED_TRACE(language);
        testsupport::TempDir dir("ludo-rewards-shots");
        // A new game for each language, so the second starts with fresh settings and a fresh
        // store; only the display is shared.
        RewardsInWindow game(dir.path());
        NEED_A_WINDOW(display, game);
        game.store().set_string(LocalizationManager::kLanguageKey, language);
        game.store().set_string("CurrentDate", "2026-12-26");
        game.store().set_int("DailyBonus", 2);
        game.load(scenes::kMenuScene);
        game.run(1.4);
        game.click("guest");
        game.run(2);
        ASSERT_TRUE(game.shown(scenes::kDailyBonusPopup));
        game.shoot(dir, std::string("daily_bonus_") + language + ".png");
        // One pill of each row: the six share their layout.
        for (int d : {1, 5}) {
            const std::string day = "Day" + std::to_string(d);
            // Measured without its children. Otherwise a caption that spilled over would widen the
            // pill's box and so pass the check it should fail.
            const auto pill = game.ink_box(dir, day, true);
            const auto caption = game.ink_box(dir, day + " day", false);
            ASSERT_LT(caption.x0, caption.x1) << day << ": its caption is not drawn";
            // Clear of the pill's rim: a tenth of its height and a twentieth of its width in.
            const int rim_y = (pill.y1 - pill.y0) / 10, rim_x = (pill.x1 - pill.x0) / 20;
            // For a pill at x 100 to 300 and y 40 to 100 the rims are 10 and 6, so the caption
            // must stay within x 110 to 290 and y 46 to 94.
            EXPECT_TRUE(caption.x0 >= pill.x0 + rim_x && caption.x1 <= pill.x1 - rim_x && caption.y0 >= pill.y0 + rim_y &&
                        caption.y1 <= pill.y1 - rim_y)
                << day << ": caption at (" << caption.x0 << "," << caption.y0 << ")-(" << caption.x1 << ","
                << caption.y1 << "), pill at (" << pill.x0 << "," << pill.y0 << ")-(" << pill.x1 << "," << pill.y1
                << ")";
        }
    }
}

TEST(RewardsScreens, TheSeventhDayBoxOpensWithItsCoins) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-rewards-shots");
    RewardsInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    game.store().set_string("CurrentDate", "2026-12-26");
    game.store().set_int("DailyBonus", 6);
    game.load(scenes::kMenuScene);
    game.run(1.4);
    game.click("guest");
    game.run(2);
    // The seventh day takes two clicks: this one on the day, then one on the box. The coins are
    // looked for 1.1 seconds after the second, when 2500 + 5800 = 8300 must be stored.
    game.click("Day7");
    game.run(0.5);
    game.shoot(dir, "daily_bonus_box.png");
    game.click("openboxgm");
    game.run(1.1);
    EXPECT_EQ(game.store().get_int("earned_coins"), 2500 + 5800);
    game.shoot(dir, "daily_bonus_box_open.png");
}

TEST(RewardsScreens, TheLowCoinPromptAndItsClose) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-rewards-shots");
    RewardsInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    // The same day as the engine's, so no daily bonus stands in front of the prompt that the 300
    // coins should bring up.
    game.store().set_string("CurrentDate", "2026-12-27");
    game.store().set_int("earned_coins", 300);
    game.load(scenes::kMenuScene);
    game.run(1.4);
    game.click("guest");
    game.run(4);
    ASSERT_TRUE(game.shown(scenes::kCoinRefillPopup));
    game.shoot(dir, "low_coins.png");
    game.click("coinFillPopupClose");
    EXPECT_FALSE(game.shown(scenes::kCoinRefillPopup));
}

// The white of a die's pips: nothing else on the felt or the cups is that light.
int white_pixels(const testsupport::Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    // The box is cut to the picture, and its right and bottom edges are not part of it; a box
    // wholly outside counts 0.
    for (int y = std::max(0, y0); y < std::min(p.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.w, x1); ++x) {
            const testsupport::Rgba c = p.at(x, y);
            // The darkest channel decides, so a bright but tinted pixel such as (255, 255, 200) is
            // not counted.
            if (std::min({c.r, c.g, c.b}) > 215) ++n;
        }
    return n;
}

// The mean of red, green and blue added together, so it runs from 0 to 765 and a difference of 8
// is under 3 steps a channel. An empty box gives 0.
double mean_light(const testsupport::Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.w, x1); ++x) {
            const testsupport::Rgba c = p.at(x, y);
            sum += c.r + c.g + c.b;
            ++n;
        }
    return n ? sum / n : 0;
}

TEST(RewardsScreens, LoweredCupsHideTheDiceWholeAndTheChosenColoursLaneTakesNoTaps) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-rewards-shots");
    RewardsInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    const std::array<const char*, 4> colours{"red", "green", "yellow", "blue"};
    game.load(scenes::kMiniGameScene);
    game.run(0.3);
    // The lower part of each lane, clear of its die, its cup and its mark.
    auto lane_foot = [&](const char* c) {
        auto box = game.drawn_box(std::string(c) + "selection", 6);
        // Keeps the lowest eighth: a box from y 100 to 260 becomes 240 to 260.
        box.y0 = box.y1 - (box.y1 - box.y0) / 8;
        return box;
    };
    const testsupport::Picture before = game.shoot(dir, "cups_open.png");
    for (const char* c : colours) {
        const auto die = game.drawn_box(std::string(c) + "dice", 4);
        // This also proves the measure: if the pips were not found while the cups are up, finding
        // none later would mean nothing.
        EXPECT_GT(white_pixels(before, die.x0, die.y0, die.x1, die.y1), 40) << c << ": the pips of a die in view";
    }
    game.click("redselection");
    game.run(0.2);
    const testsupport::Picture chosen = game.shoot(dir, "cups_choose.png");
    const auto red = lane_foot("red"), green = lane_foot("green");
    EXPECT_LT(mean_light(chosen, red.x0, red.y0, red.x1, red.y1),
              mean_light(before, red.x0, red.y0, red.x1, red.y1) - 8)
        << "the chosen colour's lane shows that it takes no taps";
    // The lane not chosen must keep its light, which rules out a picture that has darkened as a
    // whole.
    EXPECT_NEAR(mean_light(chosen, green.x0, green.y0, green.x1, green.y1),
                mean_light(before, green.x0, green.y0, green.x1, green.y1), 2);

    game.click("initialplaybutton");
    game.run(1 + Shuffle::kShuffleTime + 0.3);
    ASSERT_TRUE(game.engine().find("redselection")->get<Button>()->interactable) << "the pick has begun";
    const testsupport::Picture pick = game.shoot(dir, "cups_pick.png");
    for (const char* c : colours) {
        const auto die = game.drawn_box(std::string(c) + "dice", 2);
        // Two stray light pixels are let through, against the more than 40 that each die showed in
        // the open picture.
        EXPECT_LE(white_pixels(pick, die.x0, die.y0, die.x1, die.y1), 2) << c << ": a lowered cup shows its die";
    }
}

TEST(RewardsScreens, AWholeCupsGamePlayedWithThePointer) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-rewards-shots");
    RewardsInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    game.load(scenes::kMenuScene);
    game.run(1.4);
    game.click("guest");
    game.run(2);
    // This test sets no CurrentDate, so it closes the popup only if it has come up.
    if (game.shown(scenes::kDailyBonusPopup)) game.click("DailyBonus close");
    game.click("minigame button");
    game.run(0.1);
    ASSERT_EQ(game.engine().active_scene(), scenes::kMiniGameScene);

    game.click("blueselection");
    game.run(0.2);
    game.shoot(dir, "cups_choose.png");
    game.click("initialplaybutton");
    game.run(2.5);
    game.shoot(dir, "cups_shuffle.png");
    game.run(2.6);
    game.shoot(dir, "cups_pick.png");
    game.click("blueselection");  // the cup now standing where blue went
    game.run(2.2);
    game.shoot(dir, "cups_win.png");
    game.click("Play_Try_Btn");
    // Two wrong picks: one chance left with 1100 reached, so the prize is offered.
    for (int round = 0; round < 2; ++round) {
        game.click("redselection");
        game.click("initialplaybutton");
        game.run(5.2);
        game.click("greenselection");
        game.run(2.2);
        // After the last wrong pick the prize popup is expected in place of this button, hence the
        // question before the click.
        if (game.shown("Play_Try_Btn")) game.click("Play_Try_Btn");
    }
    ASSERT_TRUE(game.shown("collectbonuspopup"));
    game.shoot(dir, "cups_collect.png");
    game.click("collect");
    game.run(0.4);
    game.shoot(dir, "cups_collected.png");
    // The prize is stored 0.4 seconds after the click, before the scene check below: 2500 + 1100 =
    // 3600.
    EXPECT_EQ(game.store().get_int("earned_coins"), 2500 + 1100);
    game.run(0.6);
    EXPECT_EQ(game.engine().active_scene(), scenes::kMenuScene);
}

}  // namespace
