// Reconnection of a started online game: scene 2 in this process, behind the
// test proxy, against the real game server on free ports, with an opponent
// written from the protocol on the platform's own Socket.IO client. The
// proxy takes the table's network away (a cut, a black hole) while the
// server, the opponent and the web probe stay reachable; the frames run on
// the wall clock at a fixed pace, so the game's seconds and the network's
// keep one ratio.
//
// And the answers on their own, handed to the controller as the socket's
// drain hands them: the positions of "reconnected", "Reconnectfailed", and
// the checks of the window and of each request.
#include <gtest/gtest.h>

#include "support/loopback_json.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/PawnMove.h"
#include "game/board/movement.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/online/protocol.h"
#include "game/results/wincondition.h"
#include "platform/services/device.h"
#include "support/game_fixture.h"
#include "support/child_process.h"
#include "support/driver_process.h"
#include "support/game_server.h"
#include "support/test_proxy.h"
#include "support/web_server.h"

namespace {

using board::Seat;
using nlohmann::json;
using testsupport::OnlineTable;
using testsupport::OnlineTableOptions;

constexpr int kTwoPlayers500 = 10088;
constexpr int kRed = 0, kBlue = 3;
// Game seconds per wall second while the table runs against the server.
constexpr double kPace = 4;
constexpr double kFrame = 1.0 / 60;

json get_json(int port, const std::string& path) { return testsupport::loopback_json(port, path); }

// The other player, straight to the server (never through the proxy): the
// protocol player tests/servers/line_player.js, which sends what the test
// tells it and reports every event it receives.
class Opponent {
public:
    Opponent(const std::string& url, int colour)
        : colour_(colour),
          child_(std::vector<std::string>{"node", std::string(LUDO_SOURCE_DIR) + "/tests/servers/line_player.js", url}) {
        reader_ = std::thread([this] {
            std::string line;
            while (!child_.finished_output())
                if (child_.read_line(line, 1)) {
                    json value = json::parse(line, nullptr, false);
                    if (value.is_discarded()) continue;
                    std::lock_guard lock(mutex_);
                    events_.push_back(std::move(value));
                }
        });
    }
    ~Opponent() {
        child_.stop();
        if (reader_.joinable()) reader_.join();
    }

    int count(const std::string& name) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& e : events_) n += e["event"] == name;
        return n;
    }
    // Up to `seconds` of real time for `n` events of `name`; the last of them.
    std::optional<json> wait_for(const std::string& name, int n = 1, double seconds = 15) const {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < give_up) {
            {
                std::lock_guard lock(mutex_);
                int seen = 0;
                for (const auto& e : events_)
                    if (e["event"] == name && ++seen == n) return e;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }
    // Seated at its colour in the public room; false when the server did not seat it.
    bool join() {
        if (!wait_for("connected")) return false;
        send(online::payload::join_public(1, "Opponent", "opponent-device", colour_, ""));
        auto joined = wait_for("joined_game");
        if (!joined) return false;
        if (auto id = online::ServerEvent("joined_game", (*joined)["payload"].dump()).reply("room_id")) room_ = *id;
        return !room_.empty();
    }
    const std::string& room() const { return room_; }
    void send(const online::Outgoing& out) {
        child_.write(json({{"emit", out.name}, {"payload", json::parse(out.text())}}).dump() + "\n");
    }
    // One roll and its move of pawn `pawn` from `from` to `to` (both 0 when it leaves its yard).
    void roll_and_move(int die, int pawn, int from, int to) {
        send(online::payload::shuffle_dice_trigger(die, room_, colour_, false));
        send(online::payload::moving_coin(room_, pawn, from, to, colour_));
    }
    void end_turn(int die) { send(online::payload::turn_change(false, room_, colour_, die, die, false, false)); }

private:
    int colour_;
    std::string room_;
    testsupport::ChildProcess child_;
    mutable std::mutex mutex_;
    std::vector<json> events_;
    std::thread reader_;
};

class Reconnection : public ::testing::Test {
protected:
    void TearDown() override {
        opponent_.reset();
        table_.reset();
        proxy_.reset();
        server_.reset();
        ludoserver::isDiceInteractable = 0;
        ludoserver::isDiceNumSix = false;
    }

