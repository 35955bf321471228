#pragma once
// The headless driver: runs the real scenes without a window and answers one
// command a line with one JSON line. See docs/driver.md.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

class SocketIOComponent;

namespace app {

// The longest stretch of game time one `run` or `idle` may ask for (ten hours).
inline constexpr double kMaxRunSeconds = 36000;

// The fastest real time `--realtime` may ask for: game seconds per wall second.
inline constexpr double kMaxRealtime = 1000;

// A seed as the driver takes it: decimal digits only, up to 2^64 - 1.
bool parse_seed(const std::string& text, std::uint64_t& out);
// A real-time rate as the driver takes it: a finite number above 0, at most kMaxRealtime.
bool parse_realtime(const std::string& text, double& out);
// Seconds of game time as `run`, `idle` and `net wait` take them: finite, from 0 to kMaxRunSeconds.
std::optional<double> parse_seconds(const std::string& text);

struct DriverOptions {
    std::string store_path;  // empty: an in-memory store
    std::uint64_t seed = 1;
    bool reverse_start_order = false;
    // Game seconds per wall second while a game-server socket is open.
    double realtime = 1;
};

class Driver {
public:
    explicit Driver(DriverOptions options = {});
    ~Driver();

    // One command; returns its JSON answer, or "" for a blank or comment line.
    std::string execute(const std::string& line);
    // Runs every line of `in`, writing each answer to `out`. Returns the number of errors.
    // A line longer than kMaxScriptLineBytes is answered with an error and ends
    // the script (a script that is /dev/zero has no end of line to wait for).
    int run_script(std::istream& in, std::ostream& out);
    static constexpr std::size_t kMaxScriptLineBytes = 65536;

    platform::Engine& engine() { return *engine_; }

private:
    class Pace;
    nlohmann::ordered_json command(const std::string& verb, const std::string& rest);
    // One frame of `run`, `idle` or a wait; on the wall clock while a socket is open.
    void frame(Pace& pace);
    void run_frames(double seconds);
    // Frames until `done` (asked before each) or `max_seconds` of game time; answers `done`.
    bool frames_until(const std::function<bool()>& done, double max_seconds);
    double idle(double max_seconds);
    // A game-server socket component lives: frames then go on the wall clock.
    bool socket_open() const;

    // `net SUB ARG` (driver_net.cpp).
    nlohmann::ordered_json net(const std::string& sub, const std::string& arg);
    SocketIOComponent* game_socket();
    // `net autoplay on`: after each frame, a tap on the die when the local
    // player may roll, or on the pawn `ai::choose_move` names when a roll waits.
    bool autoplay_ = false;
    void autoplay_step();
    // How far `net wait`, `net sent` and `net received` have read, per event,
    // in the records of the socket component they were counted on.
    struct NetCursors {
        platform::Ref<platform::Component> socket;
        std::map<std::string, std::size_t> waited, sent, received;
    };

    DriverOptions options_;
    std::unique_ptr<platform::Engine> engine_;
    NetCursors net_;
};

// What the driver shows of one object, and of a tree.
nlohmann::ordered_json describe_object(const platform::GameObject& object);
nlohmann::ordered_json describe_tree(const platform::GameObject& object);
nlohmann::ordered_json describe_components(const platform::GameObject& object);

}  // namespace app
