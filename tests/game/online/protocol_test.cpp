// The game channel's protocol: the exact text of every outgoing payload and
// the three readings of incoming ones, with the malformed values the server
// might send.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/online/protocol.h"

namespace {

using online::Outgoing;
using online::ServerEvent;
namespace payload = online::payload;

// Each case pairs a built payload with its event name and the exact text it must produce.
// Comparing text rather than parsed JSON makes key order part of the check: two objects with equal
// members in a different order would still fail here. The keys are compared letter for letter too,
// so green's `greenselectedtigger` must keep that spelling, which differs from the form the other
// three seats use.
TEST(OutgoingPayloads, EveryEventInTheProtocolsKeyOrderAllValuesText) {
    // A name with quotes, a backslash and letters beyond ASCII, as a player may type it.
    const std::string name = "Ra\"vi \\ Ünal 李";
    const std::string json_name = R"(Ra\"vi \\ Ünal 李)";
    struct Case {
        Outgoing out;
        const char* event;
        std::string text;
    };
    // Edge values sit beside ordinary ones: empty strings and zeros must still be written, not
    // left out. The one key that may vanish is `turn_change` of the dice trigger: true gives "1",
    // false gives "0", and nullopt drops the key. Flags in the turn change payload are the words
    // "True" and "False" instead, so the two styles must not be merged.
    const Case cases[] = {
        {payload::join_public(7, name, "uid-1", 2, "fb9"), "joinrequest",
         R"({"avatarid":"7","name":")" + json_name + R"(","uniquedId":"uid-1","color":"2","fbImg_id":"fb9"})"},
        {payload::join_public(0, "", "", 0, ""), "joinrequest",
         R"({"avatarid":"0","name":"","uniquedId":"","color":"0","fbImg_id":""})"},
        {payload::join_private("K7Q2Z", "uid-1", 1, name, 3, ""), "joinrequest",
         R"({"Pvtroomid":"K7Q2Z","uniquedId":"uid-1","color":"1","name":")" + json_name +
             R"(","avatarid":"3","fbImg_id":""})"},
        {payload::created_room("K7Q2Z", name, "uid-1", 0, 9, "fb9"), "createdRoomid",
         R"({"Pvtroomid":"K7Q2Z","name":")" + json_name + R"(","uniquedId":"uid-1","color":"0","avatarid":"9","fbImg_id":"fb9"})"},
        {payload::check_room_exists("K7Q2Z"), "CheckRoomExists", R"({"Pvtroomid":"K7Q2Z"})"},
        {payload::room_created_asked_to_start("K7Q2Z"), "roomcreatedaskedtostart", R"({"roomno":"K7Q2Z"})"},
        {payload::added_to_room(board::Seat::red, 5, name, "u"), "redaddedtoroom",
         R"({"redselectedtrigger":"5","redName":")" + json_name + R"(","uniquedId":"u"})"},
        {payload::added_to_room(board::Seat::green, 1, "G", "u"), "greenaddedtoroom",
         R"({"greenselectedtigger":"1","greenName":"G","uniquedId":"u"})"},
        {payload::added_to_room(board::Seat::yellow, 2, "Y", "u"), "yellowaddedtoroom",
         R"({"yellowselectedtrigger":"2","yellowName":"Y","uniquedId":"u"})"},
        {payload::added_to_room(board::Seat::blue, 8, "B", "u"), "blueaddedtoroom",
         R"({"blueselectedtrigger":"8","blueName":"B","uniquedId":"u"})"},
        {payload::shuffle_dice_trigger(4, "room 1", 3, true), "shuffledicetrigger",
         R"({"diceNumber":"4","roomName":"room 1","color":"3","turn_change":"1"})"},
        {payload::shuffle_dice_trigger(6, "r", 0, false), "shuffledicetrigger",
         R"({"diceNumber":"6","roomName":"r","color":"0","turn_change":"0"})"},
        {payload::shuffle_dice_trigger(2, "", 1, std::nullopt), "shuffledicetrigger",
         R"({"diceNumber":"2","roomName":"","color":"1"})"},
        {payload::moving_coin("r", 1, 0, 0, 2), "moving_coin",
         R"({"roomName":"r","coin_no":"1","current_position":"0","final_position":"0","color":"2"})"},
        {payload::moving_coin("r", 4, 51, 56, 3), "moving_coin",
         R"({"roomName":"r","coin_no":"4","current_position":"51","final_position":"56","color":"3"})"},
        {payload::crossing("r", 0, 3, 1), "crossing", R"({"roomName":"r","cut_id":"0","coin_no":"3","color":"1"})"},
        {payload::turn_change(false, "r", 0, 0, 5, false, false), "turn_change",
         R"({"isDiceNumSix":"False","roomName":"r","color":"0","number":"0","ld_number":"5","win":"False","cut":"False"})"},
        {payload::turn_change(true, "r", 2, 6, 0, true, true), "turn_change",
         R"({"isDiceNumSix":"True","roomName":"r","color":"2","number":"6","ld_number":"0","win":"True","cut":"True"})"},
        {payload::final_winner("r", 1), "Final_winner", R"({"roomName":"r","color":"1"})"},
        {payload::chat_details("r", 2, 18), "chatdetails", R"({"roomName":"r","playerid":"2","chatid":"18"})"},
        {payload::gift_details("r", "redtoblue", 8), "giftdetails",
         R"({"roomName":"r","giftto":"redtoblue","giftid":"8"})"},
        {payload::reconnect("r", 3, "uid-1"), "reconnect", R"({"roomName":"r","color":"3","uniquedId":"uid-1"})"},
        {payload::player_lefted("", 0), "PlayerLefted", R"({"roomName":"","color":"0"})"},
        {payload::player_paused("r", 1), "PlayerPaused", R"({"roomName":"r","color":"1"})"},
        {payload::player_resumed("r", 1), "PlayerResumed", R"({"roomName":"r","color":"1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.out.name, c.event);
        EXPECT_EQ(c.out.text(), c.text);
        // Numbers travel as text, so avatar 7 must be the JSON string "7". Checking the payload
        // object itself names the offending key on failure, where the text comparison shows only
        // two long strings.
        for (const auto& [key, value] : c.out.payload.items()) EXPECT_TRUE(value.is_string()) << key;
    }
}

