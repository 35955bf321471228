#include "platform/net/socketio.h"

// The transport: Boost.Asio and Beast on one I/O thread per client. Every
// member below the "I/O thread only" line is touched by that thread alone
// (the caller's threads reach it through asio::post), so none of it is locked.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/net/socketio_codec.h"

namespace platform::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kFirstRedial{500};
constexpr milliseconds kLongestRedial{5000};
// From the dial to the namespace's answer: a server that takes the socket
// but never lets it into the namespace is given up like a silent one.
constexpr milliseconds kOpenDeadline{10000};
// The goodbye's close handshake waits this long for the server's answer.
constexpr milliseconds kCloseDeadline{2000};
// The destructor lets a goodbye that close() queued go out for this long.
constexpr milliseconds kGoodbyeGrace{1000};
// The game server's own limit on a message (socket.io's maxHttpBufferSize).
constexpr std::size_t kMaxMessageBytes = 1 << 20;

std::string seconds_text(milliseconds ms) {
    const auto n = ms.count();
    std::string text = std::to_string(n / 1000);
    if (n % 1000 != 0) text += "." + std::to_string((n % 1000) / 100);
    return text;
}

std::string event_line(const char* direction, const std::string& name, const std::string& payload) {
    std::string line = direction;
    line += ' ';
    line += name;
    if (!payload.empty()) {
        line += ' ';
        line += payload;
    }
    return line;
}

// Transport news for the log, on the main thread so it stands in order with
// the events around it.
void note(std::string line) {
    MainQueue::instance().post([line = std::move(line)] { log_event(LogKind::socket, line); });
}

}  // namespace

// What a task posted to the main thread needs; it may run after the client is gone.
struct Delivery {
    std::shared_ptr<Life> life;
    SocketIOClient::Handler handler;
    std::atomic<bool> client_alive{true};
};

// One dial's socket and what belongs to it. Handlers hold it, so it outlives
// the operations still pending on it when it is cut.
struct Link {
    explicit Link(asio::io_context& io) : ws(io) {}
    websocket::stream<tcp::socket> ws;
    beast::flat_buffer buffer;
    std::string in_flight;
    bool engine_open = false;  // the open packet came
    bool closing = false;      // the close handshake has begun
};
using LinkPtr = std::shared_ptr<Link>;

struct SocketIOClient::Impl {
    struct Outgoing {
        std::string frame;
        bool goodbye = false;
    };
    struct Wire {
        std::string frame;
        bool event = false;
    };

    Impl(std::string url_in, std::shared_ptr<Life> life, Handler handler)
        : url(std::move(url_in)), address(codec::parse_url(url)), delivery(std::make_shared<Delivery>()) {
        delivery->life = life ? std::move(life) : make_life();
        delivery->handler = std::move(handler);
    }

    ~Impl() {
        delivery->client_alive = false;
        if (!thread.joinable()) return;
        {
            std::unique_lock lock(mutex);
            if (close_requested) goodbye_cv.wait_for(lock, kGoodbyeGrace, [&] { return goodbye_done; });
        }
        io.stop();
        thread.join();
    }

    // --- Caller's threads ---

    void start() {
        if (started.exchange(true)) return;
        asio::post(io, [this] { dial(); });
        thread = std::thread([this] { io.run(); });
    }

    // False once close() was asked: nothing is queued behind the goodbye.
    bool emit(std::string frame) {
        bool wake = false;
        {
            std::lock_guard lock(mutex);
            if (close_requested) return false;
            wake = outbox.empty();
            outbox.push_back({std::move(frame), false});
        }
        // A queue that was not empty is being written already, or waits for the open.
        if (wake) asio::post(io, [this] { pump(link); });
        return true;
    }

    // False when close() was asked already.
    bool request_close() {
        {
            std::lock_guard lock(mutex);
            if (close_requested) return false;
            close_requested = true;
            outbox.push_back({{}, true});
        }
        asio::post(io, [this] { on_close_requested(); });
        return true;
    }

