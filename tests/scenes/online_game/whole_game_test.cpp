// Whole online games against the real game server: every player a
// ludo-driver program of its own that plays by itself (`net autoplay on`),
// through the menu's online set-up into the room, to the podium. The
// balances come out exact, every client names the same winner, and every
// board ends as the server's record stands, with no correction on the way.
#include <gtest/gtest.h>

#include "support/loopback_json.h"

#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/driver_process.h"
#include "support/game_server.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

constexpr int kTwoPlayers1000 = 10089;
constexpr int kFourPlayers500 = 10092;
constexpr int kBalance = 5000;
const std::string kNetSeconds = "30";
// Game seconds per wall second: a whole game in a few seconds of wall time.
const std::string kRealtime = "40";
// Game seconds of one batch of frames, and the most a game may take.
constexpr int kBatch = 20;
constexpr int kLongestGame = 4000;

// A request to the server's control port: GET without a body, POST with one.
json control(const testsupport::GameServer& server, const std::string& path, const json* body = nullptr) {
    return testsupport::loopback_json(server.control_port(), path, body);
}

json fault(const testsupport::GameServer& server, const json& body) { return control(server, "/fault", &body); }

struct Player {
    std::string colour;
    std::unique_ptr<DriverProcess> d;
    json last;  // the answer to the last command given to every player at once
};

class WholeGame : public testsupport::WithGameServer<::testing::Test, testsupport::ServerScope::test> {
protected:
    virtual int countdown_ms() const { return 300; }
    testsupport::GameServerOptions server_options() const override {
        return {{"--gift-id", "0", "--countdown-ms", std::to_string(countdown_ms())}, std::nullopt, {}};
    }

    void add(const std::string& colour, std::uint64_t seed, int table_port, const std::string& realtime = kRealtime) {
        testsupport::DriverProcessOptions o;
        o.name = colour;
        o.seed = seed;
        o.settings = {{"game_port_offset", std::to_string(server().offset())},
                      {"probe_url", "http://127.0.0.1:" + std::to_string(server().port_of(table_port)) + "/probe"}};
        o.args = {"--realtime", realtime};
        players.push_back({colour, std::make_unique<DriverProcess>(o), json()});
    }

    static json ask(DriverProcess& d, const std::string& line, double seconds = 60) {
        return testsupport::ask(d, line, seconds);
    }

    // Through the menu to the table: stake 1000 for two (one step up from
    // the popup's 500), stake 500 for four.
    static void enter(Player& p, int seats) {
        DriverProcess& d = *p.d;
        for (const std::string& line :
             {std::string("set-string LANGUAGE_DEFINED english"), std::string("today 2026-12-27"),
              std::string("set-string CurrentDate 2026-12-27"), "set-int earned_coins " + std::to_string(kBalance),
              std::string("load 0"), std::string("run 1.5"), std::string("tap guest"), std::string("idle 2"),
              std::string("run 0.2"), std::string("idle 2"), std::string("tap online"),
              seats == 2 ? std::string("tap random plus") : std::string("tap number of players plus"),
              std::string("run 0.5"), "tap onlinenumberofplayerselection_" + std::to_string(seats),
              "tap onlineselection" + p.colour, std::string("tap onlineplay"), std::string("run 0.1")})
            ask(d, line);
        ASSERT_EQ(ask(d, "time")["scene"], 2) << d.name();
        ASSERT_EQ(ask(d, "get online_bet_amount")["value"], seats == 2 ? 1000 : 500) << d.name();
    }

    // One command to every player at once, each answered in its own thread:
    // a player whose frames stood still would hold the whole table up.
    void all(const std::string& line, double seconds = 120) {
        std::vector<std::thread> threads;
        for (Player& p : players) threads.emplace_back([&p, &line, seconds] { p.last = p.d->send(line, seconds); });
        for (auto& t : threads) t.join();
        for (Player& p : players) EXPECT_FALSE(p.last.contains("error")) << p.colour << ": " << line << " -> " << p.last.dump();
    }

    void seat_everyone(int seats) {
        for (Player& p : players) enter(p, seats);
        for (Player& p : players) ask(*p.d, "net autoplay on");
        all("net wait start_new_game " + kNetSeconds);
    }

    static json components(DriverProcess& d) { return ask(d, "inspect game")["components"]; }

    bool over(Player& p) {
        const json c = components(*p.d);
        return c.contains("wincondition") && c["wincondition"].value("game_over", false);
    }