// The bytes 0xFF and 0xFE can't occur in UTF-8, and the JSON library's default dump throws on such
// input. Here each bad byte must become one replacement character, so the two bytes after "Ravi"
// give two of them, and the rest of the payload is unchanged.
TEST(OutgoingPayloads, TextThatIsNotUtf8IsReplacedNeverThrown) {
    Outgoing out = payload::join_public(1, std::string("Ravi\xff\xfe"), "u", 0, "");
    // Declared outside the macro so that the text made inside the no-throw check is still there to
    // compare.
    std::string text;
    EXPECT_NO_THROW(text = out.text());
    EXPECT_EQ(text, R"({"avatarid":"1","name":"Ravi��","uniquedId":"u","color":"0","fbImg_id":""})");
}

// The flat readings look at the top level of the payload, the reply readings inside its `reply`
// object. Whatever can't be read gives nullopt, so a caller sees no difference between a missing
// field, a wrong type and a payload that is not JSON. Booleans set the two apart: flat returns
// "True" or "False", while reply refuses them.
TEST(IncomingPayloads, TheThreeReadingsAndWhatTheyRefuse) {
    struct Case {
        const char* what;
        const char* payload;
        // Selects the method under test and with it the expected member that counts: `text` for
        // flat and reply, `number` for the two integer readings. The other member stays nullopt
        // and is not compared.
        enum Reading { flat, flat_int, reply, reply_int } reading;
        const char* key;
        std::optional<std::string> text;  // the reading's text, for flat and reply
        std::optional<int> number;        // for flat_int and reply_int
    };
    using std::nullopt;
    // Integer readings refuse rather than adjust: 5.5 is not rounded and 99999999999 is not cut
    // down to an int. A number read as text keeps its digits, so 3 gives "3". An array sent for
    // `ColorArray` is refused, but the same characters inside a JSON string come back whole, in
    // the form `parse_list` takes.
    const Case cases[] = {
        {"a reply integer as a JSON number", R"({"reply":{"diceNumber":5}})", Case::reply_int, "diceNumber", nullopt, 5},
        {"a reply integer as text", R"({"reply":{"diceNumber":"5"}})", Case::reply_int, "diceNumber", nullopt, 5},
        {"a reply integer with blanks", R"({"reply":{"diceNumber":" 5 "}})", Case::reply_int, "diceNumber", nullopt, 5},
        {"a reply number as its text", R"({"reply":{"turn_id":3}})", Case::reply, "turn_id", "3", nullopt},
        {"a reply fraction is no integer", R"({"reply":{"diceNumber":5.5}})", Case::reply_int, "diceNumber", nullopt,
         nullopt},
        {"a reply text that is no number", R"({"reply":{"diceNumber":"five"}})", Case::reply_int, "diceNumber",
         nullopt, nullopt},
        {"a reply integer beyond int", R"({"reply":{"diceNumber":99999999999}})", Case::reply_int, "diceNumber",
         nullopt, nullopt},
        {"a reply boolean is not read", R"({"reply":{"diceNumber":true}})", Case::reply, "diceNumber", nullopt, nullopt},
        {"a reply array is not read", R"({"reply":{"diceNumber":[5]}})", Case::reply, "diceNumber", nullopt, nullopt},
        {"no reply object", R"({"diceNumber":5})", Case::reply_int, "diceNumber", nullopt, nullopt},
        {"a reply that is text", R"({"reply":"{\"diceNumber\":5}"})", Case::reply_int, "diceNumber", nullopt, nullopt},
        {"a flat text", R"({"ok_joined":"K7Q2Z"})", Case::flat, "ok_joined", "K7Q2Z", nullopt},
        {"a flat number as its text", R"({"playerid":3})", Case::flat, "playerid", "3", nullopt},
        {"a flat boolean as True", R"({"foundRoom":true})", Case::flat, "foundRoom", "True", nullopt},
        {"a flat boolean as False", R"({"foundRoom":false})", Case::flat, "foundRoom", "False", nullopt},
        {"ColorArray sent as a JSON array is not read", R"({"ColorArray":[1,0,1,0]})", Case::flat, "ColorArray",
         nullopt, nullopt},
        {"ColorArray sent as text", R"({"ColorArray":"[1,0,1,0]"})", Case::flat, "ColorArray", "[1,0,1,0]", nullopt},
        {"a flat object is not read", R"({"red":{"a":1}})", Case::flat, "red", nullopt, nullopt},
        {"a flat null is not read", R"({"red":null})", Case::flat, "red", nullopt, nullopt},
        {"a flat integer from text", R"({"playerid":"4"})", Case::flat_int, "playerid", nullopt, 4},
        {"a negative flat integer", R"({"new_turn_id":"-1"})", Case::flat_int, "new_turn_id", nullopt, -1},
        {"a missing field", R"({"other":"1"})", Case::flat, "playerid", nullopt, nullopt},
        {"a payload that is an array", R"(["playerid","1"])", Case::flat, "playerid", nullopt, nullopt},
        {"a payload that is text", R"("playerid")", Case::flat, "playerid", nullopt, nullopt},
        {"no payload at all", "", Case::reply_int, "diceNumber", nullopt, nullopt},
        {"a payload that is no JSON", R"({"reply":{"diceNumber":5)", Case::reply_int, "diceNumber", nullopt, nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The event is built from broken and empty payloads as well, so construction must not
        // throw; an exception here would end the test at that case.
        const ServerEvent e("event", c.payload);
        // Both sides are optionals, and nullopt equals only nullopt. A case that expects a refusal
        // therefore fails if any value comes back, even an empty string or 0.
        switch (c.reading) {
            case Case::flat: EXPECT_EQ(e.flat(c.key), c.text); break;
            case Case::flat_int: EXPECT_EQ(e.flat_int(c.key), c.number); break;
            case Case::reply: EXPECT_EQ(e.reply(c.key), c.text); break;
            case Case::reply_int: EXPECT_EQ(e.reply_int(c.key), c.number); break;
        }
    }
}

// Only string values count as leaves: the keys, the 1, the null and the true are passed over. The
// walk finishes the array under "b", including the object within it, before it goes on, which is
// why "greenUID:u-2" comes ahead of "x".
TEST(IncomingPayloads, TextLeavesInDocumentOrderAtAnyDepth) {
    const ServerEvent e("avatardetails",
                        R"({"a":"redName:Asha","b":[1,"redavatarid3",{"c":"greenUID:u-2","d":null}],"e":true,"f":"x"})");
    EXPECT_EQ(e.text_leaves(), (std::vector<std::string>{"redName:Asha", "redavatarid3", "greenUID:u-2", "x"}));
    // A payload that can't be parsed has no leaves; the caller gets an empty list, not an
    // exception.
    EXPECT_TRUE(ServerEvent("avatardetails", "not json").text_leaves().empty());
    // Nested deeper than any real payload: read as far as it is followed, and no further.
    std::string deep = std::string(100000, '[') + "\"leaf\"" + std::string(100000, ']');
    // The text holds 100000 arrays inside one another. An unbounded recursive walk could exhaust
    // the stack, which is no exception and would end the whole test process. The returned leaves
    // are deliberately left unchecked, so the depth limit can change without touching this test.
    EXPECT_NO_THROW(ServerEvent("avatardetails", deep).text_leaves());
}

// Text is split at commas, brackets are optional, and a piece that is no integer is dropped
// without a zero in its place. Later values then move forward: "[1,x,2,3.5,4]" gives 1, 2, 4, so
// the 2 sits at index 1 although it was the third piece. Code that reads by position must check
// the length first.
TEST(IncomingPayloads, ListsKeepEveryPieceThatIsAnInteger) {
    struct Case {
        const char* text;
        std::vector<int> list;
    };
    // An integer too large for int is dropped like any other bad piece, so "[99999999999,5]"
    // leaves just 5. Blanks around a piece, a leading plus and doubled brackets are all accepted.
    const Case cases[] = {
        {"[0,12,-1,56]", {0, 12, -1, 56}},
        {"[ 3, 0 ,0,0]", {3, 0, 0, 0}},
        {"[0,0,0,0]", {0, 0, 0, 0}},
        {"[1,,2]", {1, 2}},
        {"[1,x,2,3.5,4]", {1, 2, 4}},
        {"1,2", {1, 2}},
        {"[[7]]", {7}},
        {"", {}},
        {"[]", {}},
        {"[99999999999,5]", {5}},
        {"[+5,-0]", {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> list{42};  // appended to, as the design's lists are
        online::parse_list(c.text, list);
        // Starts with the same 42, so a `parse_list` that cleared the vector before filling it
        // would fail, even for the empty texts.
        std::vector<int> want{42};
        want.insert(want.end(), c.list.begin(), c.list.end());
        EXPECT_EQ(list, want);
    }
}

// The whole text has to be one integer: "5a" and "5 5" are refused instead of yielding the leading
// 5. Leading zeros don't switch to octal, so "007" is 7, and a hexadecimal prefix is refused. One
// sign is allowed, two are not. The largest int is accepted, and one more gives nullopt rather
// than wrapping round.
TEST(IncomingPayloads, IntegersAreDecimalWithBlanksAround) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"5", 5},       {" 5\t", 5},      {"-1", -1},        {"+3", 3},          {"007", 7},
        {"", std::nullopt}, {" ", std::nullopt}, {"5a", std::nullopt}, {"0x5", std::nullopt}, {"5 5", std::nullopt},
        {"+-5", std::nullopt}, {"2147483647", std::numeric_limits<int>::max()}, {"2147483648", std::nullopt},
    };
    // The text is printed in quotes so that blanks and the empty string can be seen in a failure
    // message.
    for (const Case& c : cases) EXPECT_EQ(online::parse_int(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
