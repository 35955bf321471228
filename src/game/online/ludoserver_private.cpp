// The friends room as the online scene sees it: creating and joining, the
// colours taken, the joiner's colour choice, the seat the server gives, the
// room id shown, the room gone, the start by the creator and its countdown.
#include <cmath>
#include <string>

#include "game/board/PawnMove.h"
#include "game/board/movement.h"
#include "game/menu/ButtonScript.h"
#include "game/menu/menusetresolution.h"
#include "game/online/SocketIOComponent.h"
#include "game/online/ludoserver.h"
#include "game/online/ludoserver_parts.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/services/store.h"
#include "rules/online_numberings.h"
#include "rules/online_servers.h"

using namespace platform;
using namespace ludoserver_parts;
using online::ServerEvent;
namespace payload = online::payload;

namespace {

std::string device_id() { return Device::instance().unique_id(); }

// The own social id goes with a request only once the own picture is cached.
std::string own_picture_id() { return store().get_int("fbImgLocalSave") == 1 ? FacebookScript::player_id_info : ""; }

// Four entries, one per seat code; those the list leaves out read as `missing`.
std::array<int, 4> four(const std::vector<int>& list, int missing) {
    std::array<int, 4> out{missing, missing, missing, missing};
    // A list {1, 0} with missing 1 becomes {1, 0, 1, 1}; entries after the fourth are dropped.
    for (std::size_t i = 0; i < 4 && i < list.size(); ++i) out[i] = list[i];
    return out;
}

// The friends room's events mean nothing at a public table; the server sends them on its private ports only.
bool friends_only(bool friends_room, const char* handler) {
    if (!friends_room) log_info(std::string(handler) + ": not a friends room; ignored");
    return friends_room;
}

std::vector<int> colour_list(const ServerEvent& e) {
    std::vector<int> list;
    // Without a "ColorArray" the list stays empty, and four() then gives all the seats its missing
    // value.
    if (auto text = e.flat("ColorArray")) online::parse_list(*text, list);
    return list;
}

}  // namespace

// ---------------------------------------------------------------- the requests on "connected"

void ludoserver::create_and_join_private_room() {
    // These two keys are read back through friends_room_in_play, which is how
    // ok_joined_search_for_others recognises a friends room.
    store().set_int("frndsMode", 1);
    store().set_int("online_number_of_players", 4);
    menusetresolution::isPlayerSelectedPrivateRoom = 1;
    privateroomid = store().get_string("roomid");
    playerid = store().get_int("player_id");
    yourName = store().get_string("ownername");
    avatarselected = store().get_int("avatarselectedis");
    // The stored player id uses the private-room numbering, so it is turned into a seat code
    // before it is sent.
    emit(payload::created_room(privateroomid, yourName, device_id(), online::seat_code_of_private_id(playerid),
                               avatarselected, own_picture_id()));
    isSingleConnection = 1;
    // The in-game menu shares the id the friends type.
    if (ButtonScript* b = buttonscript.get())
        if (Text* label = b->roomid.get()) label->text = privateroomid;
    if (Button* start = startTheGameBtn.get()) {
        start->object().set_active(true);
        // Shown but not yet usable; refresh_start_button enables it once at least two seats are
        // filled.
        start->interactable = false;
    }
    // The name given here is the one the cancel_invoke calls use, so the two must stay the same.
    invoke_repeating("refresh_start_button", kStartButtonLook, kStartButtonLook, [this] { refresh_start_button(); });
}

void ludoserver::CheckPrivateRoomID_existing() {
    menusetresolution::isPlayerSelectedPrivateRoom = 1;
    privateroomid = store().get_string("roomid");
    // This only asks about the room. The join is sent later by join_private_room, once a colour
    // has been chosen.
    emit(payload::check_room_exists(privateroomid));
}

// ---------------------------------------------------------------- the joiner's check and colour

void ludoserver::RecieveRoomidAfterCheck(const ServerEvent& e) {
    if (leaving_ || !friends_only(friends_room(), "RecieveRoomidAfterCheck")) return;
    // A seat the list does not name is not offered.
    const std::array<int, 4> taken = four(colour_list(e), 1);
    const std::optional<int> found = e.flat_int("foundRoom");
    if (!found) log_info("RecieveRoomidAfterCheck: \"foundRoom\" is not a number; no room");
    // A missing or unreadable "foundRoom" counts as 0 and takes the same way out as a room that
    // does not exist.
    if (found.value_or(0) != 0) {
        // A repeated answer would open the colour popup again and reset its buttons, perhaps after
        // the player has already chosen.
        if (isSingleConnection == 1) {
            log_info("RecieveRoomidAfterCheck: the room was found already; ignored");
            return;
        }
        isSingleConnection = 1;
        // The buttons are indexed by seat code. A list {1, 0, 0} disables red, leaves green and
        // yellow open, and disables blue because its missing entry reads as 1.
        for (std::size_t k = 0; k < 4; ++k)
            if (Button* b = frnds_mode_color_button[k].get()) b->interactable = taken[k] != 1;
        // Stays off until joinColorSelection has accepted a colour.
        if (Button* ok = JoinOk_btn.get()) ok->interactable = false;
        show(colorSeletcionPopup, true);
        return;
    }
    friends_room_lost(kNoRoomSeconds);
}

