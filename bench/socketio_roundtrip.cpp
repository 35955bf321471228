// The Socket.IO client against the real game server on loopback, the way the
// game uses it: an event emitted on the main thread, echoed by the server,
// and handled on the main thread after the main queue hands it over.
//   - round trip: p50, p99 and the worst of MESSAGES echoes, one at a time;
//   - flood: how many events a second one client takes, from the server's
//     "flood" of COUNT events to the last one handled.
// Usage: socketio_roundtrip [MESSAGES] [COUNT]   (default 10000 and 100000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/net/socketio.h"
#include "support/game_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::MainQueue;
using platform::net::SocketIOClient;
using platform::net::SocketIOEvent;

constexpr int kTable = 10088;
constexpr int kWarmUp = 500;

// The frame loop's part: wait for something posted, run it.
bool pump_until(const std::function<bool()>& done, double limit_seconds) {
    auto& queue = MainQueue::instance();
    const auto deadline = Clock::now() + std::chrono::duration<double>(limit_seconds);
    for (;;) {
        queue.drain();
        if (done()) return true;
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        queue.wait_for(std::min(left, 0.1));
    }
}

double percentile(std::vector<double> sorted, double p) {
    const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    const int messages = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int flood = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (messages < 1 || flood < 1) {
        std::fprintf(stderr, "usage: socketio_roundtrip [MESSAGES] [COUNT]\n");
        return 2;
    }
    platform::EventLog::instance().set_echo(false);

    std::string error;
    auto server = testsupport::GameServer::start(error, {{}, std::nullopt, {kTable}});
    if (!server) {
        std::fprintf(stderr, "socketio_roundtrip: %s\n", error.c_str());
        return 1;
    }

    long echoed = -1;
    long floods = 0;
    auto life = platform::make_life();
    SocketIOClient client(server->url_for(kTable), life, [&](const SocketIOEvent& e) {
        if (e.kind != SocketIOEvent::Kind::event) return;
        if (e.name == "echo") echoed = std::atol(e.payload.c_str());
        if (e.name == "flood") ++floods;
    });
    client.connect();
    if (!pump_until([&] { return client.is_open(); }, 15)) {
        std::fprintf(stderr, "socketio_roundtrip: the client never opened\n");
        return 1;
    }

    std::vector<double> round_trips;
    round_trips.reserve(static_cast<std::size_t>(messages));
    for (int i = -kWarmUp; i < messages; ++i) {
        const auto start = Clock::now();
        client.emit("echo", std::to_string(i));
        if (!pump_until([&] { return echoed == i; }, 10)) {
            std::fprintf(stderr, "socketio_roundtrip: echo %d never came back\n", i);
            return 1;
        }
        if (i >= 0) round_trips.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // The log is the client's and the server's stdout the reader's: neither should grow into the figures.
        if (i % 1000 == 0) platform::EventLog::instance().clear();
    }
    std::sort(round_trips.begin(), round_trips.end());
    double sum = 0;
    for (double ms : round_trips) sum += ms;
    std::printf("round trip over %d echoes: p50 %.3f ms, p99 %.3f ms, worst %.3f ms, mean %.3f ms\n", messages,
                percentile(round_trips, 0.50), percentile(round_trips, 0.99), round_trips.back(),
                sum / static_cast<double>(messages));

    platform::EventLog::instance().clear();
    const auto in_before = client.events_in();
    const auto start = Clock::now();
    client.emit("flood", nlohmann::json{{"count", std::to_string(flood)}}.dump());
    if (!pump_until([&] { return floods == flood; }, 120)) {
        std::fprintf(stderr, "socketio_roundtrip: %ld of %d flood events came\n", floods, flood);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("flood of %d events: %.3f s to the last one handled, %.0f events/s (%llu read by the I/O thread)\n",
                flood, seconds, flood / seconds, static_cast<unsigned long long>(client.events_in() - in_before));

    client.close();
    pump_until([] { return false; }, 0.2);
    return 0;
}
