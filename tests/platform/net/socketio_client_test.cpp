/*
 * Drives a SocketIOClient against a running game server and checks three records of what happened:
 * the events its handler saw, the lines in EventLog, and the server's own output. The client does
 * its network work on an I/O thread and hands results over through MainQueue, so the handler runs
 * only when a test drains that queue. That is why nearly every check waits in pump_until first,
 * and why some tests hold the queue back on purpose. SocketTest adds the draining and log clearing
 * to a fixture that supplies the server, either shared by the suite or started for one test with
 * fast pings.
 */
#include "platform/net/socketio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "support/game_server.h"

namespace {

using nlohmann::json;
using platform::EventLog;
using platform::LogKind;
using platform::MainQueue;
using platform::net::SocketIOClient;
using platform::net::SocketIOEvent;
using testsupport::GameServerOptions;
using testsupport::ServerScope;
using testsupport::WithGameServer;
using Kind = SocketIOEvent::Kind;

constexpr int kTable = 10088;

// Drains the main queue as the frame loop would, until `done` or the
// real-time limit: the wait is for the network, not for game time.
bool pump_until(const std::function<bool()>& done, double limit_seconds = 15) {
    auto& queue = MainQueue::instance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
    for (;;) {
        // Draining comes before the check so that work already queued counts, and the check comes
        // before the deadline so that a condition met by the very last drain still succeeds.
        queue.drain();
        if (done()) return true;
        const auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        // The wait is capped at 50 ms because some conditions, such as a new log line, need not
        // come with a post to the queue. The cap makes sure they are looked at again soon.
        queue.wait_for(std::min(left, 0.05));
    }
}

// Drains for a stretch of real time whatever happens.
void pump_for(double seconds) {
    // The predicate is never true, so the time limit is what ends the loop. The false it returns
    // means nothing here and is dropped.
    pump_until([] { return false; }, seconds);
}

// Waits for the I/O thread without running what it posts.
bool wait_without_draining(const std::function<bool()>& done, double limit_seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
    // Nothing queued runs while this polls, so `done` must look at something the I/O thread
    // changes itself, such as events_in() or dials(). A condition on Recorded::seen could never
    // come true here.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// rfind with position 0 can match only at the start of the text, so this is a prefix test, and the
// empty default takes every socket line. Trailing blanks in a prefix matter: "in " finds "in echo
// 42" but would not find a bare "in".
std::vector<std::string> socket_lines(const std::string& starting_with = "") {
    std::vector<std::string> out;
    for (const auto& e : EventLog::instance().snapshot())
        if (e.kind == LogKind::socket && e.text.rfind(starting_with, 0) == 0) out.push_back(e.text);
    return out;
}

// A client and what its handler saw, in order.
struct Recorded {
    // The handler captures `this`, so a Recorded must stay where it was built. Moving one would
    // leave the client writing to the old object, which is why opened_client hands it out through
    // a unique_ptr.
    explicit Recorded(const std::string& url)
        : client(std::make_unique<SocketIOClient>(url, life, [this](const SocketIOEvent& e) { seen.push_back(e); })) {}

    int count(Kind kind) const {
        int n = 0;
        for (const auto& e : seen) n += e.kind == kind ? 1 : 0;
        return n;
    }
    std::vector<SocketIOEvent> events(const std::string& name) const {
        std::vector<SocketIOEvent> out;
        for (const auto& e : seen)
            if (e.kind == Kind::event && e.name == name) out.push_back(e);
        return out;
    }
    // Both counts run over the client's whole life, so after one re-dial the caller asks for 2,
    // not 1. Waiting for the server's "connected" event as well keeps that greeting from arriving
    // later and upsetting a test's counts.
    bool open_and_greeted(int opens = 1) const { return count(Kind::opened) >= opens && events("connected").size() >= static_cast<std::size_t>(opens); }

    // Declaration order matters. `life` has to exist before it is passed to the client, and the
    // client, declared last, is destroyed first, while the `seen` its handler writes to is still
    // there.
    std::shared_ptr<platform::Life> life = platform::make_life();
    std::vector<SocketIOEvent> seen;
    std::unique_ptr<SocketIOClient> client;
};

template <class Fixture>
class SocketTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Work left over from an earlier test is run before the log is cleared, so any lines it
        // writes are wiped too and the test starts with an empty log.
        MainQueue::instance().drain();
        EventLog::instance().set_echo(false);
        EventLog::instance().clear();
    }
    void TearDown() override {
        // The test body's locals, clients included, are already destroyed at this point. Running
        // what they left in the queue now keeps it out of the next test.
        MainQueue::instance().drain();
        Fixture::TearDown();
    }

