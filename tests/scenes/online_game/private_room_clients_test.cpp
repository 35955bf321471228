// Private rooms against the real game server, each player a ludo-driver
// program of its own that goes through the menu's friends screens: a room id
// the server does not know, a taken colour, a creator alone, a join that
// comes after the start, and a whole three-player game that pays its pot.
#include <gtest/gtest.h>

#include <functional>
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

// Table port that add() maps through port_of before it goes into the probe URL.
constexpr int kFriends1000 = 12059;
// Coins each program starts with. Every expected balance follows from it: a stake of 1000 leaves
// 1500, and the winner of a three-player pot ends on 4500.
constexpr int kBalance = 2500;
const std::string kNetSeconds = "30";
const std::string kRealtime = "40";
constexpr int kBatch = 20;
// Limit for the whole-game loop, in the same unit as kBatch: 4000 / 20 allows at most 200 batches
// before the test gives up.
constexpr int kLongestGame = 4000;

// Each test adds its programs, takes them through create or ask_for_room and join, and reads their
// state with one-line commands. Server and programs run separately, so a test first waits for the
// named server event and then lets the scene run briefly before it checks what the event changed.
class PrivateRoomClients : public testsupport::WithGameServer<::testing::Test, testsupport::ServerScope::test> {
protected:
    testsupport::GameServerOptions server_options() const override {
        return {{"--gift-id", "0", "--countdown-ms", "300"}, std::nullopt, {}};
    }

    // The reference stays valid when later calls grow the vector, because the vector holds
    // pointers and the program itself does not move. The name given here is also typed in as the
    // player's name by to_friends_room.
    DriverProcess& add(const std::string& name, std::uint64_t seed) {
        testsupport::DriverProcessOptions o;
        o.name = name;
        o.seed = seed;
        o.settings = {{"game_port_offset", std::to_string(server().offset())},
                      {"probe_url", "http://127.0.0.1:" + std::to_string(server().port_of(kFriends1000)) + "/probe"}};
        o.args = {"--realtime", kRealtime};
        drivers.push_back(std::make_unique<DriverProcess>(o));
        return *drivers.back();
    }

    // The default of 60 is above the 30 in kNetSeconds, so a "net wait" reaches its own limit
    // before the command does.
    static json ask(DriverProcess& d, const std::string& line, double seconds = 60) {
        return testsupport::ask(d, line, seconds);
    }

    // The lobby's friends entry with the stake 1000, up to the create-or-join choice.
    static void to_friends_room(DriverProcess& d) {
        // Language, date and coins are set before "load 0", so the lobby already finds them when
        // it starts.
        for (const std::string& line :
             {std::string("set-string LANGUAGE_DEFINED english"), std::string("today 2026-12-27"),
              std::string("set-string CurrentDate 2026-12-27"), "set-int earned_coins " + std::to_string(kBalance),
              std::string("load 0"), std::string("run 1.5"), std::string("tap guest"), std::string("idle 2"),
              std::string("run 0.2"), std::string("idle 2"), "set-string ownername " + d.name(),
              std::string("tap friends"), std::string("tap private plus"), std::string("run 0.5"),
              std::string("tap onlinenumberofplayerselection_private")})
            ask(d, line);
        // ASSERT needs a function returning void and leaves only this helper. After a failure
        // here, create or ask_for_room still goes on with its next command, while the test is
        // already marked as failed.
        ASSERT_EQ(ask(d, "get online_bet_amount")["value"], 1000);
        ASSERT_EQ(ask(d, "obj createjoinpopup")["active"], true);
    }

    // A creator of `colour` ("green" ..) in its room; the room id it made.
    static std::string create(DriverProcess& d, const std::string& colour) {
        // The id is read before the tap that leads to scene 2. Returning only after ok_joined
        // means that a joiner started next asks for a room the server has already confirmed to its
        // creator.
        to_friends_room(d);
        ask(d, "tap createdroomcoloursselectionpopup");
        ask(d, "tap " + colour + "generateroomid");
        const std::string id = ask(d, "get roomid")["value"];
        ask(d, "tap PRIVATEROOMCREATECOLORSELECTION");
        ask(d, "run 0.1");
        EXPECT_EQ(ask(d, "time")["scene"], 2);
        ask(d, "net wait ok_joined " + kNetSeconds);
        ask(d, "run 0.1");
        return id;
    }

    // A joiner that typed `id`, up to the server's answer to the room check.
    static void ask_for_room(DriverProcess& d, const std::string& id) {
        // Stops at the colour panel or the popup without picking anything, so a test can put other
        // events between the room check and the join.
        to_friends_room(d);
        ask(d, "tap join");
        ask(d, "type JOINID = " + id);
        ask(d, "tap join_option_selected");
        ask(d, "run 0.1");
        EXPECT_EQ(ask(d, "time")["scene"], 2);
        ask(d, "net wait roomidChecked " + kNetSeconds);
        ask(d, "run 0.1");
    }

