/*
 * Checks the functions that turn Socket.IO text frames into events and back, and those that read
 * server addresses, without any network. Most tests walk a table in which each row has a name, an
 * input and the expected reading, and the name is printed on failure. Building and parsing are
 * checked against each other: what event_frame writes, parse_frame must read back unchanged. The
 * last test applies the same round trip to frames damaged at random.
 */
#include "platform/net/socketio_codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::net::codec::Address;
using platform::net::codec::event_frame;
using platform::net::codec::Frame;
using platform::net::codec::is_json;
using platform::net::codec::kMaxNesting;
using platform::net::codec::nesting_within;
using platform::net::codec::OpenPacket;
using platform::net::codec::parse_frame;
using platform::net::codec::parse_open;
using platform::net::codec::parse_url;
using Kind = Frame::Kind;

// `depth` counts only the brackets added around `inner`: nested(2) is "[[1]]" and nested(0) is
// just "1". It must not be negative, as the cast would turn it into a huge length.
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// An empty `expected` means that the text must be refused as a whole; no partly filled packet is
// accepted.
struct OpenCase {
    const char* name;
    std::string text;
    std::optional<OpenPacket> expected;
};

TEST(SocketIOCodecOpen, Table) {
    // The leading 0 is the packet type. Both times must be whole numbers from 1 to 86400000, one
    // day in milliseconds, so 86400000 passes and 86400001 does not. The largest row,
    // 18446744073709551615, fits only an unsigned 64-bit integer and must not wrap round to
    // something that looks valid.
    const std::vector<OpenCase> cases = {
        {"socket.io 4's own",
         R"(0{"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
         OpenPacket{"lv_VI97HAXpY6yYWAAAC", 25000, 20000}},
        {"keys in any order", R"(0{"pingTimeout":200,"sid":"a","pingInterval":300})", OpenPacket{"a", 300, 200}},
        {"blanks around", "0 {\"sid\" : \"a\", \"pingInterval\": 1, \"pingTimeout\": 2 } ", OpenPacket{"a", 1, 2}},
        {"a day each", R"(0{"sid":"a","pingInterval":86400000,"pingTimeout":86400000})", OpenPacket{"a", 86400000, 86400000}},
        {"no sid", R"(0{"pingInterval":25000,"pingTimeout":20000})", std::nullopt},
        {"empty sid", R"(0{"sid":"","pingInterval":25000,"pingTimeout":20000})", std::nullopt},
        {"sid a number", R"(0{"sid":7,"pingInterval":25000,"pingTimeout":20000})", std::nullopt},
        {"no interval", R"(0{"sid":"a","pingTimeout":20000})", std::nullopt},
        {"no timeout", R"(0{"sid":"a","pingInterval":25000})", std::nullopt},
        {"interval as text", R"(0{"sid":"a","pingInterval":"25000","pingTimeout":20000})", std::nullopt},
        {"fractional timeout", R"(0{"sid":"a","pingInterval":25000,"pingTimeout":2.5})", std::nullopt},
        {"zero interval", R"(0{"sid":"a","pingInterval":0,"pingTimeout":20000})", std::nullopt},
        {"negative timeout", R"(0{"sid":"a","pingInterval":25000,"pingTimeout":-1})", std::nullopt},
        {"over a day", R"(0{"sid":"a","pingInterval":86400001,"pingTimeout":1})", std::nullopt},
        {"beyond 64 bits", R"(0{"sid":"a","pingInterval":18446744073709551615,"pingTimeout":1})", std::nullopt},
        {"not an object", R"(0["sid","a"])", std::nullopt},
        {"no data", "0", std::nullopt},
        {"cut short", R"(0{"sid":"a","pingInterval":25000,"pingTi)", std::nullopt},
        {"another packet type", R"(4{"sid":"a","pingInterval":25000,"pingTimeout":20000})", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = parse_open(c.text);
        // ASSERT guards the lines below: if the two disagreed, one of the optionals read there
        // would be empty.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got) continue;
        EXPECT_EQ(got->sid, c.expected->sid) << c.name;
        EXPECT_EQ(got->ping_interval_ms, c.expected->ping_interval_ms) << c.name;
        EXPECT_EQ(got->ping_timeout_ms, c.expected->ping_timeout_ms) << c.name;
        // The same text read as a frame says the same.
        Frame frame = parse_frame(c.text);
        EXPECT_EQ(frame.kind, Kind::open) << c.name;
        EXPECT_EQ(frame.open.sid, c.expected->sid) << c.name;
    }
}

// Each row is used in both directions, so `frame` must be written exactly as event_frame writes
// it, without extra blanks. Other spellings that are only read belong in the FrameCase table.
struct EventCase {
    const char* name;
    std::string event;
    std::string payload;
    std::string frame;
};

TEST(SocketIOCodecEvents, BuiltFramesAndTheirReadingBack) {
    // In "42" the 4 marks a message and the 2 an event. An empty payload leaves the second list
    // element out, whereas "null" is sent as a real argument. The row with keys z, a, m would fail
    // if the payload went through a JSON object that sorts its keys.
    const std::vector<EventCase> cases = {
        {"with a payload", "joinrequest", R"({"avatarid":"3","name":"Asha"})",
         R"(42["joinrequest",{"avatarid":"3","name":"Asha"}])"},
        {"without a payload", "PlayerPaused", "", R"(42["PlayerPaused"])"},
        {"a text payload", "echo", R"("hi")", R"(42["echo","hi"])"},
        {"a number payload", "echo", "7", R"(42["echo",7])"},
        {"a list payload", "echo", "[0,12,-1,56]", R"(42["echo",[0,12,-1,56]])"},
        {"null payload", "echo", "null", R"(42["echo",null])"},
        {"quotes in the name", R"(say "hi")", "{}", R"(42["say \"hi\"",{}])"},
        {"backslash in the name", R"(a\b)", "{}", R"(42["a\\b",{}])"},
        {"control characters in the name", "tab\there\nnewline", "{}", R"(42["tab\there\nnewline",{}])"},
        {"non-ASCII name", "لودو🎲é", R"({"k":"日本"})", R"(42["لودو🎲é",{"k":"日本"}])"},
        {"empty name", "", "1", R"(42["",1])"},
        {"keys kept in their order", "e", R"({"z":"1","a":"2","m":"3"})", R"(42["e",{"z":"1","a":"2","m":"3"}])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(event_frame(c.event, c.payload), c.frame) << c.name;
        // Parsing starts from the expected text rather than the built one, so a fault in building
        // cannot hide one in reading.
        Frame frame = parse_frame(c.frame);
        EXPECT_EQ(frame.kind, Kind::event) << c.name;
        EXPECT_EQ(frame.name, c.event) << c.name;
        EXPECT_EQ(frame.payload, c.payload) << c.name;
    }
}

// Fields a row leaves out stay empty and are still compared, so a plain ping must also yield no
// name, payload or sid.
struct FrameCase {
    const char* name;
    std::string text;
    Kind kind;
    std::string event = {};
    std::string payload = {};
    std::string sid = {};
};

TEST(SocketIOCodecFrames, Table) {
    // Digits between the type and the list are an ack id: "4217[" is an event with id 17. Only the
    // first argument becomes the payload. The nesting bound applies to the payload and not to the
    // event's own list, so a frame with kMaxNesting + 1 brackets in a row of levels still passes
    // here.
    const std::vector<FrameCase> cases = {
        {"ping", "2", Kind::ping},
        {"probe ping keeps its data", "2probe", Kind::ping, "", "probe"},
        {"pong", "3", Kind::pong},
        {"noop", "6", Kind::noop},
        {"engine close", "1", Kind::close},
        {"namespace accepted", R"(40{"sid":"wZX3oN0bSVIhsaknAAAI"})", Kind::connected, "", "", "wZX3oN0bSVIhsaknAAAI"},
        {"namespace accepted with a recovery id", R"(40{"sid":"s1","pid":"p1"})", Kind::connected, "", "", "s1"},
        {"namespace accepted, older form", "40", Kind::connected},
        {"default namespace written out", R"(40/,{"sid":"s2"})", Kind::connected, "", "", "s2"},
        {"namespace refused", R"(44{"message":"Invalid namespace"})", Kind::connect_error, "", R"({"message":"Invalid namespace"})"},
        {"server ended the namespace", "41", Kind::disconnected},
        {"event with blanks", "42[ \"turn\" , { \"a\" : \"1\" } ]", Kind::event, "turn", R"({"a":"1"})"},
        {"event: only the first argument", R"(42["e",{"a":"1"},"second",3])", Kind::event, "e", R"({"a":"1"})"},
        {"event asking for an ack", R"(4217["e","x"])", Kind::event, "e", R"("x")"},
        {"event in the default namespace written out", R"(42/,["e"])", Kind::event, "e"},
        {"nested payload", R"(42["e",{"reply":{"roomName":"r1","list":[1,[2,{}]]}}])", Kind::event, "e",
         R"({"reply":{"roomName":"r1","list":[1,[2,{}]]}})"},
        {"escaped unicode comes back as UTF-8", R"(42["e","\u00e9\ud83c\udfb2"])", Kind::event, "e", "\"é🎲\""},
        {"payload nested to the bound", "42[\"e\"," + nested(kMaxNesting) + "]", Kind::event, "e", nested(kMaxNesting)},
    };
    for (const auto& c : cases) {
        Frame frame = parse_frame(c.text);
        // The kind is also printed by name, since the enum value alone would say little in a
        // failure message.
        EXPECT_EQ(frame.kind, c.kind) << c.name << ": " << platform::net::codec::to_string(frame.kind);
        EXPECT_EQ(frame.name, c.event) << c.name;
        EXPECT_EQ(frame.payload, c.payload) << c.name;
        EXPECT_EQ(frame.sid, c.sid) << c.name;
    }
}

TEST(SocketIOCodecFrames, MalformedOrForeignFramesAreNotEvents) {
    // Some rows are broken and others are well-formed but not handled, such as acks, binary events
    // and other namespaces; both get the same answer. The rows with a NUL pass their length, 8,
    // because the string would otherwise end at the NUL. In the connect answer the object counts
    // as a level, so kMaxNesting lists inside it are one too many. The million brackets must be
    // refused without a recursion that exhausts the stack.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"unknown engine type", "9hello"},
        {"upgrade", "5"},
        {"letters", "hello"},
        {"message without a packet", "4"},
        {"event without data", "42"},
        {"event with an empty list", "42[]"},
        {"event name a number", "42[1,2]"},
        {"event name null", "42[null]"},
        {"event data an object", R"(42{"name":"e"})"},
        {"event data a string", R"(42"e")"},
        {"list not closed", R"(42["e",{"a":1})"},
        {"trailing garbage", R"(42["e"]x)"},
        {"two values", R"(42["e"]["f"])"},
        {"bad escape", R"(42["e\q"])"},
        {"lone surrogate", R"(42["e","\ud800"])"},
        {"invalid UTF-8", "42[\"e\xff\xfe\"]"},
        {"overlong UTF-8", "42[\"\xc0\xaf\"]"},
        {"NUL in the text", std::string("42[\"e\0\"]", 8)},
        {"NUL after the list", std::string("42[\"e\"]\0", 8)},
        {"comment", R"(42["e" /* x */])"},
        {"trailing comma", R"(42["e",])"},
        {"number out of range", R"(42["e",1e999])"},
        {"NaN", R"(42["e",NaN])"},
        {"other namespace event", R"(42/admin,["e","x"])"},
        {"other namespace connect", R"(40/admin,{"sid":"s"})"},
        {"other namespace disconnect", "41/admin,"},
        {"namespace without its comma", "42/admin"},
        {"disconnect with data", "41x"},
        {"ack", R"(431["e"])"},
        {"binary event", R"(451-["e",{"_placeholder":true,"num":0}])"},
        {"binary ack", R"(461-1[{"_placeholder":true,"num":0}])"},
        {"connect answer not an object", R"(40["sid"])"},
        {"connect answer without sid", R"(40{"id":"s"})"},
        {"connect answer sid not text", R"(40{"sid":1})"},
        {"connect error not JSON", "44oops"},
        {"unknown socket.io type", "47[]"},
        {"engine close with data", "1x"},
        {"noop with data", "6x"},
        {"open without sid", R"(0{"pingInterval":1,"pingTimeout":1})"},
        {"payload too deep by one", "42[\"e\"," + nested(kMaxNesting + 1) + "]"},
        {"connect answer too deep", "40{\"sid\":\"s\",\"x\":" + nested(kMaxNesting) + "}"},
        {"deep objects", "42[\"e\"," + std::string(100, '{') + "]"},
        {"a million brackets", "42" + std::string(1000000, '[')},
        {"deep inside an ack id", "4299" + nested(5000)},
    };
    for (const auto& [name, text] : cases) {
        Frame frame = parse_frame(text);
        EXPECT_EQ(frame.kind, Kind::not_an_event) << name << ": " << platform::net::codec::to_string(frame.kind);
        // Nothing read before the fault may be left behind: in the row with trailing garbage the
        // name "e" is complete, yet it must not be handed on.
        EXPECT_TRUE(frame.name.empty()) << name;
        EXPECT_TRUE(frame.payload.empty()) << name;
    }
}