    // The server's lines about one socket of ours.
    std::vector<json> server_lines(const std::string& kind, const std::string& sid) {
        // The `this->` is required: server() comes from a base class that depends on the template
        // parameter, so an unqualified call would not be looked up there.
        return this->server().lines_with({{"kind", kind}, {"sid", sid}});
    }
    // The same once there are `n` of them: the server's stdout is read on a
    // thread of its own and may trail what came over the socket.
    std::vector<json> server_lines(const std::string& kind, const std::string& sid, std::size_t n) {
        const json fields = {{"kind", kind}, {"sid", sid}};
        std::size_t seen = 0;
        // The predicate counts matching lines and accepts the n-th, so `n` must be at least 1;
        // with 0 the comparison never holds. The outcome of the wait is not reported, so a caller
        // has to check the size of the list it gets back.
        this->server().wait_for_line([&](const json& line) {
            return testsupport::GameServer::has_fields(line, fields) && ++seen == n;
        });
        return server_lines(kind, sid);
    }

    std::unique_ptr<Recorded> opened_client() {
        auto c = std::make_unique<Recorded>(this->server().url_for(kTable));
        c->client->connect();
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // pointer does not allow. A client that failed to open is therefore still returned, with
        // the failure recorded.
        EXPECT_TRUE(pump_until([&] { return c->open_and_greeted(); })) << "never opened";
        return c;
    }
};

// One server for the suite.
using SocketIOClientTest = SocketTest<WithGameServer<::testing::Test>>;

// A server of its own for each test, pinging every 200 ms with 200 ms to answer.
class FastPingServer : public WithGameServer<::testing::Test, ServerScope::test> {
protected:
    GameServerOptions server_options() const override {
        // Interval and timeout add up to 400 ms, the silence after which the client gives the link
        // up. The tests on this fixture rely on that sum.
        return {{"--ping-interval-ms", "200", "--ping-timeout-ms", "200"}, std::nullopt, {kTable}};
    }
};
using SocketIOClientLinkTest = SocketTest<FastPingServer>;

TEST_F(SocketIOClientTest, OpensAndEventsGoBothWays) {
    auto c = opened_client();
    SocketIOClient& client = *c->client;
    EXPECT_TRUE(client.is_open());
    EXPECT_EQ(c->seen.front().kind, Kind::opened);
    ASSERT_FALSE(client.sid().empty());
    auto connect_line = server().wait_for_line({{"kind", "connect"}, {"sid", client.sid()}});
    ASSERT_TRUE(connect_line);
    EXPECT_EQ((*connect_line)["transport"], "websocket");

    // Each payload goes out, is read by socket.io as the same value, and comes back as the same text.
    const std::vector<std::string> payloads = {
        R"({"roomName":"r1","color":"2","list":"[0,12,-1,56]"})",
        R"("quotes \" and a backslash \\ and لودو🎲")",
        "42",
        "[1,2.5,true,null]",
        "{}",
        "null",
        std::string(64, '[') + std::string(64, ']'),
        "",
    };
    // The list of 64 nested brackets is the deepest payload the client sends; a later test has 65
    // refused. The empty string at the end stands for an event with no argument, not for an empty
    // text.
    for (const auto& p : payloads) client.emit("echo", p);
    ASSERT_TRUE(pump_until([&] { return c->events("echo").size() == payloads.size(); }));
    const auto echoes = c->events("echo");
    for (std::size_t i = 0; i < payloads.size(); ++i) EXPECT_EQ(echoes[i].payload, payloads[i]) << i;

    const auto ins = server_lines("in", client.sid(), payloads.size());
    ASSERT_EQ(ins.size(), payloads.size());
    // The server's copy is compared as a JSON value, while the echoes above are compared as text,
    // so the client must also keep spacing and key order unchanged.
    EXPECT_EQ(ins[0]["payload"], json::parse(payloads[0]));
    EXPECT_EQ(ins[1]["payload"], "quotes \" and a backslash \\ and لودو🎲");
    EXPECT_EQ(ins.back()["payload"], json::array());  // no argument at all

    EXPECT_EQ(client.events_out(), payloads.size());
    EXPECT_EQ(client.events_in(), payloads.size() + 1);  // and "connected"
    EXPECT_EQ(client.dials(), 1u);

    const auto outs = socket_lines("out echo");
    ASSERT_EQ(outs.size(), payloads.size());
    EXPECT_EQ(outs[0], "out echo " + payloads[0]);
    // An event without a payload is logged with no trailing blank after its name.
    EXPECT_EQ(outs.back(), "out echo");
    const auto in_lines = socket_lines("in ");
    ASSERT_EQ(in_lines.size(), payloads.size() + 1);
    EXPECT_EQ(in_lines[0], "in connected");
    EXPECT_EQ(in_lines[1], "in echo " + payloads[0]);
}

