/*
 * Plays the local seat of an online ludo table against a game server: it joins a room, turns
 * server events into changes of the board and panels, and reports local rolls, moves and turns
 * back. `awake` decides the room kind, has the socket run `first` before `second`, then subscribes
 * the names in `kIncoming`; `start` lays the table out for the local colour. Events enter at
 * `receive`, which may hold them while the board is busy, and go through `dispatch` to a handler.
 * Outgoing events pass through `emit`, which also records them in `sent`. Seats are codes 0 to 3
 * (red, green, yellow, blue), while the stored "selected" counts from 1. `leaving_` marks that the
 * way out has begun and keeps a second exit from starting.
 */
#include "game/online/ludoserver.h"

#include <cmath>
#include <exception>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/checkartificialintelligence.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/ButtonScript.h"
#include "game/menu/menusetresolution.h"
#include "game/online/SocketIOComponent.h"
#include "game/online/ludoserver_parts.h"
#include "game/results/wincondition.h"
#include "game/social/FacebookScript.h"
#include "game/social/social_picture.h"
#include "platform/ui/animator.h"
#include "platform/ui/text_shaping.h"
#include "rules/avatars.h"
#include "rules/online_seat_layout.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/device.h"
#include "platform/services/net_probe.h"
#include "platform/services/store.h"
#include "rules/online_numberings.h"
#include "rules/online_servers.h"

using namespace platform;
using online::ServerEvent;
namespace payload = online::payload;

namespace {

// Scene index that `backToLobby` loads when there is no `ButtonScript` to run its own loading
// sequence.
constexpr int kMenuScene = 0;

using Handler = void (ludoserver::*)(const ServerEvent&);
// Pairs a name on the wire with the member that handles it. `dispatch` compares names exactly, so
// odd spellings such as "roomnuberdetails" and the space in "not present" are part of the
// protocol: changing one here leaves that event unhandled. The array length below must equal the
// number of rows, because a missing row would leave a null `event` from which `awake` builds a
// string.
struct Incoming {
    const char* event;
    Handler handler;
};

// In the order they are subscribed; "joined_game" and "new_player_joined" share one handler.
const std::array<Incoming, 28> kIncoming{{
    {"TimerReset", &ludoserver::TimerReset},
    {"servernumberreset", &ludoserver::resetservernumber},
    {"Turn_changed", &ludoserver::turnrecieve},
    {"shuffledice", &ludoserver::diceclicktrigger},
    {"moving_coin", &ludoserver::CoinMoveRecieve},
    {"connected", &ludoserver::connection_trigger_recieve},
    {"joined_game", &ludoserver::joined_game_recieve},
    {"new_player_joined", &ludoserver::joined_game_recieve},
    {"roomnuberdetails", &ludoserver::roomrecieve},
    {"avatardetails", &ludoserver::searchforplayersavatardisplay},
    {"start_new_game", &ludoserver::start_game},
    {"start_timer_frndsMode", &ludoserver::frndsModeTimer},
    {"not present", &ludoserver::room_not_present_func},
    {"ok_joined", &ludoserver::ok_joined_search_for_others},
    {"presenceofred", &ludoserver::RedNotPresent},
    {"presenceofgreen", &ludoserver::GreenNotPresent},
    {"presenceofyellow", &ludoserver::YellowNotPresent},
    {"presenceofblue", &ludoserver::BlueNotPresent},
    {"giftdetails", &ludoserver::recieveGift},
    {"chatdetails", &ludoserver::recieveChat},
    {"playerid", &ludoserver::selectplayerid},
    {"all_left", &ludoserver::AllLeftEvent},
    {"player_left", &ludoserver::PlayerLeftEvent},
    {"Leave_Room", &ludoserver::LeaveRoomEvent},
    {"reconnected", &ludoserver::GamestateSync},
    {"Reconnectfailed", &ludoserver::Reconnectfailed},
    {"roomidChecked", &ludoserver::RecieveRoomidAfterCheck},
    {"ColorAlreadychosen", &ludoserver::colorPresentInRoom},
}};

std::string device_id() { return Device::instance().unique_id(); }

// The own social id goes with a join only once the own picture is cached.
std::string own_picture_id() { return store().get_int("fbImgLocalSave") == 1 ? FacebookScript::player_id_info : ""; }

}  // namespace

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid. The order is that of `kIncoming`.
const std::vector<std::string>& ludoserver::incoming_events() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Incoming& i : kIncoming) out.emplace_back(i.event);
        return out;
    }();
    return names;
}

// ---------------------------------------------------------------- start-up

void ludoserver::awake() {
    isDiceInteractable = 0;
    if (!socket)
        if (GameObject* holder = find("SocketIO")) socket = holder->get<SocketIOComponent>();
    // A board without a socket is a valid state, not an error: the rest of the setup is skipped,
    // and `start` and the focus and pause handlers test `socket` for the same reason.
    if (!socket) {
        log_info("ludoserver: no socket on \"SocketIO\", the board plays without a server");
        return;
    }
    isGameStarted = false;
    isSingleConnection = 0;
    red_fbId.clear(), green_fbId.clear(), yellow_fbId.clear(), blue_fbId.clear();
    isDiceNumSix = false;
    dontresetconnection = false;
    // Every seat counts as present until an event says otherwise, so marks stored during an
    // earlier game do not carry over.
    for (board::Seat s : board::kAllSeats) store().set_int(std::string(board::colour(s).name) + "_is_present", 1);
    if (!fbScript)
        if (GameObject* fb = find("fb")) fbScript = fb->get<FacebookScript>();
    if (!buttonscript) {
        const auto menus = engine().find_components<ButtonScript>();
        if (!menus.empty()) buttonscript = menus.front();
    }
    store().set_int("isonline", 1);
    // The room kind is settled before the socket is touched. On a refusal neither `first` nor
    // `second` runs, no handler is subscribed and no watchdog is started, so the way back to the
    // lobby is all that remains.
    room_ = decide_room();
    if (room_ == Room::refused) {
        refuse_room();
        return;
    }
    invoke_repeating("ChkInternetConnection", kWatchdogFirst, kWatchdogRate, [this] { ChkInternetConnection(); });
    // `first` picks the server and prepares the socket that `second` connects, so the two cannot
    // be swapped. Subscribing after `second` is fine: incoming events reach the main thread
    // through its queue, so the handlers set in this same call are in place before the first one
    // is handed out.
    socket->first();
    socket->second();
    watch_transport();
    for (const Incoming& i : kIncoming) {
        const std::string name = i.event;
        // The socket sits on another object and may outlive this component, so the handler holds a
        // `Ref` and checks it on every event instead of capturing `this`. The name is copied
        // because `receive` needs it later.
        socket->On(name, [self = Ref<ludoserver>(this), name](const std::string& text) {
            if (ludoserver* l = self.get()) l->receive(name, text);
        });
    }
}

