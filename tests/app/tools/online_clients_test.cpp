// Players on one machine against the real game server: each a ludo-driver
// program of its own (its own store, data folder, device id and seed), going
// through the menu's online set-up by name into the online scene, where the
// game's socket speaks to the server in real time.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/driver_process.h"
#include "support/game_server.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

constexpr int kTwoPlayers500 = 10088;  // the table's port of two-player rooms at stake 500
const std::string kNetSeconds = "20";  // seconds, generous: loopback answers in milliseconds

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// GET on the server's control port, through a plain libcurl call of the test's own.
json server_state(const testsupport::GameServer& server) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.control_port()) + "/state";
    std::string body;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(curl.get()) != CURLE_OK) return json{{"error", "no answer from " + url}};
    return json::parse(body, nullptr, false);
}

// The menu from a fresh install to the online scene, pressed by name: guest
// entry, the online tile, stake 500 (the popup opens on it), two players,
// COLOUR, play.
std::vector<std::string> online_entry(const std::string& colour) {
    return {"set-string LANGUAGE_DEFINED english",
            // today's daily bonus already taken, so its popup stays away
            "today 2026-12-27",
            "set-string CurrentDate 2026-12-27",
            "set-int earned_coins 1000",
            "load 0",
            "run 1.5",
            "tap guest",
            "idle 2",
            "run 0.2",
            "idle 2",
            "tap online",
            "tap onlinenumberofplayerselection_2",
            "tap onlineselection" + colour,
            "tap onlineplay",
            "run 0.1"};
}

class OnlineClients : public testsupport::WithGameServer<::testing::Test, testsupport::ServerScope::test> {
protected:
    std::unique_ptr<DriverProcess> client(const std::string& name, std::uint64_t seed) {
        testsupport::DriverProcessOptions o;
        o.name = name;
        o.seed = seed;
        o.settings = {{"game_port_offset", std::to_string(server().offset())},
                      {"probe_url", "http://127.0.0.1:" + std::to_string(server().port_of(kTwoPlayers500)) + "/probe"}};
        return std::make_unique<DriverProcess>(o);
    }

    static void play(DriverProcess& d, const std::vector<std::string>& lines) {
        for (const auto& line : lines) ask(d, line);
    }

    // The answer, which must be no error.
    static json ask(DriverProcess& d, const std::string& line, double seconds = 30) {
        json answer = d.send(line, seconds);
        EXPECT_FALSE(answer.contains("error")) << d.name() << ": " << line << " -> " << answer.dump();
        return answer;
    }

    // The payloads of EVENT since the last look, each parsed.
    static std::vector<json> payloads(DriverProcess& d, const std::string& way, const std::string& event) {
        std::vector<json> out;
        const json answer = ask(d, "net " + way + " " + event);
        for (const auto& text : answer.value(way, json::array())) out.push_back(json::parse(text.get<std::string>(), nullptr, false));
        return out;
    }
};