    // The server (short countdown, no board gift, `args` more), the proxy in
    // front of it, the table behind the proxy as blue, its probe on the
    // server's own port, and the opponent as red.
    OnlineTable& open(std::vector<std::string> args = {}, int countdown_ms = 300) {
        std::vector<std::string> all = {"--gift-id", "0", "--countdown-ms", std::to_string(countdown_ms)};
        all.insert(all.end(), args.begin(), args.end());
        server_ = std::make_unique<testsupport::GameServer>(testsupport::GameServerOptions{all, std::nullopt, {}});
        proxy_ = std::make_unique<testsupport::TestProxy>(server_->offset());
        OnlineTableOptions o;
        o.selected = 4;
        o.port_offset = proxy_->offset();
        o.probe_url = "http://127.0.0.1:" + std::to_string(server_->port_of(kTwoPlayers500)) + "/probe";
        table_ = std::make_unique<OnlineTable>(o);
        opponent_ = std::make_unique<Opponent>(server_->url_for(kTwoPlayers500), kRed);
        EXPECT_TRUE(opponent_->join());
        return *table_;
    }

    // Frames at `kPace` game seconds a wall second until `done` (checked
    // before each frame), `each` after every frame; false after `wall` seconds.
    bool frames_until(const std::function<bool()>& done, double wall = 30, const std::function<void()>& each = {}) {
        OnlineTable& t = *table_;
        const auto start = std::chrono::steady_clock::now();
        const auto give_up = start + std::chrono::duration<double>(wall);
        for (long frame = 1;; ++frame) {
            t.refresh();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > give_up) return false;
            t.engine.step();
            if (each) each();
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(frame * kFrame / kPace)));
        }
    }
    bool run_game_seconds(double seconds, const std::function<void()>& each = {}) {
        const double until = table_->engine.time() + seconds;
        return frames_until([&] { return table_->engine.time() >= until; }, seconds / kPace + 30, each);
    }
    bool until_started() {
        return frames_until([&] { return table_->ld && table_->ld->isGameStarted && opponent_->count("start_new_game") == 1; });
    }
    // What the overlay says while it shows ("" hidden).
    std::string overlay() const {
        if (!table_->active("reconnecting")) return "";
        platform::GameObject* o = table_->engine.find_any("connectionstatus");
        LocalizedText* text = o ? o->get<LocalizedText>() : nullptr;
        return text ? text->key : "?";
    }
    int sent(const std::string& event) const {
        int n = 0;
        if (table_->socket)
            for (const auto& r : table_->socket->sent_records()) n += r.name == event;
        return n;
    }
    json state() { return get_json(server_->control_port(), "/state"); }
    json room_state() {
        const json all = state();
        for (const auto& r : all["rooms"])
            if (r["name"] == opponent_->room()) return r;
        return json::object();
    }

    std::unique_ptr<testsupport::GameServer> server_;
    std::unique_ptr<testsupport::TestProxy> proxy_;
    std::unique_ptr<OnlineTable> table_;
    std::unique_ptr<Opponent> opponent_;
};