    // Batches of frames on every client until `done`, or the longest game.
    bool play_until(const std::function<bool()>& done, const std::function<void(int)>& between = {}) {
        for (int t = 0, batch = 0; t < kLongestGame; t += kBatch, ++batch) {
            if (done()) return true;
            if (between) between(batch);
            all("run " + std::to_string(kBatch));
            if (::testing::Test::HasFailure()) return false;
        }
        return done();
    }

    bool everyone_over() {
        for (Player& p : players)
            if (!over(p)) return false;
        return true;
    }

    json room_state(const std::string& room) { return server().room_state(room); }
    static std::vector<int> record_steps(const json& room) { return testsupport::GameServer::record_steps(room); }

    // Every client: the same winner's finish code, no correction and the board as the server's record.
    void check_same_game(const json& room) {
        const std::vector<int> record = record_steps(room);
        int first = -1;
        for (Player& p : players) {
            SCOPED_TRACE(p.colour);
            const json c = components(*p.d);
            const json& ld = c["ludoserver"];
            EXPECT_EQ(ld["position_corrections"], 0) << "no board drifted from the server's record";
            EXPECT_EQ(ld["board_steps"].get<std::vector<int>>(), record) << room.dump();
            const int code = c["wincondition"]["first"].get<int>();
            if (first < 0) first = code;
            EXPECT_EQ(code, first) << "every client names the same winner";
        }
        EXPECT_EQ(first, 21 + room["winner"].get<int>()) << "the server's winner: " << room.dump();
    }

    int coins(Player& p) { return ask(*p.d, "get earned_coins")["value"].get<int>(); }

    std::string room_name() { return components(*players.front().d)["ludoserver"]["roomid"]; }

    Player& player(const std::string& colour) {
        for (Player& p : players)
            if (p.colour == colour) return p;
        throw std::runtime_error("no player " + colour);
    }

    // The balance of every player once the game is over: the winner's pot on
    // top of what it had after its stake, the others' stakes spent.
    void check_balances(int stake, int seats, int winner_code) {
        const char* words[4] = {"red", "green", "yellow", "blue"};
        for (Player& p : players) {
            SCOPED_TRACE(p.colour);
            const bool won = p.colour == words[winner_code];
            EXPECT_EQ(coins(p), kBalance - stake + (won ? stake * seats : 0));
        }
    }

    // Leaves the table through the in-game menu, as a person taps it.
    static void leave_by_menu(Player& p) {
        for (const char* line : {"tap menu", "run 0.6", "tap exit_room", "run 0.4", "tap leave yes", "run 2"})
            ask(*p.d, line);
        EXPECT_EQ(ask(*p.d, "time")["scene"], 0) << p.colour << " is back in the lobby";
    }

    std::vector<Player> players;
};

TEST_F(WholeGame, TwoPlayersPlayToTheEndAndThePotGoesToTheWinner) {
    add("red", 7, kTwoPlayers1000);
    add("blue", 8, kTwoPlayers1000);
    seat_everyone(2);
    const std::string room = room_name();
    ASSERT_TRUE(play_until([&] { return everyone_over(); })) << "the game did not end";
    const json state = room_state(room);
    ASSERT_TRUE(state.value("finished", false)) << state.dump();
    const auto ends = server().lines_with({{"kind", "finished"}, {"room", room}});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["how"], "Final_winner") << "won on the board, not by leaving";
    check_same_game(state);
    const int winner = state["winner"].get<int>();
    for (Player& p : players) {
        SCOPED_TRACE(p.colour);
        const bool won = (p.colour == "red" ? 0 : 3) == winner;
        EXPECT_EQ(coins(p), won ? kBalance + 1000 : kBalance - 1000);
        EXPECT_EQ(components(*p.d)["ludoserver"]["alone_wins"], 0);
    }
}

TEST_F(WholeGame, FourPlayersPlayToTheEndAndTheWinnerTakesTheFourStakes) {
    add("red", 31, kFourPlayers500);
    add("green", 32, kFourPlayers500);
    add("yellow", 33, kFourPlayers500);
    add("blue", 34, kFourPlayers500);
    seat_everyone(4);
    const std::string room = room_name();
    ASSERT_TRUE(play_until([&] { return everyone_over(); })) << "the game did not end";
    const json state = room_state(room);
    ASSERT_TRUE(state.value("finished", false)) << state.dump();
    check_same_game(state);
    check_balances(500, 4, state["winner"].get<int>());
}