// Public or private is decided once, by the room size the lobby stored: a
// stale private-room choice of an earlier visit never turns a public room
// into a private one, and a room no server serves opens no connection.
ludoserver::Room ludoserver::decide_room() const {
    const int size = store().get_int("online_number_of_players");
    const int stake = store().get_int("online_bet_amount");
    // This test comes first, so a size and stake without a server are refused whatever role or
    // colour is stored.
    if (!online::game_server(size, stake)) {
        log_info("ludoserver: no game server for room size " + std::to_string(size) + " and stake " +
                 std::to_string(stake));
        return Room::refused;
    }
    if (size == online::kFriendsRoomSize) {
        switch (store().get_int("play_with_friends")) {
            case 1: return Room::friends_creator;
            case 2: return Room::friends_joiner;
            default:
                log_info("ludoserver: a friends room without a role (\"play_with_friends\" is neither 1 nor 2)");
                return Room::refused;
        }
    }
    // Only a public room needs a colour at this point, because its join message carries the seat.
    // A friends room has returned above and may still be without one.
    if (!board::seat_from_number(store().get_int("selected"))) {
        log_info("ludoserver: a public room without a colour (\"selected\" is not 1 to 4)");
        return Room::refused;
    }
    return Room::public_room;
}

// Nothing has been joined or connected yet, so no leave message is sent and no socket is closed.
// `leaving_` is set first, which keeps every other exit path from starting a second return to the
// lobby.
void ludoserver::refuse_room() {
    leaving_ = true;
    show(connecting, false);
    show(netWrkIssuePopup, true);
    invoke("backToLobby", kNetworkPopupSeconds, [this] { backToLobby(); });
}

// ---------------------------------------------------------------- the connection

int ludoserver::colorGenerator() const { return local_seat_code(); }

// Read from the store on each call and not cached, so checks and outgoing events follow "selected"
// if it changes while the player is in the room.
int ludoserver::local_seat_code() { return online::seat_code_of_selected(platform::store().get_int("selected")); }

// An unset reference or a destroyed object is passed over, so callers can name optional parts of
// the scene without testing them.
void ludoserver::show(const Ref<GameObject>& o, bool on) const {
    if (GameObject* g = o.get()) g->set_active(on);
}

// Takes the event by value because its strings are moved into the record at the end. The record is
// made with or without a socket, so `sent` lists what the game wanted to send, not what reached
// the server.
void ludoserver::emit(online::Outgoing out) {
    std::string text = out.text();
    if (SocketIOComponent* s = socket.get()) {
        s->Emit(out.name, out.payload);
    } else {
        log_event(LogKind::socket, "not sent, no socket: " + out.name + " " + text);
    }
    // The move has to stay last: `Emit` and the log line above still read `out.name`.
    sent.push_back({std::move(out.name), std::move(text)});
}

// Must run while the socket is still open, which is why `leave_room` calls it before `Close`. The
// four social ids are forgotten at the same time.
void ludoserver::PlayerLeft() {
    red_fbId.clear(), green_fbId.clear(), yellow_fbId.clear(), blue_fbId.clear();
    emit(payload::player_lefted(roomid, colorGenerator()));
}

void ludoserver::backToLobby() {
    if (ButtonScript* b = buttonscript.get()) {
        b->start_sequence(b->loadlobbyscene());
    } else {
        engine().load_scene_async(kMenuScene);
    }
}

// `n` is a seat code, not the stored number: a "selected" of 3 arrives here as 2. A code outside 0
// to 3 returns before any field is changed or anything is sent.
void ludoserver::joinToServerFN(int n) {
    if (!board::seat_from_code(n)) {
        log_info("joinToServerFN: seat code " + std::to_string(n) + " is none of the four; no join");
        return;
    }
    isDiceNumSix = false;
    avatarselected = store().get_int("avatarselectedis");
    yourName = store().get_string("ownername");
    emit(payload::join_public(avatarselected, yourName, device_id(), n, own_picture_id()));
}

// Expects a code from 0 to 3 and does not check it; the four callers below pass constants.
void ludoserver::added_to_room(int seat_code) {
    emit(payload::added_to_room(board::seat_at(seat_code), store().get_int("avatarselectedis"),
                                store().get_string("ownername"), device_id()));
}

void ludoserver::redselected_function() { added_to_room(0); }
void ludoserver::greenselected_function() { added_to_room(1); }
void ludoserver::yellowselected_function() { added_to_room(2); }
void ludoserver::blueselected_function() { added_to_room(3); }

void ludoserver::connection_trigger_recieve(const ServerEvent&) {
    isDiceNumSix = false;
    show(connecting, false);
    is_private_room = store().get_int("play_with_friends");
    // The panel and the private-room value above are updated even on the way out, but no room is
    // joined any more.
    if (leaving_) return;
    switch (room_) {
        case Room::public_room: {
            const int selected = store().get_int("selected");
            // "connected" can arrive again after the link is re-dialled. The flag is set before
            // the join is sent, and while it stays set a repeated event sends no second join.
            if (board::seat_from_number(selected) && !dontresetconnection) {
                dontresetconnection = true;
                joinToServerFN(selected - 1);
            }
            break;
        }
        case Room::friends_creator:
            // Both friends roles act only while `isSingleConnection` is 0, the value `awake` gives
            // it, so a repeated "connected" does not create or check the room again once that
            // value has changed.
            if (isSingleConnection == 0) create_and_join_private_room();
            break;
        case Room::friends_joiner:
            if (isSingleConnection == 0) CheckPrivateRoomID_existing();
            break;
        case Room::none:
        case Room::refused: break;
    }
}