TEST_F(Reconnection, AShortCutIsTakenBackWithTheServersPositionsAndTheGameGoesOn) {
    OnlineTable& t = open();
    ASSERT_TRUE(until_started());
    EXPECT_TRUE(t.socket->ConnectionState);
    EXPECT_EQ(t.store().get_int("earned_coins"), 2000);

    // Three seconds of the game without a network.
    proxy_->cut(3 / kPace);
    ASSERT_TRUE(frames_until([&] { return t.ld->drops_noticed() == 1; }));
    EXPECT_FALSE(t.socket->ConnectionState) << "a drop in a started game clears it";
    EXPECT_GE(t.ld->drop_noticed_at(), 0);
    // Meanwhile red plays a turn the table never hears of: out of the yard, on, and on.
    opponent_->roll_and_move(6, 1, 0, 0);
    opponent_->roll_and_move(6, 1, 0, 6);
    opponent_->roll_and_move(3, 1, 6, 9);
    opponent_->end_turn(3);
    ASSERT_TRUE(server_->wait_for_line({{"kind", "moved"}, {"color", kRed}, {"to", 9}}))
        << json(server_->lines_with({{"kind", "rejected"}})).dump();

    std::vector<std::string> shown;
    const auto watch = [&] {
        const std::string now = overlay();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    };
    ASSERT_TRUE(frames_until([&] { return t.socket->handled("reconnected") == 1; }, 30, watch));
    EXPECT_TRUE(t.socket->ConnectionState);
    EXPECT_EQ(overlay(), "");
    EXPECT_LT(t.ld->drop_noticed_at(), 0);
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(localisation::kRoomReconnecting)), shown.end())
        << "the poll says so while the link is away";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), std::string(localisation::kRoomDisconnected)), shown.end());

    // The request went on a link the server had greeted again, with the seat's keys.
    EXPECT_GE(t.socket->handled("connected"), 2);
    EXPECT_EQ(sent("joinrequest"), 1) << "the greeting of the new link joins nothing again";
    ASSERT_GE(sent("reconnect"), 1);
    EXPECT_EQ(sent("reconnect"), t.ld->reconnect_requests());
    auto request = server_->wait_for_line({{"kind", "in"}, {"event", "reconnect"}}, 5);
    ASSERT_TRUE(request);
    EXPECT_EQ((*request)["payload"], json({{"roomName", t.ld->roomid},
                                          {"color", std::to_string(kBlue)},
                                          {"uniquedId", platform::Device::instance().unique_id()}}));
    EXPECT_TRUE(server_->wait_for_line({{"kind", "reconnected"}, {"color", kBlue}}, 5));

    // The pawns equal the server's record.
    const json record = room_state()["pawns"];
    ASSERT_TRUE(record.is_object()) << state().dump();
    for (Seat s : board::kAllSeats)
        for (int k = 1; k <= 4; ++k) {
            const int server_step = record[board::colour(s).name][k - 1].get<int>();
            PawnMove* p = t.ld->m->pawn(s, k);
            EXPECT_EQ(p->i, server_step < 0 ? 0 : server_step) << board::colour(s).name << k;
        }
    PawnMove* moved = t.ld->m->pawn(Seat::red, 1);
    EXPECT_EQ(moved->i, 9);
    EXPECT_EQ(moved->object().local_position(), *t.ld->m->position(Seat::red, 9));
    EXPECT_TRUE(moved->out);

    // The request's own check finds the game in step: nobody is disconnected.
    ASSERT_TRUE(run_game_seconds(ludoserver::kCheckAliveSeconds + 1));
    EXPECT_FALSE(t.in_lobby());
    EXPECT_EQ(overlay(), "");
    // And the game goes on: the turn red ended is the table's, on the server and at the table.
    EXPECT_EQ(room_state()["turn"], kBlue);
    bool told = false;
    for (const auto& r : t.socket->received_records())
        if (r.name == "Turn_changed") told = told || online::ServerEvent(r.name, r.payload).flat_int("new_turn_id") == kBlue;
    EXPECT_TRUE(told);
    EXPECT_EQ(t.store().get_int("earned_coins"), 2000) << "the stake once";
}

TEST_F(Reconnection, AShortBlackHoleNeedsNoReconnection) {
    OnlineTable& t = open();
    ASSERT_TRUE(until_started());
    proxy_->blackhole(3 / kPace);
    std::vector<std::string> shown;
    ASSERT_TRUE(run_game_seconds(3 + ludoserver::kReconnectRate + 1, [&] {
        if (!overlay().empty()) shown.push_back(overlay());
    }));
    EXPECT_EQ(t.ld->drops_noticed(), 0);
    EXPECT_EQ(t.socket->transport_drops(), 0);
    EXPECT_EQ(t.ld->reconnect_requests(), 0);
    EXPECT_TRUE(t.socket->ConnectionState);
    EXPECT_TRUE(shown.empty()) << shown.front();
    // The game goes on over the same link: red's turn reaches the table.
    const int rolls = t.socket->handled("shuffledice");
    opponent_->roll_and_move(6, 1, 0, 0);
    ASSERT_TRUE(frames_until([&] { return t.socket->handled("shuffledice") == rolls + 1; }));
    EXPECT_FALSE(t.in_lobby());
    EXPECT_EQ(t.socket->handled("connected"), 1);
}

TEST_F(Reconnection, ALongCutDisconnectsOnceTheWindowIsOverAndTheOtherPlayerWinsAfterTheGrace) {
    // The grace is longer than the window, as the server's default is.
    const int grace_ms = static_cast<int>(ludoserver::kReconnectWindow / kPace * 1000) + 2000;
    OnlineTable& t = open({"--grace-ms", std::to_string(grace_ms)});
    ASSERT_TRUE(until_started());
    proxy_->cut(120);
    ASSERT_TRUE(frames_until([&] { return t.ld && t.ld->drops_noticed() == 1; }));
    const double noticed = t.ld->drop_noticed_at();
    std::vector<std::string> shown;
    double disconnected_at = -1;
    ASSERT_TRUE(frames_until([&] { return t.in_lobby(); }, 60, [&] {
        if (!t.in_lobby() && overlay() == localisation::kRoomDisconnected && disconnected_at < 0)
            disconnected_at = t.engine.time();
        if (!t.in_lobby() && !overlay().empty() && (shown.empty() || shown.back() != overlay()))
            shown.push_back(overlay());
    }));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], localisation::kRoomReconnecting);
    EXPECT_EQ(shown[1], localisation::kRoomDisconnected);
    EXPECT_GE(disconnected_at - noticed, ludoserver::kReconnectWindow - kFrame) << "the window runs out first";
    EXPECT_EQ(t.store().get_int("earned_coins"), 2000) << "the stake spent once, not given back";
    EXPECT_EQ(sent("reconnect"), 0) << "never asked on a link that was down";

    // The server holds the seat for its grace, then red is the last at the table.
    ASSERT_TRUE(server_->wait_for_line({{"kind", "out"}, {"event", "all_left"}}, grace_ms / 1000.0 + 10));
    ASSERT_TRUE(frames_until([&] { return opponent_->count("all_left") >= 1; }));
    EXPECT_EQ(opponent_->count("all_left"), 1);
    EXPECT_EQ(room_state()["winner"], kRed) << room_state().dump();
    EXPECT_EQ(server_->lines_with({{"kind", "reconnected"}}).size(), 0u);
}

