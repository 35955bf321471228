#include "game/online/ludoserver.h"

#include <cmath>
#include <exception>

#include "game/board/PawnMove.h"
#include "game/board/SHUFFLEDICE.h"
#include "game/board/movement.h"
#include "game/board/playerturn.h"
#include "game/localisation/LocalizedText.h"
#include "game/localisation/label_keys.h"
#include "game/menu/ButtonScript.h"
#include "game/menu/menusetresolution.h"
#include "game/online/SocketIOComponent.h"
#include "game/results/wincondition.h"
#include "game/social/FacebookScript.h"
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

constexpr int kMenuScene = 0;

using Handler = void (ludoserver::*)(const ServerEvent&);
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
    if (!socket) {
        log_info("ludoserver: no socket on \"SocketIO\", the board plays without a server");
        return;
    }
    isGameStarted = false;
    isSingleConnection = 0;
    red_fbId.clear(), green_fbId.clear(), yellow_fbId.clear(), blue_fbId.clear();
    isDiceNumSix = false;
    dontresetconnection = false;
    for (board::Seat s : board::kAllSeats) store().set_int(std::string(board::colour(s).name) + "_is_present", 1);
    if (!fbScript)
        if (GameObject* fb = find("fb")) fbScript = fb->get<FacebookScript>();
    if (!buttonscript) {
        const auto menus = engine().find_components<ButtonScript>();
        if (!menus.empty()) buttonscript = menus.front();
    }
    store().set_int("isonline", 1);
    room_ = decide_room();
    if (room_ == Room::refused) {
        refuse_room();
        return;
    }
    invoke_repeating("ChkInternetConnection", kWatchdogFirst, kWatchdogRate, [this] { ChkInternetConnection(); });
    socket->first();
    socket->second();
    for (const Incoming& i : kIncoming) {
        const std::string name = i.event;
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
    if (!board::seat_from_number(store().get_int("selected"))) {
        log_info("ludoserver: a public room without a colour (\"selected\" is not 1 to 4)");
        return Room::refused;
    }
    return Room::public_room;
}

void ludoserver::refuse_room() {
    leaving_ = true;
    show(connecting, false);
    show(netWrkIssuePopup, true);
    invoke("backToLobby", kNetworkPopupSeconds, [this] { backToLobby(); });
}

// ---------------------------------------------------------------- the connection

int ludoserver::colorGenerator() const { return local_seat_code(); }

int ludoserver::local_seat_code() { return online::seat_code_of_selected(platform::store().get_int("selected")); }

void ludoserver::show(const Ref<GameObject>& o, bool on) const {
    if (GameObject* g = o.get()) g->set_active(on);
}

void ludoserver::emit(online::Outgoing out) {
    std::string text = out.text();
    if (SocketIOComponent* s = socket.get()) {
        s->Emit(out.name, out.payload);
    } else {
        log_event(LogKind::socket, "not sent, no socket: " + out.name + " " + text);
    }
    sent.push_back({std::move(out.name), std::move(text)});
}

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
    if (leaving_) return;
    switch (room_) {
        case Room::public_room: {
            const int selected = store().get_int("selected");
            if (board::seat_from_number(selected) && !dontresetconnection) {
                dontresetconnection = true;
                joinToServerFN(selected - 1);
            }
            break;
        }
        case Room::friends_creator:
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
    if (leaving_) return;
    if (SocketIOComponent* s = socket.get(); s && !s->connected && !is_invoking("socket_connected"))
        invoke("socket_connected", kSocketSecondLook, [this] { socket_connected(); });
    const std::string url = Settings::get(menusetresolution::kProbeSetting, menusetresolution::kDefaultProbeUrl);
    NetProbe::instance().start(url, [this, life = life_token()](bool up) {
        if (!life->alive || up) return;
        log_info("ChkInternetConnection: the network probe failed");
        leave_room();
    });
    if (isGameStarted && !alone_win_declared_ && m) {
        int showing = 0;
        for (board::Seat s : board::kAllSeats)
            if (PawnMove* first = m->pawn(s, 1); first && first->object().active_self()) ++showing;
        if (showing <= 1) {
            alone_win_declared_ = true;
            MyPlayerWin();
        }
    }
}