// Red joins first and is told the table of one; blue joins and is told the
// table of two, and red is told blue came. Both sit in one room on the
// server, each with the device id of its own data folder.
TEST_F(OnlineClients, TwoPlayersThroughTheMenuAreSeatedAtOneTable) {
    struct Seat {
        std::unique_ptr<DriverProcess> driver;
        const char* colour;
        const char* code;  // the seat code sent as "color"
        std::string device_id, name, room;
    };
    Seat red{client("red", 11), "red", "0", "", "", ""};
    Seat blue{client("blue", 22), "blue", "3", "", "", ""};

    for (Seat* s : {&red, &blue}) {
        DriverProcess& d = *s->driver;
        play(d, online_entry(s->colour));
        EXPECT_EQ(ask(d, "time")["scene"], 2) << d.name();
        EXPECT_EQ(ask(d, "get online_bet_amount")["value"], 500);
        EXPECT_EQ(ask(d, "get online_number_of_players")["value"], 2);
        // The table comes after the greeting it answers, so by then "connected"
        // has been handled: not yet waited for, it answers at once, without a
        // frame, and only once.
        const json table = ask(d, "net wait joined_game " + kNetSeconds);
        const json greeting = ask(d, "net wait connected 0");
        EXPECT_EQ(greeting["handled"], 1) << greeting.dump();
        EXPECT_EQ(greeting["time"], table["time"]) << "no frame ran";
        EXPECT_NE(d.send("net wait connected 0").value("error", "").find("not handled within 0 s"), std::string::npos);
        const json state = ask(d, "net state");
        EXPECT_EQ(state["connected"], true) << state.dump();
        EXPECT_EQ(state["open"], true) << state.dump();
        EXPECT_FALSE(state.value("sid", "").empty()) << state.dump();
        EXPECT_NE(state.value("address", "").find(":" + std::to_string(server().port_of(kTwoPlayers500)) + "/"),
                  std::string::npos)
            << "stake 500 for two goes to its own port: " << state.dump();

        s->device_id = read_file(d.data_dir() / "device_id");
        s->name = ask(d, "get ownername")["value"].get<std::string>();
        const auto joins = payloads(d, "sent", "joinrequest");
        ASSERT_EQ(joins.size(), 1u) << d.name() << ": one join request, whatever else came";
        EXPECT_EQ(joins[0]["color"], s->code) << joins[0].dump();
        EXPECT_EQ(joins[0]["name"], s->name) << joins[0].dump();
        EXPECT_NE(s->device_id.find(joins[0].value("uniquedId", "?")), std::string::npos)
            << "the join carries the device id of the driver's own data folder: " << joins[0].dump();

        // The joiner's own table.
        const auto tables = payloads(d, "received", "joined_game");
        ASSERT_EQ(tables.size(), 1u) << d.name();
        const json& reply = tables[0]["reply"];
        EXPECT_EQ(reply["players_count"], s == &red ? "1" : "2") << reply.dump();
        EXPECT_EQ(reply[std::string("player") + s->code], "1") << reply.dump();
        EXPECT_EQ(reply[std::string("player_name") + s->code], s->name) << reply.dump();
        s->room = reply.value("room_id", "");
        EXPECT_FALSE(s->room.empty()) << reply.dump();
    }
    EXPECT_NE(red.device_id, blue.device_id) << "each client has a device id of its own";
    EXPECT_EQ(red.room, blue.room) << "one room for both";

    // Red hears of blue.
    ask(*red.driver, "net wait new_player_joined " + kNetSeconds);
    const auto news = payloads(*red.driver, "received", "new_player_joined");
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0]["reply"]["players_count"], "2") << news[0].dump();
    EXPECT_EQ(news[0]["reply"]["player3"], "1") << news[0].dump();
    EXPECT_EQ(news[0]["reply"]["player_name3"], blue.name) << news[0].dump();
    EXPECT_TRUE(payloads(*red.driver, "received", "new_player_joined").empty()) << "each payload is given once";

    const json state = server_state(server());
    ASSERT_TRUE(state.contains("rooms")) << state.dump();
    const json* room = nullptr;
    for (const auto& r : state["rooms"])
        if (r.value("name", "") == red.room) room = &r;
    ASSERT_NE(room, nullptr) << state.dump();
    ASSERT_EQ((*room)["seats"].size(), 2u) << room->dump();
    for (const auto& seat : (*room)["seats"]) {
        const Seat& s = seat["color"] == 0 ? red : blue;
        EXPECT_EQ(seat["name"], s.name) << seat.dump();
        EXPECT_NE(s.device_id.find(seat.value("uniquedId", "?")), std::string::npos) << seat.dump();
    }
}

// The switch between the clocks follows the socket: the online scene puts
// the driver on the wall clock, and the lobby it goes back to takes it off.
// An hour of game time answered within the deadline shows a simulated clock.
// An open socket is no work outstanding: idle in the waiting room ends.
TEST_F(OnlineClients, LeavingTheOnlineSceneTakesTheDriverOffTheWallClock) {
    auto d = client("leaver", 5);
    play(*d, online_entry("green"));
    ask(*d, "net wait connected " + kNetSeconds);
    ask(*d, "net wait joined_game " + kNetSeconds);
    const json idle = ask(*d, "idle 30", 60);
    EXPECT_EQ(idle["idle"], true) << idle.dump();
    EXPECT_LT(idle["ran"].get<double>(), 30) << idle.dump();
    EXPECT_EQ(ask(*d, "net state")["open"], true) << "idle ended with the socket still open";
    play(*d, {"tap menu", "tap exit_room", "tap leave yes", "idle 10"});
    EXPECT_EQ(ask(*d, "time")["scene"], 0);
    EXPECT_NE(d->send("net state").value("error", "").find("no socket"), std::string::npos);
    const json before = ask(*d, "time");
    const json after = ask(*d, "run 3600", 120);
    EXPECT_EQ(after["frame"].get<long>() - before["frame"].get<long>(), 216000);
}

// Without the online scene there is no socket: `net state` says so, and the
// clock stays the simulated one, exact to the frame, whatever --realtime asks.
TEST(DriverWithoutSocket, NetCommandsAreRefusedAndTheClockIsSimulated) {
    DriverProcess d({.name = "menu only", .seed = 7, .settings = {{"probe_url", ""}}, .args = {"--realtime", "1"}});
    EXPECT_NE(d.send("net state").value("error", "").find("no socket"), std::string::npos);
    EXPECT_FALSE(d.send("load 0").contains("error"));
    const json after = d.send("run 3600", 120);
    ASSERT_FALSE(after.contains("error")) << after.dump();
    EXPECT_EQ(after["frame"], 216001) << "the load's frame, then an hour of whole frames";
    EXPECT_NE(d.send("net state").value("error", "").find("no socket"), std::string::npos);
}

}  // namespace
