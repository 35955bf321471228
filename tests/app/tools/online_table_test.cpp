// The online table against the real game server, each player a ludo-driver
// program of its own (store, data folder, device id, seed, name, avatar):
// every seat filled on every client, the stake taken once, a leave in the
// countdown, a room the server ends before its start, and table values a
// good server never sends.
#include <gtest/gtest.h>

#include "support/loopback_json.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/driver_process.h"
#include "support/game_server.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

constexpr int kTwoPlayers500 = 10088;
// Kept as text because it is joined into the "net wait" command lines.
const std::string kNetSeconds = "30";
// The order gives each colour its number, 0 for red to 3 for blue. Player::code() and the avatar
// object names are built on it.
const char* kWords[4] = {"red", "green", "yellow", "blue"};

// POST /fault on the server's control port.
json fault(const testsupport::GameServer& server, const json& body) {
    // Hands back the server's JSON reply. Tests read it with value("ok", false), so a reply
    // without that entry counts as a failed fault.
    return testsupport::loopback_json(server.control_port(), "/fault", &body);
}

// Owning the process through a unique_ptr makes a Player movable but not copyable. The
// DriverProcess itself stays at one address when the vector grows, so references taken from *d
// stay valid.
struct Player {
    std::string colour;  // "red" ..
    std::string name;
    int avatar;
    std::uint64_t seed;
    std::unique_ptr<DriverProcess> d;
    // Gives -1 for a word outside kWords. The object names use this number plus one.
    int code() const {
        for (int c = 0; c < 4; ++c)
            if (colour == kWords[c]) return c;
        return -1;
    }
};

// Server options of each suite: the countdown short, no board gift (so no
// pawn picks up coins while balances are checked).
template <int kCountdownMs>
class TableAgainstServer : public testsupport::WithGameServer<::testing::Test, testsupport::ServerScope::test> {
protected:
    // The countdown comes from the template argument, so each length is its own fixture type and
    // suite: 1500 gives "--countdown-ms 1500". With ServerScope::test, each test gets a server of
    // its own and no room is left over from the one before.
    testsupport::GameServerOptions server_options() const override {
        return {{"--gift-id", "0", "--countdown-ms", std::to_string(kCountdownMs)}, std::nullopt, {}};
    }

    // Both settings lead the new process to this test's server: the offset moves the game ports,
    // and the probe goes to the port of the table the player is meant to join. Pass the same
    // table_port for all players who should meet.
    void add(std::vector<Player>& out, const std::string& colour, const std::string& name, int avatar,
             std::uint64_t seed, int table_port) {
        testsupport::DriverProcessOptions o;
        o.name = colour;
        o.seed = seed;
        o.settings = {{"game_port_offset", std::to_string(server().offset())},
                      {"probe_url", "http://127.0.0.1:" + std::to_string(server().port_of(table_port)) + "/probe"}};
        out.push_back({colour, name, avatar, seed, std::make_unique<DriverProcess>(o)});
    }

public:

    // Public and static, so that check_seats(), a free function, can use it too.
    static json ask(DriverProcess& d, const std::string& line, double seconds = 60) {
        return testsupport::ask(d, line, seconds);
    }

    // Through the menu to the online table, as NAME with AVATAR.
    static void enter(Player& p, int seats) {
        DriverProcess& d = *p.d;
        // Every player starts with 1000 coins and leaves the stake at the opening 500, which all
        // later balance checks build on. Name and avatar are set after "tap guest" so that they
        // replace whatever that step stored. With two seats a short run takes the place of the
        // plus press. The elements must all be std::string for the list to have one type.
        for (const std::string& line :
             {std::string("set-string LANGUAGE_DEFINED english"), std::string("today 2026-12-27"),
              std::string("set-string CurrentDate 2026-12-27"), std::string("set-int earned_coins 1000"),
              std::string("load 0"), std::string("run 1.5"), std::string("tap guest"), std::string("idle 2"),
              std::string("run 0.2"), std::string("idle 2"), "set-string ownername " + p.name,
              "set-int avatarselectedis " + std::to_string(p.avatar), std::string("tap online"),
              seats == 4 ? std::string("tap number of players plus") : std::string("run 0.1"),
              std::string("run 0.5"),
              "tap onlinenumberofplayerselection_" + std::to_string(seats), "tap onlineselection" + p.colour,
              std::string("tap onlineplay"), std::string("run 0.1")})
            ask(d, line);
        // Scene 2 shows that the coin rule let the player through; otherwise the later waits would
        // fail with a less clear cause.
        EXPECT_EQ(ask(d, "time")["scene"], 2) << d.name();
    }

