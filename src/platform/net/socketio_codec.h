#pragma once
// The Engine.IO 4 and Socket.IO 5 framing that the client speaks, as pure
// functions: no I/O, no state, callable from any thread.
//
// Over a WebSocket each text message is one Engine.IO packet: a type digit
// and its data ("0" open, "1" close, "2" ping, "3" pong, "4" message,
// "6" noop). A message carries one Socket.IO packet: a type digit
// ("0" connect, "1" disconnect, "2" event, "4" connect error), then an
// optional namespace ("/name,"), an optional acknowledgement id, and JSON.
// The client lives in the default namespace and asks for no acknowledgement,
// so what it sends is "40", "41", "3", "1" and 42["name",payload].
//
// Everything that comes from the server is read through `parse_frame`, which
// answers `Kind::not_an_event` for anything it does not understand and never
// throws, whatever the bytes.
#include <optional>
#include <string>
#include <string_view>

namespace platform::net::codec {

inline constexpr std::string_view kNamespaceConnect = "40";
inline constexpr std::string_view kNamespaceDisconnect = "41";
inline constexpr std::string_view kPong = "3";
inline constexpr std::string_view kClose = "1";

// JSON nested deeper than this is refused unparsed, so a hostile frame cannot
// run the parser or the value's destruction down the stack. An event's
// payload may be nested this deep inside its list of arguments.
inline constexpr int kMaxNesting = 64;

// Engine.IO's timing from its open packet, in milliseconds.
struct OpenPacket {
    std::string sid;
    long ping_interval_ms = 0;
    long ping_timeout_ms = 0;
};

struct Frame {
    enum class Kind {
        not_an_event,   // malformed, or nothing the client acts on (acks, binary, other namespaces)
        open,           // Engine.IO open: `open`
        close,          // Engine.IO close
        ping,           // Engine.IO ping; the answer is "3" followed by the same data, `payload`
        pong,
        noop,
        connected,      // the namespace connect was accepted: `sid`
        connect_error,  // the namespace connect was refused: `payload` is the server's JSON
        disconnected,   // the server ended the namespace
        event,          // `name`, `payload` (the first argument's JSON text, "" when none)
    };
    Kind kind = Kind::not_an_event;
    std::string name;
    std::string payload;
    std::string sid;
    OpenPacket open;
};

const char* to_string(Frame::Kind kind);

// Reads one WebSocket text message from the server.
Frame parse_frame(std::string_view text) noexcept;

// The open packet alone ("0{...}"): a sid and two positive timings.
std::optional<OpenPacket> parse_open(std::string_view text) noexcept;

// 42["name",payload], or 42["name"] when `payload_json` is empty. The payload
// is put in as it is: the caller hands valid JSON (see `is_json`).
std::string event_frame(std::string_view name, std::string_view payload_json);

// Whether `text` is one JSON value within the nesting bound.
bool is_json(std::string_view text) noexcept;

// Whether no array or object in `text` opens deeper than `max_depth`;
// brackets inside JSON strings do not count.
bool nesting_within(std::string_view text, int max_depth) noexcept;

// The parts of a "ws://HOST:PORT/PATH?QUERY" address (an IPv6 host in
// brackets, port 80 when none is given); nothing for any other scheme, an
// empty host or a bad port.
struct Address {
    std::string host;
    std::string port;
    std::string target;  // the path and query, "/" at least
};
std::optional<Address> parse_url(std::string_view url) noexcept;

}  // namespace platform::net::codec