TEST_F(Reconnection, ADropBeforeTheStartLeavesAndTheTakenStakeIsForfeit) {
    // A countdown long enough for the drop to come inside it.
    OnlineTable& t = open({}, 60000);
    ASSERT_TRUE(frames_until([&] { return t.ld->stake_taken(); }));
    EXPECT_EQ(t.store().get_int("earned_coins"), 2000);
    proxy_->cut(120);
    ASSERT_TRUE(frames_until([&] { return t.in_lobby(); }, 30));
    EXPECT_EQ(t.store().get_int("earned_coins"), 2000);
    // Whatever the server tells the opponent, the table is gone: no refund later.
    EXPECT_TRUE(server_->wait_for_line({{"kind", "left"}, {"color", kBlue}}, 10));
}

TEST_F(Reconnection, ARequestWithoutAnAnswerDisconnectsAfterItsOwnCheck) {
    OnlineTable& t = open();
    ASSERT_TRUE(until_started());
    proxy_->cut(0.5 / kPace);
    ASSERT_TRUE(frames_until([&] { return t.socket->handled("connected") == 2; }));
    // Greeted again, and then nothing comes through: the request goes and stays unanswered.
    proxy_->blackhole(120);
    double asked_at = -1, disconnected_at = -1;
    ASSERT_TRUE(frames_until([&] { return t.in_lobby(); }, 60, [&] {
        if (asked_at < 0 && t.ld && t.ld->reconnect_requests() == 1) asked_at = t.engine.time();
        if (disconnected_at < 0 && !t.in_lobby() && overlay() == localisation::kRoomDisconnected)
            disconnected_at = t.engine.time();
    }));
    ASSERT_GE(asked_at, 0);
    EXPECT_GE(disconnected_at - asked_at, ludoserver::kCheckAliveSeconds - kFrame);
    EXPECT_EQ(t.store().get_int("earned_coins"), 2000);
}

TEST_F(Reconnection, ASeatTheServerGaveUpAnswersReconnectfailedAndDisconnects) {
    // A grace shorter than the window on purpose: the seat is gone when the table asks.
    OnlineTable& t = open({"--grace-ms", "100"});
    ASSERT_TRUE(until_started());
    proxy_->cut(1);
    ASSERT_TRUE(server_->wait_for_line({{"kind", "left"}, {"color", kBlue}}, 10));
    bool disconnected = false;
    ASSERT_TRUE(frames_until([&] { return t.in_lobby(); }, 60, [&] {
        disconnected = disconnected || (!t.in_lobby() && overlay() == localisation::kRoomDisconnected);
    }));
    EXPECT_TRUE(disconnected);
    EXPECT_GE(server_->lines_with({{"kind", "out"}, {"event", "Reconnectfailed"}}).size(), 1u);
    EXPECT_EQ(t.store().get_int("earned_coins"), 2000);
}

TEST_F(Reconnection, AnEarlierRequestsCheckNeverCutsALaterWindowShort) {
    OnlineTable& t = open();
    ASSERT_TRUE(until_started());
    proxy_->cut(0.5 / kPace);
    double asked_at = -1;
    ASSERT_TRUE(frames_until([&] { return t.socket->handled("reconnected") == 1; }, 30, [&] {
        if (asked_at < 0 && t.ld->reconnect_requests() == 1) asked_at = t.engine.time();
    }));
    ASSERT_GE(asked_at, 0);
    // Lost again for good while that request's check still runs.
    proxy_->cut(120);
    ASSERT_TRUE(frames_until([&] { return t.ld->drops_noticed() == 2; }));
    const double noticed = t.ld->drop_noticed_at();
    ASSERT_LT(noticed - asked_at, ludoserver::kCheckAliveSeconds);
    double disconnected_at = -1;
    ASSERT_TRUE(frames_until([&] { return t.in_lobby(); }, 60, [&] {
        if (disconnected_at < 0 && !t.in_lobby() && overlay() == localisation::kRoomDisconnected)
            disconnected_at = t.engine.time();
    }));
    EXPECT_GE(disconnected_at - noticed, ludoserver::kReconnectWindow - kFrame)
        << "the second drop gets its whole window";
}

