// The local game in a real window: the first seconds of a game played with
// the pointer where the pictures show the die and the pawns, and a scripted
// end on the podium. Every picture must show a board with the four yard
// colours where they belong; the die must be drawn whole and take a tap where
// it is drawn, and the pawn on its way must be drawn over the others.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps the pictures (game_start.png,
// game_rolling.png, game_first_roll.png, game_mid_move.png,
// game_capture.png, game_finished_colour.png, game_podium.png) for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/localisation/LocalizationManager.h"
#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "rules/colours.h"
#include "game/board/movement.h"
#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/window.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "platform/ui/ui.h"
#include "game/results/PlayerCuttingScript.h"
#include "game/results/wincondition.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"
#include "support/display.h"
#include "support/pixels.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;
using namespace platform;
using board::Seat;
using platform::sdl::CanvasView;
using platform::sdl::DrawItem;
using platform::sdl::DrawList;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

constexpr int kWidth = 540, kHeight = 1200;

// The results write files and post to the web leaderboard: both kept away
// from the player's own folders and from any real service.
class Sandbox {
public:
    explicit Sandbox(const fs::path& dir) {
        Device::instance().set_data_dir(dir.string());
        Settings::set("web_base", "http://127.0.0.1:1");
        EventLog::instance().set_echo(false);
        EventLog::instance().clear();
    }
    ~Sandbox() {
        Settings::reset();
        Device::instance().set_data_dir("");
    }
};

// Which colour's yard lies in which corner of the picture, for the board as
// the scene lays it out for a green player (green bottom-left, then clockwise
// red, blue, yellow).
struct Yard {
    Seat seat;
    testsupport::Hue hue;
    float x, y;  // the yard's centre in canvas units
};
const Yard kYards[] = {
    {Seat::red, testsupport::Hue::red, -315, 315},
    {Seat::blue, testsupport::Hue::blue, 315, 315},
    {Seat::green, testsupport::Hue::green, -315, -315},
    {Seat::yellow, testsupport::Hue::yellow, 315, -315},
};

void expect_yard_colours(const testsupport::Picture& p, const CanvasView& view, const std::string& what) {
    for (const Yard& y : kYards) {
        // The yard's outer band (its inner box is white and holds pawns).
        const Vec2 a = view.to_pixels({y.x - 200, y.y + 200});
        const Vec2 b = view.to_pixels({y.x + 200, y.y - 200});
        EXPECT_EQ(testsupport::dominant_hue(p, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                                        static_cast<int>(b.y)),
                  y.hue)
            << what << ": the " << board::colour(y.seat).name << " yard";
    }
}

void expect_not_blank(const testsupport::Picture& p, const std::string& what) {
    ASSERT_EQ(p.w, kWidth) << what;
    ASSERT_EQ(p.h, kHeight) << what;
    EXPECT_GT(p.distinct_colours(), 400) << what << ": the picture is nearly blank";
}

Vec2 centre_px(const DrawItem& item) { return item.to_pixels.apply((item.x0 + item.x1) / 2, (item.y0 + item.y1) / 2); }