void ludoserver::colorPresentInRoom(const ServerEvent&) {
    if (leaving_) return;
    // With the flag set, a `socket_connected` that is still pending ends at the guard in
    // `leave_room`, so the player sees one popup and makes one return. The socket stays open while
    // the popup is shown and is closed just before the lobby loads.
    leaving_ = true;
    cancel_invoke("ChkInternetConnection");
    show(colorAlreadyPresentPopup, true);
    invoke("backToLobby", kColourTakenSeconds, [this] {
        // The room keeps no seat for a player it refused.
        if (SocketIOComponent* s = socket.get()) s->Close();
        backToLobby();
    });
}

// ---------------------------------------------------------------- the watchdog

void ludoserver::ChkInternetConnection() {
    // Each tick makes up to three checks. A socket whose `connected` is false gets a second look
    // after `kSocketSecondLook`, and `is_invoking` keeps further ticks from stacking more of them.
    // A failed network probe leaves the room without a second look. The last check finds out
    // whether anyone else is still at the table.
    if (leaving_) return;
    if (SocketIOComponent* s = socket.get(); s && !s->connected && !is_invoking("socket_connected"))
        invoke("socket_connected", kSocketSecondLook, [this] { socket_connected(); });
    const std::string url = Settings::get(menusetresolution::kProbeSetting, menusetresolution::kDefaultProbeUrl);
    // The probe may answer after this component is gone. The token is captured by value, and
    // `alive` has to be tested before anything is reached through `this`.
    NetProbe::instance().start(url, [this, life = life_token()](bool up) {
        if (!life->alive || up) return;
        log_info("ChkInternetConnection: the network probe failed");
        leave_room();
    });
    // Alone at the table: none of the other three colours shows its first
    // pawn (the local colour's own pawns do not count either way).
    if (isGameStarted && !alone_win_declared_ && m) {
        // Counts the other seats by their first pawn. With the local seat at 0, green and blue
        // hidden and yellow's first pawn active, `others` is 1 and the game goes on; once yellow's
        // pawn is hidden too, it is 0 and the local player wins.
        const int own = local_seat_code();
        int others = 0;
        for (board::Seat s : board::kAllSeats)
            if (board::seat_index(s) != own)
                if (PawnMove* first = m->pawn(s, 1); first && first->object().active_self()) ++others;
        if (others == 0) {
            // Set before the win is declared, so the following ticks cannot declare it again.
            alone_win_declared_ = true;
            MyPlayerWin();
        }
    }
}

// The second look: a link that came back in the meantime cancels the exit, while a socket that no
// longer exists counts as lost.
void ludoserver::socket_connected() {
    if (SocketIOComponent* s = socket.get(); s && s->connected) return;
    leave_room();
}

// The exit for a lost network, a failed probe, a pause or a long absence. The guard and the flag
// come first because several of these can strike together, and just one may send the leave message
// and schedule the lobby.
void ludoserver::leave_room() {
    if (leaving_) return;
    leaving_ = true;
    cancel_invoke("ChkInternetConnection");
    cancel_invoke("socket_connected");
    PlayerLeft();
    // Follows `PlayerLeft` because `Close` says its goodbye after the emits already queued, so the
    // leave message still goes out. In the other order it would meet a closed socket.
    if (SocketIOComponent* s = socket.get()) s->Close();
    show(netWrkIssuePopup, true);
    invoke("backToLobby", kNetworkPopupSeconds, [this] { backToLobby(); });
}

// Differs from `leave_room` in two ways: no leave message is sent, and the socket stays open until
// the notice has been up for `kDisconnectedSeconds`.
void ludoserver::DisconnectedFromServerPopupShow() {
    if (leaving_) return;
    leaving_ = true;
    cancel_invoke("ChkInternetConnection");
    cancel_invoke("socket_connected");
    if (LocalizedText* status = connectionstatus.get()) {
        // Setting the key alone does not redraw the label, so `refresh` follows before the panel
        // is shown.
        status->key = localisation::kRoomDisconnected;
        status->refresh();
    }
    show(reconnecting, true);
    invoke("backToLobby", kDisconnectedSeconds, [this] {
        if (SocketIOComponent* s = socket.get()) s->Close();
        backToLobby();
    });
}

// ---------------------------------------------------------------- pause and focus

void ludoserver::on_application_pause(bool paused) {
    // The room is left when the pause begins, not when the app returns. Repeated pauses are
    // stopped by the guard in `leave_room`.
    if (paused && socket) leave_room();
}

void ludoserver::on_application_focus(bool focused) {
    // Before the game starts a change of focus has no effect, so a player can switch windows while
    // the room fills.
    if (!socket || !isGameStarted || leaving_) return;
    if (!focused) {
        // `t` holds the moment the focus was lost, and `focus_lost_` says whether `t` means
        // anything. Without the flag, a focus gain with no loss before it would measure from 0: at
        // clock time 300 it would look like an absence of 300 seconds and end the game.
        t = engine().real_time();
        focus_lost_ = true;
        emit(payload::player_paused(roomid, colorGenerator()));
        return;
    }
    // Sent before the length of the absence is judged, so after a long one the server hears the
    // resume first and then the leave message.
    emit(payload::player_resumed(roomid, colorGenerator()));
    // A hair over the limit, so that exactly the limit, counted in the
    // clock's own steps, stays.
    const bool too_long = focus_lost_ && engine().real_time() - t > kFocusLostLimit + 1e-6;
    // Cleared before `leave_room`, so the next gain of focus starts from a fresh state whichever
    // way this one ends.
    t = 0;
    focus_lost_ = false;
    if (too_long) leave_room();
}

// ---------------------------------------------------------------- incoming events

void ludoserver::receive(const std::string& name, const std::string& payload_text) {
    // The relay waits its turn behind the board and behind what waits already.
    if (held_by_gate(name) && (!held_.empty() || board_busy())) {
        // Once one gated event waits, later gated ones queue behind it even if the board has
        // become free, because handling them at once would overtake the first. Names outside the
        // gate go straight to `dispatch`. `held_since_` is the time the queue stopped being empty,
        // not the time of its newest entry.
        if (held_.empty()) held_since_ = engine().time();
        held_.push_back({name, payload_text});
        return;
    }
    dispatch(name, payload_text);
}