// The server tells the full room again after the start and sends moves a
// second time: no second stake, no move made twice, the boards stay as the
// server's record.
TEST_F(WholeGame, RepeatedTablesAndMovesFromTheServerChangeNothing) {
    add("red", 41, kTwoPlayers1000);
    add("blue", 42, kTwoPlayers1000);
    seat_everyone(2);
    const std::string room = room_name();
    EXPECT_EQ(fault(server(), {{"fault", "repeat_full_table"}, {"room", room}}).value("ok", false), true);
    int duplicates = 0;
    ASSERT_TRUE(play_until([&] { return everyone_over(); },
                           [&](int batch) {
                               // Only while no roll waits for its move, so the repeat cannot take a new roll's place.
                               const json r = room_state(room);
                               if (batch % 2 == 1 && r.value("phase", "") == "playing" && r.value("stage", "") != "move" &&
                                   fault(server(), {{"fault", "duplicate_move"}, {"room", room}}).value("ok", false))
                                   ++duplicates;
                           }))
        << "the game did not end: " << room_state(room).dump() << components(*players[0].d)["ludoserver"].dump()
        << components(*players[1].d)["ludoserver"].dump();
    EXPECT_GT(duplicates, 0);
    const json state = room_state(room);
    check_same_game(state);
    check_balances(1000, 2, state["winner"].get<int>());
}

// Blue leaves through the in-game menu: red, alone, wins once and is paid once.
TEST_F(WholeGame, ThePlayerWhoStaysWhenTheOtherLeavesByTheMenuWinsOnce) {
    add("red", 51, kTwoPlayers1000);
    add("blue", 52, kTwoPlayers1000);
    seat_everyone(2);
    all("run " + std::to_string(kBatch));
    leave_by_menu(player("blue"));
    ASSERT_TRUE(play_until([&] { return over(player("red")); }));
    all("run 5");
    const json ld = components(*player("red").d)["ludoserver"];
    EXPECT_EQ(ld["alone_wins"], 1);
    EXPECT_EQ(components(*player("red").d)["wincondition"]["first"], 21);
    check_balances(1000, 2, 0);
}

// Green leaves by the menu, yellow by pausing the app, then blue by the
// menu: red, the last one at the table, wins once, paid once, whatever the
// server, the watchdog and the later leaves tell it.
TEST_F(WholeGame, TheLastOfFourWinsOnceWhenTheOthersLeaveByTheMenuAndByPausing) {
    add("red", 61, kFourPlayers500);
    add("green", 62, kFourPlayers500);
    add("yellow", 63, kFourPlayers500);
    add("blue", 64, kFourPlayers500);
    seat_everyone(4);
    all("run " + std::to_string(kBatch));
    leave_by_menu(player("green"));
    all("run " + std::to_string(kBatch));
    ask(*player("yellow").d, "pause 1");
    ask(*player("yellow").d, "run 3");
    EXPECT_EQ(ask(*player("yellow").d, "time")["scene"], 0);
    all("run " + std::to_string(kBatch));
    EXPECT_FALSE(over(player("red"))) << "blue is still playing";
    leave_by_menu(player("blue"));
    ASSERT_TRUE(play_until([&] { return over(player("red")); }));
    all("run 5");
    EXPECT_EQ(components(*player("red").d)["ludoserver"]["alone_wins"], 1);
    check_balances(500, 4, 0);
}

class WholeGameLongCountdown : public WholeGame {
protected:
    int countdown_ms() const override { return 60000; }
};

// The server says "all_left" while the room counts down: the stake comes
// back once and the lobby loads.
TEST_F(WholeGameLongCountdown, AllLeftBeforeTheStartGivesTheStakeBackOnce) {
    // No game is played: the wall clock's own pace is enough.
    add("red", 71, kTwoPlayers1000, "1");
    add("blue", 72, kTwoPlayers1000, "1");
    for (Player& p : players) enter(p, 2);
    ask(*player("red").d, "net wait new_player_joined " + kNetSeconds);
    ask(*player("blue").d, "net wait joined_game " + kNetSeconds);
    for (Player& p : players) EXPECT_EQ(coins(p), kBalance - 1000);
    const std::string room = room_name();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fault(server(), {{"fault", "all_left_early"}, {"room", room}}).value("ok", false), true);
    for (Player& p : players) {
        SCOPED_TRACE(p.colour);
        ask(*p.d, "net wait all_left " + kNetSeconds);
        ask(*p.d, "run 1");
        EXPECT_EQ(ask(*p.d, "time")["scene"], 0);
        EXPECT_EQ(coins(p), kBalance);
    }
}

}  // namespace
