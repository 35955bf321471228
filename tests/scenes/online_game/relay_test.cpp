// The relay of a started online game in process: the real scene 2, every
// server event handed to `ludoserver::receive` as the socket's drain hands
// it, so each goes through the relay gate. Red is the local player, blue
// the other phone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/online/ludoserver.h"
#include "game/results/wincondition.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"
#include "support/game_fixture.h"
#include "support/web_server.h"

namespace {

using board::Seat;
using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;

constexpr int kStake = 1000;
constexpr int kBalance = 5000;
constexpr double kFrame = 1.0 / 60;

std::unique_ptr<testsupport::WebServer> web;

int count_log(const std::string& text) {
    int n = 0;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

std::string reply(const std::map<std::string, std::string>& fields) {
    nlohmann::ordered_json r = nlohmann::ordered_json::object();
    for (const auto& [k, v] : fields) r[k] = v;
    return nlohmann::ordered_json{{"reply", r}}.dump();
}

// "Turn_changed" with the turn and the four lists as the server writes them.
std::string turn_changed(int turn, const std::map<std::string, std::string>& lists = {}) {
    nlohmann::ordered_json o;
    o["new_turn_id"] = std::to_string(turn);
    for (const char* w : {"green", "red", "yellow", "blue"}) {
        auto it = lists.find(w);
        o[w] = it == lists.end() ? "[0,0,0,0]" : it->second;
    }
    return o.dump();
}

class Relay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { web = std::make_unique<testsupport::WebServer>(); }
    static void TearDownTestSuite() { web.reset(); }

    void TearDown() override {
        ludoserver::isDiceInteractable = 0;
        ludoserver::isDiceNumSix = false;
    }

    // A two-player room at stake 1000, red and blue seated, the stake taken;
    // started with the first turn at `turn` unless `start` is false.
    OnlineTable& open(int turn = 0, bool start = true) {
        OnlineTableOptions o;
        o.probe_url = web->probe_url();
        o.size = 2;
        o.selected = 1;
        o.stake = kStake;
        table_.reset();  // one engine at a time
        table_ = std::make_unique<OnlineTable>(o, [](platform::Store& st) { st.set_int("earned_coins", kBalance); });
        OnlineTable& t = *table_;
        t.store().set_int("earned_coins", kBalance);
        t.run(0.1);
        t.seat_red_and_blue("10089-1");
        t.receive("presenceofgreen").receive("presenceofyellow");
        if (start) {
            t.receive("start_new_game", reply({{"gift_id", "0"}, {"turn_id", std::to_string(turn)}}));
            t.receive("TimerReset");
        }
        t.run(kFrame);
        return t;
    }

    OnlineTable& t() { return *table_; }
    movement& board() { return *t().ld->m; }
    PawnMove& pawn(Seat s, int k) { return *board().pawn(s, k); }
    SHUFFLEDICE& die() { return *t().ld->sh; }
    playerturn& turn() { return *t().ld->pt; }
    wincondition& results() { return *t().ld->wc; }

    // A pawn standing on path index `i`, as a move would have left it.
    void place(Seat s, int k, int i) {
        PawnMove& p = pawn(s, k);
        p.i = i;
        p.out = p.released = p.on_board = true;
        p.object().set_local_position(*board().position(s, i));
    }

    std::vector<int> steps() const { return table_->ld->board_steps(); }

    std::unique_ptr<OnlineTable> table_;
};

// ---------------------------------------------------------------- the position check

TEST_F(Relay, ThePositionCheckCorrectsOnlyWhatDiffersAndIgnoresListsItCannotRead) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> red_on_board;  // (pawn, index) before
        std::string red_list;
        std::vector<int> red_after;  // the four red steps after
        bool corrected;
        std::vector<bool> home, out;  // red pawns 1..4 after
    };
    const std::vector<Case> cases{
        {"equal lists", {{1, 12}}, "[12,-1,-1,-1]", {12, -1, -1, -1}, false, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {"one pawn off by one", {{1, 12}, {2, 30}}, "[13,30,-1,-1]", {13, 30, -1, -1}, true, {0, 0, 0, 0}, {1, 1, 0, 0}},
        {"home, on the board, no word, home", {}, "[56,12,0,56]", {56, 12, -1, 56}, true, {1, 0, 0, 1}, {0, 1, 0, 0}},
        {"all zero", {{1, 12}}, "[0,0,0,0]", {12, -1, -1, -1}, false, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {"-1 for a pawn on the board", {{1, 20}}, "[-1,-1,-1,-1]", {-1, -1, -1, -1}, true, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"99", {{1, 12}}, "[99,0,0,0]", {12, -1, -1, -1}, false, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {"three values", {{1, 12}}, "[13,0,0]", {12, -1, -1, -1}, false, {0, 0, 0, 0}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3);
        const platform::Vec3 yard1 = pawn(Seat::red, 1).yard_slot[0];
        for (auto [k, i] : c.red_on_board) place(Seat::red, k, i);
        t().receive("Turn_changed", turn_changed(0, {{"red", c.red_list}}));
        const std::vector<int> s = steps();
        EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 4), c.red_after);
        EXPECT_EQ(t().ld->position_corrections, c.corrected ? 1 : 0);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE("red" + std::to_string(k));
            PawnMove& p = pawn(Seat::red, k);
            EXPECT_EQ(results().pawn_home(Seat::red, k), c.home[k - 1]);
            EXPECT_EQ(p.out, c.out[k - 1]);
            const int step = c.red_after[k - 1];
            if (step >= 1) EXPECT_EQ(p.object().local_position(), *board().position(Seat::red, step));
        }
        if (std::string(c.name) == "-1 for a pawn on the board") {
            EXPECT_EQ(pawn(Seat::red, 1).object().local_position(), yard1) << "back on the slot it had at the start";
            EXPECT_FALSE(pawn(Seat::red, 1).released) << "held in the yard until a six";
        }
        EXPECT_FALSE(t().active("reconnecting")) << "shown only while the pawns are placed";
        EXPECT_EQ(turn().onlineturn, 0) << "the turn is taken whatever the lists say";
    }
}

