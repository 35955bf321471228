// The friends channel between two players on one machine: each a ludo-driver
// program of its own, signed in to the social stand-in as the other's friend,
// whose menus speak to the real game server's friends channel.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/driver_process.h"
#include "support/game_server.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

constexpr int kFriendsChannel = 12062;  // the friends channel's port
constexpr int kTwoPlayers500 = 10088;   // a table port; its /probe answers the network check
constexpr double kWallSeconds = 20;     // generous: loopback answers in milliseconds

struct Player {
    const char* id;
    const char* name;
    const char* friends;  // the social stand-in's "ID:NAME" list
};
const Player kAnn{"A1", "Ann Lee", "B1:Bea Moss"};
const Player kBea{"B1", "Bea Moss", "A1:Ann Lee"};

// A fresh install from the title into the main menu as a guest, then signed
// in from the friends popup (the stand-in answers at once), which stays open.
const std::vector<std::string> kSignIn = {"set-string LANGUAGE_DEFINED english",
                                          // today's daily bonus already taken, so its popup stays away
                                          "today 2026-12-27",
                                          "set-string CurrentDate 2026-12-27",
                                          "load 0",
                                          "run 1.5",
                                          "tap guest",
                                          "idle 2",
                                          "run 0.2",
                                          "idle 2",
                                          "tap get_friends",
                                          "run 0.4",
                                          "tap LoginWithFB",
                                          "run 0.1",
                                          "idle 3"};

using testsupport::ask;

void play(DriverProcess& d, const std::vector<std::string>& lines) {
    for (const auto& line : lines) ask(d, line);
}

json channel_of(DriverProcess& d) { return ask(d, "inspect SocketIO")["components"]["ClientScript"]; }
bool shown(DriverProcess& d, const std::string& object) { return ask(d, "obj " + object).value("active", false); }
std::string text_of(DriverProcess& d, const std::string& object) { return ask(d, "obj " + object).value("text", ""); }

// Tenths of a second on the driver's clock until `done` holds; false when
// it still does not after kWallSeconds of real time.
bool until(DriverProcess& d, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        if (ask(d, "run 0.1").contains("error")) return false;
    }
    return true;
}

class FriendsChannel : public testsupport::WithGameServer<::testing::Test, testsupport::ServerScope::test> {
protected:
    std::unique_ptr<DriverProcess> client(const Player& p, std::uint64_t seed) {
        testsupport::DriverProcessOptions o;
        o.name = p.id;
        o.seed = seed;
        o.settings = {{"game_port_offset", std::to_string(server().offset())},
                      {"probe_url", "http://127.0.0.1:" + std::to_string(server().port_of(kTwoPlayers500)) + "/probe"},
                      {"social_id", p.id},
                      {"social_name", p.name},
                      {"social_friends", p.friends}};
        o.args = {"--realtime", "20"};
        return std::make_unique<DriverProcess>(o);
    }

    // Signed in, and the server has the id on the friends channel.
    std::unique_ptr<DriverProcess> online(const Player& p, std::uint64_t seed) {
        auto d = client(p, seed);
        play(*d, kSignIn);
        // No frame runs between commands: frames until the channel's "connected" is handled.
        EXPECT_TRUE(until(*d, [&] { return channel_of(*d)["socketId"].is_string(); })) << p.id << " never connected";
        EXPECT_TRUE(server().wait_for_line({{"kind", "friend_online"}, {"fbId", p.id}}, kWallSeconds))
            << p.id << " never announced itself";
        return d;
    }
};

