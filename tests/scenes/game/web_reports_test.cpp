// The two win reports as the local stand-in web service receives them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "platform/services/store.h"
#include "game/social/CustomisedDataToTheDb.h"
#include "support/web_server.h"

namespace {

using nlohmann::json;

// Steps the engine while a request is in flight, waiting on real I/O (not on
// game time) between frames.
bool finish_requests(platform::Engine& engine, double limit_seconds = 5) {
    auto& queue = platform::MainQueue::instance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
    // Both conditions are needed: a request can stop being outstanding while its callback still
    // sits in the queue. Stopping on the first condition alone would let the caller check before
    // the reply was handled.
    while (queue.outstanding() > 0 || !queue.empty()) {
        // A server that hangs ends the wait with false, which the callers turn into a fatal
        // assertion instead of a stuck test run.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        queue.wait_for(0.05);
        engine.step();
    }
    // One more frame after the queue has emptied lets the game finish what the last callback left
    // for the next step.
    engine.step();
    return true;
}

// Counts log entries, not occurrences: an entry that holds the part twice is returned once. The
// texts are copied, so the result survives a later clear of the log.
std::vector<std::string> debug_lines_with(const std::string& part) {
    std::vector<std::string> out;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.text.find(part) != std::string::npos) out.push_back(e.text);
    return out;
}

// One server serves the whole suite, because starting it is the costly part. The settings, the
// data directory and the event log are set up again for each test.
class WebReports : public ::testing::Test {
protected:
    // release() moves ownership to the raw static pointer, so TearDownTestSuite has to delete it.
    // The reason for a failed start stays in server_error_, where SetUp reads it.
    static void SetUpTestSuite() { server_ = testsupport::WebServer::start(server_error_).release(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // server.
        ASSERT_NE(server_, nullptr) << "the test web server did not start: " << server_error_;
        // The process id keeps test processes that run at the same time out of each other's
        // directory. Tests within one process reuse the name, which works because TearDown removes
        // the directory.
        data_dir_ = std::filesystem::temp_directory_path() / ("ludo_results_web_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_dir_);
        platform::Device::instance().set_data_dir(data_dir_.string());
        platform::Settings::set("web_base", server_->base_url());
        // The server outlives the tests, so its recorded requests must go before each one;
        // otherwise the checks for exactly one request would count earlier traffic.
        server_->reset();
        platform::EventLog::instance().clear();
        platform::EventLog::instance().set_echo(false);
    }
    void TearDown() override {
        platform::Settings::reset();
        platform::Device::instance().set_data_dir("");
        std::filesystem::remove_all(data_dir_);
    }

    // The returned client belongs to the engine's scene, so the reference is good only while that
    // engine lives and keeps the scene loaded.
    CustomisedDataToTheDb& make_client(platform::Engine& engine) {
        engine.register_scene(1, [](platform::Engine& e) { e.create("leaderboard").add<CustomisedDataToTheDb>(); });
        engine.load_scene_now(1);
        return *engine.find("leaderboard")->get<CustomisedDataToTheDb>();
    }

    // The fields come as an array of name and value pairs, not as an object, so comparisons see
    // their order and any repeated name.
    static json fields(const json& request) { return request["fields"]; }

    static std::string server_error_;
    static testsupport::WebServer* server_;
    std::filesystem::path data_dir_;
};

testsupport::WebServer* WebReports::server_ = nullptr;
std::string WebReports::server_error_;

TEST_F(WebReports, WinAgainstTheComputerSendsItsFieldsInOrder) {
    platform::Engine engine;
    auto& st = engine.store();
    st.set_string("ownername", "Asha");
    st.set_int("avatarselectedis", 3);
    st.set_int("earned_coins", 2500);
    auto& client = make_client(engine);
    const std::string id = CustomisedDataToTheDb::Uniqueid;
    EXPECT_TRUE(platform::Device::is_uuid(id)) << id;
    EXPECT_EQ(client.androidIdString, id);

    // The call only starts the request. Nothing may be checked until finish_requests has seen the
    // reply delivered.
    client.SentDataVsComputer();
    ASSERT_TRUE(finish_requests(engine));

    json requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], "/leaderboard/update");
    EXPECT_EQ(requests[0]["content_type"], "application/x-www-form-urlencoded");
    // json::array keeps the outer list an array. A plain braced list of pairs that start with
    // strings would become an object and lose the order under test. Numbers travel as text, so
    // 2500 is expected as "2500".
    json want = json::array({{"game_id", "2"}, {"unique_id", id}, {"username", "Asha"}, {"image", "3"},
                             {"chips", "2500"}, {"won", "1"}});
    EXPECT_EQ(fields(requests[0]), want);
    EXPECT_EQ(debug_lines_with("report: {\"status\":\"ok\"}").size(), 1u);
}

TEST_F(WebReports, OnlineWinRepeatsTheImageAndKeepsAwkwardNamesIntact) {
    platform::Engine engine;
    auto& st = engine.store();
    // The name holds the characters that form encoding gives a meaning. Sent raw, & would start a
    // new field, = would split name from value and + would be read as a space. The letters outside
    // ASCII check the UTF-8 bytes.
    const std::string name = "A&B=C+D%E Zoë 名前 لودو";
    st.set_string("ownername", name);
    st.set_int("avatarselectedis", 9);
    st.set_int("earned_coins", 6500);
    auto& client = make_client(engine);

    client.SentDataVsOnline();
    ASSERT_TRUE(finish_requests(engine));

    json requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    json want = json::array({{"game_id", "3"},
                             {"unique_id", CustomisedDataToTheDb::Uniqueid},
                             {"username", name},
                             {"chips", "6500"},
                             {"image", "9"},
                             {"exp", "1"},
                             {"won", "1"},
                             {"image", "9"}});
    EXPECT_EQ(fields(requests[0]), want);
}

