/*
 * Exercises the HTTP client against a real local web server: what is sent, how replies, error
 * statuses, redirects, time-outs and refused connections are reported, and how calls end on cancel
 * or shutdown. A call starts on the test's thread, a worker carries it out, and the outcome waits
 * in the main queue; the call counts as done once that queue is drained. The server records what
 * it received and the event log what the client reported, so tests can compare both ends. Client,
 * queue and log are shared singletons, which the fixture brings to a known state before a test.
 */
#include "platform/services/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "support/web_server.h"

using nlohmann::json;
using platform::EventLog;
using platform::FormFields;
using platform::HttpCall;
using platform::HttpClient;
using platform::LogKind;
using platform::MainQueue;
using testsupport::wait_done;

namespace {

struct EncodeCase {
    const char* name;
    FormFields fields;
    std::string expected;
};

// Encoding follows the rules for HTML forms, not those for URL paths: a space becomes +, * is kept
// and ~ is escaped. Text is escaped byte by byte in UTF-8, so the é in "José" turns into %C3%A9.
// The control characters row gives its length, 4, so that the zero byte is part of the value.
TEST(HttpEncodeForm, Table) {
    const std::vector<EncodeCase> cases = {
        {"nothing", {}, ""},
        {"one field", {{"game_id", "2"}}, "game_id=2"},
        {"order kept", {{"b", "2"}, {"a", "1"}, {"c", "3"}}, "b=2&a=1&c=3"},
        {"repeats kept",
         {{"filter", "2"}, {"username", "x"}, {"filter", "2"}, {"username", "x"}},
         "filter=2&username=x&filter=2&username=x"},
        {"empty values kept", {{"fb_id", ""}, {"x", ""}}, "fb_id=&x="},
        {"empty name", {{"", "v"}}, "=v"},
        {"separators in a value", {{"k", "a&b=c+d%e"}}, "k=a%26b%3Dc%2Bd%25e"},
        {"separators in a name", {{"a b&=", "1"}}, "a+b%26%3D=1"},
        {"space", {{"username", "Asha K"}}, "username=Asha+K"},
        {"latin", {{"username", "José"}}, "username=Jos%C3%A9"},
        {"arabic", {{"username", "لودو"}}, "username=%D9%84%D9%88%D8%AF%D9%88"},
        {"emoji", {{"u", "🎲"}}, "u=%F0%9F%8E%B2"},
        {"unreserved kept", {{"u", "AZaz09-_.*"}}, "u=AZaz09-_.*"},
        {"url characters", {{"u", "/?#~'\"<>"}}, "u=%2F%3F%23%7E%27%22%3C%3E"},
        {"control characters", {{"u", std::string("\r\n\t\0", 4)}}, "u=%0D%0A%09%00"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::encode_form(c.fields), c.expected) << c.name;
}

// Fields become an array of pairs because a JSON object would lose their order and merge repeated
// names, such as the two "image" fields in the post test.
json as_json(const FormFields& fields) {
    json out = json::array();
    for (const auto& [name, value] : fields) out.push_back(json::array({name, value}));
    return out;
}

// Picks the texts of one kind from a snapshot of the log, in the order they were logged.
std::vector<std::string> log_lines(LogKind kind) {
    std::vector<std::string> out;
    for (const auto& entry : EventLog::instance().snapshot()) {
        if (entry.kind == kind) out.push_back(entry.text);
    }
    return out;
}

// A port on which nothing listens: bound but never listening, so connections
// are refused and nobody else can take it while the test runs.
class ClosedPort {
public:
    // The port number is left at 0, which asks the system for any free port; getsockname then
    // tells which one was given. listen is deliberately never called, so a connection attempt is
    // refused at once instead of timing out.
    ClosedPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        // size goes in as the room available and comes back as the length written, so it must be
        // set before the call.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    // Closing the socket gives the port back, so the object has to live as long as the test
    // expects refusals.
    ~ClosedPort() { close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Shares one web server among its tests, since starting one per test would be slow, and resets
// what the server and the singletons remember before each.
class HttpWithServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = testsupport::WebServer::start(server_error_); }
    static void TearDownTestSuite() {
        // Shutting down first lets the worker finish while the server can still answer. Draining
        // then runs what the worker posted, and only after that does the server go.
        HttpClient::instance().shutdown();
        MainQueue::instance().drain();
        server_.reset();
    }
    void SetUp() override {
        // A failed assert in SetUp makes GoogleTest skip the test body, so the tests can use
        // server_ without checking it.
        ASSERT_TRUE(server_) << "the test web server did not start: " << server_error_;
        server_->reset();
        // Draining comes before clearing the log, so anything a leftover completion writes is
        // wiped along with the rest.
        MainQueue::instance().drain();
        EventLog::instance().set_echo(false);
        EventLog::instance().clear();
    }
    void TearDown() override { EventLog::instance().set_echo(true); }

    static std::string url(const std::string& path) { return server_->base_url() + path; }

    static std::unique_ptr<testsupport::WebServer> server_;
    static std::string server_error_;
};

// Static members, because the suite's set-up runs before any fixture object exists.
std::unique_ptr<testsupport::WebServer> HttpWithServer::server_;
std::string HttpWithServer::server_error_;

TEST_F(HttpWithServer, PostSendsTheExactFormAndReadsTheReply) {
    // The fields are chosen to be awkward: a repeated name, an empty value, Latin and Arabic
    // letters, and the characters &, =, + and %, which would split or change a form if sent
    // unescaped.
    const FormFields fields = {
        {"game_id", "3"},  {"unique_id", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"username", "José & Ana=1+1 100%"}, {"chips", "2500"}, {"image", "4"}, {"exp", "1"},
        {"won", "1"},      {"image", "4"}, {"fb_id", ""}, {"city", "القاهرة"},
    };
    const std::string target = url("/leaderboard/update");
    auto call = HttpClient::instance().post_form(target, fields);
    ASSERT_TRUE(wait_done(call));

    const auto& result = call->result();
    EXPECT_FALSE(result.network_error) << result.error;
    EXPECT_FALSE(result.http_error);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.text, R"({"status":"ok"})");

    json requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], "/leaderboard/update");
    // rfind with position 0 only looks at the start, so this tests for a prefix and a charset
    // after the type does no harm.
    EXPECT_EQ(requests[0]["content_type"].get<std::string>().rfind("application/x-www-form-urlencoded", 0), 0u);
    // The server's decoded fields are compared as well as the raw body. The body alone would match
    // even if the encoder produced something servers read differently.
    EXPECT_EQ(requests[0]["fields"], as_json(fields));
    EXPECT_EQ(requests[0]["body"], HttpClient::encode_form(fields));

    // The whole list is compared, so the request must be logged exactly once, with its full target
    // and encoded body.
    EXPECT_EQ(log_lines(LogKind::http),
              std::vector<std::string>{"POST " + target + " " + HttpClient::encode_form(fields)});
    EXPECT_TRUE(log_lines(LogKind::debug).empty());
}