    // Sends the join but does not wait for its outcome: the caller waits for ok_joined, or for
    // "not present" when the room has started meanwhile.
    static void join(DriverProcess& d, const std::string& colour) {
        EXPECT_EQ(ask(d, "tap joinColorSelection_" + colour)["button"], true);
        EXPECT_EQ(ask(d, "tap JoinOk_btn")["button"], true);
    }

    // The newest answer counts. Its payload is a string that itself holds JSON, hence the second
    // parse. With no answer the result is null, on which value() throws, so call this after
    // ask_for_room.
    static json checked(DriverProcess& d) {
        const json got = ask(d, "net received roomidChecked");
        return got["received"].empty() ? json() : json::parse(got["received"].back().get<std::string>());
    }

    static bool tappable(DriverProcess& d, const std::string& name) {
        return ask(d, "obj " + name).value("interactable", false);
    }

    static int coins(DriverProcess& d) { return ask(d, "get earned_coins")["value"].get<int>(); }
    static json components(DriverProcess& d) { return ask(d, "inspect game")["components"]; }

    // Gives the line to all programs at once. Sent in turn, one program would wait for moves from
    // others that stand still. Each thread writes only its own element of the presized vector, so
    // no lock is needed, and the answers are checked after every thread has joined.
    void all(const std::string& line, double seconds = 120) {
        std::vector<json> answers(drivers.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < drivers.size(); ++i)
            threads.emplace_back([&, i] { answers[i] = drivers[i]->send(line, seconds); });
        for (auto& t : threads) t.join();
        for (std::size_t i = 0; i < drivers.size(); ++i)
            EXPECT_FALSE(answers[i].contains("error")) << drivers[i]->name() << ": " << line << " -> " << answers[i].dump();
    }

    std::vector<std::unique_ptr<DriverProcess>> drivers;
};

TEST_F(PrivateRoomClients, ARoomIdTheServerDoesNotKnowSendsTheJoinerBackToTheLobby) {
    DriverProcess& d = add("Jo", 3);
    ask_for_room(d, "ZZ9Z9");
    const json reply = checked(d);
    EXPECT_EQ(reply.value("foundRoom", ""), "0") << reply.dump();
    EXPECT_EQ(ask(d, "obj no_room_present_popup")["active"], true);
    EXPECT_EQ(ask(d, "obj colorSeletcionPopup")["active"], false);
    // Just past the one second that the popup stays before the lobby returns.
    ask(d, "run 1.2");
    EXPECT_EQ(ask(d, "time")["scene"], 0);
    EXPECT_EQ(coins(d), kBalance);
}

TEST_F(PrivateRoomClients, TheCreatorAloneCannotStartAndATakenColourIsNotOffered) {
    DriverProcess& host = add("Hana", 1);
    DriverProcess& guest = add("Gil", 2);
    const std::string id = create(host, "green");
    EXPECT_EQ(ask(host, "obj privateroomidtext")["text"], id);
    EXPECT_EQ(ask(host, "obj roomid")["text"], id) << "the in-game menu shares it";
    EXPECT_EQ(ask(host, "obj startTheGameBtn")["active"], true);
    // The button is shown to the creator from the beginning but only becomes tappable with a
    // second seat filled. The empty "sent" list below confirms that the tap did not reach the
    // server.
    EXPECT_FALSE(tappable(host, "startTheGameBtn"));
    EXPECT_EQ(ask(host, "tap startTheGameBtn")["button"], false);
    ask(host, "run 0.5");
    EXPECT_TRUE(ask(host, "net sent roomcreatedaskedtostart")["sent"].empty());

    ask_for_room(guest, id);
    const json reply = checked(guest);
    EXPECT_EQ(reply.value("foundRoom", ""), "1") << reply.dump();
    EXPECT_EQ(ask(guest, "obj colorSeletcionPopup")["active"], true);
    EXPECT_FALSE(tappable(guest, "joinColorSelection_green")) << "the creator's colour";
    for (const char* free : {"red", "yellow", "blue"}) EXPECT_TRUE(tappable(guest, std::string("joinColorSelection_") + free));
    EXPECT_EQ(ask(guest, "obj startTheGameBtn")["active"], false) << "a joiner has no start";

    join(guest, "blue");
    ask(guest, "net wait ok_joined " + kNetSeconds);
    ask(host, "net wait new_player_joined " + kNetSeconds);
    ask(host, "run 0.5");
    // Blue's colour number. Joining costs nothing yet: both balances are still 2500 below, as the
    // stake is taken when the countdown starts.
    EXPECT_EQ(ask(guest, "get selected")["value"], 4);
    EXPECT_EQ(ask(guest, "obj privateroomidtext")["text"], id);
    EXPECT_TRUE(tappable(host, "startTheGameBtn")) << "two seated";
    EXPECT_EQ(coins(host), kBalance);
    EXPECT_EQ(coins(guest), kBalance);
}

