// Names that come from outside the language files (the player's own, typed
// or from the social network, friends, leaderboard rows) drawn in a real
// window: an Arabic name comes out joined, whatever the game's language.
// Joined letters touch, so the name's ink falls into fewer separate shapes
// than it has letters; drawn unshaped, every letter stands alone.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps the pictures (names_top_bar_<language>.png,
// names_friends.png, names_leaderboard.png) for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/menu/menusetresolution.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/window.h"
#include "platform/services/device.h"
#include "platform/services/http.h"
#include "platform/services/store.h"
#include "platform/standins/ads.h"
#include "platform/standins/social.h"
#include "platform/ui/ui.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/scenes.h"
#include "support/display.h"
#include "support/pixels.h"
#include "support/web_server.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;
using namespace platform;
using platform::sdl::CanvasView;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

constexpr int kWidth = 540, kHeight = 1200;
// "Salam": seen and lam-alef join into one shape, meem stands apart; drawn
// letter by letter it would be four shapes. It has no dots to count.
constexpr const char* kSalam = "\u0633\u0644\u0627\u0645";
constexpr int kSalamJoinedShapes = 2;

// Loads held: no ad covers the screens. These screens show no ad component,
// so the components' own state is left as it is.
constexpr bool kAdComponents = false;

// Owns one engine with its window and drives the menu as a player would. Fill the store first,
// then call enter_menu, then tap, run and shoot; boxes from drawn_box are in the same pixels as
// the pictures.
class NamesInWindow {
public:
    // options() prepares the process before it returns the engine's options, so that is done by
    // the time the engine is built. The scenes are registered here, before enter_menu loads one.
    explicit NamesInWindow(const fs::path& data) : engine_(options(data)), window_(engine_, window_options()) {
        scenes::register_game_scenes(engine_);
    }
    // The body runs before the members are destroyed, so the window and engine still exist while
    // the process is wound up. The flag must match the one given to prepare_window_process.
    ~NamesInWindow() { testsupport::end_window_process(kAdComponents); }
    bool ok() const { return window_.ok(); }
    std::string error() const { return window_.error(); }
    Engine& engine() { return engine_; }
    Store& store() { return engine_.store(); }

    void run(double seconds) { testsupport::run_frames(engine_, seconds); }
    void tap(const std::string& name) {
        testsupport::tap_named(engine_, name, [&] { run(0.05); });
    }
    // Goes from a fresh load to the menu as a guest. The language, name and coins must already be
    // in the store. The daily bonus is hidden when it is there, since it would lie over what the
    // tests tap and photograph.
    void enter_menu() {
        engine_.load_scene_now(scenes::kMenuScene);
        run(1.4);
        tap("guest");
        run(2);
        if (GameObject* bonus = engine_.find("DailyBonus")) bonus->set_active(false);
        run(0.1);
    }
    testsupport::Picture shoot(const testsupport::TempDir& dir, const std::string& name) {
        return testsupport::shoot(window_, dir, name);
    }
    // Where the text's rectangle is drawn, in the window's pixels.
    using Box = testsupport::PixelBox;
    Box drawn_box(const std::string& name) { return testsupport::drawn_box(window_.view(), engine_.find(name), name); }

private:
    // Static because it is called from the initialiser list, when no member exists yet.
    static EngineOptions options(const fs::path& data) {
        testsupport::prepare_window_process(data, kAdComponents);
        return testsupport::windowed_engine(11);
    }
    static WindowOptions window_options() { return testsupport::window_options<WindowOptions>(kWidth, kHeight); }
    // Must stay declared before window_: members are built in this order, and the window is built
    // from the engine. Destruction runs the other way, so the window goes first.
    Engine engine_;
    Window window_;
};

// The separate shapes of ink in a box (eight neighbours touch), leaving out
// specks of a few pixels.
int shapes_of_ink(const testsupport::Picture& p, NamesInWindow::Box b,
                  const std::function<bool(testsupport::Rgba)>& is_ink) {
    // The box is half open: x1 and y1 are the first column and row outside it.
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    if (w <= 0 || h <= 0) return 0;
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    // Takes coordinates relative to the box and is false outside the box or past the picture's
    // right and bottom edges. The range tests come first, so is_ink never sees a pixel from there.
    auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && b.x0 + x < p.w && b.y0 + y < p.h &&
               is_ink(p.at(b.x0 + x, b.y0 + y));
    };
    int shapes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A pixel already reached belongs to a shape counted earlier; any other ink pixel
            // starts a new one, which the loop below floods to its end.
            if (seen[static_cast<std::size_t>(y * w + x)] || !ink(x, y)) continue;
            int size = 0;
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Marked when pushed, not when popped; otherwise several neighbours could push the
            // same pixel and size would count it more than once.
            seen[static_cast<std::size_t>(y * w + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        // The order matters: ink() rejects points outside the box, so seen is
                        // indexed only with valid ones. The centre pixel (dx and dy both 0) is
                        // already marked and drops out here.
                        if (!ink(nx, ny) || seen[static_cast<std::size_t>(ny * w + nx)]) continue;
                        seen[static_cast<std::size_t>(ny * w + nx)] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            // A speck of 2x2 pixels has size 4 and is left out; five touching pixels count as a
            // shape.
            if (size > 4) ++shapes;
        }
    return shapes;
}