TEST_F(SocketIOClientTest, EventNamesReachTheServerAsWritten) {
    auto c = opened_client();
    const std::vector<std::string> names = {"joinrequest", R"(say "hi")", "back\\slash", "لودو🎲é", "tab\there"};
    for (const auto& n : names) c->client->emit(n, R"({"k":"v"})");
    // The echo is a marker. Events stay in order, so once its reply is back the server has read
    // every name sent before it, whether or not it answers those names. It also accounts for the
    // extra line expected below.
    c->client->emit("echo", "");
    ASSERT_TRUE(pump_until([&] { return !c->events("echo").empty(); }));
    const auto ins = server_lines("in", c->client->sid(), names.size() + 1);
    ASSERT_EQ(ins.size(), names.size() + 1);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(ins[i]["event"], names[i]) << i;
}

TEST_F(SocketIOClientTest, PayloadsThatAreNotJsonOrTooDeepAreNotSent) {
    auto c = opened_client();
    SocketIOClient& client = *c->client;
    client.emit("echo", "{not json");
    client.emit("echo", std::string(65, '[') + std::string(65, ']'));
    client.emit("echo", R"({"a":"1"} {"b":"2"})");
    // Only this payload is valid, and it goes last: had an earlier one been sent, its echo would
    // come back first. The further 0.3 s of pumping catches one that arrives late.
    client.emit("echo", R"("the one that goes")");
    ASSERT_TRUE(pump_until([&] { return !c->events("echo").empty(); }));
    pump_for(0.3);
    ASSERT_EQ(c->events("echo").size(), 1u);
    EXPECT_EQ(c->events("echo")[0].payload, R"("the one that goes")");
    EXPECT_EQ(server_lines("in", client.sid(), 1).size(), 1u);
    EXPECT_EQ(client.events_out(), 1u);
    // Each refusal writes one error line: the broken object, the 65 levels, and the two values in
    // a row make three.
    int refused = 0;
    for (const auto& e : EventLog::instance().snapshot()) refused += e.kind == LogKind::error ? 1 : 0;
    EXPECT_EQ(refused, 3);
}