TEST(SocketIOCodecJson, NestingCountsBracketsOutsideStringsOnly) {
    // What counts is how many brackets are open at once, not how many there are:
    // "[[1],[2],{"a":3}]" opens four but never more than two together. In the escaped backslash
    // row the string ends after the two backslashes, so the lists that follow count and reach
    // three; taking that quote as escaped would hide them and give one.
    const std::vector<std::tuple<const char*, std::string, int, bool>> cases = {
        {"flat", "1", 0, true},
        {"one list", "[1]", 1, true},
        {"one list, bound zero", "[1]", 0, false},
        {"siblings do not add up", "[[1],[2],{\"a\":3}]", 2, true},
        {"objects count too", "{\"a\":{\"b\":{}}}", 2, false},
        {"brackets in a string", "[\"[[[[{{{{\"]", 1, true},
        {"escaped quote keeps the string open", R"(["\"[[["])", 1, true},
        {"escaped backslash closes it", R"(["\\",[[1]]])", 2, false},
        {"bound", nested(kMaxNesting), kMaxNesting, true},
        {"past the bound", nested(kMaxNesting + 1), kMaxNesting, false},
    };
    for (const auto& [name, text, depth, expected] : cases) EXPECT_EQ(nesting_within(text, depth), expected) << name;
}