void ludoserver::socket_connected() {
    if (SocketIOComponent* s = socket.get(); s && s->connected) return;
    leave_room();
}

void ludoserver::leave_room() {
    if (leaving_) return;
    leaving_ = true;
    cancel_invoke("ChkInternetConnection");
    cancel_invoke("socket_connected");
    PlayerLeft();
    if (SocketIOComponent* s = socket.get()) s->Close();
    show(netWrkIssuePopup, true);
    invoke("backToLobby", kNetworkPopupSeconds, [this] { backToLobby(); });
}

void ludoserver::DisconnectedFromServerPopupShow() {
    if (leaving_) return;
    leaving_ = true;
    cancel_invoke("ChkInternetConnection");
    cancel_invoke("socket_connected");
    if (LocalizedText* status = connectionstatus.get()) {
        status->key = localisation::kRoomDisconnected;
        status->refresh();
    }
    show(reconnecting, true);
    invoke("backToLobby", kDisconnectedSeconds, [this] {
        if (SocketIOComponent* s = socket.get()) s->Close();
        backToLobby();
    });
}

void ludoserver::MyPlayerWin() { not_built("MyPlayerWin"); }

// ---------------------------------------------------------------- pause and focus

void ludoserver::on_application_pause(bool paused) {
    if (paused && socket) leave_room();
}

void ludoserver::on_application_focus(bool focused) {
    if (!socket || !isGameStarted || leaving_) return;
    if (!focused) {
        t = engine().real_time();
        focus_lost_ = true;
        emit(payload::player_paused(roomid, colorGenerator()));
        return;
    }
    emit(payload::player_resumed(roomid, colorGenerator()));
    // A hair over the limit, so that exactly the limit, counted in the
    // clock's own steps, stays.
    const bool too_long = focus_lost_ && engine().real_time() - t > kFocusLostLimit + 1e-6;
    t = 0;
    focus_lost_ = false;
    if (too_long) leave_room();
}

// ---------------------------------------------------------------- incoming events

