// The computer's turn in the real local game scene: the wait after the roll,
// what it refuses to move, and its choice read from the live board.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ai/ArtificialIntelligence.h"
#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/store.h"
#include "game/results/wincondition.h"
#include "scenes/game/local_game_scene.h"
#include "scenes/scenes.h"
#include "support/game_fixture.h"

using board::Seat;
using testsupport::LocalGame;

namespace {

enum class Player { bot, human };

std::string words(const std::map<Seat, Player>& lineup) {
    std::string out;
    for (auto [seat, who] : lineup)
        out += std::string(board::colour(seat).name) + (who == Player::bot ? ":computer " : ":person ");
    return out;
}

// One local game scene with the given line-up, stopped before anything moves,
// its parts each the one of their type in the scene.
class ComputerTurn : public testsupport::GameFixture {
protected:
    LocalGame& start(const std::map<Seat, Player>& lineup) {
        testsupport::GameOptions o;
        o.seed = 1;
        o.keys = {{"isonline", 0}, {"numberOfPlayers", static_cast<int>(lineup.size())}};
        LocalGame& g = GameFixture::start(words(lineup), o);
        g.sh = g.only<SHUFFLEDICE>();
        g.pt = g.only<playerturn>();
        g.m = g.only<movement>();
        g.wc = g.only<wincondition>();
        g.ai = g.only<ArtificialIntelligence>();
        return g;
    }
};

// The pawn whose move entry ran last (0 when none has run).
int moving_pawn_id(LocalGame& game) { return game.store().get_int("calledscript"); }

const std::map<Seat, Player> kRedComputer{
    {Seat::red, Player::bot}, {Seat::green, Player::human}, {Seat::yellow, Player::human}};

TEST_F(ComputerTurn, DecidesOnTheFrameThatEndsTheWaitOfSixTenths) {
    LocalGame& game = start(kRedComputer);
    game.queue_die({6}).run_until_rolled();
    ASSERT_EQ(game.sh->number, 6);
    const double rolled = game.engine.time();
    game.frames(35);  // 0.583 s
    EXPECT_EQ(moving_pawn_id(game), 0) << "moved after " << game.engine.time() - rolled << " s";
    EXPECT_FALSE(game.pawn(Seat::red, 1)->out);
    game.frames(1);   // 0.600 s
    EXPECT_EQ(moving_pawn_id(game), board::pawn_id(Seat::red, 1));
    EXPECT_TRUE(game.pawn(Seat::red, 1)->out);
    EXPECT_EQ(game.sh->number, 10) << "the move entry takes the six";
}

TEST_F(ComputerTurn, MovesEvenWhenSwitchedOffAfterTheRoll) {
    LocalGame& game = start(kRedComputer);
    game.queue_die({6}).run_until_rolled();
    game.ai->set_enabled(false);
    game.frames(37);
    EXPECT_EQ(moving_pawn_id(game), board::pawn_id(Seat::red, 1));
}

// What the decision finds 0.6 s after the roll, and that it then moves nothing.
struct Refusal {
    const char* name;
    int die;         // queued roll
    int number = -1; // die value written after the roll, -1 to keep the roll's
    int player = -1; // colour number written after the roll, -1 to keep it
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ComputerRefuses : public ComputerTurn, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ComputerRefuses, NoPawnMoves) {
    const Refusal& r = GetParam();
    LocalGame& game = start(kRedComputer);
    game.place(Seat::red, 2, 10);
    game.queue_die({r.die}).run_until_rolled();
    if (r.number >= 0) game.sh->number = r.number;
    if (r.player >= 0) game.pt->player = r.player;
    game.frames(39);  // 0.65 s: past the decision, before a pass of the turn
    EXPECT_EQ(moving_pawn_id(game), 0);
    EXPECT_EQ(game.pawn(Seat::red, 2)->i, 10);
    for (int k : {1, 3, 4}) EXPECT_FALSE(game.pawn(Seat::red, k)->out) << "red " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ComputerRefuses,
    ::testing::Values(Refusal{"die_0_after_a_roll_with_no_move", 6, 0}, Refusal{"die_10_a_six_already_taken", 6, 10},
                      Refusal{"die_7", 6, 7}, Refusal{"colour_0", 6, -1, 0}, Refusal{"colour_5", 6, -1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerTurn, ARollWithoutAMoveMovesNothingAndTheTurnPasses) {
    LocalGame& game = start(kRedComputer);
    game.queue_die({3}).run_until_rolled();
    EXPECT_EQ(game.sh->number, 0) << "the die consumes a roll that leaves no move";
    game.frames(39);
    EXPECT_EQ(moving_pawn_id(game), 0);
    EXPECT_EQ(game.pt->player, 1);
    game.frames(4);  // 0.717 s: the die's hand-over
    EXPECT_EQ(game.pt->player, 2);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(game.pawn(Seat::red, k)->out);
}

// The choice as the live board shows it: the landing squares come from the
// colour's table and the opponents from their pawn buttons.
struct LiveCase {
    const char* name;
    std::map<Seat, Player> lineup;
    int die;
    std::vector<std::pair<int, int>> red;                    // pawn number, path index (56: home)
    std::vector<std::tuple<Seat, int, int>> opponents;       // seat, pawn number, path index
    int expected;                                            // red pawn number, 0 for none
};

void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.name; }

class ComputerOnTheLiveBoard : public ComputerTurn, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(ComputerOnTheLiveBoard, MovesTheChosenPawn) {
    const LiveCase& c = GetParam();
    LocalGame& game = start(c.lineup);
    for (auto [k, index] : c.red) game.place(Seat::red, k, index);
    for (auto [s, k, index] : c.opponents) game.place(s, k, index);
    game.queue_die({c.die}).run_until_rolled();
    game.frames(37);
    EXPECT_EQ(moving_pawn_id(game), c.expected ? board::pawn_id(Seat::red, c.expected) : 0);
}

const std::map<Seat, Player> kAllComputers{
    {Seat::red, Player::bot}, {Seat::green, Player::bot}, {Seat::yellow, Player::bot}, {Seat::blue, Player::bot}};
// One person (yellow) against red: the board is turned to face the person.
const std::map<Seat, Player> kTurnedBoard{{Seat::red, Player::bot}, {Seat::yellow, Player::human}};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ComputerOnTheLiveBoard,
    ::testing::Values(
        // Red 20 + 4 is ring square 38, where green 37 stands.
        LiveCase{"capture_over_a_lower_safe_square", kRedComputer, 4, {{1, 4}, {2, 20}}, {{Seat::green, 1, 37}}, 2},
        LiveCase{"capture_the_last_opponent_in_order", kAllComputers, 2, {{1, 3}, {2, 30}, {3, 41}},
                 {{Seat::blue, 4, 19}}, 2},  // red 32 and blue 19 are ring square 46
        LiveCase{"capture_on_the_turned_board", kTurnedBoard, 5, {{1, 2}, {2, 33}}, {{Seat::yellow, 3, 33}}, 1},
        LiveCase{"safe_square_on_the_turned_board", kTurnedBoard, 3, {{1, 11}, {2, 18}}, {}, 2},
        LiveCase{"yard_exit_on_a_six", kRedComputer, 6, {{1, 4}, {2, 20}}, {{Seat::green, 1, 39}}, 3},
        LiveCase{"farthest_pawn", kRedComputer, 1, {{1, 4}, {2, 19}, {3, 17}}, {}, 2},
        LiveCase{"home_pawn_blocks_the_farthest", kRedComputer, 1, {{1, 4}, {2, 19}, {4, 56}}, {}, 1},
        LiveCase{"own_pawn_on_the_landing_square", kRedComputer, 2, {{1, 15}, {2, 17}}, {}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