    void request_drop() {
        asio::post(io, [this] {
            if (link && !link->closing) lost(link, "cut by drop()");
        });
    }

    // --- Main thread, through the queue ---

    void deliver(SocketIOEvent event, std::string line) {
        MainQueue::instance().post([d = delivery, event = std::move(event), line = std::move(line)] {
            log_event(LogKind::socket, line);
            if (d->client_alive && d->life->alive) d->handler(event);
        });
    }

    // --- I/O thread ---

    void dial() {
        if (finished) return;
        if (!address) {
            note("not dialled: " + url + " is no ws://HOST:PORT address");
            finish_quietly();
            return;
        }
        auto l = std::make_shared<Link>(io);
        link = l;
        wire.clear();
        writing = false;
        opened = false;
        ++dials;
        note("dial " + url);
        heard = dialled = Clock::now();
        silence_limit = kOpenDeadline;
        watch(l);
        resolver.async_resolve(address->host, address->port,
                               [this, l](const beast::error_code& ec, const tcp::resolver::results_type& found) {
                                   if (l != link) return;
                                   if (ec) return lost(l, "resolve: " + ec.message());
                                   connect(l, found);
                               });
    }

    void connect(const LinkPtr& l, const tcp::resolver::results_type& found) {
        asio::async_connect(l->ws.next_layer(), found, [this, l](const beast::error_code& ec, const tcp::endpoint&) {
            if (l != link) return;
            if (ec) return lost(l, "connect: " + ec.message());
            beast::error_code ignored;
            l->ws.next_layer().set_option(tcp::no_delay(true), ignored);
            l->ws.read_message_max(kMaxMessageBytes);
            l->ws.set_option(websocket::stream_base::decorator(
                [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "ludo"); }));
            const std::string host = address->host.find(':') != std::string::npos ? "[" + address->host + "]" : address->host;
            l->ws.async_handshake(host + ":" + address->port, address->target, [this, l](const beast::error_code& ec) {
                if (l != link) return;
                if (ec) return lost(l, "handshake: " + ec.message());
                l->ws.text(true);
                read(l);
            });
        });
    }

    void read(const LinkPtr& l) {
        l->ws.async_read(l->buffer, [this, l](const beast::error_code& ec, std::size_t) {
            if (l != link) return;
            if (ec) return lost(l, ec == websocket::error::closed ? "the server closed the WebSocket" : "read: " + ec.message());
            heard = Clock::now();
            if (l->ws.got_text()) {
                on_frame(l, beast::buffers_to_string(l->buffer.data()));
            } else {
                note("ignored a binary message of " + std::to_string(l->buffer.size()) + " bytes");
            }
            l->buffer.consume(l->buffer.size());
            if (l == link) read(l);
        });
    }

    void on_frame(const LinkPtr& l, const std::string& text) {
        codec::Frame frame = codec::parse_frame(text);
        using Kind = codec::Frame::Kind;
        switch (frame.kind) {
            case Kind::open:
                if (l->engine_open) break;
                l->engine_open = true;
                silence_limit = milliseconds(frame.open.ping_interval_ms + frame.open.ping_timeout_ms);
                watch(l);
                send(l, std::string(codec::kNamespaceConnect), false);
                break;
            case Kind::ping:
                send(l, std::string(codec::kPong) + frame.payload, false);
                break;
            case Kind::connected:
                if (!l->engine_open || opened) break;
                opened = true;
                backoff = kFirstRedial;
                {
                    std::lock_guard lock(mutex);
                    sid_ = frame.sid;
                }
                open = true;
                deliver({SocketIOEvent::Kind::opened, {}, {}}, "open " + url + " sid " + frame.sid);
                pump(l);
                break;
            case Kind::event:
                if (!opened) {
                    note("ignored an event before the namespace opened: " + text);
                    break;
                }
                ++events_in;
                {
                    std::string line = event_line("in", frame.name, frame.payload);
                    deliver({SocketIOEvent::Kind::event, std::move(frame.name), std::move(frame.payload)}, std::move(line));
                }
                break;
            case Kind::connect_error:
                lost(l, "namespace refused: " + frame.payload);
                break;
            case Kind::disconnected:
                lost(l, "the server ended the namespace");
                break;
            case Kind::close:
                lost(l, "the server closed the session");
                break;
            case Kind::pong:
            case Kind::noop:
                break;
            case Kind::not_an_event:
                note("ignored a frame: " + text);
                break;
        }
    }

    void send(const LinkPtr& l, std::string frame, bool event) {
        wire.push_back({std::move(frame), event});
        pump(l);
    }

    // Writes the next frame: this link's own first, then the outbox's, one
    // at a time, so what has not gone when a link is lost waits for the next.
    void pump(const LinkPtr& l) {
        if (!l || l != link || writing || l->closing) return;
        if (wire.empty() && opened) {
            std::lock_guard lock(mutex);
            if (!outbox.empty()) {
                Outgoing next = std::move(outbox.front());
                outbox.pop_front();
                if (next.goodbye) {
                    wire.push_back({std::string(codec::kNamespaceDisconnect), false});
                    wire.push_back({std::string(codec::kClose), false});
                    saying_goodbye = true;
                } else {
                    wire.push_back({std::move(next.frame), true});
                }
            }
        }
        if (wire.empty()) {
            if (saying_goodbye) close_link(l);
            return;
        }
        Wire next = std::move(wire.front());
        wire.pop_front();
        writing = true;
        l->in_flight = std::move(next.frame);
        l->ws.async_write(asio::buffer(l->in_flight), [this, l, event = next.event](const beast::error_code& ec, std::size_t) {
            if (l != link) return;
            writing = false;
            if (ec) return lost(l, "write: " + ec.message());
            if (event) ++events_out;
            pump(l);
        });
    }

    void close_link(const LinkPtr& l) {
        l->closing = true;
        mark_goodbye_done();
        heard = Clock::now();
        silence_limit = kCloseDeadline;
        watch(l);
        l->ws.async_close(websocket::close_code::normal, [this, l](const beast::error_code&) {
            if (l == link) finish("closed " + url);
        });
    }

    void on_close_requested() {
        if (finished || saying_goodbye) return;
        if (opened) return pump(link);
        std::size_t unsent = 0;
        {
            std::lock_guard lock(mutex);
            unsent = outbox.size() - 1;
        }
        finish("closed " + url + " before it opened" +
               (unsent ? ", " + std::to_string(unsent) + " events not sent" : std::string()));
    }

    // A link that has heard nothing for longer than the server's ping
    // interval and timeout together is dead, and so is one whose namespace
    // has not opened in time.
    void watch(const LinkPtr& l) {
        Clock::time_point due = heard + silence_limit;
        if (!opened && !l->closing) due = std::min(due, dialled + kOpenDeadline);
        silence.expires_at(due);
        silence.async_wait([this, l](const beast::error_code& ec) {
            if (ec || l != link) return;
            const auto now = Clock::now();
            if (now - heard >= silence_limit) {
                lost(l, "silent for " + std::to_string(std::chrono::duration_cast<milliseconds>(silence_limit).count()) + " ms");
            } else if (!opened && !l->closing && now - dialled >= kOpenDeadline) {
                lost(l, "not let into the namespace within " + seconds_text(kOpenDeadline) + " s");
            } else {
                watch(l);
            }
        });
    }

    // By value: `l` is often `link` itself, which this resets.
    void cut(LinkPtr l) {
        link.reset();
        beast::error_code ignored;
        l->ws.next_layer().close(ignored);
        resolver.cancel();
        silence.cancel();
        wire.clear();
        writing = false;
    }

    void lost(LinkPtr l, const std::string& reason) {
        if (l != link) return;
        if (saying_goodbye) return finish("closed " + url);
        cut(l);
        const bool was_open = opened;
        opened = false;
        open = false;
        {
            std::lock_guard lock(mutex);
            sid_.clear();
        }
        bool closing_asked = false;
        {
            std::lock_guard lock(mutex);
            closing_asked = close_requested;
        }
        if (closing_asked) return finish("closed " + url + " (lost before the goodbye: " + reason + ")");
        if (was_open) {
            deliver({SocketIOEvent::Kind::dropped, {}, {}}, "dropped " + url + ": " + reason);
        } else {
            note("dial failed " + url + ": " + reason);
        }
        const milliseconds delay = backoff;
        backoff = std::min(backoff * 2, kLongestRedial);
        note("redial in " + seconds_text(delay) + " s");
        redial.expires_after(delay);
        redial.async_wait([this](const beast::error_code& ec) {
            if (!ec) dial();
        });
    }

    void finish(std::string line) {
        if (finished) return;
        finish_quietly();
        note(std::move(line));
    }

    void finish_quietly() {
        finished = true;
        if (link) cut(link);
        redial.cancel();
        opened = false;
        open = false;
        {
            std::lock_guard lock(mutex);
            sid_.clear();
        }
        mark_goodbye_done();
        work.reset();
    }

    void mark_goodbye_done() {
        {
            std::lock_guard lock(mutex);
            goodbye_done = true;
        }
        goodbye_cv.notify_all();
    }

    const std::string url;
    const std::optional<codec::Address> address;
    const std::shared_ptr<Delivery> delivery;

    // Declared before everything that queues work on it, so it is destroyed after them.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
    std::atomic<bool> started{false};

    // Shared with the caller's threads.
    mutable std::mutex mutex;
    std::condition_variable goodbye_cv;
    std::deque<Outgoing> outbox;  // the events, then at most one goodbye, in the order asked
    std::string sid_;
    bool close_requested = false;
    bool goodbye_done = false;  // the goodbye has been written, or can no longer be
    std::atomic<bool> open{false};
    std::atomic<std::uint64_t> events_in{0};
    std::atomic<std::uint64_t> events_out{0};
    std::atomic<std::uint64_t> dials{0};

    // I/O thread only.
    tcp::resolver resolver{io};
    asio::steady_timer silence{io};
    asio::steady_timer redial{io};
    LinkPtr link;
    std::deque<Wire> wire;  // this link's frames, in order
    bool writing = false;
    bool opened = false;  // this link's namespace connect was answered
    bool saying_goodbye = false;
    bool finished = false;
    Clock::time_point heard;
    Clock::time_point dialled;
    Clock::duration silence_limit = kOpenDeadline;
    milliseconds backoff = kFirstRedial;
};

