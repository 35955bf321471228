/*
 * Carries friend invitations over the socket's friends channel. start registers the handlers and
 * opens the channel; "connected" then supplies the socket id that announce pairs with the player's
 * id to tell the server who is here. Online lists and challenges arrive as JSON text and drive two
 * popups, and a payload that cannot be used is logged and dropped. A challenge spans three
 * incoming events, and accept_challenge sends back the room that one of them named.
 */
#include "game/social/ClientScript.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/localisation/LocalizedText.h"
#include "game/online/SocketIOComponent.h"
#include "game/social/CreateRandomRoom.h"
#include "game/social/FacebookScript.h"
#include "platform/core/log.h"
#include "platform/services/store.h"

using namespace platform;
using nlohmann::json;

namespace {

void note(const std::string& line) { log_info("friends: " + line); }

// The object of an incoming event's payload, or nothing (with a log line).
std::optional<json> object_payload(const char* event, const std::string& payload) {
    // With exceptions off, bad text gives a discarded value to test instead of a throw.
    json j = json::parse(payload, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        note(std::string(event) + " ignored: the payload is not an object: " + payload);
        return std::nullopt;
    }
    return j;
}

// A text field of an incoming object; a number gives its digits.
std::optional<std::string> text_field(const json& j, const char* key) {
    // Ids may come as text or as whole numbers: 42 and "42" both give 42. Fractions, booleans and
    // null count as missing.
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
}

// Trims quotation marks at both ends only, so "42" becomes 42; a text of nothing but marks gives
// an empty one.
std::string strip_quotes(const std::string& s) {
    const auto first = s.find_first_not_of('"');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of('"') - first + 1);
}

void show_name(LocalizedText* label, const std::string& name) {
    if (!label) return;
    label->values = {{"name", name}};
    label->refresh();
}

}  // namespace

ClientScript::ClientScript() { live_.push_back(this); }

// Written out so that a copy registers itself in live_ too. The references are copied, but the
// socket id, the online list and the invitation state are not.
ClientScript::ClientScript(const ClientScript& other)
    : ComponentOf<ClientScript>(other),
      socket(other.socket),
      fb_script(other.fb_script),
      crr(other.crr),
      is_online_popup(other.is_online_popup),
      challenge_popup(other.challenge_popup),
      is_online(other.is_online),
      challenged_you(other.challenged_you) {
    live_.push_back(this);
}

// The list holds raw pointers, so an entry left behind would dangle in quiet_channels.
ClientScript::~ClientScript() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

int ClientScript::quiet_channels() {
    int quiet = 0;
    for (const ClientScript* c : live_) {
        const SocketIOComponent* s = c->socket.get();
        if (!s || !s->friends_channel()) continue;
        // A friends channel is quiet when no player id is known or its transport is closed; other
        // sockets were skipped above.
        if (FacebookScript::player_id_info.empty() || !s->transport_open()) ++quiet;
    }
    return quiet;
}

void ClientScript::start() {
    SocketIOComponent* s = socket.get();
    if (!s) {
        note("no socket component: the friends channel stays shut");
        return;
    }
    // The socket may keep a handler longer than this component lives, so each one checks the life
    // token before it touches this.
    auto handler = [this, life = life_token()](void (ClientScript::*method)(const std::string&)) {
        return [this, life, method](const std::string& payload) {
            if (life->alive) (this->*method)(payload);
        };
    };
    s->On("connected", handler(&ClientScript::SaveSocketId));
    s->On("player_online_array", handler(&ClientScript::FB_online_list_generate));
    s->On("challenge_this_friend", handler(&ClientScript::recieve_challenge));
    s->On("challenge_from", handler(&ClientScript::recieve_challenge_from_name));
    s->On("challenged_to_room", handler(&ClientScript::requested_to_join_this_room_fn));
    // Opened last, so that a "connected" event finds its handler in place.
    s->open_friends_channel();
}