TEST_F(HttpWithServer, GetSendsTheQuery) {
    const std::string target = url("/leaderboard/getinfo?x=1&x=2&name=J%C3%B6");
    auto call = HttpClient::instance().get(target);
    ASSERT_TRUE(wait_done(call));
    EXPECT_FALSE(call->result().network_error) << call->result().error;
    EXPECT_EQ(call->result().status, 200);

    json requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "GET");
    EXPECT_EQ(requests[0]["path"], "/leaderboard/getinfo");
    // The server sees x twice and the escaped %C3%B6 as ö, so the query went out as written,
    // without being escaped a second time.
    EXPECT_EQ(requests[0]["fields"], json::parse(R"([["x","1"],["x","2"],["name","Jö"]])"));
    EXPECT_EQ(log_lines(LogKind::http), std::vector<std::string>{"GET " + target});
}

TEST_F(HttpWithServer, CannedRepliesReachTheirCallers) {
    // Several requests in flight at once, each answered differently, so replies
    // crossing between workers would show.
    std::vector<std::shared_ptr<HttpCall>> calls;
    for (int i = 0; i < 8; ++i) {
        std::string path = "/leaderboard/board" + std::to_string(i);
        // Even numbers answer 500 and odd ones 200, and each reply carries its own number as rank.
        // Call 3, for example, must end with status 200 and rank "3".
        server_->set_reply(path, i % 2 ? 200 : 500, json{{"rank", std::to_string(i)}, {"board", json::array()}});
        calls.push_back(HttpClient::instance().post_form(url(path), {{"game_id", "2"}}));
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Waiting in the order of starting is enough even if replies come in another order, since
        // each call keeps its own result.
        ASSERT_TRUE(wait_done(calls[i])) << i;
        const auto& result = calls[i]->result();
        EXPECT_EQ(result.status, i % 2 ? 200 : 500) << i;
        EXPECT_EQ(result.http_error, i % 2 == 0) << i;
        EXPECT_FALSE(result.network_error) << i;
        EXPECT_EQ(json::parse(result.text)["rank"], std::to_string(i)) << i;
    }
    // Calls that ended with an error status must be counted out too, or the count would stay at 4.
    EXPECT_EQ(HttpClient::instance().in_flight(), 0);
}