    // A snapshot of the component's fields at the time of the call, so read it again after each
    // event.
    static json table(DriverProcess& d) { return ask(d, "inspect game")["components"]["ludoserver"]; }
    static json obj(DriverProcess& d, const std::string& name) { return ask(d, "obj " + name); }
    static int coins(DriverProcess& d) { return ask(d, "get earned_coins")["value"].get<int>(); }
};

// ---------------------------------------------------------------- the seats

using ShortCountdown = TableAgainstServer<1500>;

// Every player's view of every seat is checked, the player's own included: four players make 16
// combinations. Each seat is looked at in four places that must agree: the table's fields, the
// name label, the stored avatar number and the sprite. Blue, number 3, is drawn by
// oponent_blue_4_avatar.
void check_seats(ShortCountdown& self, std::vector<Player>& players) {
    (void)self;
    for (Player& viewer : players) {
        DriverProcess& d = *viewer.d;
        const json ld = ShortCountdown::ask(d, "inspect game")["components"]["ludoserver"];
        for (const Player& seat : players) {
            const std::string w = seat.colour;
            SCOPED_TRACE(viewer.colour + " sees " + w);
            EXPECT_EQ(ld[w + "NameString"], seat.name) << ld.dump();
            EXPECT_EQ(ld[w + "AvId"], seat.avatar);
            EXPECT_EQ(ShortCountdown::ask(d, "obj " + w + "Name")["text"], seat.name);
            EXPECT_EQ(ShortCountdown::ask(d, "get " + w + "_av_image")["value"], seat.avatar);
            EXPECT_EQ(ShortCountdown::ask(d, "obj oponent_" + w + "_" + std::to_string(seat.code() + 1) + "_avatar")["sprite"],
                      "avatar_" + std::to_string(seat.avatar));
        }
    }
}

// Each player pays 500 of 1000, so 500 remain and the pot is 2 x 500 = 1000. A stake taken twice
// would leave 0.
TEST_F(ShortCountdown, TwoPlayersSeeEachSeatFilledAndPayOnce) {
    std::vector<Player> players;
    add(players, "red", "Rita", 2, 101, kTwoPlayers500);
    add(players, "blue", "Bert", 6, 202, kTwoPlayers500);
    for (Player& p : players) enter(p, 2);
    // Waiting starts after both players have entered, because the countdown needs a full table; a
    // wait inside the entering loop would hold up the second player.
    for (Player& p : players) ask(*p.d, "net wait start_new_game " + kNetSeconds);
    // A little game time after the event lets the labels and markers catch up before they are
    // read.
    for (Player& p : players) ask(*p.d, "run 0.1");
    check_seats(*this, players);
    for (Player& p : players) {
        DriverProcess& d = *p.d;
        SCOPED_TRACE(p.colour);
        EXPECT_EQ(coins(d), 500);
        EXPECT_EQ(obj(d, "betamount")["text"], "1000");
        // Both frames' markers: the own on top, the other's in the middle.
        EXPECT_EQ(obj(d, "yourbetcoin")["active"], true);
        EXPECT_EQ(obj(d, "betcoinmiddle")["active"], true);
        EXPECT_EQ(obj(d, "betcoinleft")["active"], false);
        EXPECT_EQ(table(d)["isGameStarted"], true);
        EXPECT_EQ(table(d)["pot"], 1000);
        EXPECT_EQ(ask(d, "net state")["ConnectionState"], true);
        EXPECT_EQ(obj(d, "onlineplayersearchpanel")["active"], false);
    }
}

