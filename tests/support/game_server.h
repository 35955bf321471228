#pragma once
// The online game server (server/game_server.js) in test mode as a child
// process, on free ports, and a gtest fixture that starts one per suite or
// per test.
//
// The server prints one JSON line per happening on stdout (connections,
// events in and out, disconnects with their reason); a reader thread keeps
// every line, so a test can wait for the one it expects. Test mode makes the
// server exit when its stdin closes, answer "echo" with the same payload to
// the asking socket and "flood" {"count":"N"} with N events "flood".
//
// Everything here may be called from the test's thread; the reader thread
// only appends lines.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/loopback_json.h"

namespace testsupport {

struct GameServerOptions {
    // More arguments, e.g. {"--ping-interval-ms", "200", "--ping-timeout-ms", "200"}.
    std::vector<std::string> args;
    // The port offset; none lets the server find a free one.
    std::optional<int> offset;
    // The table ports to serve; empty for all of them.
    std::vector<int> ports;
};

class GameServer {
public:
    static constexpr int kControlPort = 10087;

    explicit GameServer(GameServerOptions options = {}) : options_(std::move(options)) { launch(options_.offset); }

    ~GameServer() { halt(false); }

    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // For a suite's set-up, where a throw would mark every test skipped: the
    // server, or nothing with the reason in `error`.
    static std::unique_ptr<GameServer> start(std::string& error, GameServerOptions options = {}) {
        try {
            return std::make_unique<GameServer>(std::move(options));
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
    }

    int offset() const { return offset_; }
    int port_of(int table_port) const { return table_port + offset_; }
    int control_port() const { return port_of(kControlPort); }
    // One room of the test control's GET /state, by its name ({} when none).
    nlohmann::json room_state(const std::string& name) const {
        const nlohmann::json all = loopback_json(control_port(), "/state");
        for (const auto& r : all.value("rooms", nlohmann::json::array()))
            if (r.value("name", "") == name) return r;
        return nlohmann::json();
    }
    // A room's pawn steps in the board's order (red, green, yellow, blue, pawns 1..4).
    static std::vector<int> record_steps(const nlohmann::json& room) {
        std::vector<int> out;
        for (const char* w : {"red", "green", "yellow", "blue"})
            for (const auto& v : room["pawns"][w]) out.push_back(v.get<int>());
        return out;
    }
    // The game's address for a table port, on this server.
    std::string url_for(int table_port) const {
        return "ws://127.0.0.1:" + std::to_string(port_of(table_port)) + "/socket.io/?EIO=4&transport=websocket";
    }

    // Every JSON line printed so far, over every run since the start, oldest first.
    std::vector<nlohmann::json> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::size_t line_count() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }

    // The first line at `from` or later that `match` takes, waiting up to
    // `seconds` of real time for it to be printed.
    std::optional<nlohmann::json> wait_for_line(const std::function<bool(const nlohmann::json&)>& match,
                                                double seconds = 10, std::size_t from = 0) const {
        std::unique_lock lock(mutex_);
        std::size_t next = from;
        std::optional<nlohmann::json> found;
        cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
            for (; next < lines_.size(); ++next) {
                if (match(lines_[next])) {
                    found = lines_[next];
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // The same for a line holding every field of `fields` with the same value.
    std::optional<nlohmann::json> wait_for_line(const nlohmann::json& fields, double seconds = 10,
                                                std::size_t from = 0) const {
        return wait_for_line([&](const nlohmann::json& line) { return has_fields(line, fields); }, seconds, from);
    }

    // Lines holding every field of `fields`, oldest first.
    std::vector<nlohmann::json> lines_with(const nlohmann::json& fields) const {
        std::vector<nlohmann::json> out;
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (has_fields(line, fields)) out.push_back(line);
        return out;
    }

    static bool has_fields(const nlohmann::json& line, const nlohmann::json& fields) {
        if (!line.is_object()) return false;
        for (const auto& [key, value] : fields.items()) {
            auto it = line.find(key);
            if (it == line.end() || *it != value) return false;
        }
        return true;
    }

    // Ends the server at once, as a crash would: its clients lose their links.
    void kill() { halt(true); }

    // Starts the server again at the same offset (after kill()).
    void restart() {
        halt(false);
        launch(offset_);
    }

    // Freezes and thaws the server: its sockets stay open but nothing is answered.
    void pause() { child_->pause(); }
    void resume() { child_->resume(); }

private:
    void launch(std::optional<int> offset) {
        std::vector<std::string> argv = {"node", std::string(LUDO_SOURCE_DIR) + "/server/game_server.js", "--test",
                                         "--offset", offset ? std::to_string(*offset) : "auto"};
        if (!options_.ports.empty()) {
            std::string list;
            for (int p : options_.ports) list += (list.empty() ? "" : ",") + std::to_string(p);
            argv.push_back("--ports");
            argv.push_back(list);
        }
        argv.insert(argv.end(), options_.args.begin(), options_.args.end());
        try {
            child_ = std::make_unique<ChildProcess>(argv);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("game server: ") + e.what());
        }
        // The start-up lines before LISTENING are kept like any other.
        const std::string prefix = "LISTENING ";
        std::string line;
        while (child_->read_line(line, 15)) {
            if (line.rfind(prefix, 0) == 0) {
                offset_ = std::atoi(line.c_str() + prefix.size());
                reader_ = std::thread([this] { read_lines(); });
                return;
            }
            keep(line);
        }
        child_.reset();
        throw std::runtime_error("game server: no LISTENING line");
    }

    void read_lines() {
        std::string line;
        while (!child_->finished_output())
            if (child_->read_line(line, 1)) keep(line);
    }

    void keep(const std::string& text) {
        auto value = nlohmann::json::parse(text, nullptr, false);
        if (value.is_discarded()) return;
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(value));
        }
        cv_.notify_all();
    }

    // The reader ends when the child's stdout does, which a dead child's always does.
    void halt(bool at_once) {
        if (!child_) return;
        if (at_once) {
            child_->kill_now();
        } else {
            child_->resume();
            child_->stop();
        }
        if (reader_.joinable()) reader_.join();
        child_.reset();
    }

    GameServerOptions options_;
    std::unique_ptr<ChildProcess> child_;
    std::thread reader_;
    int offset_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    std::vector<nlohmann::json> lines_;
};

enum class ServerScope { suite, test };

// A fixture with a game server: one for the whole suite (the default), or a
// fresh one for each test, started with `server_options()`. A server that
// cannot start fails each test with the reason.
template <class Base, ServerScope kScope = ServerScope::suite>
class WithGameServer : public Base {
protected:
    static void SetUpTestSuite() {
        if constexpr (kScope == ServerScope::suite) suite_server_ = GameServer::start(suite_error_);
    }
    static void TearDownTestSuite() { suite_server_.reset(); }

    void SetUp() override {
        Base::SetUp();
        if constexpr (kScope == ServerScope::test) {
            std::string error;
            own_server_ = GameServer::start(error, server_options());
            if (!own_server_) throw std::runtime_error(error);
        } else if (!suite_server_) {
            throw std::runtime_error(suite_error_);
        }
    }
    void TearDown() override {
        own_server_.reset();
        Base::TearDown();
    }

    // The options of each test's own server.
    virtual GameServerOptions server_options() const { return {}; }

    GameServer& server() { return kScope == ServerScope::test ? *own_server_ : *suite_server_; }

private:
    static inline std::unique_ptr<GameServer> suite_server_;
    static inline std::string suite_error_;
    std::unique_ptr<GameServer> own_server_;
};

}  // namespace testsupport