TEST_F(PrivateRoomClients, AJoinAfterTheStartIsAnsweredNotPresentAndCostsNothing) {
    DriverProcess& host = add("Hana", 1);
    DriverProcess& first = add("Finn", 2);
    DriverProcess& late = add("Lea", 3);
    const std::string id = create(host, "red");
    ask_for_room(first, id);
    join(first, "yellow");
    ask(first, "net wait ok_joined " + kNetSeconds);
    // The check has to come before the start: the late joiner then holds an answer that was true
    // when given, and its join must still be refused.
    ask_for_room(late, id);
    ASSERT_EQ(ask(late, "obj colorSeletcionPopup")["active"], true);

    ask(host, "net wait new_player_joined " + kNetSeconds);
    ask(host, "run 0.5");
    ASSERT_EQ(ask(host, "tap startTheGameBtn")["button"], true);
    ask(host, "net wait start_timer_frndsMode " + kNetSeconds);
    ask(first, "net wait start_timer_frndsMode " + kNetSeconds);

    join(late, "blue");
    ask(late, "net wait not present " + kNetSeconds);
    EXPECT_EQ(ask(late, "obj no_room_present_popup")["active"], true);
    // 1.4 s falls before the popup's end at 1.6 s, and 0.4 s more makes 1.8 s, after it.
    ask(late, "run 1.4");
    EXPECT_EQ(ask(late, "time")["scene"], 2) << "the popup stays 1.6 s";
    ask(late, "run 0.4");
    EXPECT_EQ(ask(late, "time")["scene"], 0);
    EXPECT_EQ(coins(late), kBalance);
    // Only the two seated at the start pay: 2500 - 1000 = 1500 each, for a pot of 2000 without the
    // late joiner's stake.
    for (DriverProcess* d : {&host, &first}) {
        ask(*d, "run 0.2");
        EXPECT_EQ(coins(*d), kBalance - 1000) << d->name();
        EXPECT_EQ(ask(*d, "obj betamount")["text"], "2000") << d->name();
    }
    EXPECT_EQ(ask(host, "net sent roomcreatedaskedtostart")["sent"].size(), 1u);
}

TEST_F(PrivateRoomClients, ThreeFriendsPlayToTheEndAndTheWinnerTakesThePot) {
    DriverProcess& host = add("Hana", 11);
    DriverProcess& a = add("Ari", 12);
    DriverProcess& b = add("Bo", 13);
    const std::string id = create(host, "green");
    ask_for_room(a, id);
    join(a, "red");
    ask(a, "net wait ok_joined " + kNetSeconds);
    ask_for_room(b, id);
    join(b, "blue");
    ask(b, "net wait ok_joined " + kNetSeconds);
    ask(host, "net wait new_player_joined " + kNetSeconds);
    ask(host, "net wait new_player_joined " + kNetSeconds);
    ask(host, "run 0.5");
    ASSERT_EQ(ask(host, "tap startTheGameBtn")["button"], true);
    // Switched on before the wait for the start, so that no program reaches its first turn without
    // it.
    for (auto& d : drivers) ask(*d, "net autoplay on");
    all("net wait start_new_game " + kNetSeconds);
    for (auto& d : drivers) {
        SCOPED_TRACE(d->name());
        EXPECT_EQ(ask(*d, "obj betamount")["text"], "3000");
        EXPECT_EQ(coins(*d), kBalance - 1000) << "each pays once";
        EXPECT_EQ(ask(*d, "get frndsMode")["value"], 1);
        // A friends room counts as a table of four even with three players; the pot above counts
        // only the three who paid.
        EXPECT_EQ(ask(*d, "get online_number_of_players")["value"], 4);
    }
    // A missing component or field reads as not over, so the loop keeps going instead of throwing.
    auto over = [&](DriverProcess& d) {
        const json c = components(d);
        return c.contains("wincondition") && c["wincondition"].value("game_over", false);
    };
    bool ended = false;
    // All three programs must report the end, since each learns of it by itself. A failed command
    // breaks the loop, as the remaining batches would only repeat the error.
    for (int t = 0; t < kLongestGame && !ended; t += kBatch) {
        ended = over(host) && over(a) && over(b);
        if (!ended) all("run " + std::to_string(kBatch));
        if (HasFailure()) break;
    }
    ASSERT_TRUE(ended) << "the game did not end";
    int winners = 0;
    for (auto& d : drivers) {
        SCOPED_TRACE(d->name());
        const int balance = coins(*d);
        // The dice decide who wins, so the winner is known by its balance: 2500 - 1000 + 3000 =
        // 4500, against 1500 for the others.
        if (balance == kBalance - 1000 + 3000) {
            ++winners;
            EXPECT_EQ(ask(*d, "get PartyWithFriends")["value"], 1);
            EXPECT_EQ(ask(*d, "get FriendlyFire")["value"], 1);
        } else {
            EXPECT_EQ(balance, kBalance - 1000);
            EXPECT_TRUE(ask(*d, "get PartyWithFriends")["value"].is_null()) << "no friends-room win";
        }
    }
    EXPECT_EQ(winners, 1);
}

}  // namespace