// ---------------------------------------------------------------- the answers on their own

class ReconnectAnswers : public ::testing::Test {
protected:
    void TearDown() override {
        table_.reset();
        ludoserver::isDiceInteractable = 0;
        ludoserver::isDiceNumSix = false;
    }
    // A started table whose link has dropped, as the socket reports it.
    OnlineTable& dropped() {
        OnlineTableOptions o;
        o.probe_url = web_probe();
        table_.reset();
        table_ = std::make_unique<OnlineTable>(o);
        OnlineTable& t = *table_;
        t.receive("start_new_game", R"({"reply":{"gift_id":"0","turn_id":"0"}})");
        t.ld->transport_changed(false);
        return t;
    }
    static std::string lists(const std::string& red, const std::string& green = "[0,0,0,0]",
                             const std::string& yellow = "[0,0,0,0]", const std::string& blue = "[0,0,0,0]") {
        return json({{"green", green}, {"red", red}, {"yellow", yellow}, {"blue", blue}}).dump();
    }
    std::string web_probe() {
        if (!web_) web_ = std::make_unique<testsupport::WebServer>();
        return web_->probe_url();
    }
    static inline std::unique_ptr<testsupport::WebServer> web_;
    static void TearDownTestSuite() { web_.reset(); }
    std::unique_ptr<OnlineTable> table_;
};