void ludoserver::joinColorSelection(int color) {
    const auto seat = online::seat_of_private_id(color);
    if (!seat) {
        log_info("joinColorSelection: " + std::to_string(color) + " is no private-room seat id");
        return;
    }
    // The button state set by RecieveRoomidAfterCheck is the record of which colours are taken, so
    // it is tested again here before anything is stored.
    if (Button* b = frnds_mode_color_button[at(board::seat_index(*seat))].get(); b && !b->interactable) {
        log_info("joinColorSelection: that colour is taken");
        return;
    }
    for (const auto& tick : colorSelectionOKs) show(tick, false);
    playerid = color;
    store().set_int("player_id", color);
    // Two numberings are stored side by side: "player_id" has green as 1 and red as 2, while
    // "selected" has red as 1 and green as 2.
    store().set_int("selected", board::colour(*seat).colour_number);
    // The ticks follow the private-room ids and the buttons the seat codes. For green, id 1, the
    // tick is at index 0 and the button at index 1.
    show(colorSelectionOKs[at(color - 1)], true);
    if (Button* ok = JoinOk_btn.get()) ok->interactable = true;
}

void ludoserver::second_row(int player_id, const Ref<GameObject>& tick) {
    // The chosen tick is recognised by its address, so the argument has to be one of these four
    // members; a copy of the reference would leave all four hidden.
    for (const Ref<GameObject>* t : {&redselectedforfriendstick, &greenselectedforfriendstick,
                                     &yellowselectedforfriendstick, &blueselectedforfriendstick})
        show(*t, t == &tick);
    // Dereferenced without a check, so the id must be a valid private-room id; the four callers
    // below pass the constants 1 to 4.
    const board::Seat seat = *online::seat_of_private_id(player_id);
    playerid = player_id;
    store().set_int("player_id", player_id);
    store().set_int("selected", board::colour(seat).colour_number);
    lay_out(seat);
}

void ludoserver::green_selected_for_friends() { second_row(1, greenselectedforfriendstick); }
void ludoserver::red_selected_for_friends() { second_row(2, redselectedforfriendstick); }
void ludoserver::yellow_selected_for_friends() { second_row(3, yellowselectedforfriendstick); }
void ludoserver::blue_selected_for_friends() { second_row(4, blueselectedforfriendstick); }

void ludoserver::join_private_room() {
    // The choice is taken from the store, where both joinColorSelection and second_row put it.
    const int chosen = store().get_int("player_id");
    const auto seat = online::seat_of_private_id(chosen);
    if (!seat) {
        log_info("join_private_room: no colour chosen; no join");
        return;
    }
    if (leaving_) return;
    store().set_int("frndsMode", 1);
    store().set_int("isonline", 1);
    store().set_int("online_number_of_players", 4);
    playerid = chosen;
    lay_out(*seat);
    // One join per scene: the server seats a connection once.
    if (Button* ok = JoinOk_btn.get()) ok->interactable = false;
    show(colorSeletcionPopup, false);
    show(onlineplayersearchpanelimage, true);
    menusetresolution::isPlayerSelectedPrivateRoom = 1;
    privateroomid = store().get_string("roomid");
    yourName = store().get_string("ownername");
    avatarselected = store().get_int("avatarselectedis");
    // Sent last, when the layout, the stored mode and the name are in place.
    emit(payload::join_private(privateroomid, device_id(), online::seat_code_of_private_id(playerid), yourName,
                               avatarselected, own_picture_id()));
}

// ---------------------------------------------------------------- the server's answers

void ludoserver::apply_private_seat(int id) {
    // The id must be valid here, because the optional is not tested; selectplayerid has done that
    // before it calls.
    const board::Seat seat = *online::seat_of_private_id(id);
    lay_out(seat);
    if (Button* b = table[at(board::seat_index(seat))].ProfileDetailsButton.get()) b->interactable = false;
    playerid = id;
    store().set_int("player_id", id);
    store().set_int("selected", board::colour(seat).colour_number);
}

void ludoserver::selectplayerid(const ServerEvent& e) {
    if (!friends_only(friends_room(), "selectplayerid")) return;
    // Only the first valid answer sets the seat; a later one would lay the board out again for
    // another colour.
    if (playeridselected) {
        log_info("selectplayerid: the seat is applied already; ignored");
        return;
    }
    const std::optional<int> id = e.flat_int("playerid");
    if (!id || !online::seat_of_private_id(*id)) {
        log_info("selectplayerid: \"playerid\" is no private-room seat id; ignored");
        return;
    }
    // Set after the id has been checked, so an unreadable event does not use up the one seat
    // assignment.
    playeridselected = true;
    apply_private_seat(*id);
}