// ---------------------------------------------------------------- the gate

// The move comes in the same frame as its roll: it waits for the roll to
// land and then moves by it; the same move again has no roll to use.
TEST_F(Relay, AMoveThatArrivesWithItsRollWaitsForItAndARepeatIsIgnored) {
    open(3);
    place(Seat::blue, 1, 10);
    t().receive("shuffledice", reply({{"diceNumber", "3"}}));
    t().receive("moving_coin", reply({{"coin_no", "1"}, {"color", "3"}}));
    EXPECT_TRUE(die().rolling());
    EXPECT_EQ(t().ld->held_count(), 1u) << "the move waits behind the roll";
    t().run(3);
    EXPECT_EQ(t().ld->held_count(), 0u);
    EXPECT_EQ(pawn(Seat::blue, 1).i, 13);
    EXPECT_FALSE(board().busy());

    t().receive("moving_coin", reply({{"coin_no", "1"}, {"color", "3"}}));
    t().run(2);
    EXPECT_EQ(pawn(Seat::blue, 1).i, 13) << "a repeated move without a new roll";
    EXPECT_EQ(t().ld->moves_without_roll, 1);
    for (const auto& s : t().ld->sent) EXPECT_NE(s.event, "moving_coin") << "another phone's move is not reported";
}

// A move refused on the local player's own turn (a repeat of the other
// phone's last move) leaves the local player's pawns free to be tapped.
TEST_F(Relay, ARefusedMoveLeavesTheLocalPlayersPawnsAsTheyWere) {
    open(0);
    place(Seat::red, 1, 10);
    place(Seat::red, 2, 20);
    die().Rand_rangeForSix = 1000;
    t().engine.random().queue(1, 6, {3});
    die().dice->click();
    t().run(1);
    ASSERT_TRUE(die().roll_waiting());
    ASSERT_TRUE(board().button(Seat::red, 1)->interactable);
    t().receive("moving_coin", reply({{"coin_no", "1"}, {"color", "3"}}));
    EXPECT_TRUE(board().button(Seat::red, 1)->interactable);
    EXPECT_TRUE(board().button(Seat::red, 2)->interactable);
    board().button(Seat::red, 2)->click();
    t().run(2);
    EXPECT_EQ(pawn(Seat::red, 2).i, 23);
}