// This is the rule for what may be sent as a payload: exactly one JSON value within the nesting
// bound.
TEST(SocketIOCodecJson, IsJsonTakesOneValueWithinTheBound) {
    EXPECT_TRUE(is_json(R"({"a":"1"})"));
    EXPECT_TRUE(is_json(R"("text")"));
    EXPECT_TRUE(is_json(nested(kMaxNesting)));
    EXPECT_FALSE(is_json(nested(kMaxNesting + 1)));
    // Empty text is not a JSON value. An event may still have an empty payload, meaning no
    // argument, so callers have to allow for that case themselves.
    EXPECT_FALSE(is_json(""));
    EXPECT_FALSE(is_json(R"({"a":})"));
    // Two values in a row must fail as a whole, not pass on the strength of the first.
    EXPECT_FALSE(is_json(R"({"a":"1"} {"b":"2"})"));
    EXPECT_FALSE(is_json("{'a':'1'}"));
}

// As with the open packets, an empty `expected` means the address is refused.
struct UrlCase {
    const char* name;
    std::string url;
    std::optional<Address> expected;
};

TEST(SocketIOCodecUrl, Table) {
    const std::vector<UrlCase> cases = {
        {"the game's form", "ws://127.0.0.1:10088/socket.io/?EIO=4&transport=websocket",
         Address{"127.0.0.1", "10088", "/socket.io/?EIO=4&transport=websocket"}},
        {"a name", "ws://localhost:12062/socket.io/", Address{"localhost", "12062", "/socket.io/"}},
        {"no path", "ws://example.test:8080", Address{"example.test", "8080", "/"}},
        {"query straight after the port", "ws://h:1?x=1", Address{"h", "1", "/?x=1"}},
        {"no port", "ws://h/socket.io/", Address{"h", "80", "/socket.io/"}},
        {"IPv6", "ws://[::1]:10088/socket.io/", Address{"::1", "10088", "/socket.io/"}},
        {"IPv6 without a port", "ws://[::1]/", Address{"::1", "80", "/"}},
        {"highest port", "ws://h:65535/", Address{"h", "65535", "/"}},
        {"port zero", "ws://h:0/", std::nullopt},
        {"port too high", "ws://h:65536/", std::nullopt},
        {"port with letters", "ws://h:80a/", std::nullopt},
        {"port too long", "ws://h:000080/", std::nullopt},
        {"empty port", "ws://h:/", std::nullopt},
        {"empty host", "ws://:80/", std::nullopt},
        {"nothing after the scheme", "ws://", std::nullopt},
        {"IPv6 not closed", "ws://[::1:80/", std::nullopt},
        {"IPv6 with junk after", "ws://[::1]x/", std::nullopt},
        {"secure scheme", "wss://h:443/", std::nullopt},
        {"http", "http://h:80/", std::nullopt},
        {"upper-case scheme", "WS://h:80/", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = parse_url(c.url);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got) continue;
        EXPECT_EQ(got->host, c.expected->host) << c.name;
        // The port is kept as text, so "80" filled in by default compares equal to one written in
        // the address.
        EXPECT_EQ(got->port, c.expected->port) << c.name;
        EXPECT_EQ(got->target, c.expected->target) << c.name;
    }
}

