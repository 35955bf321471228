#pragma once
// The game channel's protocol as the client speaks it: one builder per
// outgoing event, with its keys in the protocol's order and every value a
// JSON string, and the three ways an incoming payload is read. Nothing here
// throws on what the server sends: a value that is missing, of the wrong
// kind or out of range reads as nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/colours.h"

namespace online {

struct Outgoing {
    std::string name;
    nlohmann::ordered_json payload;
    // The payload's text as it goes out (text that is not UTF-8 is replaced).
    std::string text() const;
};

// Booleans travel as "True" and "False".
std::string bool_text(bool value);

namespace payload {

Outgoing join_public(int avatarid, const std::string& name, const std::string& uniquedId, int color,
                     const std::string& fbImg_id);
Outgoing join_private(const std::string& Pvtroomid, const std::string& uniquedId, int color, const std::string& name,
                      int avatarid, const std::string& fbImg_id);
Outgoing created_room(const std::string& Pvtroomid, const std::string& name, const std::string& uniquedId, int color,
                      int avatarid, const std::string& fbImg_id);
Outgoing check_room_exists(const std::string& Pvtroomid);
Outgoing room_created_asked_to_start(const std::string& roomno);
// "redaddedtoroom" .. "blueaddedtoroom".
Outgoing added_to_room(board::Seat seat, int avatar, const std::string& name, const std::string& uniquedId);
// "turn_change" is left out when the turn's seat is not known.
Outgoing shuffle_dice_trigger(int diceNumber, const std::string& roomName, int color,
                              std::optional<bool> turn_change);
Outgoing moving_coin(const std::string& roomName, int coin_no, int current_position, int final_position, int color);
Outgoing crossing(const std::string& roomName, int cut_id, int coin_no, int color);
Outgoing turn_change(bool isDiceNumSix, const std::string& roomName, int color, int number, int ld_number, bool win,
                     bool cut);
Outgoing final_winner(const std::string& roomName, int color);
Outgoing chat_details(const std::string& roomName, int playerid, int chatid);
Outgoing gift_details(const std::string& roomName, const std::string& giftto, int giftid);
Outgoing reconnect(const std::string& roomName, int color, const std::string& uniquedId);
Outgoing player_lefted(const std::string& roomName, int color);
Outgoing player_paused(const std::string& roomName, int color);
Outgoing player_resumed(const std::string& roomName, int color);

}  // namespace payload

// A decimal integer, blanks around it allowed; nothing for anything else
// (a fraction, trailing letters, a value beyond int).
std::optional<int> parse_int(std::string_view text);

// A list as the protocol sends it, "[a,b,c,d]": split at every ",", "[" and
// "]", and every piece that is a decimal integer appended in order; the other
// pieces, the empty ones too, skipped.
void parse_list(const std::string& text, std::vector<int>& list);

// One incoming event and the three readings of its payload.
class ServerEvent {
public:
    ServerEvent(std::string name, std::string text);

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }

    // Flat fields: a top-level string as it is, a number as its decimal text,
    // a boolean as "True" or "False"; an array, object or null is not read.
    std::optional<std::string> flat(const std::string& key) const;
    std::optional<int> flat_int(const std::string& key) const;
    // Fields under "reply": a string or a number.
    std::optional<std::string> reply(const std::string& key) const;
    std::optional<int> reply_int(const std::string& key) const;
    // Every string of the payload at any depth, in document order.
    std::vector<std::string> text_leaves() const;

private:
    std::string name_, text_;
    nlohmann::ordered_json doc_;
};

}  // namespace online