// Events behind a running move keep their order and wait for it: the turn
// change that follows a move is taken after the move has settled, so the
// lists are compared with the board as the move left it.
TEST_F(Relay, TheTurnChangeAfterAMoveWaitsForTheMoveToSettle) {
    open(3);
    place(Seat::blue, 2, 20);
    t().receive("shuffledice", reply({{"diceNumber", "5"}}));
    t().run(kFrame);
    t().receive("moving_coin", reply({{"coin_no", "2"}, {"color", "3"}}));
    t().receive("Turn_changed", turn_changed(0, {{"blue", "[-1,25,-1,-1]"}}));
    t().receive("TimerReset");
    EXPECT_EQ(t().ld->held_count(), 3u);
    t().run(3);
    EXPECT_EQ(t().ld->held_count(), 0u);
    EXPECT_EQ(pawn(Seat::blue, 2).i, 25);
    EXPECT_EQ(t().ld->position_corrections, 0) << "compared after the move, not during it";
    EXPECT_EQ(turn().onlineturn, 0);
}

// The ring of the seat on turn shows and fills in the twelve seconds of a
// turn; the others stay off, and each "TimerReset" starts from empty.
TEST_F(Relay, TheTurnRingOfTheSeatOnTurnFillsInTwelveSeconds) {
    open(3);
    auto ring = [&](const char* name) -> platform::Image& {
        platform::GameObject* o = t().engine.find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get<platform::Image>();
    };
    for (const char* other : {"redTurnImage", "greenTurnImage", "yellowTurnImage"})
        EXPECT_FALSE(t().active(other)) << other;
    EXPECT_TRUE(t().active("blueTurnImage"));
    t().run(6.1);
    EXPECT_NEAR(ring("blueTurnImage").fill_amount, 0.49992f, 1e-4f);
    t().run(6.3);
    EXPECT_FLOAT_EQ(ring("blueTurnImage").fill_amount, 1.0f);
    t().receive("Turn_changed", turn_changed(0));
    t().receive("TimerReset");
    t().run(kFrame);
    EXPECT_TRUE(t().active("redTurnImage"));
    EXPECT_FALSE(t().active("blueTurnImage"));
    EXPECT_FLOAT_EQ(ring("redTurnImage").fill_amount, 0.0f);
    EXPECT_FLOAT_EQ(ring("blueTurnImage").fill_amount, 0.0f);
}

// A board that never becomes idle holds the relay no longer than the time-out.
TEST_F(Relay, TheGateLetsEventsGoAfterItsTimeOut) {
    open(3);
    place(Seat::blue, 1, 10);
    board().set_moving_pawn(&pawn(Seat::blue, 1));  // a move that never ends
    t().receive("Turn_changed", turn_changed(0));
    t().run(ludoserver::kGateTimeout - 0.1);
    EXPECT_EQ(t().ld->held_count(), 1u);
    EXPECT_EQ(turn().onlineturn, 3);
    t().run(0.2);
    EXPECT_EQ(t().ld->held_count(), 0u);
    EXPECT_EQ(turn().onlineturn, 0);
    board().clear_moving_pawn();
}

// ---------------------------------------------------------------- the die

// Blue rolls a 4 with every pawn in its yard: nothing moves, and the turn
// that comes back to red rolls only when red taps.
TEST_F(Relay, ARemoteRollWithNoMoveThenTheLocalTurnRollsOnlyOnATap) {
    open(3);
    t().receive("shuffledice", reply({{"diceNumber", "4"}}));
    t().run(2);
    EXPECT_EQ(die().rolls(), 1);
    EXPECT_EQ(die().number, 0);
    t().receive("Turn_changed", turn_changed(0)).receive("TimerReset");
    t().run(5);
    EXPECT_EQ(die().rolls(), 1) << "no roll without a tap";
    platform::Button* b = die().dice.get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->interactable);
    b->click();
    t().run(1);
    EXPECT_EQ(die().rolls(), 2);
    ASSERT_FALSE(t().ld->sent.empty());
    EXPECT_EQ(t().ld->sent.back().event, "shuffledicetrigger");
}

