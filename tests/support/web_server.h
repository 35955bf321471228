#pragma once
// The local stand-in web service (tests/servers/web_server.js) as a child
// process, and a helper that waits for an HTTP call the way the frame loop
// would: by draining the main queue.
//
// Control requests go through their own plain libcurl calls, so they never
// show in the event log or the main queue that the tests inspect.
#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/http.h"
#include "platform/core/main_queue.h"
#include "support/child_process.h"

namespace testsupport {

class WebServer {
public:
    WebServer() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const std::string script = std::string(LUDO_SOURCE_DIR) + "/tests/servers/web_server.js";
        try {
            child_ = std::make_unique<ChildProcess>(std::vector<std::string>{"node", script, "0"});
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("web server: ") + e.what());
        }
        port_ = read_port();
        if (port_ <= 0) {
            child_.reset();
            throw std::runtime_error("web server: no LISTENING line");
        }
    }

    ~WebServer() {
        child_.reset();
        curl_global_cleanup();
    }

    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // For a suite's set-up, where a throw would mark every test skipped: the
    // server, or nothing with the reason in `error`. Each test's own set-up
    // then fails with that reason, so a machine without node fails the suite.
    static std::unique_ptr<WebServer> start(std::string& error) {
        try {
            return std::make_unique<WebServer>();
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
    }

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Every request recorded since the last reset, oldest first: objects with
    // "method", "path", "query", "content_type", "fields" ([[name, value], ...]) and "body".
    nlohmann::json requests() const { return nlohmann::json::parse(control("GET", "/__requests", "")); }

    void reset() const { control("POST", "/__reset", ""); }

    // Whether the game's network probe (GET /probe) finds the network up.
    void set_network(bool up) const { control("POST", "/__network", nlohmann::json{{"up", up}}.dump()); }
    std::string probe_url() const { return base_url() + "/probe"; }

    void set_reply(const std::string& path, int status, const nlohmann::json& body) const {
        nlohmann::json reply{{"path", path}, {"status", status}};
        reply["body"] = body.is_string() ? body.get<std::string>() : body.dump();
        control("POST", "/__reply", reply.dump());
    }

    // What /leaderboard/data answers for one board; a string body is sent as it is.
    void set_leaderboard(int game_id, int status, const nlohmann::json& body, int delay_ms = 0) const {
        nlohmann::json reply{{"game_id", game_id}, {"status", status}, {"delay_ms", delay_ms}};
        reply["body"] = body.is_string() ? body.get<std::string>() : body.dump();
        control("POST", "/__leaderboard", reply.dump());
    }

    // A canned reply with any of the hostile options of web_server.js
    // ("headers", "silent", "deep", "huge"): for its "path", or with a
    // "game_id" for that board's /leaderboard/data.
    void set_canned(const nlohmann::json& reply) const {
        control("POST", reply.contains("game_id") ? "/__leaderboard" : "/__reply", reply.dump());
    }

private:
    int read_port() {
        std::string line;
        const std::string prefix = "LISTENING ";
        if (!child_->read_line(line, 10) || line.rfind(prefix, 0) != 0) return -1;
        return std::atoi(line.c_str() + prefix.size());
    }

    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }

    std::string control(const std::string& method, const std::string& path, const std::string& body) const {
        std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
        std::string reply;
        std::string url = base_url() + path;
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
        if (method == "POST") {
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        }
        long status = 0;
        if (curl_easy_perform(curl.get()) != CURLE_OK ||
            curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
            throw std::runtime_error("web server: control request " + path + " failed");
        }
        return reply;
    }

    std::unique_ptr<ChildProcess> child_;
    int port_ = 0;
};

// Drains the main queue, as the frame loop does, until `call` is done or the
// wall-clock limit passes (the wait is for real I/O, not game time).
inline bool wait_done(const std::shared_ptr<platform::HttpCall>& call, double limit_seconds = 5) {
    auto& queue = platform::MainQueue::instance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
    while (!call->done()) {
        auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        queue.wait_for(left);
        queue.drain();
    }
    return true;
}

// A fixture whose suite shares one test web server, started before the
// suite's first test and stopped after its last.
template <class Base>
class WithWebServer : public Base {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<WebServer>(); }
    static void TearDownTestSuite() { server_.reset(); }
    static inline std::unique_ptr<WebServer> server_;
};

}  // namespace testsupport