SocketIOClient::SocketIOClient(std::string url, std::shared_ptr<Life> life, Handler handler)
    : url_(url), impl_(std::make_unique<Impl>(std::move(url), std::move(life), std::move(handler))) {}

SocketIOClient::~SocketIOClient() = default;

void SocketIOClient::connect() { impl_->start(); }

void SocketIOClient::emit(const std::string& name, const std::string& payload_json) {
    if (!payload_json.empty() && !codec::is_json(payload_json)) {
        log_error("socket: " + name + " not sent: its payload is not JSON: " + payload_json);
        return;
    }
    if (!impl_->emit(codec::event_frame(name, payload_json))) {
        log_event(LogKind::socket, "not sent after close: " + name);
        return;
    }
    log_event(LogKind::socket, event_line("out", name, payload_json));
}

void SocketIOClient::close() {
    if (impl_->request_close()) log_event(LogKind::socket, "close " + url_);
}

void SocketIOClient::drop() { impl_->request_drop(); }

bool SocketIOClient::is_open() const { return impl_->open; }

std::string SocketIOClient::sid() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->sid_;
}

std::uint64_t SocketIOClient::events_in() const { return impl_->events_in; }
std::uint64_t SocketIOClient::events_out() const { return impl_->events_out; }
std::uint64_t SocketIOClient::dials() const { return impl_->dials; }

}  // namespace platform::net