// The same path with four seats on another table port: the pot is 4 x 500 = 2000 and all four coin
// markers are lit, where two players light two.
TEST_F(ShortCountdown, FourPlayersSeeEachSeatFilled) {
    constexpr int kFourPlayers500 = 10092;
    std::vector<Player> players;
    add(players, "red", "Rita", 1, 11, kFourPlayers500);
    add(players, "green", "Gus", 4, 22, kFourPlayers500);
    add(players, "yellow", "Yan", 5, 33, kFourPlayers500);
    add(players, "blue", "Bert", 8, 44, kFourPlayers500);
    for (Player& p : players) enter(p, 4);
    for (Player& p : players) ask(*p.d, "net wait start_new_game " + kNetSeconds);
    for (Player& p : players) ask(*p.d, "run 0.1");
    check_seats(*this, players);
    for (Player& p : players) {
        SCOPED_TRACE(p.colour);
        EXPECT_EQ(coins(*p.d), 500);
        EXPECT_EQ(obj(*p.d, "betamount")["text"], "2000");
        for (const char* marker : {"yourbetcoin", "betcoinleft", "betcoinmiddle", "betcoinright"})
            EXPECT_EQ(obj(*p.d, marker)["active"], true) << marker;
    }
}

// ---------------------------------------------------------------- faults before the start

using LongCountdown = TableAgainstServer<60000>;

// The 60 s countdown keeps the game from starting during the test, so the balances come from the
// filling of the table alone. The server announces the full table twice more, and the balance must
// stay at 500 each time.
TEST_F(LongCountdown, TheFullTableToldAgainTakesNoSecondStake) {
    std::vector<Player> players;
    add(players, "red", "Rita", 2, 5, kTwoPlayers500);
    add(players, "yellow", "Yan", 3, 6, kTwoPlayers500);
    for (Player& p : players) enter(p, 2);
    // Red entered first, so this event means that yellow has joined and the room is full. The room
    // id is read after it and names the room in the fault requests.
    ask(*players[0].d, "net wait new_player_joined " + kNetSeconds);
    const std::string room = table(*players[0].d)["roomid"];
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(fault(server(), {{"fault", "repeat_full_table"}, {"room", room}}).value("ok", false), true);
        for (Player& p : players) ask(*p.d, "net wait new_player_joined " + kNetSeconds);
    }
    for (Player& p : players) {
        EXPECT_EQ(coins(*p.d), 500) << p.colour;
        EXPECT_EQ(obj(*p.d, "betamount")["text"], "1000");
    }
}

// Runs once for each of the two events that can end a room, each time with new players, whose
// vector goes at the end of the turn. The balance goes 1000, 500, 1000; a stake given back twice
// would show as 1500.
TEST_F(LongCountdown, ARoomDissolvedBeforeItsStartGivesTheStakeBackOnce) {
    for (const char* ending : {"Leave_Room", "all_left"}) {
        SCOPED_TRACE(ending);
        std::vector<Player> players;
        add(players, "green", "Gus", 4, 7, kTwoPlayers500);
        add(players, "blue", "Bert", 1, 8, kTwoPlayers500);
        for (Player& p : players) enter(p, 2);
        ask(*players[0].d, "net wait new_player_joined " + kNetSeconds);
        ask(*players[1].d, "net wait joined_game " + kNetSeconds);
        // Checked before the room is dissolved, so that the 1000 afterwards proves a refund and
        // not a stake never taken.
        for (Player& p : players) EXPECT_EQ(coins(*p.d), 500);
        const std::string room = table(*players[0].d)["roomid"];
        EXPECT_EQ(fault(server(), {{"fault", "dissolve"}, {"room", room}, {"event", ending}}).value("ok", false), true);
        for (Player& p : players) {
            ask(*p.d, std::string("net wait ") + ending + " " + kNetSeconds);
            EXPECT_EQ(coins(*p.d), 1000) << p.colour;
        }
    }
}

