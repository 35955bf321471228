// The menu's social and ad screens in a real window, as a new player meets
// them: the friends popup after a sign-in with the scripted network, the
// full-window card of a rewarded video and the banner at the bottom.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps the pictures (menu_friends.png, menu_ad_card.png,
// menu_banner.png, menu_leaderboard.png) for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/menu/menusetresolution.h"
#include "platform/standins/ads.h"
#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/services/http.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/sdl/window.h"
#include "platform/core/settings.h"
#include "platform/standins/social.h"
#include "platform/services/store.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_social.h"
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

// The banner and card checks work out their strips from these sizes, in window pixels.
constexpr int kWidth = 540, kHeight = 1200;

// One test's menu in a window, with a scripted social account behind it. Construction prepares the
// process, then builds the engine and the window; enter_as_guest then fills the store and brings
// the test to the main menu. A test that uses the local web server points the settings at it
// between those two steps.
class MenuInWindow {
public:
    // data_ comes first because prepare does its work while that member is being initialised: the
    // process and the social account are ready before the engine exists. Members are built in the
    // order they are declared, not in the order of this list.
    explicit MenuInWindow(const fs::path& data) : data_(prepare(data)), engine_(options()), window_(engine_, window_options()) {
        scenes::register_game_scenes(engine_);
    }
    // Runs before the members are destroyed, so the process is wound up while the engine and
    // window are still there.
    ~MenuInWindow() { testsupport::end_window_process(); }
    bool ok() const { return window_.ok(); }
    std::string error() const { return window_.error(); }
    Engine& engine() { return engine_; }
    CanvasView view() const { return window_.view(); }
    // The box of the pixels that change in the picture when `name` is hidden;
    // `alone`: its children hidden in both pictures, so it is its own picture's.
    using Box = testsupport::PixelBox;
    Box ink_box(const testsupport::TempDir& dir, const std::string& name, bool alone) {
        return testsupport::ink_box(engine_, [&](const std::string& file) { return shoot(dir, file); }, name, alone);
    }

    void run(double seconds) { testsupport::run_frames(engine_, seconds, true); }
    // The day's bonus greets a guest first; these pictures are of other screens.
    void close_daily_bonus() {
        // The popup needs time to come up before it can be put away. It is switched off directly
        // instead of being clicked, so no bonus is claimed and the 2500 coins stay as they were.
        // Where no popup has come, nothing is done.
        run(2);
        if (GameObject* bonus = engine_.find("DailyBonus")) bonus->set_active(false);
        run(0.1);
    }
    void tap(const std::string& name) {
        testsupport::tap_named(engine_, name, [&] { run(0.05); });
    }
    // Into the main menu by the guest entry, with the day's bonus put away.
    void enter_as_guest(const std::string& name, bool installed = false) {
        // The store is filled before the menu is loaded, so the scene starts with the language,
        // name and coins already there.
        Store& st = engine_.store();
        st.set_string("LANGUAGE_DEFINED", "english");
        st.set_string("ownername", name);
        // Written only on request: the tests with the web server ask for it, the friends tests
        // leave the key unset.
        if (installed) st.set_int("installed", 1);
        st.set_int("earned_coins", 2500);
        engine_.load_scene_now(scenes::kMenuScene);
        run(1.4);
        tap("guest");
        close_daily_bonus();
    }
    // Makes no checks of its own, unlike the rewards tests' helper; each test judges its own
    // pictures.
    testsupport::Picture shoot(const testsupport::TempDir& dir, const std::string& name) {
        return testsupport::shoot(window_, dir, name);
    }

private:
    // Hands its argument back so that the whole preparation can run as the initialiser of data_.
    static fs::path prepare(const fs::path& data) {
        testsupport::prepare_window_process(data);
        // With the script on, answers wait until a test releases them, so each stage of a sign-in
        // can be looked at by itself.
        Social::instance().set_scripted(true);
        // The first value of each friend is the id, and a friend's row in the popup is found by
        // that id.
        Social::instance().set_account({"1001", "Maya Lindqvist", "avatar_7",
                                        {{"2001", "Ben Ortiz", "avatar_1"},
                                         {"2002", "Chloe Adeyemi", "avatar_5"},
                                         {"2003", "Dev Patel", "avatar_3"},
                                         {"2004", "Elif Kaya", "avatar_8"},
                                         {"2005", "Farid Haddad", "avatar_2"},
                                         {"2006", "Greta Holm", "avatar_6"}}});
        return data;
    }
    static EngineOptions options() { return testsupport::windowed_engine(11); }
    static WindowOptions window_options() { return testsupport::window_options<WindowOptions>(kWidth, kHeight); }
    // Keep this member first: its initialiser prepares the process for the two below.
    fs::path data_;
    Engine engine_;
    Window window_;
};