// Every channel must be bright, so white passes while a strong yellow such as 255, 200, 40 fails
// on its blue.
bool light_ink(testsupport::Rgba c) { return std::min({c.r, c.g, c.b}) > 150; }
// The opposite test, for dark names on light rows: even the brightest channel must be below 120.
bool dark_ink(testsupport::Rgba c) { return std::max({c.r, c.g, c.b}) < 120; }

TEST(OutsideNames, AnArabicOwnNameIsDrawnJoinedInTheTopBarInEveryLanguage) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    for (const char* language : {"english", "arabic", "hindi"}) {
        SCOPED_TRACE(language);
        testsupport::TempDir dir("ludo-names-shots");
        // Each language gets a new folder, engine and window, so nothing stored in one pass
        // reaches the next. The folder is declared first and so outlives the game that uses it.
        NamesInWindow game(dir.path());
        ASSERT_TRUE(game.ok()) << game.error();
        game.store().set_string("LANGUAGE_DEFINED", language);
        game.store().set_string("ownername", kSalam);
        game.store().set_int("installed", 1);
        game.store().set_int("earned_coins", 2500);
        game.enter_menu();
        const testsupport::Picture p = game.shoot(dir, std::string("names_top_bar_") + language + ".png");
        EXPECT_EQ(shapes_of_ink(p, game.drawn_box("owner name"), light_ink), kSalamJoinedShapes);
        // Joining the letters belongs to drawing alone; shaped text must not be written back over
        // the name.
        EXPECT_EQ(game.store().get_string("ownername"), kSalam) << "the store keeps the name as it was given";
    }
}

TEST(OutsideNames, FriendsAndLeaderboardRowsDrawArabicNamesJoined) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    testsupport::WebServer server;
    nlohmann::json rows = nlohmann::json::array();
    rows.push_back({{"username", kSalam}, {"total_won", "40"}, {"image", "2"}, {"fb_id", nullptr}});
    rows.push_back({{"username", "Rohan K"}, {"total_won", "31"}, {"image", "3"}, {"fb_id", nullptr}});
    server.set_reply("/leaderboard/data", 200,
                     {{"player", {{"image", "6"}, {"fb_id", nullptr}, {"total_won", "3"}}}, {"rank", 5}, {"board", rows}});
    testsupport::TempDir dir("ludo-names-shots");
    NamesInWindow game(dir.path());
    ASSERT_TRUE(game.ok()) << game.error();
    // Both addresses are set before enter_menu, so the menu's requests go to the test server.
    Settings::set("web_base", server.base_url());
    Settings::set("probe_url", server.base_url() + "/probe");
    Social::instance().set_scripted(true);
    // The friend's id, 2001, is also the name of the object looked up below as the friend's row.
    Social::instance().set_account({"1001", "Maya Lindqvist", "avatar_7", {{"2001", kSalam, "avatar_1"}}});
    game.store().set_string("LANGUAGE_DEFINED", "english");
    game.store().set_string("ownername", "Maya Lindqvist");
    game.store().set_int("installed", 1);
    game.store().set_int("earned_coins", 2500);
    game.enter_menu();
    // The replies come over real sockets, so the limit is five seconds of real time, not of game
    // time. Each pass waits briefly on the main queue and then runs one frame; when time runs out
    // the test goes on and its checks decide.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (HttpClient::instance().in_flight() > 0 && std::chrono::steady_clock::now() < until) {
        MainQueue::instance().wait_for(0.02);
        game.run(1.0 / 60);
    }
    game.run(0.1);
    game.tap("leaderboard button");
    game.run(0.3);
    const testsupport::Picture board = game.shoot(dir, "names_leaderboard.png");
    EXPECT_EQ(shapes_of_ink(board, game.drawn_box("vs computer board row 0 name"), dark_ink), kSalamJoinedShapes);
    game.tap("leaderboardclose");
    game.run(0.4);

    game.tap("get_friends");
    game.tap("LoginWithFB");
    // Releases what the scripted service holds, in rounds with frames between them, so a request
    // made only after an earlier answer is let go as well.
    for (int i = 0; i < 3; ++i) {
        Social::instance().release_all();
        game.run(0.1);
    }
    game.run(1.3);
    // The first tap came before the login; this one opens the list with the friends in it.
    game.tap("get_friends");
    game.run(0.4);
    const testsupport::Picture friends = game.shoot(dir, "names_friends.png");
    GameObject* row = game.engine().find("2001");
    ASSERT_NE(row, nullptr) << "the friend's row";
    // The label is found through its row and then measured by its own name, so the test does not
    // spell out how labels are named.
    const std::string label = row->child(1)->name();
    EXPECT_EQ(shapes_of_ink(friends, game.drawn_box(label), dark_ink), kSalamJoinedShapes);
}

}  // namespace