// A relayed value that changes while a roll is under way does not change
// the value it lands on.
TEST_F(Relay, ARollLandsOnTheValueItStartedWith) {
    open(3);
    place(Seat::blue, 1, 10);
    t().receive("shuffledice", reply({{"diceNumber", "2"}}));
    t().ld->ludoservernumber = 6;
    t().run(1);
    EXPECT_EQ(die().number, 2);
}

// A roll relayed on the local colour's own turn (no server sends one) is
// another phone's: it moves no local pawn by itself and lets none be tapped.
TEST_F(Relay, ARelayedRollOnTheLocalTurnMovesNoLocalPawn) {
    open(0);
    place(Seat::red, 1, 10);
    t().receive("shuffledice", reply({{"diceNumber", "3"}}));
    t().run(2);
    EXPECT_EQ(die().rolls(), 1);
    EXPECT_EQ(pawn(Seat::red, 1).i, 10);
    EXPECT_FALSE(pawn(Seat::red, 1).tap_allowed());
    for (const auto& s : t().ld->sent) EXPECT_NE(s.event, "moving_coin");
    for (const auto& s : t().ld->sent) EXPECT_NE(s.event, "shuffledicetrigger");
}

TEST_F(Relay, ServerNumberResetForgetsTheRelayedRoll) {
    open(3);
    place(Seat::blue, 1, 10);
    t().receive("shuffledice", reply({{"diceNumber", "3"}}));
    t().run(1);
    ludoserver::isDiceNumSix = true;
    t().receive("servernumberreset");
    EXPECT_EQ(t().ld->ludoservernumber, 0);
    EXPECT_EQ(die().number, 0);
    EXPECT_FALSE(ludoserver::isDiceNumSix);
    t().receive("moving_coin", reply({{"coin_no", "1"}, {"color", "3"}}));
    t().run(2);
    EXPECT_EQ(pawn(Seat::blue, 1).i, 10) << "no roll left for the move";
}

// ---------------------------------------------------------------- presence

TEST_F(Relay, APresenceEventKeepsTheTurnAndTheLocalColourLosesOnlyItsPawns) {
    open(3);
    ASSERT_EQ(turn().player, 4);
    t().receive("presenceofgreen");
    EXPECT_EQ(turn().player, 4) << "the colour on turn stays";
    EXPECT_FALSE(die().dice->interactable) << "the die stays with blue's phone";
    t().receive("Turn_changed", turn_changed(0));
    ASSERT_EQ(turn().player, 1);
    t().receive("presenceofred");
    EXPECT_EQ(turn().player, 1);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(pawn(Seat::red, k).object().active_self()) << k;
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(pawn(Seat::blue, k).object().active_self()) << k;
    EXPECT_FALSE(turn().redisingame);
    EXPECT_TRUE(turn().blueisingame);
}

// ---------------------------------------------------------------- bad values