TEST_F(SocketIOClientTest, EventsArriveInTheOrderTheServerSentThem) {
    auto c = opened_client();
    constexpr int kCount = 2000;
    c->client->emit("flood", json{{"count", std::to_string(kCount)}}.dump());
    ASSERT_TRUE(pump_until([&] { return c->events("flood").size() == kCount; }, 60));
    const auto floods = c->events("flood");
    for (int i = 0; i < kCount; ++i) {
        const auto p = json::parse(floods[static_cast<std::size_t>(i)].payload);
        // The server numbers from 1 and sends the number as text, so index 0 carries "1". ASSERT
        // stops at the first event out of place instead of reporting up to 2000 failures.
        ASSERT_EQ(p["seq"], std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(c->client->events_in(), static_cast<std::uint64_t>(kCount + 1));
}

TEST_F(SocketIOClientTest, EmitsMadeBeforeTheOpenGoOutAfterItInOrder) {
    // Built by hand because opened_client connects straight away, and here the emits must be made
    // while there is no link at all.
    Recorded c(server().url_for(kTable));
    for (int i = 1; i <= 5; ++i) c.client->emit("echo", json{{"seq", std::to_string(i)}}.dump());
    c.client->connect();
    ASSERT_TRUE(pump_until([&] { return c.events("echo").size() == 5; }));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(json::parse(c.events("echo")[static_cast<std::size_t>(i)].payload)["seq"], std::to_string(i + 1));
    EXPECT_EQ(c.seen.front().kind, Kind::opened);
}

TEST_F(SocketIOClientTest, CloseGoesOutAfterTheEmitsBeforeItAndEndsTheClient) {
    auto c = opened_client();
    SocketIOClient& client = *c->client;
    // The id has to be saved now, since sid() is empty once the client has closed.
    const std::string sid = client.sid();
    constexpr int kCount = 20;
    for (int i = 1; i <= kCount; ++i) client.emit("echo", json{{"seq", std::to_string(i)}}.dump());
    client.close();
    client.emit("echo", R"({"seq":"after"})");

    auto gone = server().wait_for_line({{"kind", "disconnect"}, {"sid", sid}});
    ASSERT_TRUE(gone);
    // This is the reason socket.io gives when the client sends a disconnect packet. A connection
    // that is merely cut shows up as "transport close", as in the drop test.
    EXPECT_EQ((*gone)["reason"], "client namespace disconnect");
    const auto lines = server().lines();
    std::vector<std::string> seqs;
    bool in_after_disconnect = false;
    bool disconnected = false;
    for (const auto& line : lines) {
        // The server is shared by the suite, so its output also holds lines about other tests'
        // sockets.
        if (!testsupport::GameServer::has_fields(line, {{"sid", sid}})) continue;
        if (line["kind"] == "disconnect") disconnected = true;
        if (line["kind"] == "in") {
            seqs.push_back(line["payload"]["seq"]);
            in_after_disconnect = in_after_disconnect || disconnected;
        }
    }
    ASSERT_EQ(seqs.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(seqs[static_cast<std::size_t>(i)], std::to_string(i + 1));
    EXPECT_FALSE(in_after_disconnect);

    // No drop is reported and nothing dials again, well past the first back-off.
    ASSERT_TRUE(pump_until([&] { return !socket_lines("closed ").empty(); }));
    // The first back-off is 0.5 s, so 1.5 s would be enough to show an unwanted re-dial.
    pump_for(1.5);
    EXPECT_EQ(c->count(Kind::dropped), 0);
    EXPECT_FALSE(client.is_open());
    EXPECT_TRUE(client.sid().empty());
    EXPECT_EQ(client.dials(), 1u);
    EXPECT_EQ(socket_lines("not sent after close: echo").size(), 1u);
}

TEST_F(SocketIOClientTest, AClientDestroyedRightAfterCloseStillSaysGoodbye) {
    auto c = opened_client();
    const std::string sid = c->client->sid();
    c->client->emit("echo", R"({"seq":"last"})");
    c->client->close();
    // Nothing is pumped between the emit, the close and the destruction, so the destructor must
    // let both the queued event and the goodbye go out.
    c->client.reset();
    auto gone = server().wait_for_line({{"kind", "disconnect"}, {"sid", sid}});
    ASSERT_TRUE(gone);
    EXPECT_EQ((*gone)["reason"], "client namespace disconnect");
    EXPECT_EQ(server_lines("in", sid).size(), 1u);
}

TEST_F(SocketIOClientTest, DropIsReportedAndTheClientOpensAgain) {
    auto c = opened_client();
    SocketIOClient& client = *c->client;
    const std::string first = client.sid();
    client.drop();
    ASSERT_TRUE(pump_until([&] { return c->open_and_greeted(2); }));
    // Ordinary events are left out so that only the changes of link remain, which must be exactly
    // open, drop, open.
    std::vector<Kind> links;
    for (const auto& e : c->seen)
        if (e.kind != Kind::event) links.push_back(e.kind);
    EXPECT_EQ(links, (std::vector<Kind>{Kind::opened, Kind::dropped, Kind::opened}));
    EXPECT_NE(client.sid(), first);
    auto gone = server().wait_for_line({{"kind", "disconnect"}, {"sid", first}});
    ASSERT_TRUE(gone);
    EXPECT_EQ((*gone)["reason"], "transport close");
    EXPECT_EQ(client.dials(), 2u);
    EXPECT_EQ(socket_lines("redial in "), std::vector<std::string>{"redial in 0.5 s"});

    client.emit("echo", R"("on the new link")");
    ASSERT_TRUE(pump_until([&] { return !c->events("echo").empty(); }));
    EXPECT_EQ(server_lines("in", client.sid(), 1).size(), 1u);
}

TEST_F(SocketIOClientTest, NothingReachesTheHandlerOnceTheOwnerIsDead) {
    auto c = opened_client();
    constexpr int kCount = 300;
    const auto before = c->seen.size();
    c->client->emit("flood", json{{"count", std::to_string(kCount)}}.dump());
    // Waits until the 300 events and the greeting have been received, with their hand-offs still
    // queued. Draining here would deliver them and leave nothing to test.
    ASSERT_TRUE(wait_without_draining([&] { return c->client->events_in() == kCount + 1; }));
    c->life->alive = false;
    MainQueue::instance().drain();
    EXPECT_EQ(c->seen.size(), before);
    // The hand-off itself ran: the events are in the log.
    EXPECT_EQ(socket_lines("in flood").size(), static_cast<std::size_t>(kCount));
    // Link changes must be held back as well: the drop and the re-opening about 0.5 s later fall
    // inside the 1.5 s, yet `seen` may not grow.
    c->client->drop();
    pump_for(1.5);
    EXPECT_EQ(c->seen.size(), before);
}

TEST_F(SocketIOClientTest, NothingReachesTheHandlerOnceTheClientIsDestroyed) {
    auto c = opened_client();
    constexpr int kCount = 300;
    const auto before = c->seen.size();
    c->client->emit("flood", json{{"count", std::to_string(kCount)}}.dump());
    ASSERT_TRUE(wait_without_draining([&] { return c->client->events_in() == kCount + 1; }));
    // Unlike in the test above, `life` is still alive, so the destruction of the client alone must
    // stop the queued events.
    c->client.reset();
    MainQueue::instance().drain();
    EXPECT_EQ(c->seen.size(), before);
}

TEST_F(SocketIOClientTest, AnOpenSocketIsNotOutstandingWork) {
    auto c = opened_client();
    EXPECT_EQ(MainQueue::instance().outstanding(), 0);
    c->client->emit("echo", "1");
    EXPECT_EQ(MainQueue::instance().outstanding(), 0);
}

TEST(SocketIOClientAddress, AnAddressThatIsNotWebSocketIsNeverDialled) {
    EventLog::instance().clear();
    // The three addresses fail for different reasons: a scheme other than ws, port zero, and an
    // empty host. The refusal shows only in the log; the handler hears nothing.
    for (const std::string url : {"http://127.0.0.1:10088/socket.io/", "ws://127.0.0.1:0/", "ws://:80/"}) {
        std::vector<SocketIOEvent> seen;
        SocketIOClient client(url, platform::make_life(), [&](const SocketIOEvent& e) { seen.push_back(e); });
        client.connect();
        ASSERT_TRUE(pump_until([&] { return !socket_lines("not dialled: " + url).empty(); })) << url;
        EXPECT_EQ(client.dials(), 0u) << url;
        EXPECT_TRUE(seen.empty()) << url;
    }
}

TEST_F(SocketIOClientLinkTest, AnsweredPingsKeepTheLinkForSeconds) {
    auto c = opened_client();
    const std::string sid = c->client->sid();
    // Twenty of the server's ping rounds; one unanswered would cost the link within 400 ms.
    pump_for(4);
    EXPECT_EQ(c->count(Kind::dropped), 0);
    EXPECT_TRUE(c->client->is_open());
    // A link lost and re-opened in the meantime would carry a new id, so the same id and a single
    // dial show that it held throughout.
    EXPECT_EQ(c->client->sid(), sid);
    EXPECT_EQ(c->client->dials(), 1u);
    EXPECT_TRUE(server_lines("disconnect", sid).empty());
}

TEST_F(SocketIOClientLinkTest, ASilentServerIsDroppedAndDialledAgain) {
    auto c = opened_client();
    // A paused server leaves the connection open, so the client can notice only by the missing
    // pings, 200 + 200 ms after the last sign of life.
    server().pause();
    ASSERT_TRUE(pump_until([&] { return c->count(Kind::dropped) == 1; }));
    server().resume();
    const auto dropped = socket_lines("dropped ");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], "dropped " + server().url_for(kTable) + ": silent for 400 ms");
    ASSERT_TRUE(pump_until([&] { return c->open_and_greeted(2); }));
}

TEST_F(SocketIOClientLinkTest, AKilledServerIsRedialledWithAGrowingBackOffUntilItIsBack) {
    auto c = opened_client();
    SocketIOClient& client = *c->client;
    const std::string url = server().url_for(kTable);
    server().kill();
    ASSERT_TRUE(pump_until([&] { return c->count(Kind::dropped) == 1; }));
    client.emit("echo", R"("queued while down")");

    // The sixth line appears only after the first five delays, 0.5 + 1 + 2 + 4 + 5 = 12.5 s, hence
    // the longer limit. Delays double until the next would be 8 s, which is held at 5 s.
    ASSERT_TRUE(pump_until([&] { return socket_lines("redial in ").size() == 6; }, 40));
    EXPECT_EQ(socket_lines("redial in "), (std::vector<std::string>{"redial in 0.5 s", "redial in 1 s", "redial in 2 s",
                                                                   "redial in 4 s", "redial in 5 s", "redial in 5 s"}));
    // Every re-dial was an attempt that failed.
    EXPECT_EQ(socket_lines("dial failed " + url + ": connect: ").size(), 5u);
    // The first dial plus the five failed ones make six. A further one may already have started,
    // so this is a lower bound.
    EXPECT_GE(client.dials(), 6u);
    EXPECT_FALSE(client.is_open());

    server().restart();
    // The client may still be waiting out a 5 s delay when the server returns, so the limit leaves
    // room for that.
    ASSERT_TRUE(pump_until([&] { return c->open_and_greeted(2); }, 20));
    ASSERT_TRUE(pump_until([&] { return !c->events("echo").empty(); }));
    EXPECT_EQ(c->events("echo")[0].payload, R"("queued while down")");

    // The back-off starts again from the beginning after a connect.
    const std::size_t delays_before = socket_lines("redial in ").size();
    client.drop();
    ASSERT_TRUE(pump_until([&] { return c->open_and_greeted(3); }));
    const auto delays = socket_lines("redial in ");
    ASSERT_EQ(delays.size(), delays_before + 1);
    EXPECT_EQ(delays.back(), "redial in 0.5 s");
}

TEST_F(SocketIOClientLinkTest, ADialThatIsNeverAnsweredIsGivenUpAndMadeAgain) {
    server().pause();
    Recorded c(server().url_for(kTable));
    c.client->connect();
    const std::string failed = "dial failed " + server().url_for(kTable) + ": silent for 10000 ms";
    // The ping figures come with the server's open packet, which has not arrived, so the 400 ms
    // limit does not apply yet. The dial has its own limit of 10 s, and the test allows 30.
    ASSERT_TRUE(pump_until([&] { return !socket_lines(failed).empty(); }, 30));
    server().resume();
    ASSERT_TRUE(pump_until([&] { return c.open_and_greeted(); }));
    // A link that never opened cannot drop, so a failed dial is only logged and not reported to
    // the handler.
    EXPECT_EQ(c.count(Kind::dropped), 0);
    EXPECT_GE(c.client->dials(), 2u);
}

TEST_F(SocketIOClientLinkTest, DestroyingAClientThatIsDialledButNotAnsweredEndsIt) {
    server().pause();
    {
        Recorded c(server().url_for(kTable));
        c.client->connect();
        ASSERT_TRUE(wait_without_draining([&] { return c.client->dials() == 1; }));
        // Give the dial time to reach the stopped server's backlog.
        pump_for(0.2);
    }
    // The server resumes only after the block has destroyed the client, so the destructor had to
    // finish without any answer. Returning from it is what the test checks.
    server().resume();
}

}  // namespace