struct PixelBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
PixelBox box_px(const DrawItem& item) {
    PixelBox r;
    for (Vec2 p : {item.to_pixels.apply(item.x0, item.y0), item.to_pixels.apply(item.x1, item.y0),
                   item.to_pixels.apply(item.x0, item.y1), item.to_pixels.apply(item.x1, item.y1)}) {
        r.x0 = std::min(r.x0, p.x), r.x1 = std::max(r.x1, p.x);
        r.y0 = std::min(r.y0, p.y), r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

// A game scene in a window, stepped by hand on the fixed frame so that the
// pictures come at exact moments; pointer presses go where the pictures show things.
class GameInWindow {
public:
    explicit GameInWindow(const fs::path& data)
        : sandbox_(data), engine_(options()), window_(engine_, window_options()) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        soft_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (soft_) lister_ = std::make_unique<platform::sdl::Renderer>(soft_);
        scenes::register_game_scenes(engine_);
    }
    ~GameInWindow() {
        lister_.reset();
        if (soft_) SDL_DestroyRenderer(soft_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    bool ok() const { return window_.ok() && lister_; }
    std::string error() const { return window_.ok() ? "no software renderer" : window_.error(); }
    Engine& engine() { return engine_; }
    CanvasView view() const { return window_.view(); }

    // Green is the person; the other colours named are computer colours.
    void start(const std::function<void()>& before_first_frame = {},
               const std::vector<std::string>& colours = {"red", "green", "yellow", "blue"}) {
        Store& st = engine_.store();
        for (const std::string& colour : colours) {
            const bool person = colour == "green";
            st.set_int(colour + "_is_present", 1);
            st.set_int(colour + "_is_human", person ? 1 : 0);
            st.set_int(colour + "_is_bot", person ? 0 : 1);
        }
        st.set_int("Sound", 1);
        // As the game program starts a scene past the menu: with the language holder.
        LocalizationManager::keep_for_start_past_the_menu(engine_);
        engine_.load_scene_now(scenes::kLocalGameScene);
        if (before_first_frame) before_first_frame();
        engine_.step(kFixedStep);
    }

    movement* board() const { return engine_.find("game")->get<movement>(); }
    SHUFFLEDICE* die() const {
        GameObject* d = engine_.find("dice");
        return d ? d->get<SHUFFLEDICE>() : nullptr;
    }
    bool die_waits_for_a_tap() const {
        GameObject* d = engine_.find("dice");
        const Button* b = d ? d->get<Button>() : nullptr;
        return b && b->interactable;
    }

    // Frames until `done` holds; false when `max_seconds` pass first.
    bool run_until(const std::function<bool()>& done, double max_seconds) {
        for (double t = 0; t < max_seconds; t += kFixedStep) {
            if (done()) return true;
            engine_.step(kFixedStep);
        }
        return done();
    }
    void run(double seconds) { testsupport::run_frames(engine_, seconds); }

    DrawList draw_list() const { return lister_->collect(engine_, CanvasView::fit(kWidth, kHeight)); }

    // The die's face as drawn now.
    std::optional<DrawItem> drawn_die() const {
        std::optional<DrawItem> found;
        for (const DrawItem& item : draw_list().items)
            if (item.sprite.rfind("dice_", 0) == 0) found = item;
        return found;
    }

    // A press and release of the mouse at a pixel of the picture.
    void click_pixel(Vec2 px) {
        const Vec2 at = CanvasView::fit(kWidth, kHeight).to_canvas(px.x, px.y);
        engine_.pointer_down(at);
        engine_.pointer_up(at);
        engine_.step(kFixedStep);
    }
    // A click where the pawn's figure is drawn.
    void click_pawn(const PawnMove& pawn) {
        const GameObject* token = pawn.object().find_child("token");
        ASSERT_NE(token, nullptr);
        const Vec2 c = token->world_matrix().apply(0, 0);
        click_pixel(CanvasView::fit(kWidth, kHeight).to_pixels(c));
    }

    testsupport::Picture shoot(const testsupport::TempDir& dir, const std::string& name) {
        return testsupport::shoot(window_, dir, name);
    }

private:
    static EngineOptions options() { return testsupport::windowed_engine(7); }
    static WindowOptions window_options() { return testsupport::window_options<WindowOptions>(kWidth, kHeight); }

    Sandbox sandbox_;
    Engine engine_;
    Window window_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* soft_ = nullptr;
    std::unique_ptr<platform::sdl::Renderer> lister_;
};

#define NEED_A_WINDOW(display, game) \
    REQUIRE_DISPLAY(display);          \
    ASSERT_TRUE((game).ok()) << (game).error()

// Places a pawn out of its yard on path index `index` of its colour's way.
void place(movement& m, PawnMove& p, int index) {
    p.i = index;
    p.released = p.on_board = true;
    p.out = index < board::kHomeIndex;
    p.finished = index == board::kHomeIndex;
    p.object().set_local_position(m.table(p.seat())[static_cast<std::size_t>(index)]);
}

// The drawn figure (not the shadow) of a pawn as the last pawn drawn on the board.
void expect_drawn_last(GameInWindow& game, const PawnMove& pawn, const std::string& what) {
    const CanvasView view = CanvasView::fit(kWidth, kHeight);
    const GameObject* token = pawn.object().find_child("token");
    ASSERT_NE(token, nullptr);
    const Vec2 expect = view.to_pixels(token->world_matrix().apply(0, 0));
    const float board_half = 525 * view.scale;
    std::optional<DrawItem> last_on_board;
    for (const DrawItem& item : game.draw_list().items) {
        if (item.sprite.rfind("pawn_", 0) != 0 || item.sprite == "pawn_highlight") continue;
        const Vec2 c = centre_px(item);
        if (std::abs(c.x - kWidth / 2.0f) < board_half && std::abs(c.y - kHeight / 2.0f) < board_half)
            last_on_board = item;
    }
    ASSERT_TRUE(last_on_board.has_value()) << what;
    EXPECT_EQ(last_on_board->sprite, "pawn_" + std::string(pawn.colour().name)) << what;
    EXPECT_NEAR(centre_px(*last_on_board).x, expect.x, 2) << what << ": another pawn is drawn over it";
    EXPECT_NEAR(centre_px(*last_on_board).y, expect.y, 2) << what << ": another pawn is drawn over it";
}

TEST(LocalGameScreens, TheFirstSecondsOfAGamePlayedWithThePointer) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-game-shots");
    GameInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    // Red, the first colour, rolls a 2 with every pawn at home and passes.
    game.engine().random().queue(1, 6, {2});
    game.start();
    ASSERT_TRUE(game.run_until([&] { return game.die_waits_for_a_tap(); }, 6)) << "the turn never came to green";
    game.run(0.2);

    const testsupport::Picture start = game.shoot(dir, "game_start.png");
    expect_not_blank(start, "start");
    expect_yard_colours(start, game.view(), "start");

    // Green's die, bottom left, is drawn whole although its place is near the edge.
    std::optional<DrawItem> die = game.drawn_die();
    ASSERT_TRUE(die.has_value()) << "no die drawn";
    const PixelBox box = box_px(*die);
    const CanvasView view = CanvasView::fit(kWidth, kHeight);
    EXPECT_GE(box.y0, view.top - 0.5f);
    EXPECT_LE(box.y1, view.top + view.canvas_h() + 0.5f) << "the die is cut by the bottom edge";
    EXPECT_LT(centre_px(*die).x, kWidth / 2.0f) << "green's die belongs bottom left";
    EXPECT_GT(centre_px(*die).y, kHeight / 2.0f) << "green's die belongs bottom left";

    // A click on the die where it is drawn rolls it; the person's first roll is a six.
    game.click_pixel(centre_px(*die));
    ASSERT_TRUE(game.die()->rolling()) << "a click on the drawn die did not roll it";
    game.run(0.3);
    const testsupport::Picture rolling = game.shoot(dir, "game_rolling.png");
    expect_not_blank(rolling, "rolling");
    ASSERT_TRUE(game.run_until([&] { return !game.die()->rolling(); }, 2));
    game.run(0.25);
    EXPECT_EQ(game.die()->number, 6);
    const testsupport::Picture first_roll = game.shoot(dir, "game_first_roll.png");
    expect_not_blank(first_roll, "first roll");
    expect_yard_colours(first_roll, game.view(), "first roll");
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(game.board()->pawn(Seat::green, k)->object().child(0)->active_self())
            << "green " << k << " is not highlighted after a six";

    // A click on a red pawn, not green's to move, does nothing.
    game.click_pawn(*game.board()->pawn(Seat::red, 1));
    EXPECT_FALSE(game.board()->move_in_progress());
    // A click on green 1 brings it out; the six rolls again, and a 5 walks it on by itself.
    PawnMove& green1 = *game.board()->pawn(Seat::green, 1);
    game.click_pawn(green1);
    ASSERT_TRUE(game.run_until([&] { return green1.out && game.die_waits_for_a_tap(); }, 4))
        << "green 1 did not come out, or the die did not come back";
    game.engine().random().queue(1, 6, {5});
    die = game.drawn_die();
    ASSERT_TRUE(die.has_value());
    game.click_pixel(centre_px(*die));
    ASSERT_TRUE(game.run_until([&] { return game.board()->moving_pawn() == &green1; }, 2))
        << "the only pawn out did not move by itself";
    game.run(0.35);
    ASSERT_TRUE(game.board()->moving_pawn() == &green1) << "the move ended before its middle";

    const testsupport::Picture mid_move = game.shoot(dir, "game_mid_move.png");
    expect_not_blank(mid_move, "mid-move");
    expect_yard_colours(mid_move, game.view(), "mid-move");
    expect_drawn_last(game, green1, "the moving pawn");
}

TEST(LocalGameScreens, ACapturedPawnWalksBackOverTheOthers) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-game-shots");
    GameInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    // Green (first to play, red being out of the game) rolls a 3 from index 2
    // onto the yellow pawn standing on green's index 5.
    game.engine().random().queue(1, 6, {3});
    PawnMove* yellow1 = nullptr;
    game.start(
        [&] {
            movement* m = game.board();
            game.die()->Rand_rangeForSix = 1000000;  // scripted dice only
            place(*m, *m->pawn(Seat::green, 1), 2);
            yellow1 = m->pawn(Seat::yellow, 1);
            const platform::Vec3 target = m->table(Seat::green)[5];
            for (int j = 1; j < board::kHomeIndex; ++j)
                if (m->table(Seat::yellow)[static_cast<std::size_t>(j)] == target) place(*m, *yellow1, j);
        },
        {"green", "yellow"});
    ASSERT_TRUE(yellow1->released) << "no yellow square under green's index 5";
    const int yellow_from = yellow1->i;
    ASSERT_TRUE(game.run_until([&] { return game.die_waits_for_a_tap(); }, 4)) << "the turn never came to green";
    std::optional<DrawItem> die = game.drawn_die();
    ASSERT_TRUE(die.has_value());
    game.click_pixel(centre_px(*die));
    // Some squares into its walk back.
    const PlayerCuttingScript* cutting = game.engine().find("game")->get<PlayerCuttingScript>();
    ASSERT_TRUE(game.run_until([&] { return cutting->moveback > 0 && cutting->moveback < yellow_from - 8; }, 4))
        << "yellow 1 was not sent back";
    const testsupport::Picture walking = game.shoot(dir, "game_capture.png");
    expect_not_blank(walking, "capture");
    expect_yard_colours(walking, game.view(), "capture");
    expect_drawn_last(game, *yellow1, "the captured pawn on its way back");
    ASSERT_TRUE(game.run_until([&] { return !yellow1->released && !game.engine().is_tweening(yellow1->object()); }, 4));
    game.run(0.5);
    EXPECT_EQ(yellow1->object().local_position(), yellow1->yard_slot[0]) << "yellow 1 is not back in its yard";
}

TEST(LocalGameScreens, AScriptedEndShowsThePodium) {
    testsupport::XDisplay display;
    testsupport::TempDir dir("ludo-game-shots");
    GameInWindow game(dir.path());
    NEED_A_WINDOW(display, game);
    // Red, green and yellow each have three pawns home and the fourth one
    // square short; each rolls a 1 in turn: red first, green second, yellow third.
    game.engine().random().queue(1, 6, {1, 1, 1});
    game.start([&] {
        movement* m = game.board();
        wincondition* wc = game.engine().find("game")->get<wincondition>();
        game.die()->Rand_rangeForSix = 1000000;  // scripted dice only
        for (Seat s : {Seat::red, Seat::green, Seat::yellow})
            for (int k = 1; k <= 4; ++k) {
                const int index = k < 4 ? board::kHomeIndex : board::kHomeIndex - 1;
                PawnMove* p = m->pawn(s, k);
                p->i = index;
                p->released = p->on_board = true;
                p->out = index < board::kHomeIndex;
                p->finished = index == board::kHomeIndex;
                p->object().set_local_position(m->table(s)[static_cast<std::size_t>(index)]);
                if (index == board::kHomeIndex) wc->pawn_home(s, k) = true;
            }
    });
    // Red finishes first: its crown and place badge fill its empty yard.
    wincondition* wc = game.engine().find("game")->get<wincondition>();
    ASSERT_TRUE(game.run_until([&] { return wc->redwin; }, 8)) << "red did not finish";
    game.run(0.8);
    const testsupport::Picture crowned = game.shoot(dir, "game_finished_colour.png");
    expect_not_blank(crowned, "a colour finished");
    // The "Menu" pill's place at the top, and how much of it is green.
    auto pill_green = [&](const testsupport::Picture& p) {
        const Vec2 a = game.view().to_pixels({-120, 1130 + 30});
        const Vec2 b = game.view().to_pixels({120, 1130 - 30});
        int green = 0, all = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
                const testsupport::Rgba c = p.at(x, y);
                green += c.g > c.r + 15 && c.g > c.b + 15;
                ++all;
            }
        return all ? static_cast<double>(green) / all : 0.0;
    };
    EXPECT_GT(pill_green(crowned), 0.5) << "the pill is there while the game is played";
    {
        const Vec2 a = game.view().to_pixels({-315 - 90, 315 + 90});
        const Vec2 b = game.view().to_pixels({-315 + 90, 315 - 90});
        EXPECT_EQ(testsupport::dominant_hue(crowned, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                                        static_cast<int>(b.y)),
                  testsupport::Hue::yellow)
            << "no golden crown in red's yard";
    }
    // The person's turn: a click on the die rolls the 1, and the pawn walks home by itself.
    ASSERT_TRUE(game.run_until([&] { return game.die_waits_for_a_tap(); }, 8)) << "the turn never came to green";
    std::optional<DrawItem> die = game.drawn_die();
    ASSERT_TRUE(die.has_value());
    game.click_pixel(centre_px(*die));
    ASSERT_TRUE(game.run_until(
        [&] {
            GameObject* over = game.engine().find_any("gameover");
            return over && over->active_self();
        },
        12))
        << "the game did not end";
    game.run(1.5);

    const testsupport::Picture podium = game.shoot(dir, "game_podium.png");
    expect_not_blank(podium, "podium");
    const CanvasView view = game.view();
    // The game-over panel covers the board: its middle is light.
    int light = 0, all = 0;
    for (int y = kHeight / 2 - 150; y < kHeight / 2 + 150; y += 3)
        for (int x = kWidth / 2 - 200; x < kWidth / 2 + 200; x += 3) {
            const testsupport::Rgba c = podium.at(x, y);
            light += (c.r + c.g + c.b) / 3 > 200;
            ++all;
        }
    EXPECT_GT(light, all / 3) << "the game-over panel is not up";
    EXPECT_LT(pill_green(podium), 0.05) << "the pill still shows over the end panel";
    // Each place shows the colour that took it.
    const std::array<std::pair<const char*, testsupport::Hue>, 3> places{
        {{"firstpositioncolor", testsupport::Hue::red},
         {"secondposcolr", testsupport::Hue::green},
         {"thirdposcolor", testsupport::Hue::yellow}}};
    for (const auto& [name, hue] : places) {
        GameObject* o = game.engine().find(name);
        ASSERT_NE(o, nullptr) << name;
        const Vec2 c = view.to_pixels(o->world_matrix().apply(0, 0));
        const float r = o->size.y * view.scale * 0.3f;
        EXPECT_EQ(testsupport::dominant_hue(podium, static_cast<int>(c.x - r), static_cast<int>(c.y - r),
                                        static_cast<int>(c.x + r), static_cast<int>(c.y + r)),
                  hue)
            << name;
    }
}