// The share of a pixel rectangle whose colour is close to `c`.
double share_near(const testsupport::Picture& p, int x0, int y0, int x1, int y1, testsupport::Rgba c, int tolerance = 24) {
    // Nothing is cut to the picture here, so the caller must pass a box that lies inside it. An
    // empty box gives a share of 0.
    long near = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto px = p.at(x, y);
            ++all;
            // Each channel is compared by itself and alpha is left out. With the tolerance of 24,
            // a red of 252 accepts 228 and up.
            if (std::abs(px.r - c.r) <= tolerance && std::abs(px.g - c.g) <= tolerance && std::abs(px.b - c.b) <= tolerance)
                ++near;
        }
    return all ? static_cast<double>(near) / static_cast<double>(all) : 0;
}

TEST(SocialScreens, FriendsAdCardAndBanner) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    testsupport::TempDir dir("ludo-social-shots");
    MenuInWindow menu(dir.path());
    ASSERT_TRUE(menu.ok()) << menu.error();
    Engine& e = menu.engine();
    menu.enter_as_guest("Guest4711");
    // Ad loads are held until they are let go, so the banner and the video become available here,
    // at a known moment.
    Ads::instance().release("banner", true);
    Ads::instance().release("rewarded", true);
    menu.run(0.2);

    // Signed in through the friends popup's own button.
    menu.tap("get_friends");
    menu.tap("LoginWithFB");
    // Released three times with a run between, because handling one answer can send the next
    // request: the list of friends is asked for only once the login has landed. A single release
    // would find only what was waiting then.
    Social::instance().release_all();
    menu.run(0.1);
    Social::instance().release_all();
    menu.run(0.1);
    Social::instance().release_all();
    menu.run(1.3);
    menu.tap("get_friends");
    menu.run(0.4);
    const testsupport::Picture friends = menu.shoot(dir, "menu_friends.png");
    EXPECT_GT(friends.distinct_colours(), 300);

    // The banner: the bottom band of the window is the banner's light paper.
    GameObject* popup = e.find(scenes::kFriendsPopup);
    ASSERT_NE(popup, nullptr);
    popup->set_active(false);
    menu.run(0.1);
    const testsupport::Picture banner = menu.shoot(dir, "menu_banner.png");
    const CanvasView v = CanvasView::fit(kWidth, kHeight);
    // The canvas has its origin in the middle with y pointing up, so this is a point 20 units
    // above the bottom edge. The strip checked is the 300 by 6 pixels that end at its height.
    const Vec2 band = v.to_pixels({0, -kCanvasHeight / 2 + 20});
    EXPECT_GT(share_near(banner, kWidth / 2 - 150, static_cast<int>(band.y) - 6, kWidth / 2 + 150,
                         static_cast<int>(band.y), {252, 250, 240, 255}),
              0.3)
        << "no banner at the bottom";

    // The rewarded video's card covers the window; a click closes it.
    menu.tap("ad_button");
    // The card must be up as soon as the tap is done; the picture after it shows whether it is
    // drawn.
    ASSERT_TRUE(Ads::instance().screen().card.has_value());
    const testsupport::Picture card = menu.shoot(dir, "menu_ad_card.png");
    // The top 40 rows over the full width: four fifths of them must be the card's dark ground, so
    // menu showing above the card would fail.
    EXPECT_GT(share_near(card, 0, 0, kWidth, 40, {8, 10, 23, 255}), 0.8) << "the card does not cover the top";
    // Closed by a direct call to the ads object. The reward popup is then looked for after a short
    // run.
    Ads::instance().close_card(true);
    menu.run(0.1);
    EXPECT_FALSE(Ads::instance().screen().card.has_value());
    EXPECT_TRUE(e.find(scenes::kRewardPopup) != nullptr);
}

// The share of a pixel rectangle that differs between two pictures.
double share_changed(const testsupport::Picture& a, const testsupport::Picture& b, int x0, int y0, int x1, int y1) {
    long changed = 0, all = 0;
    // The box is cut to what both pictures have, so pictures of different sizes can be compared.
    for (int y = std::max(0, y0); y < std::min({a.h, b.h, y1}); ++y)
        for (int x = std::max(0, x0); x < std::min({a.w, b.w, x1}); ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            ++all;
            // The three differences are added up: 20 in each channel makes 60 and does not count,
            // 30, 20 and 15 make 65 and do.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
        }
    return all ? static_cast<double>(changed) / static_cast<double>(all) : 0;
}

TEST(SocialScreens, TheOpenFriendsPopupShowsTheFriendsAsSoonAsTheSignInLands) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    testsupport::TempDir dir("ludo-social-shots");
    MenuInWindow menu(dir.path());
    ASSERT_TRUE(menu.ok()) << menu.error();
    Engine& e = menu.engine();
    menu.enter_as_guest("Guest4711");
    menu.tap("get_friends");
    menu.run(0.4);
    const testsupport::Picture before = menu.shoot(dir, "friends_signed_out.png");
    GameObject* prompt = e.find("LoginWithFB");
    ASSERT_NE(prompt, nullptr);
    const CanvasView v = menu.view();
    // Two opposite corners of the button, measured while it is still on show, since the sign-in is
    // expected to take it away. The object's origin is its centre, hence the half sizes.
    const Vec2 a = v.to_pixels(prompt->world_matrix().apply(-prompt->size.x / 2, -prompt->size.y / 2));
    const Vec2 b = v.to_pixels(prompt->world_matrix().apply(prompt->size.x / 2, prompt->size.y / 2));
    menu.tap("LoginWithFB");
    // The order is fixed: the request for the friends exists only after the run has handled the
    // login's answer.
    Social::instance().release("login");
    menu.run(0.1);
    Social::instance().release("friends");
    menu.run(0.1);
    ASSERT_NE(e.find(scenes::kFriendsPopup), nullptr) << "the popup stays open";
    const testsupport::Picture after = menu.shoot(dir, "friends_signed_in.png");
    // Canvas y points up and pixel y down, so the corners swap over; min and max put the box the
    // right way round. More than half of it must have changed.
    EXPECT_GT(share_changed(before, after, static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                            static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))),
              0.5)
        << "the sign-in button is still drawn where the friends should be";
    GameObject* row = e.find("2001");
    ASSERT_NE(row, nullptr) << "the first friend's row is on show";
}