TEST_F(WebReports, AbsentProfileKeysStillSendEveryField) {
    platform::Engine engine;
    // Nothing is stored beforehand, so the name is expected as an empty string and the two numbers
    // as "0"; the fields are still sent, not left out.
    auto& client = make_client(engine);
    client.SentDataVsComputer();
    ASSERT_TRUE(finish_requests(engine));
    json requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    json want = json::array({{"game_id", "2"}, {"unique_id", CustomisedDataToTheDb::Uniqueid}, {"username", ""},
                             {"image", "0"}, {"chips", "0"}, {"won", "1"}});
    EXPECT_EQ(fields(requests[0]), want);
}

TEST_F(WebReports, FailuresAreLoggedAndChangeNothing) {
    struct Case {
        const char* name;
        int status;  // 0: no server at all
    };
    // One case gets an HTTP answer with an error status, the other gets no answer at all. Both
    // have to end in the same single log line.
    for (const Case c : {Case{"HTTP error", 500}, Case{"refused connection", 0}}) {
        SCOPED_TRACE(c.name);
        platform::EventLog::instance().clear();
        server_->reset();
        if (c.status == 0) {
            // Port 1 on loopback: nothing listens there, the connection is refused at once.
            platform::Settings::set("web_base", "http://127.0.0.1:1");
        } else {
            platform::Settings::set("web_base", server_->base_url());
            server_->set_reply("/leaderboard/update", c.status, json{{"error", "boom"}});
        }
        // Each case builds its own engine, so scene 1 is registered afresh and no request state
        // carries over from the case before.
        platform::Engine engine;
        auto& st = engine.store();
        st.set_int("earned_coins", 1234);
        auto& client = make_client(engine);
        // Counted after the client exists, so keys written while the scene loads do not look like
        // a change made by the failed report.
        const auto before = st.all().size();
        client.SentDataVsComputer();
        ASSERT_TRUE(finish_requests(engine));
        EXPECT_EQ(debug_lines_with("win vs computer report failed").size(), 1u);
        EXPECT_EQ(st.all().size(), before);
        EXPECT_EQ(st.get_int("earned_coins"), 1234);
        EXPECT_FALSE(engine.busy());
    }
}

TEST_F(WebReports, TheBaseAddressIsASettingWithALocalDefault) {
    // Drops the web_base stored by SetUp, so that the address falls back to the environment
    // variable and then to the built-in default.
    platform::Settings::reset();
    {
        // The default holds whatever this machine's environment says.
        const char* set = std::getenv("LUDO_WEB_BASE");
        // The value is copied because the pointer from getenv may stop being valid once the
        // variable changes. After that the pointer serves only to tell whether the variable was
        // set.
        const std::string saved = set ? set : "";
        ::unsetenv("LUDO_WEB_BASE");
        EXPECT_EQ(CustomisedDataToTheDb::base_address(), "http://127.0.0.1:8087");
        ::setenv("LUDO_WEB_BASE", "http://from.environment.invalid:1", 1);
        // The same call now gives another answer, so the address is looked up on each call and not
        // cached from the first one.
        EXPECT_EQ(CustomisedDataToTheDb::base_address(), "http://from.environment.invalid:1");
        if (set) {
            ::setenv("LUDO_WEB_BASE", saved.c_str(), 1);
        } else {
            ::unsetenv("LUDO_WEB_BASE");
        }
    }
    platform::Settings::set("web_base", "http://example.invalid:9000/");
    // The trailing slash is dropped, which keeps the joined address below from containing a double
    // slash before "leaderboard".
    EXPECT_EQ(CustomisedDataToTheDb::base_address(), "http://example.invalid:9000");
    platform::Engine engine;
    auto& client = make_client(engine);
    EXPECT_EQ(client.UpdateLeaderBoard, "http://example.invalid:9000/leaderboard/update");
}

}  // namespace

namespace {

TEST_F(WebReports, AReportWhoseSceneGoesAwayEndsQuietly) {
    {
        platform::Engine engine;
        auto& client = make_client(engine);
        // finish_requests is left out on purpose: stepping the engine would deliver the reply
        // while the client is still alive.
        client.SentDataVsComputer();
    }  // the scene and its client go before the reply arrives
    auto& queue = platform::MainQueue::instance();
    // The loop waits without stepping, as no engine is left. It stops once the request is no
    // longer outstanding, even if its callback is still queued.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (queue.outstanding() > 0 && std::chrono::steady_clock::now() < deadline) queue.wait_for(0.05);
    // Runs the queued callback after its client has been destroyed. It must notice that and
    // neither touch the client nor write a log line.
    queue.drain();
    // The report did reach the server, so the missing log line comes from the dropped reply and
    // not from a request that was never sent.
    EXPECT_EQ(server_->requests().size(), 1u);
    EXPECT_TRUE(debug_lines_with("report:").empty());
}

}  // namespace
