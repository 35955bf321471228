// The online relay in a real window, red's table against blue's phone: blue's
// roll replayed on red's die, blue's move that captures red's pawn walking
// it back to its yard, and the online podium once blue has left.
//
// LUDO_KEEP_SCREENSHOTS=folder keeps the pictures (online_roll.png,
// online_capture.png, online_podium.png) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/localisation/LocalizationManager.h"
#include "game/online/ludoserver.h"
#include "game/results/PlayerCuttingScript.h"
#include "game/results/wincondition.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/sdl/window.h"
#include "platform/services/store.h"
#include "scenes/online_game/online_game_scene.h"
#include "scenes/scenes.h"
#include "support/display.h"
#include "support/pixels.h"
#include "support/web_server.h"
#include "support/window_fixture.h"
#include "online_table_window.h"

using namespace platform;
using board::Seat;
using platform::sdl::Window;
using platform::sdl::WindowOptions;

namespace {

constexpr int kWidth = 540, kHeight = 1200;

std::string reply(const nlohmann::json& fields) { return nlohmann::json{{"reply", fields}}.dump(); }

TEST(OnlineRelayScreens, ARollACaptureAndThePodium) {
    testsupport::XDisplay display;
    REQUIRE_DISPLAY(display);
    testsupport::OnlineTableWindow table("ludo-relay-shots", 5000, 1000);
    ASSERT_TRUE(table.window.ok()) << table.window.error();
    Engine& engine = table.engine;
    Window& window = table.window;
    const testsupport::TempDir& dir = table.dir;
    Store& s = engine.store();
    s.set_string("ownername", "Rita");
    s.set_int("avatarselectedis", 2);
    table.load();
    GameObject* game = engine.find_any("game");
    ASSERT_NE(game, nullptr);
    ludoserver* ld = game->get<ludoserver>();
    ASSERT_TRUE(ld && ld->m && ld->sh && ld->wc);
    movement& board = *ld->m;
    ld->receive("connected", nlohmann::json{{"socketid", "window"}}.dump());
    ld->receive("joined_game", reply({{"room_id", "10089-1"}, {"player0", "1"}, {"player1", "0"}, {"player2", "0"},
                                      {"player3", "1"}, {"players_count", "2"}, {"player_name0", "Rita"},
                                      {"player_avathar0", "2"}, {"player_name3", "Bert"}, {"player_avathar3", "6"}}));
    ld->receive("presenceofgreen", "");
    ld->receive("presenceofyellow", "");
    ld->receive("start_new_game", reply({{"gift_id", "0"}, {"turn_id", "3"}}));
    ld->receive("TimerReset", "");
    testsupport::run_frames(engine, 0.5);

    // Red's pawn on red's index 20 is the ring square blue reaches from its 3 with a 4.
    auto put = [&](Seat seat, int k, int i) {
        PawnMove* p = board.pawn(seat, k);
        p->i = i;
        p->out = p->released = p->on_board = true;
        p->object().set_local_position(*board.position(seat, i));
    };
    put(Seat::red, 1, 20);
    put(Seat::red, 2, 5);
    put(Seat::blue, 1, 3);
    put(Seat::blue, 2, 30);
    ASSERT_EQ(*board.position(Seat::red, 20), *board.position(Seat::blue, 7));

    ld->receive("shuffledice", reply({{"diceNumber", "4"}}));
    ld->receive("moving_coin", reply({{"coin_no", "1"}, {"color", "3"}}));
    EXPECT_EQ(ld->held_count(), 1u) << "the move waits for its roll";
    // Mid-roll, then the face it lands on, the move starting from it.
    testsupport::run_frames(engine, 0.3);
    ASSERT_TRUE(ld->sh->rolling());
    for (int frame = 0; frame < 120 && ld->sh->rolling(); ++frame) engine.step(kFixedStep);
    ASSERT_FALSE(ld->sh->rolling());
    EXPECT_EQ(ld->sh->dice->object().get<Image>()->sprite, "dice_4");
    testsupport::shoot(window, dir, "online_roll.png");

    PlayerCuttingScript* cutting = game->get<PlayerCuttingScript>();
    ASSERT_NE(cutting, nullptr);
    for (int frame = 0; frame < 600 && !cutting->walking_back(); ++frame) engine.step(kFixedStep);
    ASSERT_TRUE(cutting->walking_back()) << "blue's move captures red1";
    testsupport::run_frames(engine, 0.05);
    testsupport::shoot(window, dir, "online_capture.png");
    testsupport::run_frames(engine, 2);
    EXPECT_EQ(board.pawn(Seat::blue, 1)->i, 7);
    EXPECT_FALSE(board.pawn(Seat::red, 1)->out) << "back in its yard";

    // Blue's phone leaves: red, alone, takes the pot.
    ld->receive("player_left", reply({{"color", "3"}}));
    ld->receive("presenceofblue", "");
    ld->receive("all_left", "");
    testsupport::run_frames(engine, 3);
    ASSERT_TRUE(ld->wc->game_is_over());
    EXPECT_EQ(s.get_int("earned_coins"), 4000 + 2000);
    testsupport::shoot(window, dir, "online_podium.png");
    engine.load_scene_now(0);
    testsupport::end_window_process();
}

}  // namespace