// Sends three damaged messages and compares red's table before and after. Each fault is followed
// by a wait for the event that carries it, so the later snapshot is known to come after the
// message arrived. Colour 2 is yellow and colour 0 is red.
TEST_F(LongCountdown, MalformedTableValuesChangeNoSeat) {
    std::vector<Player> players;
    add(players, "red", "Rita", 2, 9, kTwoPlayers500);
    add(players, "yellow", "Yan", 3, 10, kTwoPlayers500);
    for (Player& p : players) enter(p, 2);
    for (Player& p : players) ask(*p.d, "net wait avatardetails " + kNetSeconds);
    ask(*players[0].d, "net wait avatardetails " + kNetSeconds);  // red hears the details again when yellow joins
    const std::string room = table(*players[0].d)["roomid"];
    const json before = table(*players[0].d);
    EXPECT_EQ(fault(server(), {{"fault", "short_table"}, {"room", room}, {"color", 2}}).value("ok", false), true);
    ask(*players[0].d, "net wait new_player_joined " + kNetSeconds);
    EXPECT_EQ(fault(server(), {{"fault", "short_details"}, {"room", room}}).value("ok", false), true);
    ask(*players[0].d, "net wait avatardetails " + kNetSeconds);
    EXPECT_EQ(fault(server(), {{"fault", "raw_name"}, {"room", room}, {"color", 0}}).value("ok", false), true);
    ask(*players[0].d, "net wait avatardetails " + kNetSeconds);
    const json after = table(*players[0].d);
    for (const char* key : {"yellowNameString", "yellowAvId", "yellowUniqueId", "blueNameString", "greenNameString",
                            "redUniqueId"})
        EXPECT_EQ(after[key], before[key]) << key;
    // Red's own name as the raw fault gave it, and nobody else's.
    EXPECT_EQ(after["redNameString"], "blueNameX");
    // The label is checked beside the field, since a bad message could spoil the one and leave the
    // other. The balance check after it shows that the repeated join event took no second stake.
    EXPECT_EQ(obj(*players[0].d, "yellowName")["text"], "Yan");
    EXPECT_EQ(coins(*players[0].d), 500);
}

// ---------------------------------------------------------------- a leave in the countdown

using MiddleCountdown = TableAgainstServer<4000>;

// Four seconds are long enough to leave before the start and short enough to wait for it. The
// stayer goes from 1000 to 500 and, with the pot of 1000, to 1500; the leaver stays at 500.
TEST_F(MiddleCountdown, ALeaveInTheCountdownStartsTheGameForTheOtherWhoWinsThePotOnceAndTheLeaversStakeStaysSpent) {
    std::vector<Player> players;
    add(players, "red", "Rita", 2, 12, kTwoPlayers500);
    add(players, "green", "Gus", 4, 13, kTwoPlayers500);
    for (Player& p : players) enter(p, 2);
    ask(*players[0].d, "net wait new_player_joined " + kNetSeconds);
    ask(*players[1].d, "net wait joined_game " + kNetSeconds);
    DriverProcess& leaver = *players[1].d;
    EXPECT_EQ(coins(leaver), 500);
    // The pause and the two seconds after it take this player from the table to the menu, which
    // the scene check confirms.
    ask(leaver, "pause 1");
    ask(leaver, "run 2");
    EXPECT_EQ(ask(leaver, "time")["scene"], 0);
    EXPECT_EQ(coins(leaver), 500);
    DriverProcess& stayer = *players[0].d;
    ask(stayer, "net wait start_new_game " + kNetSeconds);
    EXPECT_EQ(table(stayer)["isGameStarted"], true);
    // Left alone at a started table of two paid stakes, the stayer wins the
    // pot, once, however long the podium stays.
    ask(stayer, "run 5");
    EXPECT_EQ(coins(stayer), 1500);
    // A second stretch of the same length catches a pot that is paid again while the podium is up;
    // that would show as 2500.
    ask(stayer, "run 5");
    EXPECT_EQ(coins(stayer), 1500);
    EXPECT_EQ(coins(leaver), 500);
}

}  // namespace
