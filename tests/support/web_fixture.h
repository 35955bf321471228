#pragma once
// One test web service for the suite, a fresh data folder and log per test,
// and a way to step an engine until the requests in flight have finished.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/menu/menusetresolution.h"
#include "platform/services/device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/core/settings.h"
#include "game/social/FacebookScript.h"
#include "platform/standins/social.h"
#include "game/social/social_picture.h"
#include "support/web_server.h"

namespace testsupport {

using nlohmann::json;

// Steps the engine while a request is in flight, waiting on real I/O (not on
// game time) between frames.
inline bool finish_requests(platform::Engine& engine, double limit_seconds = 5) {
    auto& queue = platform::MainQueue::instance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
    while (queue.outstanding() > 0 || !queue.empty()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        queue.wait_for(0.05);
        engine.step();
    }
    engine.step();
    return true;
}

// Waits for requests without an engine (after it is gone).
inline bool finish_without_engine(double limit_seconds = 5) {
    auto& queue = platform::MainQueue::instance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
    while (queue.outstanding() > 0 || !queue.empty()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        queue.wait_for(0.05);
        queue.drain();
    }
    return true;
}

// The social sign-in as the game knows it.
inline void sign_in(const std::string& social_id) {
    FacebookScript::logged_in = true;
    FacebookScript::player_id_info = social_id;
}
inline void sign_out() {
    FacebookScript::logged_in = false;
    FacebookScript::player_id_info.clear();
}

// The picture queries the social network has been asked so far.
inline int picture_requests() {
    int n = 0;
    for (const auto& q : platform::Social::instance().requests())
        if (q.find("/picture") != std::string::npos) ++n;
    return n;
}

inline std::vector<std::string> debug_lines_with(const std::string& part) {
    std::vector<std::string> out;
    for (auto& e : platform::EventLog::instance().snapshot())
        if (e.text.find(part) != std::string::npos) out.push_back(e.text);
    return out;
}

// A fresh data folder, log and sign-in for one test, with the game's web
// calls and the menu's network probe sent to `server`.
class WebSession {
public:
    explicit WebSession(WebServer& server)
        : data_dir_(std::filesystem::temp_directory_path() / ("ludo_profile_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(data_dir_);
        platform::Device::instance().set_data_dir(data_dir_.string());
        platform::Settings::set("web_base", server.base_url());
        platform::Settings::set("probe_url", server.base_url() + "/__status/200");
        server.reset();
        platform::EventLog::instance().clear();
        platform::EventLog::instance().set_echo(false);
        sign_out();
        platform::Social::instance().reset();
        menusetresolution::reset_process_state();
    }
    ~WebSession() {
        finish_without_engine();
        sign_out();
        platform::Settings::reset();
        platform::Device::instance().set_data_dir("");
        std::error_code ec;
        std::filesystem::remove_all(data_dir_, ec);
    }
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

private:
    std::filesystem::path data_dir_;
};

// A suite sharing one test web service, each test in its own web session.
template <class Base>
class WithWebSession : public WithWebServer<Base> {
protected:
    using WithWebServer<Base>::server_;

    // Recorded requests to one path.
    static json requests_to(const std::string& path) {
        json out = json::array();
        for (const auto& r : server_->requests())
            if (r["path"] == path) out.push_back(r);
        return out;
    }

    std::optional<WebSession> session_;
};

class WebTest : public WithWebSession<::testing::Test> {
protected:
    void SetUp() override { session_.emplace(*server_); }
    void TearDown() override { session_.reset(); }
};

}  // namespace testsupport