TEST_F(Relay, MalformedRelayValuesChangeNothing) {
    open(3);
    place(Seat::blue, 1, 10);
    t().ld->ludoservernumber = 2;
    for (const std::string& bad : {std::string(R"({"reply":{"diceNumber":"x"}})"), reply({{"diceNumber", "0"}}),
                                   reply({{"diceNumber", "7"}}), std::string(R"({"reply":{}})"), std::string("[]"),
                                   std::string("not json")}) {
        SCOPED_TRACE(bad);
        t().receive("shuffledice", bad);
        t().run(1);
        EXPECT_EQ(t().ld->ludoservernumber, 2);
        EXPECT_EQ(die().rolls(), 0);
    }
    t().receive("shuffledice", reply({{"diceNumber", "3"}}));
    t().run(1);
    ASSERT_EQ(die().rolls(), 1);
    for (const std::string& bad : {reply({{"coin_no", "0"}, {"color", "3"}}), reply({{"coin_no", "5"}, {"color", "3"}}),
                                   reply({{"coin_no", "1"}, {"color", "4"}}), reply({{"coin_no", "1"}, {"color", "-1"}}),
                                   reply({{"coin_no", "1"}}), reply({{"coin_no", "1"}, {"color", "2"}}),
                                   std::string("{}")}) {
        SCOPED_TRACE(bad);
        t().receive("moving_coin", bad);
        t().run(1);
        EXPECT_EQ(steps(), (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 10, -1, -1, -1}));
    }
    const int turn_before = turn().onlineturn;
    for (const std::string& bad : {std::string(R"({"new_turn_id":"9"})"), std::string(R"({"new_turn_id":"x"})"),
                                   std::string(R"({"new_turn_id":[0]})")}) {
        t().receive("Turn_changed", bad);
        EXPECT_EQ(turn().onlineturn, turn_before) << bad;
    }
    for (const std::string& bad : {reply({{"color", "4"}}), reply({{"color", "x"}}), std::string("{}")}) {
        t().receive("player_left", bad);
        for (Seat s : {Seat::red, Seat::blue}) EXPECT_TRUE(pawn(s, 1).object().active_self()) << bad;
    }
    EXPECT_EQ(t().ld->position_corrections, 0);
    EXPECT_EQ(steps(), (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 10, -1, -1, -1}));
}

// ---------------------------------------------------------------- leaving

// Blue leaves: the server tells red, red's watchdog sees blue gone, and
// later events about leaving come to the podium. Red wins once, paid once.
TEST_F(Relay, ThePlayerLeftAloneWinsOnceHoweverTheLeaveIsTold) {
    open(0);
    EXPECT_EQ(t().store().get_int("earned_coins"), kBalance - kStake);
    t().receive("player_left", reply({{"color", "3"}}));
    t().receive("presenceofblue");
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(pawn(Seat::blue, k).object().active_self());
    t().receive("all_left");
    t().run(ludoserver::kWatchdogRate * 2);
    t().receive("all_left").receive("player_left", reply({{"color", "3"}}));
    t().run(ludoserver::kWatchdogRate * 2);
    EXPECT_TRUE(results().game_is_over());
    EXPECT_EQ(results().first, 21) << "red first";
    EXPECT_EQ(t().ld->alone_wins, 1);
    EXPECT_EQ(t().store().get_int("earned_coins"), kBalance - kStake + 2 * kStake);
    EXPECT_EQ(t().store().get_int("Remove"), 2);
}

TEST_F(Relay, NoLonePlayerWinBeforeTheStartOrWithoutAPotOfTwoStakes) {
    open(0, false);
    t().ld->MyPlayerWin();
    EXPECT_FALSE(results().game_is_over());
    EXPECT_EQ(count_log("MyPlayerWin: no win, the game has not started"), 1);
    // Started with the stake never taken: the pot shown was nothing.
    OnlineTableOptions o;
    o.probe_url = web->probe_url();
    o.size = 2;
    o.stake = kStake;
    table_.reset();
    table_ = std::make_unique<OnlineTable>(o);
    t().run(0.1);
    t().receive("start_new_game", reply({{"gift_id", "0"}, {"turn_id", "0"}}));
    const int before = t().store().get_int("earned_coins");
    t().receive("all_left");
    EXPECT_FALSE(results().game_is_over());
    EXPECT_EQ(t().store().get_int("earned_coins"), before);
}

// "all_left" before "start_new_game": the stake comes back once and the lobby loads.
TEST_F(Relay, AllLeftBeforeTheStartGivesTheStakeBackAndGoesToTheLobby) {
    open(0, false);
    EXPECT_EQ(t().store().get_int("earned_coins"), kBalance - kStake);
    t().receive("all_left").receive("all_left");
    t().run(1);
    EXPECT_TRUE(t().in_lobby());
    EXPECT_EQ(t().store().get_int("earned_coins"), kBalance);
}

}  // namespace