// The drawing hints the game scene gives its objects, each drawn into a
// picture in memory: a red block and what the hint changes about it.
TEST(LocalGameScreens, DrawingHintsChangeWhatThePictureShows) {
    struct Case {
        const char* what;
        // Builds the objects under a canvas-sized root; `probe` is where to look.
        std::function<void(Engine&, GameObject&)> build;
        Vec2 probe;
        bool red_there;
    };
    auto block = [](Engine& e, const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color c) -> GameObject& {
        GameObject& o = e.create(name, parent);
        o.set_local_position(at.x, at.y);
        o.size = size;
        o.add<Image>().color = c;
        return o;
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const Case kCases[] = {
        {"a later sibling covers an earlier one", [&](Engine& e, GameObject& root) {
             block(e, "red", &root, {0, 0}, {300, 300}, red);
             block(e, "blue", &root, {0, 0}, {300, 300}, blue);
         }, {0, 0}, false},
        {"an earlier sibling hinted on_top covers the later one", [&](Engine& e, GameObject& root) {
             block(e, "red", &root, {0, 0}, {300, 300}, red).draw_hints.set(DrawHint::on_top);
             block(e, "blue", &root, {0, 0}, {300, 300}, blue);
         }, {0, 0}, true},
        {"a block half below the bottom edge is cut", [&](Engine& e, GameObject& root) {
             block(e, "red", &root, {0, -1200}, {300, 300}, red);
         }, {0, -1030}, false},
        {"hinted on_canvas, the same block is drawn whole above the edge", [&](Engine& e, GameObject& root) {
             block(e, "red", &root, {0, -1200}, {300, 300}, red).draw_hints.set(DrawHint::on_canvas);
         }, {0, -1030}, true},
        {"hinted when_interactable, a child of a disabled button is not drawn", [&](Engine& e, GameObject& root) {
             GameObject& b = block(e, "button", &root, {0, 0}, {300, 300}, blue);
             b.add<Button>().interactable = false;
             block(e, "glow", &b, {0, 0}, {100, 100}, red).draw_hints.set(DrawHint::when_interactable);
         }, {0, 0}, false},
        {"hinted when_interactable, a child of an enabled button is drawn", [&](Engine& e, GameObject& root) {
             GameObject& b = block(e, "button", &root, {0, 0}, {300, 300}, blue);
             b.add<Button>().interactable = true;
             block(e, "glow", &b, {0, 0}, {100, 100}, red).draw_hints.set(DrawHint::when_interactable);
         }, {0, 0}, true},
        {"a disabled button is dimmed", [&](Engine& e, GameObject& root) {
             block(e, "button", &root, {0, 0}, {300, 300}, red).add<Button>().interactable = false;
         }, {0, 0}, false},
        {"hinted undimmed, a disabled button keeps its colour", [&](Engine& e, GameObject& root) {
             GameObject& b = block(e, "button", &root, {0, 0}, {300, 300}, red);
             b.draw_hints.set(DrawHint::undimmed);
             b.add<Button>().interactable = false;
         }, {0, 0}, true},
    };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(soft, nullptr);
    {
        platform::sdl::Renderer renderer(soft);
        const CanvasView view = CanvasView::fit(540, 1200);
        for (const Case& c : kCases) {
            Engine engine;
            engine.register_scene(1, [&](Engine& e) {
                GameObject& root = e.create("Canvas");
                root.size = {kCanvasWidth, kCanvasHeight};
                c.build(e, root);
            });
            engine.load_scene_now(1);
            renderer.render(renderer.collect(engine, view));
            const testsupport::Picture p = testsupport::from_surface(surface);
            const Vec2 at = view.to_pixels(c.probe);
            const testsupport::Rgba px = p.at(static_cast<int>(at.x), static_cast<int>(at.y));
            const bool red_there = px.r > 230 && px.g < 30 && px.b < 30;
            EXPECT_EQ(red_there, c.red_there) << c.what << ": (" << px.r << ", " << px.g << ", " << px.b << ")";
        }

        // A label under a panel turned over reads the right way round: its
        // drawing is mirrored back, so it covers the same pixels unflipped.
        Engine engine;
        engine.register_scene(1, [&](Engine& e) {
            GameObject& root = e.create("Canvas");
            root.size = {kCanvasWidth, kCanvasHeight};
            root.draw_hints.set(DrawHint::backdrop);
            root.add<Image>().sprite = "bg_game";
            GameObject& panel = e.create("panel", &root);
            panel.set_local_euler({180, 0, 180});
            GameObject& label = e.create("label", &panel);
            label.set_local_position(-200, 0);
            label.size = {300, 80};
            label.add<Text>().text = "Computer";
        });
        engine.load_scene_now(1);
        const DrawList list = renderer.collect(engine, view);
        EXPECT_EQ(list.backdrop, "bg_game") << "the root hinted backdrop lends its picture to the bars";
        bool found = false;
        for (const DrawItem& item : list.items) {
            if (item.text != "Computer") continue;
            found = true;
            const Affine& m = item.to_pixels;
            EXPECT_LT(m.a * m.d - m.b * m.c, 0) << "the label would be drawn mirrored";
            const Vec2 centre = centre_px(item);
            EXPECT_NEAR(centre.x, view.to_pixels({200, 0}).x, 1) << "the label left its place";
        }
        EXPECT_TRUE(found);
    }
    SDL_DestroyRenderer(soft);
    SDL_FreeSurface(surface);
}

// The game program itself: the line-up option writes the set-up the lobby
// would, and the window opens on that game.
TEST(LocalGameScreens, TheLineupOptionStartsThatGame) {
    testsupport::TempDir dir("ludo-game-shots");
    const std::string ludo = testsupport::build_dir() + "/ludo";
    const std::string store_path = dir.file("store.sqlite");
    {
        auto st = Store::open(store_path);
        st->set_int("selected", 3);      // left from an online game
        st->set_int("blue_is_present", 1);  // left from the last local set-up
        st->set_int("Sound", 0);         // the player's own choice
        st->set_int("avatarselectedis", 6);
    }
    const auto run = testsupport::run_program(
        {ludo, "--headless", "--store", store_path, "--quit-after", "0.5", "--lineup", "red=person,yellow=computer"},
        {{"LUDO_DATA_DIR", dir.path().string()}});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("scene 1"), std::string::npos) << run.output;
    auto st = Store::open(store_path);
    struct Key {
        const char* key;
        std::optional<int> value;  // nullopt: absent
    };
    const Key kKeys[] = {
        {"red_is_present", 1},     {"red_is_human", 1},       {"red_is_bot", 0},          {"red_av_image", 6},
        {"yellow_is_present", 1},  {"yellow_is_human", 0},    {"yellow_is_bot", 1},       {"yellow_av_image", {}},
        {"green_is_present", {}},  {"blue_is_present", {}},   {"selected", {}},           {"isonline", {}},
        {"Sound", 0},              {"Vibrate", 1},            {"Remove", 2},
    };
    for (const Key& k : kKeys) {
        if (k.value) {
            EXPECT_EQ(st->get_int(k.key, -1), *k.value) << k.key;
        } else {
            EXPECT_FALSE(st->has(k.key)) << k.key;
        }
    }
    st.reset();  // one program at a time may use the store

    struct Bad {
        const char* lineup;
        const char* says;
    };
    const Bad kBad[] = {
        {"red=person", "two or more"},
        {"red=person,purple=computer", "no colour"},
        {"red=person,red=computer", "twice"},
        {"red=person,green=maybe", "person or"},
    };
    for (const Bad& b : kBad) {
        const auto bad = testsupport::run_program({ludo, "--headless", "--store", store_path, "--lineup", b.lineup},
                                              {{"LUDO_DATA_DIR", dir.path().string()}});
        EXPECT_EQ(bad.exit_code, 2) << b.lineup;
        EXPECT_NE(bad.output.find(b.says), std::string::npos) << b.lineup << ": " << bad.output;
    }

    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    // With no scene and no line-up named the program opens the menu, where a
    // new player starts by choosing a language; no game is set up yet.
    const std::string shot = dir.file("default.png");
    const auto window = testsupport::run_program(
        {ludo, "--store", dir.file("fresh.sqlite"), "--size", "540x1200", "--screenshot", shot, "--after", "0.5"},
        {{"LUDO_DATA_DIR", dir.path().string()}, {"SDL_AUDIODRIVER", "dummy"}}, 90);
    ASSERT_EQ(window.exit_code, 0) << window.output;
    const testsupport::Picture p = testsupport::load_png(shot);
    expect_not_blank(p, "the title");
    auto fresh = Store::open(dir.file("fresh.sqlite"));
    EXPECT_EQ(fresh->get_string("LANGUAGE_DEFINED"), "english") << "the first launch stores English and asks";
    EXPECT_FALSE(fresh->has("green_is_human"));

    // Green plays first against blue: while the die waits for the person's
    // tap nothing moves, and the window sleeps instead of drawing frames.
    const auto waiting = testsupport::run_program({ludo, "--store", dir.file("two.sqlite"), "--size", "540x1200",
                                               "--lineup", "green=person,blue=computer", "--quit-after", "2",
                                               "--verbose"},
                                              {{"LUDO_DATA_DIR", dir.path().string()}, {"SDL_AUDIODRIVER", "dummy"}}, 90);
    ASSERT_EQ(waiting.exit_code, 0) << waiting.output;
    const auto at = waiting.output.find(" frames, ");
    ASSERT_NE(at, std::string::npos) << waiting.output;
    const auto from = waiting.output.rfind(' ', at - 1);
    const int frames = std::atoi(waiting.output.c_str() + from + 1);
    EXPECT_LT(frames, 20) << "the window kept drawing while it waited for the player: " << waiting.output;
}

}  // namespace