// Runs the first row whose name matches. A standard exception from a handler, for example over a
// payload it cannot read, ends here and costs that one event; what the handler changed before the
// throw stays changed.
void ludoserver::dispatch(const std::string& name, const std::string& payload_text) {
    try {
        for (const Incoming& i : kIncoming) {
            if (name != i.event) continue;
            (this->*i.handler)(ServerEvent(name, payload_text));
            return;
        }
        log_info("ludoserver: event \"" + name + "\" is not handled");
    } catch (const std::exception& e) {
        log_error("ludoserver: the event \"" + name + "\" failed and is ignored: " + e.what());
    }
}


// ---------------------------------------------------------------- reports of the board

void ludoserver::diceclick(int diceNumber) {
    // Has three states. It stays empty when there is no board or `onlineturn` is no seat code (-1
    // stands for no turn object). Otherwise it is true when none of the four pawn buttons of the
    // seat on turn can be pressed: states off, off, on, off give `any` = true and so `turn_change`
    // = false. The buttons must therefore already reflect this roll when the method is called.
    std::optional<bool> turn_change;
    int turn = pt ? pt->onlineturn : -1;
    if (auto seat = board::seat_from_code(turn); seat && m) {
        bool any = false;
        for (int k = 1; k <= 4; ++k)
            if (auto* b = m->button(*seat, k)) any = any || b->interactable;
        turn_change = !any;
    }
    emit(payload::shuffle_dice_trigger(diceNumber, roomid, colorGenerator(), turn_change));
}

void ludoserver::CoinMove(int CoinName, int coincurrentpos, int coinexpectedpos) {
    emit(payload::moving_coin(roomid, CoinName, coincurrentpos, coinexpectedpos, colorGenerator()));
}

void ludoserver::CoinCutting(int CoinName, int coin_num) {
    // Reports a capture only while `isDiceClickedMe` is set. `turnchanged` clears it on handing
    // the turn over, so captures shown during another player's turn are not sent back to the
    // server.
    if (!isDiceClickedMe) return;
    emit(payload::crossing(roomid, CoinName, coin_num, colorGenerator()));
}

void ludoserver::turnchanged(bool cut, int ludoservernumber_arg, bool win) {
    ++turnchanged_calls;
    // The check for a finished game runs only when `win` is set. If all pawns are home, no turn
    // passes and the flags below stay as they are.
    if (win && isAllCoinWon_Check()) return;
    if (!isDiceClickedMe) return;
    int number = sh ? sh->number : 0;
    // Any of these keeps the turn: a capture, a pawn brought home, a number above 5, or
    // `isDiceNumSix`. A plain 4 goes on to the hand-over below, while a 6 returns here with
    // nothing sent and `isDiceClickedMe` still set, so the next move is again reported as the
    // local player's.
    if (cut || win || number > 5 || isDiceNumSix) {
        isDiceInteractable = 0;
        return;
    }
    isDiceClickedMe = false;
    // On this path `cut`, `win` and `isDiceNumSix` are all false and `number` is at most 5.
    // `isDiceClickedMe` is already cleared, so a second call for the same move sends no second
    // event.
    emit(payload::turn_change(isDiceNumSix, roomid, colorGenerator(), number, ludoservernumber_arg, win, cut));
    isDiceInteractable = 1;
    isDiceNumSix = false;
}