// Checks where errors begin: 299 is still a success and 400 is not. An error status is a reply
// that arrived, so network_error stays false throughout.
TEST_F(HttpWithServer, StatusesFromFourHundredAreHttpErrors) {
    struct StatusCase {
        long status;
        bool http_error;
    };
    // The redirects in between are failures of their own (below).
    const StatusCase cases[] = {{200, false}, {201, false}, {299, false}, {400, true},
                                {404, true},  {500, true},  {503, true}};
    for (const auto& c : cases) {
        // The log is emptied for each status because the checks below expect exactly one failure
        // line or none.
        EventLog::instance().clear();
        std::string target = url("/__status/" + std::to_string(c.status));
        auto call = HttpClient::instance().post_form(target, {{"a", "1"}});
        ASSERT_TRUE(wait_done(call)) << c.status;
        const auto& result = call->result();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.http_error, c.http_error) << c.status;
        EXPECT_FALSE(result.network_error) << c.status;
        // The error text is empty exactly when the call succeeded, so either the flag or the text
        // can be used to tell.
        EXPECT_EQ(result.error.empty(), !c.http_error) << c.status;
        // The reply text is kept even with an error status.
        EXPECT_EQ(json::parse(result.text)["status"], c.status);
        auto failures = log_lines(LogKind::debug);
        if (c.http_error) {
            ASSERT_EQ(failures.size(), 1u) << c.status;
            EXPECT_NE(failures[0].find(target), std::string::npos) << failures[0];
        } else {
            EXPECT_TRUE(failures.empty()) << c.status;
        }
    }
}

TEST_F(HttpWithServer, ARefusedConnectionIsANetworkErrorAndLogged) {
    // Holds the port until the test ends, so no other program can start answering on it in the
    // meantime.
    ClosedPort closed;
    std::string target = "http://127.0.0.1:" + std::to_string(closed.port()) + "/leaderboard/update";
    auto call = HttpClient::instance().post_form(target, {{"game_id", "2"}});
    ASSERT_TRUE(wait_done(call));
    const auto& result = call->result();
    EXPECT_TRUE(result.network_error);
    EXPECT_FALSE(result.http_error);
    // No reply arrived, so there is no status to report and it stays 0. That separates this from
    // an HTTP error, where the status is set.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
    auto failures = log_lines(LogKind::debug);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(target), std::string::npos) << failures[0];
    // The log line must name both the target and the reason, so that it can be understood without
    // the result at hand.
    EXPECT_NE(failures[0].find(result.error), std::string::npos) << failures[0];
}

TEST_F(HttpWithServer, ASlowServerTimesOut) {
    // The server would answer after ten seconds; the call gives up after a fraction of one.
    auto call = HttpClient::instance().get(url("/__delay/10000"), 0.3);
    // The limit of 8 seconds is below the server's 10, so a call that ignored its time-out would
    // fail here instead of passing late.
    ASSERT_TRUE(wait_done(call, 8));
    const auto& result = call->result();
    EXPECT_TRUE(result.network_error);
    EXPECT_FALSE(result.http_error);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(log_lines(LogKind::debug).size(), 1u);
}

// A redirect must end the call without a second request, because following it would hand the
// player's form to whatever host the reply names. The place it pointed to is only reported, in
// redirect_to and in the log.
TEST_F(HttpWithServer, ARedirectIsAFailedCallAndIsNotFollowed) {
    // Another service on this machine stands for the other host.
    testsupport::WebServer elsewhere;
    struct Case {
        const char* method;
        int status;
    };
    // HTTP clients commonly turn a POST into a GET after 301, 302 or 303 but repeat it with its
    // body after 307 and 308, so both behaviours are covered. The GET row covers a call without a
    // body.
    const Case cases[] = {{"POST", 301}, {"POST", 302}, {"POST", 303}, {"POST", 307}, {"POST", 308}, {"GET", 302}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.status));
        EventLog::instance().clear();
        // Both servers forget their requests for each case, since the counts below, one here and
        // none elsewhere, are per case.
        server_->reset();
        elsewhere.reset();
        const std::string away = elsewhere.base_url() + "/leaderboard/update";
        server_->set_canned(json{{"path", "/leaderboard/update"}, {"status", c.status},
                                 {"headers", {{"Location", away}}}, {"body", "moved"}});
        const std::string target = url("/leaderboard/update");
        const FormFields fields{{"unique_id", "u-1"}, {"username", "Mira"}, {"chips", "2500"}};
        auto call = std::string(c.method) == "POST" ? HttpClient::instance().post_form(target, fields)
                                                    : HttpClient::instance().get(target);
        ASSERT_TRUE(wait_done(call));
        const auto& result = call->result();
        EXPECT_TRUE(result.http_error);
        EXPECT_FALSE(result.network_error);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.redirect_to, away);
        EXPECT_TRUE(result.text.empty()) << "a redirect's text is no reply";
        EXPECT_EQ(server_->requests().size(), 1u);
        EXPECT_TRUE(elsewhere.requests().empty()) << "the other host heard from the game";
        const auto lines = log_lines(LogKind::debug);
        ASSERT_EQ(lines.size(), 1u);
        // Only the start of the line is compared, so the client may add more after the address.
        EXPECT_EQ(lines[0].rfind(std::string("HTTP ") + c.method + " " + target + " redirected: redirect " +
                                     std::to_string(c.status) + " to " + away,
                                 0),
                  0u)
            << lines[0];
    }
}

