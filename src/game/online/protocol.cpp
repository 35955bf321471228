/*
 * Builds the client's outgoing events and reads the server's incoming ones. Each builder turns its
 * arguments into text and returns an event name with an ordered JSON object, which text() later
 * serialises. Incoming text is parsed once, when a ServerEvent is constructed, and its readers
 * then look fields up in that document. The integer readers first fetch the field as text and pass
 * it to parse_int, so a number and a string of digits read alike. Failure is an empty optional or
 * an empty list, so callers must test before use.
 */
#include "game/online/protocol.h"

#include <cctype>
#include <charconv>

namespace online {

using nlohmann::ordered_json;

// Compact text on one line. The replace handler matters because names come from players: with the
// library's default handler, invalid UTF-8 would make dump throw.
std::string Outgoing::text() const { return payload.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

std::string bool_text(bool value) { return value ? "True" : "False"; }

namespace payload {

namespace {

std::string num(int v) { return std::to_string(v); }

// Keys in the order given, each value a string.
Outgoing make(std::string name, std::initializer_list<std::pair<const char*, std::string>> fields) {
    // Starts from an empty object, so an event without fields goes out as {} and not as null. The
    // ordered type keeps insertion order, where the library's plain json type would sort the keys.
    Outgoing out{std::move(name), ordered_json::object()};
    for (const auto& [key, value] : fields) out.payload[key] = value;
    return out;
}

}  // namespace

Outgoing join_public(int avatarid, const std::string& name, const std::string& uniquedId, int color,
                     const std::string& fbImg_id) {
    return make("joinrequest",
                {{"avatarid", num(avatarid)}, {"name", name}, {"uniquedId", uniquedId}, {"color", num(color)},
                 {"fbImg_id", fbImg_id}});
}

Outgoing join_private(const std::string& Pvtroomid, const std::string& uniquedId, int color, const std::string& name,
                      int avatarid, const std::string& fbImg_id) {
    // Shares the event name "joinrequest" with join_public; the "Pvtroomid" key is what tells the
    // two apart.
    return make("joinrequest", {{"Pvtroomid", Pvtroomid},
                                {"uniquedId", uniquedId},
                                {"color", num(color)},
                                {"name", name},
                                {"avatarid", num(avatarid)},
                                {"fbImg_id", fbImg_id}});
}

Outgoing created_room(const std::string& Pvtroomid, const std::string& name, const std::string& uniquedId, int color,
                      int avatarid, const std::string& fbImg_id) {
    return make("createdRoomid", {{"Pvtroomid", Pvtroomid},
                                  {"name", name},
                                  {"uniquedId", uniquedId},
                                  {"color", num(color)},
                                  {"avatarid", num(avatarid)},
                                  {"fbImg_id", fbImg_id}});
}

Outgoing check_room_exists(const std::string& Pvtroomid) { return make("CheckRoomExists", {{"Pvtroomid", Pvtroomid}}); }

Outgoing room_created_asked_to_start(const std::string& roomno) {
    return make("roomcreatedaskedtostart", {{"roomno", roomno}});
}

Outgoing added_to_room(board::Seat seat, int avatar, const std::string& name, const std::string& uniquedId) {
    // The colour goes into the event name and two of the keys: red sends "redaddedtoroom" with
    // "redselectedtrigger", "redName" and "uniquedId".
    const std::string colour = board::colour(seat).name;
    // Green's avatar key is spelled as the server knows it.
    const std::string avatar_key = colour + (seat == board::Seat::green ? "selectedtigger" : "selectedtrigger");
    Outgoing out{colour + "addedtoroom", ordered_json::object()};
    out.payload[avatar_key] = num(avatar);
    out.payload[colour + "Name"] = name;
    out.payload["uniquedId"] = uniquedId;
    return out;
}

Outgoing shuffle_dice_trigger(int diceNumber, const std::string& roomName, int color,
                              std::optional<bool> turn_change) {
    Outgoing out = make("shuffledicetrigger", {{"diceNumber", num(diceNumber)}, {"roomName", roomName}, {"color", num(color)}});
    // Sent as "1" or "0", not as the "True" and "False" that the turn_change event uses for its
    // booleans. It is added last, so leaving it out does not disturb the order of the other keys.
    if (turn_change) out.payload["turn_change"] = *turn_change ? "1" : "0";
    return out;
}

Outgoing moving_coin(const std::string& roomName, int coin_no, int current_position, int final_position, int color) {
    return make("moving_coin", {{"roomName", roomName},
                                {"coin_no", num(coin_no)},
                                {"current_position", num(current_position)},
                                {"final_position", num(final_position)},
                                {"color", num(color)}});
}

Outgoing crossing(const std::string& roomName, int cut_id, int coin_no, int color) {
    return make("crossing",
                {{"roomName", roomName}, {"cut_id", num(cut_id)}, {"coin_no", num(coin_no)}, {"color", num(color)}});
}

Outgoing turn_change(bool isDiceNumSix, const std::string& roomName, int color, int number, int ld_number, bool win,
                     bool cut) {
    return make("turn_change", {{"isDiceNumSix", bool_text(isDiceNumSix)},
                                {"roomName", roomName},
                                {"color", num(color)},
                                {"number", num(number)},
                                {"ld_number", num(ld_number)},
                                {"win", bool_text(win)},
                                {"cut", bool_text(cut)}});
}

Outgoing final_winner(const std::string& roomName, int color) {
    return make("Final_winner", {{"roomName", roomName}, {"color", num(color)}});
}

Outgoing chat_details(const std::string& roomName, int playerid, int chatid) {
    return make("chatdetails", {{"roomName", roomName}, {"playerid", num(playerid)}, {"chatid", num(chatid)}});
}

Outgoing gift_details(const std::string& roomName, const std::string& giftto, int giftid) {
    return make("giftdetails", {{"roomName", roomName}, {"giftto", giftto}, {"giftid", num(giftid)}});
}

Outgoing reconnect(const std::string& roomName, int color, const std::string& uniquedId) {
    return make("reconnect", {{"roomName", roomName}, {"color", num(color)}, {"uniquedId", uniquedId}});
}

Outgoing player_lefted(const std::string& roomName, int color) {
    return make("PlayerLefted", {{"roomName", roomName}, {"color", num(color)}});
}

Outgoing player_paused(const std::string& roomName, int color) {
    return make("PlayerPaused", {{"roomName", roomName}, {"color", num(color)}});
}

Outgoing player_resumed(const std::string& roomName, int color) {
    return make("PlayerResumed", {{"roomName", roomName}, {"color", num(color)}});
}

}  // namespace payload

std::optional<int> parse_int(std::string_view text) {
    // The cast is needed because isspace is undefined for a negative char, which a byte of
    // non-ASCII text can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so a plus is removed by hand. "+7" gives 7, while
    // "+-7" is refused here, since the rest would otherwise read as -7. A lone "+" leaves empty
    // text and gives nothing.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed. "2147483648" sets the error because it exceeds a 32-bit int; "3.5"
    // sets none, but parsing stops at the point, short of the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Appends without clearing, so a caller that wants just this list passes an empty one. In "[5,-1]"
// the pieces are "", "5", "-1" and "", which appends 5 and -1. A bad piece closes the gap instead
// of leaving a place, so callers should check the count.
void parse_list(const std::string& text, std::vector<int>& list) {
    std::size_t begin = 0;
    // Runs one past the last character so that the end of the text closes a piece too; "5,6"
    // without brackets still yields the 6.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != '[' && text[i] != ']') continue;
        if (auto v = parse_int(std::string_view(text).substr(begin, i - begin))) list.push_back(*v);
        begin = i + 1;
    }
}

namespace {

// An integer 4 becomes "4", but 4.0 becomes "4.0", which parse_int then refuses: the integer
// readers take no floating-point number, even a whole one.
std::optional<std::string> number_text(const ordered_json& v) {
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) return v.dump();
    return std::nullopt;
}

}  // namespace

// The document is parsed from the member text_, as the parameter has been moved from by then; this
// relies on text_ being declared before doc_. With exceptions off, malformed text gives a
// discarded value, which is no object, so every field reads as absent.
ServerEvent::ServerEvent(std::string name, std::string text)
    : name_(std::move(name)), text_(std::move(text)), doc_(ordered_json::parse(text_, nullptr, false)) {}

std::optional<std::string> ServerEvent::flat(const std::string& key) const {
    if (!doc_.is_object()) return std::nullopt;
    auto it = doc_.find(key);
    if (it == doc_.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return bool_text(it->get<bool>());
    return number_text(*it);
}

// Accepts 3 and "3" alike. A boolean gives nothing, as its text "True" or "False" is no integer.
std::optional<int> ServerEvent::flat_int(const std::string& key) const {
    const auto t = flat(key);
    return t ? parse_int(*t) : std::nullopt;
}

// Looks one level down, inside the "reply" object, and never falls back to a top-level field of
// the same name. Unlike flat, it does not read booleans.
std::optional<std::string> ServerEvent::reply(const std::string& key) const {
    if (!doc_.is_object()) return std::nullopt;
    auto r = doc_.find("reply");
    if (r == doc_.end() || !r->is_object()) return std::nullopt;
    auto it = r->find(key);
    if (it == r->end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    return number_text(*it);
}

std::optional<int> ServerEvent::reply_int(const std::string& key) const {
    const auto t = reply(key);
    return t ? parse_int(*t) : std::nullopt;
}

std::vector<std::string> ServerEvent::text_leaves() const {
    std::vector<std::string> out;
    // A payload nested deeper than any the server sends is not followed
    // down, so no payload can exhaust the stack.
    constexpr int kDepth = 32;
    // The lambda receives itself as self, because a variable declared with auto cannot be used in
    // its own initialiser. Children are visited as values, so object keys are not collected, nor
    // are numbers.
    const auto walk = [&](const auto& self, const ordered_json& v, int depth) -> void {
        if (v.is_string()) {
            out.push_back(v.get<std::string>());
        } else if (v.is_structured() && depth < kDepth) {
            for (const auto& child : v) self(self, child, depth + 1);
        }
    };
    // Text that did not parse gives an empty list.
    if (!doc_.is_discarded()) walk(walk, doc_, 0);
    return out;
}

}  // namespace online