void ClientScript::SaveSocketId(const std::string& payload) {
    const auto j = object_payload("connected", payload);
    if (!j) return;
    const auto id = text_field(*j, "socketid");
    if (!id || id->empty()) {
        note("connected ignored: no \"socketid\": " + payload);
        return;
    }
    socketId = *id;
    // Every new connection is a stranger to the server: a player whose id
    // is known tells it again (after a re-dial, or on a later visit of the menu).
    if (!FacebookScript::player_id_info.empty()) announce();
}

// The player's id and the "connected" event can come in either order, and the later one announces.
// Comparing with sid keeps an id from an earlier connection from being sent.
void ClientScript::fb_OnConnection() {
    SocketIOComponent* s = socket.get();
    if (s && socketId && s->sid() == *socketId) {
        announce();
    } else {
        note("fb_connected_id waits for \"connected\"");
    }
}

void ClientScript::fb_OnSignOut() {
    SocketIOComponent* s = socket.get();
    if (!s) return;
    // Without the id, announce stays silent until the next "connected" brings one.
    socketId.reset();
    Online_players_array.clear();
    s->open_friends_channel();
}

void ClientScript::announce() {
    SocketIOComponent* s = socket.get();
    if (!s || !socketId || FacebookScript::player_id_info.empty()) return;
    s->Emit("fb_connected_id", {{"connected_fb_id", FacebookScript::player_id_info}, {"socket_id", *socketId}});
}

void ClientScript::FB_online_list_generate(const std::string& payload) {
    const json list = json::parse(payload, nullptr, false);
    // Emptied before the payload is judged, so a bad one leaves no friends listed from before.
    Online_players_array.clear();
    if (list.is_discarded()) {
        note("player_online_array ignored: not JSON: " + payload);
        return;
    }
    // Arrays give their elements' JSON texts (a string keeps its quotation
    // marks); objects give their values; each walked array or object, the
    // nested ones too, shows the friends collected so far.
    auto walk = [this](auto& self, const json& value) -> void {
        if (!value.is_array() && !value.is_object()) return;
        // A plain value directly inside an object is not collected: {"a": "11"} adds nothing,
        // while {"a": ["11", "22"]} adds two entries and shows them for the inner array and again
        // for the object.
        for (const auto& item : value) {
            if (value.is_array() && !item.is_structured()) {
                // The replace handler substitutes broken UTF-8, where dump would otherwise throw.
                Online_players_array.push_back(item.dump(-1, ' ', false, json::error_handler_t::replace));
            } else {
                self(self, item);
            }
        }
        FbOnlineDispaly();
    };
    walk(walk, list);
}

// Once this visit's friend rows exist they alone decide: an id not among them gives no name, even
// if the process-wide list has it. An entry without a name is not shown.
std::optional<std::string> ClientScript::friend_name(const std::string& id) const {
    const FacebookScript* fb = fb_script.get();
    if (fb && !fb->friends_id_array.empty()) {
        const auto& ids = fb->friends_id_array;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) return std::nullopt;
        for (const auto& [friend_id, name] : fb->friend_list_dictionary)
            if (friend_id == id) return name;
        return std::nullopt;
    }
    // This visit's rows are not built yet: the friends the process knows.
    for (const auto& f : FacebookScript::known_friends())
        if (f.id == id) return f.name;
    return std::nullopt;
}

// One popup serves the whole list, so with two known friends online the second name is the one
// left standing.
void ClientScript::FbOnlineDispaly() {
    for (const auto& entry : Online_players_array)
        if (auto name = friend_name(strip_quotes(entry))) show_online(*name);
}

void ClientScript::show_online(const std::string& name) {
    GameObject* popup = is_online_popup.get();
    if (!popup) return;
    popup->set_active(true);
    popup->set_as_last_sibling();
    show_name(is_online.get(), name);
    start_sequence(hide_online_later());
}

Sequence ClientScript::hide_online_later() {
    co_await wait_seconds(kOnlinePopupSeconds);
    if (GameObject* popup = is_online_popup.get()) popup->set_active(false);
}