// Uses a path the server accepts but never answers, so the calls can only end through the cancel.
// The time-out of 0 given to the first one means no limit.
TEST_F(HttpWithServer, CancellingEndsCallsToASilentServiceAtOnce) {
    // One without a time-out would wait for ever; one with the game's 15 s would wait that long.
    auto forever = HttpClient::instance().post_form(url("/__silence/leaderboard/data"), {{"game_id", "2"}}, 0);
    auto long_wait = HttpClient::instance().get(url("/__silence/probe"), 15);
    // Both are taken by the service before the cancel, so the cancel ends waits, not connects.
    for (int i = 0; i < 500 && server_->requests().size() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above polls for at most 500 times 10 ms, about 5 seconds, so a server that never
    // got the requests fails here instead of hanging the test.
    ASSERT_EQ(server_->requests().size(), 2u);
    // The return value counts the calls it ended. The results still arrive through the queue,
    // which is why both are waited for next.
    EXPECT_EQ(HttpClient::instance().cancel_all(), 2);
    ASSERT_TRUE(wait_done(forever));
    ASSERT_TRUE(wait_done(long_wait));
    for (const auto* call : {forever.get(), long_wait.get()}) {
        EXPECT_TRUE(call->result().network_error);
        // A cancelled call also counts as a network error, so this flag is what tells a deliberate
        // stop from a lost connection.
        EXPECT_TRUE(call->result().cancelled);
        EXPECT_EQ(call->result().error, "cancelled");
    }
    EXPECT_EQ(HttpClient::instance().in_flight(), 0);
    const auto lines = log_lines(LogKind::debug);
    // The line is searched for among the others because the position and number of debug lines are
    // not fixed here.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HTTP: 2 request(s) in flight cancelled"), lines.end());
    EXPECT_EQ(HttpClient::instance().cancel_all(), 0) << "nothing left to cancel";

    // The client still works afterwards.
    auto after = HttpClient::instance().get(url("/__status/200"));
    ASSERT_TRUE(wait_done(after));
    EXPECT_EQ(after->result().status, 200);
}

TEST_F(HttpWithServer, CompletesOnlyInsideDrainOnTheMainThread) {
    auto& queue = MainQueue::instance();
    auto call = HttpClient::instance().post_form(url("/__delay/100"), {{"a", "1"}});
    // The call is counted as outstanding as soon as it is started, before the worker has a reply,
    // so a waiting loop knows that something is still to come.
    EXPECT_GE(queue.outstanding(), 1);
    std::vector<int> order;
    std::thread::id ran_on;
    // Both callbacks are registered before the queue is drained, so they cannot have run yet,
    // however quickly the server answers.
    call->on_done([&](const HttpCall& done) {
        EXPECT_TRUE(done.done());
        ran_on = std::this_thread::get_id();
        order.push_back(1);
    });
    call->on_done([&](const HttpCall&) { order.push_back(2); });

    // Let the worker finish and post, without draining.
    HttpClient::instance().shutdown();
    EXPECT_EQ(HttpClient::instance().in_flight(), 0);
    // The work has moved from outstanding to waiting in the queue: nothing more will be posted,
    // but the queue is not empty. Until it is drained the call reports itself as not done, so game
    // code never sees a result appear halfway through a frame.
    EXPECT_EQ(queue.outstanding(), 0);
    EXPECT_FALSE(queue.empty());
    EXPECT_FALSE(call->done());
    EXPECT_TRUE(order.empty());

    // One queued task completes the call and runs both callbacks, in the order they were added, so
    // drain counts 1 and not 2.
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_TRUE(call->done());
    EXPECT_EQ(call->result().status, 200);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The thread that drains runs the callbacks, not the worker, so they may touch game state
    // without locks.
    EXPECT_EQ(ran_on, std::this_thread::get_id());

    bool late = false;
    call->on_done([&](const HttpCall&) { late = true; });
    // A callback added to a finished call runs at once, inside on_done. Code that registers late
    // does not wait for a drain that has nothing left to deliver.
    EXPECT_TRUE(late);
}

// Requests in turn share the worker and its connections: what one request set
// (a post's body, its headers, a time-out) must not reach the next.
TEST_F(HttpWithServer, RequestsInTurnCarryNothingOfTheOneBefore) {
    server_->set_reply("/leaderboard/one", 200, json{{"n", "one"}});
    server_->set_reply("/leaderboard/two", 200, json{{"n", "two"}});
    // This half-second time-out is the one that must not linger: the next request takes 1.2
    // seconds and would fail under it.
    auto post = HttpClient::instance().post_form(url("/leaderboard/one"), {{"chips", "2500"}}, 0.5);
    ASSERT_TRUE(wait_done(post));
    EXPECT_EQ(json::parse(post->result().text)["n"], "one");
    auto slow = HttpClient::instance().get(url("/__delay/1200"), 15);
    ASSERT_TRUE(wait_done(slow, 8));
    EXPECT_FALSE(slow->result().network_error) << "the post's half-second time-out stayed: " << slow->result().error;
    EXPECT_EQ(slow->result().status, 200);
    auto get = HttpClient::instance().get(url("/leaderboard/two?x=1"));
    ASSERT_TRUE(wait_done(get));
    EXPECT_EQ(json::parse(get->result().text)["n"], "two");

    const json requests = server_->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["body"], "chips=2500");
    EXPECT_EQ(requests[2]["method"], "GET");
    // An empty body shows that the GET did not send the earlier post's chips=2500 again.
    EXPECT_EQ(requests[2]["body"], "");
    EXPECT_EQ(requests[2]["fields"], json::parse(R"([["x","1"]])"));
}