// The online room size's switch: the chosen size's caption lies wholly on
// the knob, as far from its rim at both ends.
TEST(SocialScreens, TheRoomSizeCaptionLiesOnItsKnob) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    // Declared before the menu, so the server is still running when the menu is taken down.
    testsupport::WebServer server;
    testsupport::TempDir dir("ludo-social-shots");
    MenuInWindow menu(dir.path());
    ASSERT_TRUE(menu.ok()) << menu.error();
    // Set before the menu is entered, so its requests go to the local server.
    Settings::set("web_base", server.base_url());
    Settings::set("probe_url", server.base_url() + "/probe");
    Engine& e = menu.engine();
    menu.enter_as_guest("Maya Lindqvist", true);
    // A limit in real time, since the server answers in real time however far the engine has been
    // stepped. If it runs out the loop just ends, and the missing popup below is what fails.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!menusetresolution::isNetwrkConnectionActive && std::chrono::steady_clock::now() < until) {
        MainQueue::instance().wait_for(0.02);
        menu.run(1.0 / 60);
    }
    menu.tap("online");
    menu.run(0.5);
    ASSERT_NE(e.find("bet and number of players"), nullptr) << "the stake and room size popup";
    menu.shoot(dir, "menu_room_size.png");
    // The knob without its children, so the caption cannot stretch the box it is checked against.
    const auto knob = menu.ink_box(dir, "onlineNumberofplayersGameobjct", true);
    const auto caption = menu.ink_box(dir, "size online_two_players", false);
    ASSERT_LT(caption.x0, caption.x1);
    // A fifth of the knob's height: a knob 60 high and from x 100 to 220 leaves 112 to 208 for the
    // caption. Only the sides are checked.
    const int rim = (knob.y1 - knob.y0) / 5;
    EXPECT_TRUE(caption.x0 >= knob.x0 + rim && caption.x1 <= knob.x1 - rim)
        << "caption x " << caption.x0 << ".." << caption.x1 << ", knob x " << knob.x0 << ".." << knob.x1;
}

TEST(SocialScreens, Leaderboard) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    testsupport::WebServer server;
    const char* names[] = {"Rohan K", "Amelia Stone", "Jonas Berg", "Me", "Sofia Marin", "Kenji Ito", "Lucas Pereira",
                           "Aisha Bello", "Mateo Ruiz", "Nora Lind"};
    // Ten rows, each 17 wins below the last: 212, 195, 178, 161 and so on down to 59. Index 3 has
    // 161, the total and rank given for the player below, so that row is the player's own.
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 0; k < 10; ++k)
        rows.push_back({{"username", names[k]}, {"total_won", std::to_string(212 - 17 * k)},
                        {"image", std::to_string(k % 8 + 1)}, {"fb_id", nullptr}});
    server.set_reply("/leaderboard/data", 200,
                     {{"player", {{"image", "6"}, {"fb_id", nullptr}, {"total_won", "161"}}}, {"rank", 3}, {"board", rows}});
    testsupport::TempDir dir("ludo-board-shots");
    MenuInWindow menu(dir.path());
    ASSERT_TRUE(menu.ok()) << menu.error();
    Settings::set("web_base", server.base_url());
    // The leaderboard opens only with the network up: the test service answers the probe.
    Settings::set("probe_url", server.base_url() + "/probe");
    Engine& e = menu.engine();
    menu.enter_as_guest("Maya Lindqvist", true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for all requests to finish, not for one flag, again for at most five seconds. The
    // queue has to be served in between for the answers to reach the menu.
    while (HttpClient::instance().in_flight() > 0 && std::chrono::steady_clock::now() < until) {
        MainQueue::instance().wait_for(0.02);
        menu.run(1.0 / 60);
    }
    menu.run(0.1);
    menu.tap("leaderboard button");
    menu.run(0.3);
    GameObject* row = e.find("vs computer board row 3 name");
    ASSERT_NE(row, nullptr);
    // The server calls this row "Me"; the menu must show the name kept in the store instead.
    EXPECT_EQ(row->get<Text>()->text, "Maya Lindqvist");
    const testsupport::Picture board = menu.shoot(dir, "menu_leaderboard.png");
    EXPECT_GT(board.distinct_colours(), 300);
}

}  // namespace
