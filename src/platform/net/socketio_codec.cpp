/*
 * Turns the server's text messages into Frame values and builds the event text the client sends.
 * parse_frame is the guarded entry: parse_unchecked picks a case by the first character and hands
 * messages to socketio_packet, and both start from a default Frame whose kind changes only once
 * that case's checks have passed. Incoming JSON is screened by parsable before the library parses
 * it. is_json applies the same screen to a payload that event_frame will later insert as it
 * stands.
 */
#include "platform/net/socketio_codec.h"

#include <nlohmann/json.hpp>

namespace platform::net::codec {

namespace {

// Ordered, so a payload is handed on with its keys as the server wrote them.
using Json = nlohmann::ordered_json;

// Far beyond any server's setting, and small enough that their sum, in
// milliseconds, cannot overflow a timer's arithmetic.
constexpr long kMaxTimingMs = 24L * 60 * 60 * 1000;

// The parser takes a NUL byte for the end of its input and would pass what
// follows it; JSON has no place for a raw NUL anyway.
bool parsable(std::string_view text, int max_depth = kMaxNesting) {
    return text.find('\0') == std::string_view::npos && nesting_within(text, max_depth);
}

// Refused text and a syntax error, which comes back as a discarded value because exceptions are
// off, both give nullopt. Empty text is a syntax error too. A literal null is a value, so callers
// still check the type they need.
std::optional<Json> parse_json(std::string_view text, int max_depth = kMaxNesting) {
    if (!parsable(text, max_depth)) return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// Compact, on one line, with non-ASCII left as UTF-8. The replace handler matters for names handed
// to event_frame: bytes that are not valid UTF-8 become replacement characters instead of making
// dump throw.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Integers only: 25000 passes, while 25000.0 and "25000" are refused. The upper bound of
// 86,400,000 also fits a 32-bit long, so the final cast loses nothing.
std::optional<long> timing(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // An unsigned value above the signed range reads back negative here and is refused with it.
    const auto ms = it->get<long long>();
    if (ms <= 0 || ms > kMaxTimingMs) return std::nullopt;
    return static_cast<long>(ms);
}

// Expects the packet with the Engine.IO '4' already removed. For example, 2["move",{"x":1}] gives
// the name move and the payload {"x":1}. An early return before `kind` is set reports
// not_an_event.
Frame socketio_packet(std::string_view packet) {
    Frame frame;
    if (packet.empty()) return frame;
    const char type = packet.front();
    std::string_view rest = packet.substr(1);
    // The default namespace may be spelled out: "0/,{...}" is read like "0{...}". Without a comma
    // the whole rest is the namespace and no data remains, so "1/" equals "1".
    if (!rest.empty() && rest.front() == '/') {
        const auto comma = rest.find(',');
        const std::string_view nsp = rest.substr(0, comma);
        if (nsp != "/") return frame;
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    switch (type) {
        case '0': {
            // A bare "0" counts as connected with an empty sid, but once data follows it must be
            // an object with a string sid.
            if (rest.empty()) {
                frame.kind = Frame::Kind::connected;
                return frame;
            }
            auto value = parse_json(rest);
            if (!value || !value->is_object()) return frame;
            auto sid = value->find("sid");
            if (sid == value->end() || !sid->is_string()) return frame;
            frame.kind = Frame::Kind::connected;
            frame.sid = sid->get<std::string>();
            return frame;
        }
        case '1':
            if (rest.empty()) frame.kind = Frame::Kind::disconnected;
            return frame;
        case '4': {
            auto value = parse_json(rest);
            if (!value) return frame;
            frame.kind = Frame::Kind::connect_error;
            frame.payload = dump(*value);
            return frame;
        }
        case '2': {
            // The server may ask for an acknowledgement; the event is still
            // an event, and the id is not answered.
            std::size_t digits = 0;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
            // The list of arguments adds one level to the payload's own.
            auto value = parse_json(rest.substr(digits), kMaxNesting + 1);
            // The order of the tests matters: on a non-const value, indexing an empty array would
            // append a null, and indexing a string would throw. By here an acknowledgement id has
            // been skipped, so 213["move"] leaves ["move"].
            if (!value || !value->is_array() || value->empty() || !(*value)[0].is_string()) return frame;
            frame.kind = Frame::Kind::event;
            frame.name = (*value)[0].get<std::string>();
            // Arguments after the first are dropped. A null first argument yields the text "null",
            // which keeps it distinct from no argument at all.
            if (value->size() > 1) frame.payload = dump((*value)[1]);
            return frame;
        }
        default:
            return frame;
    }
}

// Copying strings and parsing can throw, so the call belongs inside parse_frame's try. Close and
// noop must be a single character: "1" closes, "1x" is not an event.
Frame parse_unchecked(std::string_view text) {
    Frame frame;
    if (text.empty()) return frame;
    switch (text.front()) {
        case '0':
            // parse_open checks the type digit itself, so it gets the whole text, whereas
            // socketio_packet gets the text after its digit.
            if (auto open = parse_open(text)) {
                frame.kind = Frame::Kind::open;
                frame.open = std::move(*open);
            }
            return frame;
        case '1':
            if (text.size() == 1) frame.kind = Frame::Kind::close;
            return frame;
        case '2':
            frame.kind = Frame::Kind::ping;
            frame.payload = std::string(text.substr(1));
            return frame;
        case '3':
            frame.kind = Frame::Kind::pong;
            return frame;
        case '4':
            return socketio_packet(text.substr(1));
        case '6':
            if (text.size() == 1) frame.kind = Frame::Kind::noop;
            return frame;
        default:
            return frame;
    }
}

}  // namespace

// There is no default case, so compilers with switch warnings on can point out a Kind added
// without a name. The last return answers for a value outside the enumerators.
const char* to_string(Frame::Kind kind) {
    switch (kind) {
        case Frame::Kind::not_an_event: return "not an event";
        case Frame::Kind::open: return "open";
        case Frame::Kind::close: return "close";
        case Frame::Kind::ping: return "ping";
        case Frame::Kind::pong: return "pong";
        case Frame::Kind::noop: return "noop";
        case Frame::Kind::connected: return "connected";
        case Frame::Kind::connect_error: return "connect error";
        case Frame::Kind::disconnected: return "disconnected";
        case Frame::Kind::event: return "event";
    }
    return "not an event";
}

// The returned frame owns its strings, so the buffer behind `text` may be reused after the call.
Frame parse_frame(std::string_view text) noexcept {
    try {
        return parse_unchecked(text);
    } catch (...) {
        // Only running out of memory gets here; the frame is dropped like a malformed one.
        return {};
    }
}

std::optional<OpenPacket> parse_open(std::string_view text) noexcept {
    try {
        if (text.empty() || text.front() != '0') return std::nullopt;
        auto value = parse_json(text.substr(1));
        if (!value || !value->is_object()) return std::nullopt;
        auto sid = value->find("sid");
        // get_ref looks at the string without copying it, but throws on another type, hence
        // is_string first. An empty sid is refused here, though a namespace connect may carry one.
        if (sid == value->end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) return std::nullopt;
        auto interval = timing(*value, "pingInterval");
        auto timeout = timing(*value, "pingTimeout");
        if (!interval || !timeout) return std::nullopt;
        return OpenPacket{sid->get<std::string>(), *interval, *timeout};
    } catch (...) {
        return std::nullopt;
    }
}

// The name is serialised, so its quotes and backslashes are escaped; the payload is not. A payload
// of 1,2 would therefore arrive as two arguments.
std::string event_frame(std::string_view name, std::string_view payload_json) {
    std::string frame = "42[";
    frame += dump(Json(std::string(name)));
    if (!payload_json.empty()) {
        frame += ',';
        frame += payload_json;
    }
    frame += ']';
    return frame;
}

// accept checks the syntax without building a value. Scalars pass, empty text does not. A payload
// at the nesting limit gains one level inside event_frame's list, which the event case above
// allows for.
bool is_json(std::string_view text) noexcept {
    try {
        return parsable(text) && Json::accept(text.begin(), text.end());
    } catch (...) {
        return false;
    }
}

// One pass with no allocation, leaving validity to the parser. With max_depth 2, [[1]] passes and
// [[[ fails at its third bracket.
bool nesting_within(std::string_view text, int max_depth) noexcept {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            // The character after a backslash is skipped, so in "a\"[" the inner quote does not
            // end the string and the bracket stays uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"': in_string = true; break;
            case '[':
            case '{':
                if (++depth > max_depth) return false;
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return true;
}

// The scheme must be lower case, and the host is only checked for being non-empty.
std::optional<Address> parse_url(std::string_view url) noexcept {
    try {
        constexpr std::string_view scheme = "ws://";
        if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
        std::string_view rest = url.substr(scheme.size());
        const auto slash = rest.find_first_of("/?");
        std::string_view authority = rest.substr(0, slash);
        std::string_view target = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        Address address;
        std::string_view host = authority;
        std::string_view port = "80";
        // Brackets are looked for first because an IPv6 host contains colons, which the other
        // branch would take for the start of the port. The brackets are stripped from the stored
        // host.
        if (!authority.empty() && authority.front() == '[') {
            const auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = authority.substr(1, close - 1);
            const std::string_view after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after.front() != ':') return std::nullopt;
                port = after.substr(1);
            }
        } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        // A colon with nothing after it is refused and does not fall back to 80. Five characters
        // at most keep `number` below 100000, so the sum cannot overflow before the range check.
        if (host.empty() || port.empty() || port.size() > 5) return std::nullopt;
        address.host = std::string(host);
        long number = 0;
        for (const char c : port) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (number < 1 || number > 65535) return std::nullopt;
        address.port = std::string(port);
        // A query directly after the host gets a leading slash: ?EIO=4 becomes /?EIO=4, and an
        // empty target becomes a single slash.
        const bool rooted = !target.empty() && target.front() == '/';
        address.target = std::string(rooted ? "" : "/").append(target.data(), target.size());
        return address;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace platform::net::codec