void ludoserver::show_room_id(const std::string& id) {
    show(privateroomidgenerated, true);
    set_text(privateroomidtext, id);
    if (ButtonScript* b = buttonscript.get())
        if (Text* label = b->roomid.get()) label->text = id;
}

void ludoserver::ok_joined_search_for_others(const ServerEvent& e) {
    if (!friends_only(friends_room(), "ok_joined_search_for_others")) return;
    const std::string id = e.flat("ok_joined").value_or("");
    show(join_enter_id_popup, false);
    show(onlineplayersearchpanelimage, true);
    const bool in_friends_room =
        online::friends_room_in_play(store().get_int("online_number_of_players"), store().get_int("frndsMode"));
    // The stake is shown only outside a friends room; inside one the text is left as it was.
    if (!in_friends_room)
        if (SocketIOComponent* s = socket.get()) set_text(betamount, s->betmount);
    show_room_id(id);
}

void ludoserver::friends_room_lost(double seconds) {
    if (leaving_) return;
    // Set before anything else: from here the other handlers that test leaving_ return early, and
    // a second call cannot schedule another trip to the lobby.
    leaving_ = true;
    cancel_invoke("ChkInternetConnection");
    // Otherwise the repeating look would go on running behind the popup until the lobby loads.
    cancel_invoke("refresh_start_button");
    show(colorSeletcionPopup, false);
    show(no_room_present_popup, true);
    invoke("backToLobby", seconds, [this] {
        // The room keeps nothing for a player it never seated.
        if (SocketIOComponent* s = socket.get()) s->Close();
        backToLobby();
    });
}

void ludoserver::room_not_present_func(const ServerEvent&) {
    if (leaving_ || room_gone_ || !friends_only(friends_room(), "room_not_present_func")) return;
    // Marks the event as handled, so a repeat does not start the sequence again.
    room_gone_ = true;
    start_sequence(noRoomSoBackToLobby());
}

Sequence ludoserver::noRoomSoBackToLobby() {
    show(no_room_present_popup, true);
    // The waiting is done by the invoke inside friends_room_lost, so this sequence ends at once.
    friends_room_lost(kRoomGoneSeconds);
    co_return;
}

// ---------------------------------------------------------------- the creator's start

void ludoserver::refresh_start_button() {
    Button* start = startTheGameBtn.get();
    if (!start) return;
    // A seat the table reply named, whose pawns a later "player_left" has not taken off.
    int seated = 0;
    for (int c = 0; c < 4; ++c) {
        const PawnMove* first = m ? m->pawn(board::seat_at(c), 1) : nullptr;
        // A seat counts when it has an id and its first pawn is still active, or cannot be found.
        // Red and green named make 2; when green's pawn is taken off the count falls to 1 and the
        // start is disabled again.
        seated += !UniqueId(c).empty() && (!first || first->object().active_self());
    }
    start->interactable = room_ == Room::friends_creator && !start_asked_ && !leaving_ && seated >= 2;
}

void ludoserver::startTheGameButton() {
    if (room_ != Room::friends_creator || start_asked_ || leaving_) {
        log_info("startTheGameButton: only the creator starts the room, once");
        return;
    }
    // The repeating look may be up to kStartButtonLook seconds old, so the seats are counted
    // afresh at the press; someone may have left since.
    refresh_start_button();
    if (Button* start = startTheGameBtn.get(); start && !start->interactable) {
        log_info("startTheGameButton: nobody has joined yet");
        return;
    }
    // Set before the request goes out, so a second press is turned away at the top of this method.
    start_asked_ = true;
    cancel_invoke("refresh_start_button");
    if (Button* start = startTheGameBtn.get()) start->interactable = false;
    emit(payload::room_created_asked_to_start(privateRoomIdCreated));
    for (const TableSeat& t : table) animator_on(t.searching_avatar.get(), false);
}

void ludoserver::frndsModeTimer(const ServerEvent& e) {
    if (leaving_ || !friends_only(friends_room(), "frndsModeTimer")) return;
    // Set here as well because the countdown can arrive without a press on this device, as it does
    // for a joiner.
    start_asked_ = true;
    cancel_invoke("refresh_start_button");
    if (Button* start = startTheGameBtn.get()) start->interactable = false;
    // A seat the list leaves out is not in play; the local seat always is.
    const std::array<int, 4> present = four(colour_list(e), 0);
    const int local = local_seat_code();
    // With a list {1, 0, 1} and local seat 3, only seat 1 gets Player_colorPanelOn: seat 3 is
    // missing and reads as 0, but it is the local one. The missing value is 0 here and 1 in the
    // colour check, so an unnamed seat counts as absent here and as taken there.
    for (int i = 0; i < 4; ++i)
        if (present[at(i)] == 0 && i != local) Player_colorPanelOn(i);
    // The stake is taken when the countdown arrives, not when the room is created or joined.
    take_stake();
}