void ludoserver::receive(const std::string& name, const std::string& payload_text) {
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

void ludoserver::not_built(const char* handler) const { log_info(std::string(handler) + ": not built yet"); }

void ludoserver::TimerReset(const ServerEvent&) { not_built("TimerReset"); }
void ludoserver::resetservernumber(const ServerEvent&) { not_built("resetservernumber"); }
void ludoserver::turnrecieve(const ServerEvent&) { not_built("turnrecieve"); }
void ludoserver::diceclicktrigger(const ServerEvent&) { not_built("diceclicktrigger"); }
void ludoserver::CoinMoveRecieve(const ServerEvent&) { not_built("CoinMoveRecieve"); }
void ludoserver::joined_game_recieve(const ServerEvent&) { not_built("joined_game_recieve"); }
void ludoserver::roomrecieve(const ServerEvent&) { not_built("roomrecieve"); }
void ludoserver::searchforplayersavatardisplay(const ServerEvent&) { not_built("searchforplayersavatardisplay"); }
void ludoserver::start_game(const ServerEvent&) { not_built("start_game"); }
void ludoserver::frndsModeTimer(const ServerEvent&) { not_built("frndsModeTimer"); }
void ludoserver::room_not_present_func(const ServerEvent&) { not_built("room_not_present_func"); }
void ludoserver::ok_joined_search_for_others(const ServerEvent&) { not_built("ok_joined_search_for_others"); }
void ludoserver::RedNotPresent(const ServerEvent&) { not_built("RedNotPresent"); }
void ludoserver::GreenNotPresent(const ServerEvent&) { not_built("GreenNotPresent"); }
void ludoserver::YellowNotPresent(const ServerEvent&) { not_built("YellowNotPresent"); }
void ludoserver::BlueNotPresent(const ServerEvent&) { not_built("BlueNotPresent"); }
void ludoserver::recieveGift(const ServerEvent&) { not_built("recieveGift"); }
void ludoserver::recieveChat(const ServerEvent&) { not_built("recieveChat"); }
void ludoserver::selectplayerid(const ServerEvent&) { not_built("selectplayerid"); }
void ludoserver::AllLeftEvent(const ServerEvent&) { not_built("AllLeftEvent"); }
void ludoserver::PlayerLeftEvent(const ServerEvent&) { not_built("PlayerLeftEvent"); }
void ludoserver::LeaveRoomEvent(const ServerEvent&) { not_built("LeaveRoomEvent"); }
void ludoserver::GamestateSync(const ServerEvent&) { not_built("GamestateSync"); }
void ludoserver::Reconnectfailed(const ServerEvent&) { not_built("Reconnectfailed"); }
void ludoserver::RecieveRoomidAfterCheck(const ServerEvent&) { not_built("RecieveRoomidAfterCheck"); }
void ludoserver::create_and_join_private_room() { not_built("create_and_join_private_room"); }
void ludoserver::CheckPrivateRoomID_existing() { not_built("CheckPrivateRoomID_existing"); }

// ---------------------------------------------------------------- reports of the board

void ludoserver::diceclick(int diceNumber) {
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
    if (!isDiceClickedMe) return;
    emit(payload::crossing(roomid, CoinName, coin_num, colorGenerator()));
}

void ludoserver::turnchanged(bool cut, int ludoservernumber_arg, bool win) {
    ++turnchanged_calls;
    bool all_home = false;
    if (win && wc && pt) {
        const wincondition& w = *wc;
        switch (pt->onlineturn) {
            case 0: all_home = w.r1win && w.r2win && w.r3win && w.r4win; break;
            case 1: all_home = w.g1win && w.g2win && w.g3win && w.g4win; break;
            case 2: all_home = w.y1win && w.y2win && w.y3win && w.y4win; break;
            case 3: all_home = w.b1win && w.b2win && w.b3win && w.b4win; break;
            default: break;
        }
        if (all_home) emit(payload::final_winner(roomid, colorGenerator()));
    }
    if (all_home || !isDiceClickedMe) return;
    int number = sh ? sh->number : 0;
    if (cut || win || number > 5 || isDiceNumSix) {
        isDiceInteractable = 0;
        return;
    }
    isDiceClickedMe = false;
    emit(payload::turn_change(isDiceNumSix, roomid, colorGenerator(), number, ludoservernumber_arg, win, cut));
    isDiceInteractable = 1;
    isDiceNumSix = false;
}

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
    static constexpr const char* kRooms[] = {"none", "public", "friends creator", "friends joiner", "refused"};
    f("room", kRooms[static_cast<int>(room_)])("leaving", leaving_);
    f("sent", static_cast<int>(sent.size()));
}

void OnlineGiftCollection::collcetgiftAmount(platform::GameObject& gm) {
    platform::GameObject* g = gift.get();
    if (!g || !g->active_in_hierarchy()) return;
    // Whole numbers with halves to even, as the server's positions are compared.
    auto whole = [](float v) { return std::nearbyint(v); };
    const auto& a = gm.local_position();
    const auto& b = g->local_position();
    if (whole(a.x) != whole(b.x) || whole(a.y) != whole(b.y)) return;
    g->set_active(false);
    static const char* kColours[4] = {"red", "green", "yellow", "blue"};
    int selected = platform::store().get_int("selected");
    if (selected >= 1 && selected <= 4 && gm.name().rfind(kColours[selected - 1], 0) == 0)
        if (auto* p = collectpopup.get()) p->set_active(true);
}

void OnlineGiftCollection::describe(platform::Fields& f) const { f("gift", gift); }