// Parsing runs with exceptions off: broken text gives a value that is no object, and the result is
// an empty string. A missing key and a value that is not a string, such as a number, give the
// same, so use `has` to tell an absent key from an empty one.
std::string ludoserver::Sent::field(const std::string& key) const {
    const auto doc = nlohmann::ordered_json::parse(payload, nullptr, false);
    if (!doc.is_object()) return {};
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ludoserver::Sent::has(const std::string& key) const {
    const auto doc = nlohmann::ordered_json::parse(payload, nullptr, false);
    return doc.is_object() && doc.contains(key);
}

void ludoserver::describe(platform::Fields& f) const {
    f("isDiceInteractable", isDiceInteractable)("isDiceClickedMe", isDiceClickedMe)("isDiceNumSix", isDiceNumSix);
    f("SavediceNum", SavediceNum)("ludoservernumber", ludoservernumber)("ONLINETURN", ONLINETURN);
    f("isGameStarted", isGameStarted)("t", t)("dontresetconnection", dontresetconnection);
    f("isSingleConnection", isSingleConnection)("is_private_room", is_private_room);
    f("avatarselected", avatarselected)("yourName", yourName)("roomid", roomid);
    // Indexed by the value of `room_`, so the names must follow the order of the `Room`
    // enumerators, and a new enumerator needs a name here.
    static constexpr const char* kRooms[] = {"none", "public", "friends creator", "friends joiner", "refused"};
    f("room", kRooms[static_cast<int>(room_)])("leaving", leaving_);
    f("sent", static_cast<int>(sent.size()));
    f("redNameString", redNameString)("greenNameString", greenNameString)("yellowNameString", yellowNameString);
    f("blueNameString", blueNameString)("redUniqueId", redUniqueId)("greenUniqueId", greenUniqueId);
    f("yellowUniqueId", yellowUniqueId)("blueUniqueId", blueUniqueId)("red_fbId", red_fbId)("green_fbId", green_fbId);
    f("yellow_fbId", yellow_fbId)("blue_fbId", blue_fbId)("redAvId", redAvId)("greenAvId", greenAvId);
    f("yellowAvId", yellowAvId)("blueAvId", blueAvId)("avataridarray", static_cast<int>(avataridarray.size()));
    f("countdowntime", countdowntime)("pot", pot_)("stake_taken", stake_taken_)("stake_refunded", stake_refunded_);
    f("held", static_cast<int>(held_.size()))("position_corrections", position_corrections)(
        "pawns_corrected", pawns_corrected)("alone_wins", alone_wins)("moves_without_roll", moves_without_roll);
    f("board_steps", board_steps());
}

// ---------------------------------------------------------------- the table's seat fields

using Seat = board::Seat;
using namespace ludoserver_parts;

// These four select a seat's field through tables of member pointers. The mask keeps the index
// within 0 to 3 for any `int`, but a wrong code then lands on another seat (5 becomes 1, -1
// becomes 3), so callers should check codes that come from outside.
std::string& ludoserver::NameString(int c) { return this->*kNames[at(c & 3)]; }
std::string& ludoserver::UniqueId(int c) { return this->*kUniqueIds[at(c & 3)]; }
std::string& ludoserver::fbId(int c) { return this->*kFbIds[at(c & 3)]; }
int& ludoserver::AvId(int c) { return this->*kAvIds[at(c & 3)]; }

// Asks the decision made in `awake`, not the stored "play_with_friends", which may be left over
// from an earlier visit.
bool ludoserver::friends_room() const { return room_ == Room::friends_creator || room_ == Room::friends_joiner; }

// ---------------------------------------------------------------- seat layout

void ludoserver::start() {
    if (!socket || room_ == Room::refused) return;
    // Has to precede the first layout, because the recorded places are what every later layout
    // starts from.
    record_built();
    isDiceNumSix = false;
    playeridselected = false;
    set_text(hudcoin, std::to_string(store().get_int("earned_coins")));
    is_private_room = store().get_int("play_with_friends");
    if (is_private_room == 2) show(onlineplayersearchpanelimage, false);
    if (is_private_room == 1) {
        show(privateroomidgenerated, true);
        set_text(privateroomidtext, store().get_string("roomid"));
    }
    show(onlineplayersearchpanel, true);
    // Without a valid stored colour the table keeps its built layout; the room is still entered
    // and can be laid out once a colour is chosen.
    if (auto local = board::seat_from_number(store().get_int("selected"))) {
        lay_out(*local);
        if (Button* b = table[at(board::seat_index(*local))].ProfileDetailsButton.get()) b->interactable = false;
    }
    // In a room for two every pawn starts hidden, and `fill_seat` shows those of the seats that
    // are taken. The empty seats stay hidden, so the watchdog does not count them as opponents.
    if (store().get_int("online_number_of_players") == 2) {
        for (Seat s : board::kAllSeats) {
            for (int k = 1; k <= 4; ++k)
                if (PawnMove* p = m ? m->pawn(s, k) : nullptr) p->object().set_active(false);
            show(table[at(board::seat_index(s))].giftbutton, false);
        }
        // Moves the frames below the line to the middle, where the single opponent will appear. It
        // must follow `lay_out`, which has put the local frame on top and so out of reach of this
        // test.
        for (Seat s : {Seat::red, Seat::yellow, Seat::blue, Seat::green})
            if (GameObject* f = table[at(board::seat_index(s))].search_stroke.get(); f && f->local_position().y < online::kOpponentFrameBelow)
                f->set_local_position(online::frame_place(online::FramePlace::middle));
    }
}

void ludoserver::player_selected_redforplay() { lay_out(Seat::red); }
void ludoserver::player_selected_greenforplay() { lay_out(Seat::green); }
void ludoserver::player_selected_yellowforplay() { lay_out(Seat::yellow); }
void ludoserver::player_selected_blueforplay() { lay_out(Seat::blue); }

// Everything a layout moves, as the builder left it: a layout starts from
// there, so one after another colour's never carries the first one's turns.
void ludoserver::record_built() {
    // Recording again after a layout would store moved objects as the built state, so only the
    // first call counts.
    if (built_recorded_) return;
    built_recorded_ = true;
    auto keep = [this](GameObject* o) {
        if (o) built_.push_back({Ref<GameObject>(o), o->local_position(), o->local_euler(), o->local_scale(), o->size});
    };
    if (checkartificialintelligence* c = artificialintelligencecheckscript.get()) {
        keep(c->board.get());
        keep(c->centerImage.get());
        for (Seat s : board::kAllSeats) {
            keep(c->crown(s)), keep(c->home_image(s)), keep(c->panel(s)), keep(c->die_anchor(s));
            for (int k = 1; k <= 4; ++k) keep(c->pawn_object(s, k));
        }
    }
    for (TableSeat& t : table) {
        keep(t.search_stroke.get()), keep(t.search_image.get()), keep(t.avatar_panel.get());
        keep(t.chat.get()), keep(t.gift.get());
        if (Text* n = t.NameInPanel.get()) keep(&n->object());
        // The bubble's children are recorded one by one because `lay_out` turns them separately
        // from the bubble.
        if (GameObject* b = t.chatbubble.get()) {
            keep(b);
            for (int i = 0; i < b->child_count(); ++i) keep(b->child(i));
        }
    }
}

// Restores position, rotation, scale and size. Whether an object is active is not part of the
// record, so hidden panels and pawns stay hidden.
void ludoserver::restore_built() {
    for (Built& b : built_)
        if (GameObject* o = b.object.get()) {
            o->set_local_position(b.position);
            o->set_local_euler(b.euler);
            o->set_local_scale(b.scale);
            o->size = b.size;
        }
}

void ludoserver::lay_out(Seat local) {
    // After the start the pawns stand on squares of the current layout; moving the table then
    // would tear them from their places.
    if (isGameStarted) {
        log_info(std::string("ludoserver: no ") + board::colour(local).name + " layout once the game has started");
        return;
    }
    record_built();
    restore_built();
    const int lc = board::seat_index(local);
    // The search panel: the local frame on top, red's where the local one stood.
    if (GameObject* f = table[at(lc)].search_stroke.get()) {
        f->set_local_position(online::frame_place(online::FramePlace::top));
        f->size = online::kTopFrameSize;
    }
    if (GameObject* p = table[at(lc)].search_image.get()) p->size = online::kTopPictureSize;
    // Example: with yellow as the local colour, yellow's frame goes to the top and red's takes the
    // place yellow was built in. With red as the local colour there is nothing to swap.
    if (local != Seat::red)
        if (GameObject* red = table[0].search_stroke.get()) red->set_local_position(online::frame_place(online::built_place(local)));

    // `row.corners` gives the corner in which each seat appears to the local player; bubbles,
    // panels and names all take their places from it, so they move together. The board and its
    // pieces follow `facing`, and without that or the table script this whole block is skipped.
    const online::SeatLayoutRow& row = online::seat_layout(local);
    checkartificialintelligence* c = artificialintelligencecheckscript.get();
    if (const board::FacingLayout* facing = board::facing_layout(local); facing && c) {
        if (GameObject* b = c->board.get()) {
            b->rotate_z(facing->board_turn);
            b->set_local_position(facing->board_position);
        }
        if (GameObject* centre = c->centerImage.get()) centre->rotate_z(facing->centre_turn);
        for (Seat s : board::kAllSeats) {
            const std::size_t si = at(board::seat_index(s));
            if (GameObject* cr = c->crown(s)) cr->set_local_euler({0, 0, facing->crown_rotation});
            if (GameObject* h = c->home_image(s)) h->set_local_euler({0, 0, facing->home_rotation});
            if (GameObject* b = table[si].chatbubble.get()) {
                const Vec3 turn = online::bubble_turn(row.corners[si]);
                for (int i = 0; i < b->child_count(); ++i) b->child(i)->set_local_euler(turn);
                b->set_local_position(online::bubble_corner(row.corners[si]));
                b->set_local_euler(turn);
            }
            // `yard` is one flat list with four places per seat: seat 2, pawn 3 reads index 2 * 4
            // + 2 = 10.
            for (int k = 1; k <= 4; ++k)
                if (GameObject* o = c->pawn_object(s, k)) o->set_local_position(facing->yard[si * 4 + at(k - 1)]);
            if (GameObject* p = c->panel(s)) {
                p->set_local_position(online::panel_corner(row.corners[si]));
                // The table mirrors its panels by their scale alone.
                const Vec3 sc = p->local_scale();
                p->set_local_euler({0, 0, 0});
                p->set_local_scale({online::panel_scale_x(row.corners[si]), sc.y, sc.z});
            }
            if (GameObject* a = c->die_anchor(s)) a->set_local_position(facing->anchors[si]);
            if (Text* n = table[si].NameInPanel.get()) n->object().set_local_position(online::name_corner(row.corners[si]));
        }
    }
    // Only the y angle comes from the layout; x and z are read back and kept.
    for (std::size_t si = 0; si < 4; ++si)
        if (GameObject* a = table[si].avatar_panel.get()) {
            const Vec3 e = a->local_euler();
            a->set_local_euler({e.x, row.avatar_panel_turn_y[si], e.z});
        }
    // Comes after the pawns were put in their yards. Called earlier, `initiallocalPosition` would
    // find them at the restored places instead of the laid-out ones.
    if (movement* board_model = m.get()) {
        board_model->Onlinedicepositiondecider();
        board_model->getonline();
        for (Seat s : board::kAllSeats)
            for (int k = 1; k <= 4; ++k)
                if (PawnMove* p = board_model->pawn(s, k)) p->initiallocalPosition();
    }
    // The local seat gets the chat control and no gift control; for the other three it is the
    // other way round.
    for (std::size_t si = 0; si < 4; ++si) {
        const bool own = static_cast<int>(si) == lc;
        show(table[si].gift, !own);
        show(table[si].chat, own);
    }
    if (local == Seat::yellow || local == Seat::blue)
        if (GameObject* chat = table[at(lc)].chat.get()) chat->set_local_euler({0, 0, 0});
}

// ---------------------------------------------------------------- room filling

void ludoserver::joined_game_recieve(const ServerEvent& e) {
    if (auto id = e.reply("room_id")) roomid = *id;
    // The ids of all four seats are stored before any seat is filled, because `fill_seat` looks at
    // `fbId` to choose between a social picture and an avatar. A field missing from the event
    // leaves the earlier value in place.
    std::array<std::optional<int>, 4> taken;
    for (int c = 0; c < 4; ++c) {
        const std::string n = std::to_string(c);
        taken[at(c)] = e.reply_int("player" + n);
        if (auto id = e.reply("player_id" + n)) UniqueId(c) = *id;
        if (auto fb = e.reply("fb_id" + n)) fbId(c) = *fb;
    }
    for (int c : {1, 0, 2, 3})
        if (taken[at(c)] == 1) fill_seat(e, c);
    // Comes after the seats are filled: a full room starts the countdown, which triggers the bet
    // markers that `fill_seat` has just shown.
    if (auto count = e.reply_int("players_count")) {
        stake_check(*count);
    } else {
        log_info("joined_game_recieve: no \"players_count\"; no stake check");
    }
}

void ludoserver::fill_seat(const ServerEvent& e, int c) {
    const std::string n = std::to_string(c);
    const TableSeat& t = table[at(c)];
    if (auto name = e.reply("player_name" + n)) {
        set_text(t.Name, outside_text_for_display(*name));
    } else {
        log_info("joined_game_recieve: seat " + n + " is taken but has no \"player_name" + n + "\"");
    }
    const std::optional<int> avatar = e.reply_int("player_avathar" + n);
    const Seat seat = board::seat_at(c);
    // Brings back the pawns that `start` hid in a room for two. An active first pawn is also how
    // the watchdog recognises an occupied seat.
    for (int k = 1; k <= 4; ++k)
        if (PawnMove* p = m ? m->pawn(seat, k) : nullptr) p->object().set_active(true);
    const bool local = c == local_seat_code();
    // In a room for two the frames below the line share the middle place, so only the opponent's
    // may stay active. For an opponent on seat 2, frames 0, 1 and 3 are hidden if they stand below
    // the line; the local frame is on top and is not touched.
    if (store().get_int("online_number_of_players") == 2 && !local) {
        show(t.giftbutton, true);
        for (int f : {0, 2, 3, 1})
            if (GameObject* frame = table[at(f)].search_stroke.get(); frame && frame->local_position().y < online::kOpponentFrameBelow)
                frame->set_active(f == c);
    }
    // A social picture needs both an id for the seat and a signed-in player; otherwise the
    // numbered avatar at the end is used. The animators are switched off first so that they cannot
    // replace the picture. The local player's picture comes from the cache, the others' are
    // fetched.
    if (!fbId(c).empty() && signed_in_to_social()) {
        animator_on(t.searching_avatar.get(), false);
        animator_on(t.ingame_avatar.get(), false);
        if (local) {
            const std::string own = profile::cached_own_picture();
            set_sprite(t.searching_avatar.get(), own);
            if (Image* img = fb_img[at(c)].get()) {
                img->sprite = own;
                img->object().set_active(true);
            }
        } else {
            getFbImg(fbId(c), c);
        }
        bet_marker(c);
        return;
    }
    if (!avatar) {
        log_info("joined_game_recieve: seat " + n + " has no \"player_avathar" + n + "\"");
        return;
    }
    show_avatar(c, *avatar, *avatar);
}

// Avatar K 0..8 on seat c; anything else leaves the seat as it is.
void ludoserver::show_avatar(int c, int avatar, int number) {
    // Zero is a valid avatar: it sets the picture but fires no trigger. Avatar 3 sets its picture,
    // fires "av3" and stores 3 for the seat, while 9 or -1 returns here with nothing changed.
    if (avatar < 0 || avatar > profile::kAvatarCount) return;
    const TableSeat& t = table[at(c)];
    set_sprite(t.searching_avatar.get(), profile::avatar_sprite(avatar));
    animator_on(t.searching_avatar.get(), false);
    if (avatar > 0)
        if (GameObject* g = t.ingame_avatar.get())
            if (auto* a = g->get<Animator>()) a->set_trigger("av" + std::to_string(avatar));
    store().set_int(word(c) + "_av_image", avatar);
    AvId(c) = number;
    bet_marker(c);
}

void ludoserver::getFbImg(const std::string& fb_id, int c) {
    // `c` indexes the picture arrays directly in the callback below, without a mask, so it is
    // checked before the request is made.
    if (!is_seat_code(c)) return;
    // The id goes into a request path: only the network's own kind of id.
    if (!all_digits(fb_id)) {
        log_info("getFbImg: the social id of seat " + std::to_string(c) + " is not a number; no request");
        return;
    }
    // The picture arrives later, perhaps after the scene has been left. The callback therefore
    // holds a `Ref` and drops the picture if the component is gone.
    profile::fetch_social_picture(
        fb_id,
        [self = Ref<ludoserver>(this), c](const SocialTexture& texture) {
            ludoserver* l = self.get();
            if (!l) return;
            if (Image* img = l->fb_img[at(c)].get()) {
                img->sprite = texture.sprite;
                img->object().set_active(true);
            }
            set_sprite(l->table[at(c)].searching_avatar.get(), texture.sprite);
        },
        profile::PictureQuery::row);
}

void ludoserver::roomrecieve(const ServerEvent& e) { log_info("roomrecieve: " + e.text()); }

void ludoserver::searchforplayersavatardisplay(const ServerEvent& e) {
    // Entries pile up over the events, and the whole list is applied again each time, oldest
    // first. Where two entries name the same field of a seat, the later one wins.
    for (std::string& leaf : e.text_leaves()) avataridarray.push_back(std::move(leaf));
    for (const std::string& entry : avataridarray) apply_detail(entry);
}

// A prefix counts at the start of an entry only, and a value needs its
// separator and at least one character after it, so a name that happens to
// contain another seat's marker never writes that seat.
void ludoserver::apply_detail(const std::string& entry) {
    auto after = [&](const std::string& prefix) -> std::optional<std::string> {
        // Example with the prefix "redUID": "redUID-42" has its separator at index 6 and its value
        // from 7, giving "42". "redUID-" ends at index 7 and gives nothing. A separator of three
        // bytes moves the start of the value from 7 to 9.
        if (entry.rfind(prefix, 0) != 0 || entry.size() <= prefix.size()) return std::nullopt;
        // The separator is one character, whatever its length in UTF-8.
        std::size_t value = prefix.size() + 1;
        while (value < entry.size() && (static_cast<unsigned char>(entry[value]) & 0xC0) == 0x80) ++value;
        if (value >= entry.size()) return std::nullopt;
        return entry.substr(value);
    };
    for (int c = 0; c < 4; ++c) {
        const std::string w = word(c);
        if (auto name = after(w + "Name")) {
            NameString(c) = *name;
            // The name is stored as received; only the copy put on the labels goes through the
            // display conversion.
            const std::string shown = outside_text_for_display(*name);
            set_text(table[at(c)].Name, shown);
            set_text(table[at(c)].NameInPanel, shown);
        }
        if (auto id = after(w + "UID")) UniqueId(c) = *id;
        const std::string avatar = w + "avatarid";
        // An avatar entry has no separator: exactly one character follows the marker, and it must
        // be a digit from 0 to 8. An ending of "avatarid3" selects avatar 3, while "avatarid12" is
        // one character too long and is ignored.
        if (entry.size() == avatar.size() + 1 && entry.rfind(avatar, 0) == 0) {
            const char k = entry.back();
            if (k >= '0' && k <= '8') show_avatar(c, k - '0', k - '0');
        }
    }
}

void ludoserver::Player_colorPanelOn(int color) {
    if (!is_seat_code(color)) {
        log_info("Player_colorPanelOn: " + std::to_string(color) + " is no seat code");
        return;
    }
    // Takes a seat off the table: its pawns, panel, frame and controls are all hidden. Once its
    // first pawn is inactive, the watchdog no longer counts the seat among the others.
    const Seat seat = board::seat_at(color);
    for (int k = 1; k <= 4; ++k)
        if (PawnMove* p = m ? m->pawn(seat, k) : nullptr) p->object().set_active(false);
    const TableSeat& t = table[at(color)];
    for (const Ref<GameObject>* o : {&t.avatar_panel, &t.gift, &t.chat, &t.search_stroke, &t.playergift, &t.chatbutton})
        show(*o, false);
}

// ---------------------------------------------------------------- stakes, countdown, start

void ludoserver::bet_marker(int c) {
    // The marker follows from where the seat's frame stands now, not from its colour, so the
    // layout has to be done first. A frame that stands at none of the known places shows no
    // marker.
    GameObject* frame = table[at(c)].search_stroke.get();
    if (!frame) return;
    const auto place = online::place_of(frame->local_position());
    if (!place) return;
    switch (*place) {
        case online::FramePlace::left: show(betcoinleft, true); break;
        case online::FramePlace::top: show(yourbetcoin, true); break;
        case online::FramePlace::right: show(betcoinright, true); break;
        case online::FramePlace::middle: show(betcoinmiddle, true); break;
    }
}

void ludoserver::RedBetCoinPos() { bet_marker(0); }
void ludoserver::GreenBetCoinPos() { bet_marker(1); }
void ludoserver::YellowBetCoinPos() { bet_marker(2); }
void ludoserver::blueBetCoinPos() { bet_marker(3); }

void ludoserver::stake_check(int players_count) {
    if (friends_room()) return;
    const int size = store().get_int("online_number_of_players");
    // Full means four players in a room for four or two in a room for two: 3 of 4 is not full, and
    // any other size never is. Friends rooms have already returned, so this path takes no stake
    // from them.
    const bool full = size == 4 ? players_count == 4 : players_count == 2 && size == 2;
    if (full) take_stake();
}

// The server may tell a full room more than once; the stake is one per game.
void ludoserver::take_stake() {
    if (stake_taken_) {
        log_info("ludoserver: the stake of this game is taken already");
        return;
    }
    if (isGameStarted || leaving_) return;
    // Set before the coins change, so a repeated report of a full room stops at the guard above.
    stake_taken_ = true;
    // Through the store's saturating step, as every coin change goes.
    const int balance = store().add_int("earned_coins", -store().get_int("online_bet_amount"));
    // The labels show the balance returned by the store: 1200 coins and a stake of 500 show 700.
    set_text(coins, std::to_string(balance));
    set_text(coins_tmp, std::to_string(balance));
    startcoundown();
}

// A room the server ends before its start gives the stake back, once; a
// player who leaves on their own after paying does not get it back.
void ludoserver::refund_stake() {
    // All four conditions matter: something was paid, it was not yet returned, the game has not
    // begun, and no exit is under way. A handler that both refunds and ends the room must refund
    // first, because a set `leaving_` blocks it.
    if (!stake_taken_ || stake_refunded_ || isGameStarted || leaving_) return;
    stake_refunded_ = true;
    const int balance = store().add_int("earned_coins", store().get_int("online_bet_amount"));
    set_text(coins, std::to_string(balance));
    set_text(coins_tmp, std::to_string(balance));
    set_text(hudcoin, std::to_string(balance));
    log_info("ludoserver: the room ended before its start; the stake is given back");
}

void ludoserver::startcoundown() {
    // Keeps a second call from scheduling another repeating timer, which would make the clock run
    // at double speed.
    if (countdown_started_) return;
    countdown_started_ = true;
    const int stake = store().get_int("online_bet_amount");
    int seats = 0;
    // A friends room can start with seats empty, so its pot counts the seats whose first pawn is
    // active; a public room uses its fixed size. Three friends at a stake of 500 play for 1500, a
    // public room for four at the same stake for 2000.
    if (friends_room()) {
        for (Seat s : board::kAllSeats)
            if (PawnMove* first = m ? m->pawn(s, 1) : nullptr; first && first->object().active_self()) ++seats;
    } else {
        seats = store().get_int("online_number_of_players");
    }
    pot_ = stake * seats;
    set_text(betamount, std::to_string(pot_));
    for (const Ref<GameObject>* marker : {&yourbetcoin, &betcoinleft, &betcoinmiddle, &betcoinright})
        if (GameObject* o = marker->get())
            if (auto* a = o->get<Animator>()) a->set_trigger("betcollect");
    show(onlinecountdowntimer, true);
    invoke_repeating("countdown", 1, 1, [this] { countdown(); });
}

void ludoserver::countdown() {
    // The timer keeps firing after zero; this return keeps the count from going negative.
    if (countdowntime == 0) return;
    --countdowntime;
    set_text(countdowntext, "00:" + std::to_string(countdowntime));
}

void ludoserver::start_game(const ServerEvent& e) {
    // A repeated event must not pass: it would move the gift, set the first turn again and
    // schedule `Reconnect` anew in the middle of a game.
    if (isGameStarted) {
        log_info("start_game: the game has started already; ignored");
        return;
    }
    isGameStarted = true;
    isDiceInteractable = 0;
    isDiceNumSix = false;
    // Keeps the pot as it stood at the start, apart from `pot_`.
    pot_at_start_ = pot_;
    const std::optional<int> gift_id = e.reply_int("gift_id");
    if (GameObject* g = gift.get()) {
        // Square 0 means a game without a board gift, so valid gifts run from 1 to `kGiftSquares`
        // - 1. The upper bound also protects the index into `giftSpawn`.
        if (gift_id && *gift_id >= 1 && *gift_id < board::kGiftSquares && m) {
            g->set_local_position(m->giftSpawn[at(*gift_id)]);
            g->set_active(true);
        } else {
            // An empty optional differs from 0, so a missing id is logged like one out of range,
            // while a plain 0 hides the gift without a word.
            if (gift_id != 0) log_info("start_game: \"gift_id\" names no gift square; no board gift");
            g->set_active(false);
        }
    }
    show(onlineplayersearchpanel, false);
    // The pawns wait where the table now stands for the rest of the game.
    if (m)
        for (Seat s : board::kAllSeats)
            for (int k = 1; k <= 4; ++k)
                if (PawnMove* p = m->pawn(s, k)) p->initiallocalPosition();
    const std::optional<int> turn = e.reply_int("turn_id");
    // The turn comes from the server and is checked before use. With no valid seat code or no turn
    // object the game still counts as started, but nobody is given the first turn here.
    if (turn && is_seat_code(*turn) && pt) {
        pt->Onlineturn(*turn, 1);
        // The first turn shows its ring as every later one does.
        Timer_Set();
    } else {
        log_info("start_game: \"turn_id\" is no seat code; no first turn");
    }
    if (SocketIOComponent* s = socket.get()) s->ConnectionState = true;
    // Scheduled only here, so no `Reconnect` tick from this timer runs while the room is still
    // filling.
    invoke_repeating("Reconnect", kReconnectFirst, kReconnectRate, [this] { Reconnect(); });
}