TEST_F(ReconnectAnswers, ReconnectedPlacesEveryPawnTheServerNamesAndLeavesTheZeros) {
    struct Case {
        const char* name;
        std::string red;
        std::vector<int> steps;  // red 1..4 afterwards
        std::vector<bool> out, home;
    };
    const std::vector<Case> cases{
        {"all no information", "[0,0,0,0]", {0, 0, 0, 0}, {false, false, false, false}, {false, false, false, false}},
        {"home, out, nothing, home", "[56,12,0,56]", {56, 12, 0, 56}, {false, true, false, false}, {true, false, false, true}},
        {"blanks round the values", "[ 3, 0 ,0,0]", {3, 0, 0, 0}, {true, false, false, false}, {false, false, false, false}},
        {"three values", "[5,6,7]", {0, 0, 0, 0}, {false, false, false, false}, {false, false, false, false}},
        {"a value that is no step", "[99,0,4,0]", {0, 0, 0, 0}, {false, false, false, false}, {false, false, false, false}},
        {"below the yard", "[-5,0,4,0]", {0, 0, 0, 0}, {false, false, false, false}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineTable& t = dropped();
        ASSERT_FALSE(t.socket->ConnectionState);
        t.receive("reconnected", lists(c.red));
        EXPECT_TRUE(t.socket->ConnectionState);
        EXPECT_FALSE(t.active("reconnecting"));
        EXPECT_LT(t.ld->drop_noticed_at(), 0);
        const bool* home[4] = {&t.ld->wc->r1win, &t.ld->wc->r2win, &t.ld->wc->r3win, &t.ld->wc->r4win};
        for (int k = 1; k <= 4; ++k) {
            PawnMove* p = t.ld->m->pawn(Seat::red, k);
            EXPECT_EQ(p->i, c.steps[k - 1]) << k;
            EXPECT_EQ(p->out, c.out[k - 1]) << k;
            EXPECT_EQ(*home[k - 1], c.home[k - 1]) << k;
            if (p->i > 0) {
                EXPECT_EQ(p->object().local_position(), *t.ld->m->position(Seat::red, p->i)) << k;
            } else {
                EXPECT_EQ(p->object().local_position(), p->yard_slot[0]) << k << " stays in its yard";
            }
        }
    }
}

TEST_F(ReconnectAnswers, TheDropItselfCoversTheBoardWithReconnecting) {
    OnlineTable& t = dropped();
    ASSERT_TRUE(t.active("reconnecting"));
    platform::GameObject* status = t.engine.find_any("connectionstatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->get<LocalizedText>()->key, localisation::kRoomReconnecting);
    EXPECT_EQ(t.ld->drops_noticed(), 1);
    // A second drop inside the window keeps the first one's.
    const double first = t.ld->drop_noticed_at();
    t.run(1);
    t.ld->transport_changed(false);
    EXPECT_EQ(t.ld->drops_noticed(), 1);
    EXPECT_EQ(t.ld->drop_noticed_at(), first);
}

TEST_F(ReconnectAnswers, ADropOnceTheGameIsOverAsksForNothing) {
    OnlineTable& t = dropped();
    // The server's record has the local colour home: the game ends on this board.
    t.receive("reconnected", lists("[56,56,56,56]"));
    t.run(1);
    ASSERT_TRUE(t.ld->wc->game_is_over());
    t.ld->transport_changed(false);
    EXPECT_TRUE(t.socket->ConnectionState);
    EXPECT_EQ(t.ld->drops_noticed(), 1);
    t.run(ludoserver::kReconnectWindow + ludoserver::kDisconnectedSeconds + 1);
    EXPECT_FALSE(t.in_lobby()) << "the results stay";
}

TEST_F(ReconnectAnswers, AYardValuePutsThePawnBackOnItsYardSlot) {
    OnlineTable& t = dropped();
    t.receive("reconnected", lists("[20,0,0,0]"));
    PawnMove* p = t.ld->m->pawn(Seat::red, 1);
    ASSERT_EQ(p->i, 20);
    t.ld->transport_changed(false);
    t.receive("reconnected", lists("[-1,0,0,0]"));
    EXPECT_EQ(p->i, 0);
    EXPECT_EQ(p->object().local_position(), p->yard_slot[0]);
    EXPECT_FALSE(p->out) << "a pawn in its yard is not out";
}

TEST_F(ReconnectAnswers, MalformedListsChangeNothingTheyName) {
    OnlineTable& t = dropped();
    // A list as a JSON array, a missing list, and text with no numbers.
    t.receive("reconnected", R"({"red":[1,2,3,4],"yellow":"none","blue":"[7,0,0,0]"})");
    EXPECT_TRUE(t.socket->ConnectionState);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(t.ld->m->pawn(Seat::red, k)->i, 0);
        EXPECT_EQ(t.ld->m->pawn(Seat::green, k)->i, 0);
        EXPECT_EQ(t.ld->m->pawn(Seat::yellow, k)->i, 0);
    }
    EXPECT_EQ(t.ld->m->pawn(Seat::blue, 1)->i, 7);
}

TEST_F(ReconnectAnswers, ReconnectfailedDisconnectsOnlyAWaitingTable) {
    OnlineTable& t = dropped();
    t.receive("reconnected", lists("[0,0,0,0]"));
    t.receive("Reconnectfailed");
    t.run(ludoserver::kDisconnectedSeconds + 0.5);
    EXPECT_FALSE(t.in_lobby()) << "a table in step goes on";
    t.ld->transport_changed(false);
    t.receive("Reconnectfailed");
    EXPECT_TRUE(t.active("reconnecting"));
    t.run(ludoserver::kDisconnectedSeconds + 0.5);
    EXPECT_TRUE(t.in_lobby());
}

TEST_F(ReconnectAnswers, BeforeTheStartTheAnswersChangeNothing) {
    OnlineTableOptions o;
    o.probe_url = web_probe();
    table_ = std::make_unique<OnlineTable>(o);
    OnlineTable& t = *table_;
    t.receive("reconnected", lists("[9,0,0,0]"));
    t.receive("Reconnectfailed");
    EXPECT_FALSE(t.socket->ConnectionState);
    EXPECT_EQ(t.ld->m->pawn(Seat::red, 1)->i, 0);
    t.run(ludoserver::kDisconnectedSeconds + 0.5);
    EXPECT_FALSE(t.in_lobby());
}

// ---------------------------------------------------------------- whole games

// Two ludo-driver players that play by themselves, through the menu into the
// room and to the podium, red behind its own proxy and blue straight to the
// server. The drivers run `kGamePace` game seconds a wall second, so a
// network outage of G game seconds is G / kGamePace seconds of the proxy's.
constexpr int kGamePace = 10;
// Where no reconnection is wanted the games run faster.
constexpr int kFastPace = 40;
constexpr int kTwoPlayers1000 = 10089;
constexpr int kBalance = 5000;
constexpr int kStake = 1000;
constexpr int kBatch = 20;
constexpr int kLongestGame = 4000;

struct Driver {
    std::string colour;
    std::unique_ptr<testsupport::DriverProcess> d;
    json last;
};

class ReconnectGame : public ::testing::Test {
protected:
    void TearDown() override {
        players_.clear();
        proxy_.reset();
        server_.reset();
    }

    void start(std::vector<std::string> args = {}, int pace = kGamePace) {
        pace_ = pace;
        std::vector<std::string> all = {"--gift-id", "0", "--countdown-ms", "300"};
        all.insert(all.end(), args.begin(), args.end());
        server_ = std::make_unique<testsupport::GameServer>(testsupport::GameServerOptions{all, std::nullopt, {}});
        proxy_ = std::make_unique<testsupport::TestProxy>(server_->offset());
        add("red", 11, proxy_->offset());
        add("blue", 12, server_->offset());
        for (Driver& p : players_) enter(p);
        for (Driver& p : players_) ask(p, "net autoplay on");
        everyone("net wait start_new_game 30");
    }
    // The probe goes to the server's own port, never through the proxy.
    void add(const std::string& colour, std::uint64_t seed, int offset) {
        testsupport::DriverProcessOptions o;
        o.name = colour;
        o.seed = seed;
        o.settings = {{"game_port_offset", std::to_string(offset)},
                      {"probe_url", "http://127.0.0.1:" + std::to_string(server_->port_of(kTwoPlayers1000)) + "/probe"}};
        o.args = {"--realtime", std::to_string(pace_)};
        players_.push_back({colour, std::make_unique<testsupport::DriverProcess>(o), json()});
    }
    static json ask(Driver& p, const std::string& line, double seconds = 60) {
        json answer = p.d->send(line, seconds);
        EXPECT_FALSE(answer.contains("error")) << p.colour << ": " << line << " -> " << answer.dump();
        return answer;
    }
    // Through the menu to a two-player table at stake 1000.
    static void enter(Driver& p) {
        for (const std::string& line :
             {std::string("set-string LANGUAGE_DEFINED english"), std::string("today 2026-12-27"),
              std::string("set-string CurrentDate 2026-12-27"), "set-int earned_coins " + std::to_string(kBalance),
              std::string("load 0"), std::string("run 1.5"), std::string("tap guest"), std::string("idle 2"),
              std::string("run 0.2"), std::string("idle 2"), std::string("tap online"), std::string("tap random plus"),
              std::string("run 0.5"), std::string("tap onlinenumberofplayerselection_2"), "tap onlineselection" + p.colour,
              std::string("tap onlineplay"), std::string("run 0.1")})
            ask(p, line);
        ASSERT_EQ(ask(p, "time")["scene"], 2) << p.colour;
        ASSERT_EQ(ask(p, "get online_bet_amount")["value"], kStake) << p.colour;
    }
    // One command to both at once, each in its own thread, so neither stands still.
    void everyone(const std::string& line, double seconds = 120) {
        std::vector<std::thread> threads;
        for (Driver& p : players_) threads.emplace_back([&p, &line, seconds] { p.last = p.d->send(line, seconds); });
        for (auto& t : threads) t.join();
        for (Driver& p : players_) EXPECT_FALSE(p.last.contains("error")) << p.colour << ": " << line << " -> " << p.last.dump();
    }
    Driver& red() { return players_[0]; }
    Driver& blue() { return players_[1]; }
    static json components(Driver& p) { return ask(p, "inspect game")["components"]; }
    static bool over(Driver& p) {
        const json c = components(p);
        return c.contains("wincondition") && c["wincondition"].value("game_over", false);
    }
    bool play_until(const std::function<bool()>& done) {
        for (int t = 0; t < kLongestGame; t += kBatch) {
            if (done()) return true;
            everyone("run " + std::to_string(kBatch));
            if (HasFailure()) return false;
        }
        return done();
    }
    json room_state(const std::string& room) { return server_->room_state(room); }
    static std::vector<int> record_steps(const json& room) { return testsupport::GameServer::record_steps(room); }
    static int coins(Driver& p) { return ask(p, "get earned_coins")["value"].get<int>(); }
    static int count(Driver& p, const std::string& way, const std::string& event) {
        return static_cast<int>(ask(p, "net " + way + " " + event)[way].size());
    }

    std::unique_ptr<testsupport::GameServer> server_;
    std::unique_ptr<testsupport::TestProxy> proxy_;
    std::vector<Driver> players_;
    int pace_ = kGamePace;
};

TEST_F(ReconnectGame, AShortCutMidGameIsTakenBackAndTheGameEndsWithExactBalances) {
    start();
    const std::string room = components(red())["ludoserver"]["roomid"];
    everyone("run " + std::to_string(kBatch));
    // Three seconds of the game without red's network; only red runs until it is back.
    proxy_->cut(3.0 / kGamePace);
    ask(red(), "net autoplay off");
    ask(red(), "net wait reconnected 60");
    ask(red(), "run 1");
    EXPECT_EQ(components(red())["ludoserver"]["board_steps"].get<std::vector<int>>(), record_steps(room_state(room)))
        << "the pawns as the server has them";
    const json state = ask(red(), "net state");
    EXPECT_TRUE(state["ConnectionState"]);
    EXPECT_TRUE(state["open"]);
    const json asked = ask(red(), "net sent reconnect")["sent"];
    ASSERT_GE(asked.size(), 1u);
    const json request = json::parse(asked[0].get<std::string>());
    EXPECT_EQ(request["roomName"], room);
    EXPECT_EQ(request["color"], "0");
    EXPECT_TRUE(server_->wait_for_line({{"kind", "reconnected"}, {"room", room}, {"color", 0}}, 5));
    EXPECT_FALSE(ask(red(), "obj reconnecting")["active"].get<bool>());
    ask(red(), "net autoplay on");

    ASSERT_TRUE(play_until([&] { return over(red()) && over(blue()); })) << "the game did not end";
    const json end = room_state(room);
    ASSERT_TRUE(end.value("finished", false)) << end.dump();
    const auto ends = server_->lines_with({{"kind", "finished"}, {"room", room}});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["how"], "Final_winner") << "won on the board, not by a seat left empty";
    const int winner = end["winner"].get<int>();
    for (Driver& p : players_) {
        SCOPED_TRACE(p.colour);
        EXPECT_EQ(components(p)["ludoserver"]["board_steps"].get<std::vector<int>>(), record_steps(end));
        const bool won = (p.colour == "red" ? 0 : 3) == winner;
        EXPECT_EQ(coins(p), won ? kBalance + kStake : kBalance - kStake);
    }
}