// Frames as the server sends them, cut, spliced and flipped at random. A
// reading that says "event" must hand on a name and payload that build the
// same event again; nothing may crash or hang.
TEST(SocketIOCodecMutation, RandomFramesNeverCrashAndEventsReadBackTheSame) {
    // Frames that are not events are included because splicing can turn them into events, or put
    // their parts inside one.
    const std::vector<std::string> seeds = {
        R"(0{"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})",
        R"(40{"sid":"wZX3oN0bSVIhsaknAAAI"})",
        R"(44{"message":"Invalid namespace"})",
        R"(42["joined_game",{"reply":{"roomName":"r12","color":"2","list":"[0,12,-1,56]"}}])",
        R"(42["connected"])",
        R"(4217["e",{"a":[1,2.5e3,true,false,null,"\u00e9\"\\"]}])",
        R"(42/,["e","لودو🎲"])",
        R"(451-["e",{"_placeholder":true,"num":0}])",
        "2", "3", "41", "1", "6", "2probe",
    };
    // Mostly characters with a meaning in JSON, so that many edits stay close to valid text. The
    // high bytes are drawn one at a time and so tend to leave broken UTF-8; \xff never occurs in
    // valid UTF-8.
    const std::string alphabet = "[]{}\",:\\/0123456789-+.eEtruefalsn \t\n\x01\x7f\xc3\xa9\xf0\x9f\x8e\xb2\xff";
    // The fixed seed repeats the same run with a given standard library. Distributions may be
    // implemented differently elsewhere, so the exact texts can vary between platforms.
    std::mt19937 gen(20240601);
    // Returns an index from 0 to n - 1. `n` must not be 0, because n - 1 would wrap round to the
    // largest value; the empty checks below are there for that reason.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen); };
    int events = 0;
    for (int round = 0; round < 100000; ++round) {
        std::string text = seeds[pick(seeds.size())];
        const int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length. Inserting and resizing accept that, but the edits
            // that touch an existing character must first check that `at` is inside the text.
            const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
            switch (pick(7)) {
                case 0: if (!text.empty() && at < text.size()) text[at] = alphabet[pick(alphabet.size())]; break;
                case 1: text.insert(at, 1, alphabet[pick(alphabet.size())]); break;
                // Removes one to eight characters; erase stops at the end of the text if fewer are
                // left.
                case 2: if (at < text.size()) text.erase(at, 1 + pick(8)); break;
                // `at` is never beyond the length, so this only cuts the text short, possibly to
                // nothing.
                case 3: text.resize(at); break;
                case 4: {
                    const std::string& other = seeds[pick(seeds.size())];
                    // Takes the tail of another seed from a random position. The position is
                    // always inside it, so at least one character is inserted.
                    text.insert(at, other.substr(pick(other.size())));
                    break;
                }
                // Indexing the two-character literal chooses the bracket, and up to 199 copies of
                // it go in at once to try deep nesting.
                case 5: text.insert(at, std::string(pick(200), "[{"[pick(2)])); break;
                // Covers all 256 byte values, including NUL, which the alphabet does not contain.
                case 6: if (!text.empty() && at < text.size()) text[at] = static_cast<char>(pick(256)); break;
            }
        }
        Frame frame = parse_frame(text);
        // For texts that are not events, getting this far without a crash or a hang is the whole
        // check.
        if (frame.kind != Kind::event) continue;
        ++events;
        // An empty payload means the event had no argument. It has to be allowed separately
        // because is_json refuses empty text.
        ASSERT_TRUE(frame.payload.empty() || is_json(frame.payload)) << text;
        // The second reading is compared with the first and not with `text`, since rebuilding
        // drops blanks, ack ids and further arguments: 4217["e","x"] comes back as 42["e","x"].
        Frame again = parse_frame(event_frame(frame.name, frame.payload));
        ASSERT_EQ(again.kind, Kind::event) << text;
        ASSERT_EQ(again.name, frame.name) << text;
        ASSERT_EQ(again.payload, frame.payload) << text;
    }
    // The mutations must leave enough events standing for the check above to mean something.
    EXPECT_GT(events, 1000);
}

}  // namespace