// Quitting stops the worker; a client stopped that way, or stopped with
// nothing in flight, starts one again for the next request.
TEST_F(HttpWithServer, RequestsRunAgainAfterAShutdown) {
    HttpClient::instance().shutdown();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto first = HttpClient::instance().get(url("/__status/200"));
        auto second = HttpClient::instance().post_form(url("/__status/201"), {{"a", "1"}});
        // Shutdown waits for requests already started instead of dropping them, as the statuses
        // 200 and 201 below show. Afterwards their completions are in the queue and need one
        // drain.
        HttpClient::instance().shutdown();
        EXPECT_EQ(HttpClient::instance().in_flight(), 0);
        EXPECT_EQ(MainQueue::instance().outstanding(), 0);
        MainQueue::instance().drain();
        ASSERT_TRUE(first->done());
        ASSERT_TRUE(second->done());
        EXPECT_EQ(first->result().status, 200);
        EXPECT_EQ(second->result().status, 201);
    }
    // By now the client has already been stopped and has nothing to do, so this checks that
    // stopping it twice in a row does no harm to the next request.
    HttpClient::instance().shutdown();
    auto after = HttpClient::instance().get(url("/__status/200"));
    ASSERT_TRUE(wait_done(after));
    EXPECT_EQ(after->result().status, 200);
}

// A harness that forgot its server would leave a node process behind on
// every run; the port answering nothing afterwards shows it is gone.
TEST(WebServerHelper, LeavesNoServerRunning) {
    // Declared outside the block so that the address is still known after the server has been
    // destroyed.
    std::string target;
    {
        testsupport::WebServer server;
        target = server.base_url() + "/leaderboard/data";
        auto call = HttpClient::instance().post_form(target, {{"game_id", "2"}});
        ASSERT_TRUE(wait_done(call));
        // The first call proves that the address worked while the server ran. Without it, the
        // refusal below could just as well come from a wrong address.
        EXPECT_EQ(call->result().status, 200);
    }
    // The failure that follows is expected, so its log line is kept off the console. This test has
    // no fixture to switch the echo back on, so it does that itself.
    EventLog::instance().set_echo(false);
    auto call = HttpClient::instance().post_form(target, {{"game_id", "2"}});
    ASSERT_TRUE(wait_done(call));
    EventLog::instance().set_echo(true);
    EXPECT_TRUE(call->result().network_error);
}

}  // namespace