// Ann and Bea announce themselves, each with the id of the connection it
// speaks on; Ann is told Bea came online; Ann challenges Bea, who is shown
// who challenged her and accepts: the server hears Ann's room name back.
// Ann's first challenge sets "HelloComeInPeace"; Bea, who sent none, has none.
TEST_F(FriendsChannel, AChallengeReachesTheFriendWhoAcceptsItsRoomName) {
    auto ann = online(kAnn, 11);
    auto bea = online(kBea, 22);

    // Each announcement carries the socket id of the connection it came on.
    const auto announcements = server().lines_with({{"kind", "in"}, {"event", "fb_connected_id"}});
    ASSERT_EQ(announcements.size(), 2u);
    for (const json& line : announcements) EXPECT_EQ(line["payload"]["socket_id"], line["sid"]) << line.dump();
    EXPECT_TRUE(server().lines_with({{"kind", "socket_id_differs"}}).empty());

    ASSERT_TRUE(until(*ann, [&] { return shown(*ann, "is_online_popup"); })) << "Ann never heard that Bea is online";
    EXPECT_EQ(text_of(*ann, "is_online"), "Bea Moss is online");
    EXPECT_TRUE(ask(*ann, "get HelloComeInPeace")["value"].is_null());

    // The friends popup is open on Ann's one friend; the list opened drew the room name.
    const json room = ask(*ann, "inspect CreateRandomRoom")["components"]["CreateRandomRoom"]["room_name_generated"];
    ASSERT_TRUE(room.is_string()) << room.dump();
    EXPECT_EQ(room.get<std::string>().size(), 9u);
    EXPECT_EQ(ask(*ann, "tap challenge")["button"], true);
    EXPECT_EQ(channel_of(*ann)["invited_id"], "B1");
    EXPECT_EQ(ask(*ann, "get HelloComeInPeace")["value"], 1);

    // The challenge's three events may land in different frames: until the last has been handled.
    ASSERT_TRUE(until(*bea, [&] { return channel_of(*bea)["fb_nvited_room_id"].is_string(); }))
        << "Bea was never challenged";
    EXPECT_TRUE(shown(*bea, "challenge_popup"));
    EXPECT_EQ(text_of(*bea, "challenged_you"), "Ann Lee has challenged you");
    EXPECT_EQ(channel_of(*bea)["fb_nvited_room_id"], room);
    EXPECT_EQ(ask(*bea, "tap accept_challenge")["button"], true);
    const auto accepted = server().wait_for_line({{"kind", "challenge_accepted"}, {"fbId", "B1"}}, kWallSeconds);
    ASSERT_TRUE(accepted.has_value()) << "the server never heard the acceptance";
    EXPECT_EQ((*accepted)["room"], room);
    EXPECT_FALSE(shown(*bea, "challenge_popup"));
    EXPECT_TRUE(ask(*bea, "get HelloComeInPeace")["value"].is_null());
}

// Signing out takes the player off the friends' online lists at once: the
// channel starts a new connection, which the server has never been told of.
TEST_F(FriendsChannel, SigningOutTakesThePlayerOffTheFriendsLists) {
    auto ann = online(kAnn, 11);
    auto bea = online(kBea, 22);
    const json both = json::array({"\"A1\"", "\"B1\""});
    ASSERT_TRUE(until(*bea, [&] { return channel_of(*bea)["Online_players_array"] == both; }));
    play(*ann, {"tap FriendListClose", "run 0.5", "tap settings_popup_on", "run 0.1", "tap LoginLogout", "run 0.1"});
    EXPECT_TRUE(ask(*ann, "inspect fb")["components"]["FacebookScript"]["player_id_info"] == "");
    const json bea_alone = json::array({"\"B1\""});
    EXPECT_TRUE(until(*bea, [&] { return channel_of(*bea)["Online_players_array"] == bea_alone; }))
        << channel_of(*bea).dump();
    EXPECT_TRUE(until(*ann, [&] { return channel_of(*ann)["socketId"].is_string(); })) << "Ann's new connection";
    EXPECT_EQ(server().lines_with({{"kind", "in"}, {"event", "fb_connected_id"}}).size(), 2u)
        << "the new connection announces no one";
}

// While the friends channel is down (the server gone) the driver's clock is
// the simulated one again: an hour runs to the frame at --realtime 1, and
// idle ends at once, even for a signed-in player whose dial goes unanswered.
TEST_F(FriendsChannel, AnUnansweredDialHoldsNeitherTheClockNorIdle) {
    testsupport::DriverProcessOptions o;
    o.name = "alone";
    o.settings = {{"game_port_offset", std::to_string(server().offset())},
                  {"probe_url", "http://127.0.0.1:" + std::to_string(server().port_of(kTwoPlayers500)) + "/probe"},
                  {"social_id", kAnn.id},
                  {"social_name", kAnn.name},
                  {"social_friends", kAnn.friends}};
    o.args = {"--realtime", "1"};
    DriverProcess d(o);
    play(d, kSignIn);
    ASSERT_TRUE(until(d, [&] { return channel_of(d)["socketId"].is_string(); }));
    ASSERT_TRUE(server().wait_for_line({{"kind", "friend_online"}, {"fbId", kAnn.id}}, kWallSeconds));
    server().kill();
    ASSERT_TRUE(until(d, [&] { return !ask(d, "inspect SocketIO")["components"]["SocketIOComponent"]["transport_open"].get<bool>(); }));
    const json idle = ask(d, "idle 30", 60);
    EXPECT_EQ(idle["idle"], true) << idle.dump();
    const json before = ask(d, "time");
    const json after = ask(d, "run 3600", 120);
    EXPECT_EQ(after["frame"].get<long>() - before["frame"].get<long>(), 216000);
    EXPECT_EQ(ask(d, "time")["scene"], 0);
    EXPECT_FALSE(shown(d, "challenge_popup"));
    EXPECT_FALSE(shown(d, "is_online_popup"));
}

}  // namespace