TEST_F(ReconnectGame, AShortBlackHoleNeedsNoReconnectionAndTheGameGoesOn) {
    start({}, kFastPace);
    const std::string room = components(red())["ludoserver"]["roomid"];
    everyone("run " + std::to_string(kBatch));
    // The next batch starts inside three seconds of the game in which nothing gets through.
    proxy_->blackhole(3.0 / kFastPace);
    ASSERT_TRUE(play_until([&] { return over(red()) && over(blue()); })) << "the game did not end";
    EXPECT_EQ(count(red(), "sent", "reconnect"), 0);
    EXPECT_EQ(count(red(), "received", "connected"), 1) << "the link never dropped";
    const json end = room_state(room);
    EXPECT_EQ(server_->lines_with({{"kind", "held"}}).size(), 0u);
    const int winner = end["winner"].get<int>();
    for (Driver& p : players_) {
        SCOPED_TRACE(p.colour);
        const bool won = (p.colour == "red" ? 0 : 3) == winner;
        EXPECT_EQ(coins(p), won ? kBalance + kStake : kBalance - kStake);
    }
}

TEST_F(ReconnectGame, ALongCutDisconnectsToTheLobbyAndTheOtherPlayerWinsOnceAfterTheGrace) {
    // Longer than red's window in wall time, and short for the test.
    const int grace_ms = static_cast<int>(ludoserver::kReconnectWindow / kGamePace * 1000) + 1000;
    start({"--grace-ms", std::to_string(grace_ms)});
    const std::string room = components(red())["ludoserver"]["roomid"];
    everyone("run " + std::to_string(kBatch));
    proxy_->cut(30.0 / kGamePace);
    // Red alone, in small steps, until it is back in the lobby: "Disconnected" on the way.
    bool disconnected = false;
    for (int i = 0; i < 200; ++i) {
        ask(red(), "run 0.5");
        if (ask(red(), "time")["scene"] != 2) break;
        if (ask(red(), "obj reconnecting")["active"].get<bool>())
            disconnected = disconnected || ask(red(), "obj connectionstatus").value("text", "") == "Disconnected";
    }
    EXPECT_TRUE(disconnected);
    ASSERT_EQ(ask(red(), "time")["scene"], 0);
    EXPECT_EQ(coins(red()), kBalance - kStake) << "the stake spent once";
    // Blue plays on until the server gives up red's seat.
    for (int i = 0; i < 20 && !over(blue()); ++i) ask(blue(), "run 5");
    ASSERT_TRUE(over(blue()));
    const auto ends = server_->lines_with({{"kind", "finished"}, {"room", room}});
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["how"], "all_left");
    EXPECT_EQ(ends[0]["winner"], 3);
    EXPECT_EQ(count(blue(), "received", "all_left"), 1);
    ask(blue(), "run 5");
    EXPECT_EQ(coins(blue()), kBalance + kStake) << "the pot once";
    EXPECT_EQ(components(blue())["ludoserver"]["alone_wins"], 1);
    EXPECT_EQ(coins(red()), kBalance - kStake);
}

}  // namespace