// Relies on the row's layout: the friend's id is the text under the second child, index 1. The
// selected object stands in when nothing is pressed.
void ClientScript::invite_button_fn() {
    GameObject* pressed = engine().pressed() ? engine().pressed() : engine().selected();
    std::string id;
    if (pressed && pressed->child_count() > 1)
        if (const Text* t = pressed->child(1)->get_in_children<Text>()) id = t->text;
    invited_player_id_emit_to_server(id);
}

void ClientScript::invited_player_id_emit_to_server(const std::string& playerid) {
    // A row without an id challenges no one, and counts for nothing.
    if (playerid.empty()) {
        note("challenge not sent: the pressed row holds no friend id");
        return;
    }
    SocketIOComponent* s = socket.get();
    if (!s) {
        note("challenge not sent: no socket");
        return;
    }
    CreateRandomRoom* room = crr.get();
    // A name is made only if there is none yet, so further invitations can carry the same room.
    if (room && !room->room_name_generated) room->generate_random();
    invited_id = playerid;
    const std::string own_name = fb_script ? fb_script->profile_name_string : std::string();
    const std::string room_name = room && room->room_name_generated ? *room->room_name_generated : std::string();
    s->Emit("fb_player_id", {{"fb_id", playerid}, {"invited_from", own_name}, {"invited_to_room", room_name}});
    if (!store().has(kFirstChallengeKey)) store().set_int(kFirstChallengeKey, 1);
}

void ClientScript::recieve_challenge(const std::string& payload) {
    const auto j = object_payload("challenge_this_friend", payload);
    if (!j) return;
    const auto id = text_field(*j, "fb_challenged_friend_id");
    const std::string& own = FacebookScript::player_id_info;
    // A challenge opens the popup only when it names this player; with no own id known, none does.
    if (!id || own.empty() || *id != own) {
        note("challenge_this_friend for someone else ignored: " + payload);
        return;
    }
    if (GameObject* popup = challenge_popup.get()) {
        popup->set_active(true);
        popup->set_as_last_sibling();
    }
}

void ClientScript::recieve_challenge_from_name(const std::string& payload) {
    const auto j = object_payload("challenge_from", payload);
    if (!j) return;
    LocalizedText* label = challenged_you.get();
    // The name counts only while its label is visible, so challenge_this_friend has to open the
    // popup first; a name arriving earlier is dropped.
    if (!label || !label->object().active_in_hierarchy()) {
        note("challenge_from ignored: no challenge popup is open");
        return;
    }
    const auto name = text_field(*j, "fb_challenged_from");
    if (!name) {
        note("challenge_from ignored: no \"fb_challenged_from\": " + payload);
        return;
    }
    show_name(label, *name);
}

void ClientScript::requested_to_join_this_room_fn(const std::string& payload) {
    const auto j = object_payload("challenged_to_room", payload);
    if (!j) return;
    const auto room = text_field(*j, "fb_invited_to_room");
    if (!room) {
        note("challenged_to_room ignored: no \"fb_invited_to_room\": " + payload);
        return;
    }
    fb_nvited_room_id = *room;
}

void ClientScript::accept_challenge() {
    // The answer goes out even when no room has arrived, and the popup closes whether or not there
    // is a socket.
    if (SocketIOComponent* s = socket.get())
        s->Emit("challenge_accepted", {{"challenge_accepted", fb_nvited_room_id.value_or("")}});
    if (GameObject* popup = challenge_popup.get()) popup->set_active(false);
}

void ClientScript::describe(Fields& f) const {
    using nlohmann::ordered_json;
    // An id not yet received is reported as JSON null, distinct from an empty text.
    f("socketId", socketId ? ordered_json(*socketId) : ordered_json());
    f("Online_players_array", Online_players_array)("invited_id", invited_id);
    f("fb_nvited_room_id", fb_nvited_room_id ? ordered_json(*fb_nvited_room_id) : ordered_json());
}
