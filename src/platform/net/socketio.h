#pragma once
// A Socket.IO client (Engine.IO 4 over a WebSocket from the start) for the
// game server's channels.
//
// One I/O thread per client dials, answers the server's pings, re-dials a dead
// or dropped link with a back-off (0.5 s doubling to 5 s, reset after a
// connect) and writes the outgoing queue in order. Nothing it receives touches
// game state on that thread: every event, and every opening and drop of the
// link, is posted to platform::MainQueue and runs the handler on the main
// thread, in arrival order, only while the owner's life record is alive.
// An open socket is not outstanding work: `idle` never waits for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace platform::net {

struct SocketIOEvent {
    enum class Kind {
        opened,   // the namespace connect was answered (again, after a re-dial)
        event,    // an event arrived: `name` and `payload`
        dropped,  // an opened link was lost (not after close())
    };
    Kind kind = Kind::event;
    std::string name;
    // The event's first argument as JSON text; empty when the event had none.
    std::string payload;
};

class SocketIOClient {
public:
    using Handler = std::function<void(const SocketIOEvent&)>;

    // `url` is "ws://HOST:PORT/socket.io/?EIO=4&transport=websocket".
    // `handler` runs on the main thread only, only while `life` is alive
    // (a null `life` stands for the client's own) and never after the client
    // is destroyed.
    SocketIOClient(std::string url, std::shared_ptr<Life> life, Handler handler);
    // Ends the I/O thread at once, without a goodbye of its own; one that
    // close() queued is given up to a second to go out.
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    // Starts the I/O thread; it dials and keeps the link up until close().
    // A second call does nothing.
    void connect();
    // Queues an event: 42["name",payload], or 42["name"] when `payload_json`
    // is empty. Emits made while the link is down wait for the next open.
    void emit(const std::string& name, const std::string& payload_json);
    // Queues the goodbye after every emit queued before it: 41, then the
    // Engine.IO close 1, then the WebSocket close frame. No re-dial after it,
    // and no emit is sent after it. A client that is not open then ends at
    // once, dropping the emits still waiting.
    void close();
    // Cuts the transport as a network loss would (no 41); the client re-dials.
    void drop();

    const std::string& url() const { return url_; }
    // The namespace is connected (the server answered the 40).
    bool is_open() const;
    // The session id of the namespace connect; empty while not open.
    std::string sid() const;
    std::uint64_t events_in() const;
    std::uint64_t events_out() const;
    // Dial attempts since connect(), the first included.
    std::uint64_t dials() const;

private:
    struct Impl;
    std::string url_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::net
