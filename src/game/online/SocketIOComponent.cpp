/*
 * Holds one Socket.IO client at a time and passes its events to handlers registered by name.
 * first() chooses a server from the stored room size and stake and builds the client, and second()
 * connects it; open_friends_channel() does both steps for the friends address. Each client carries
 * the generation number it was built with, so events from a replaced client are ignored. Messages
 * in both directions are also kept in lists, and exceptions from handlers end in the log.
 */
#include "game/online/SocketIOComponent.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/net/socketio.h"
#include "platform/services/store.h"
#include "rules/online_servers.h"

using namespace platform;

SocketIOComponent::SocketIOComponent() {
    ++live_;
    // The addresses must be filled before the next line, which starts the component on the friends
    // address until first() picks a game server.
    fill_addresses();
    address_ = fbUrl;
}

// A copy points where the original was built to point, unconnected: a socket
// belongs to one component.
SocketIOComponent::SocketIOComponent(const SocketIOComponent& other)
    : ComponentOf<SocketIOComponent>(other),
      GameServerLink(other),
      url5_500_2p(other.url5_500_2p),
      url6_1000_2p(other.url6_1000_2p),
      url7_2500_2p(other.url7_2500_2p),
      url8_5000_2p(other.url8_5000_2p),
      url1_500_4p(other.url1_500_4p),
      url2_1000_4p(other.url2_1000_4p),
      url3_2500_4p(other.url3_2500_4p),
      url4_5000_4p(other.url4_5000_4p),
      url1_500_private(other.url1_500_private),
      url2_1000_private(other.url2_1000_private),
      url3_2500_private(other.url3_2500_private),
      url4_5000_private(other.url4_5000_private),
      fbUrl(other.fbUrl),
      address_(other.fbUrl) {
    // The destructor counts down for copies too, so a copy has to be counted up here or live_
    // would fall too low.
    ++live_;
}

SocketIOComponent::~SocketIOComponent() { --live_; }

// Builds every address from one host setting and one port offset, so all the servers move
// together: an offset of 100 would turn port 4000 into 4100.
void SocketIOComponent::fill_addresses() {
    const std::string host = Settings::get(kHostSetting, kDefaultHost);
    const int offset = Settings::get_int(kPortOffsetSetting, 0);
    std::string* fields[] = {&url5_500_2p,      &url6_1000_2p,      &url7_2500_2p,      &url8_5000_2p,
                             &url1_500_4p,      &url2_1000_4p,      &url3_2500_4p,      &url4_5000_4p,
                             &url1_500_private, &url2_1000_private, &url3_2500_private, &url4_5000_private};
    // Fields and servers are paired by position, so the list above must keep the order of
    // online::kGameServers and have an entry for each of its rows.
    for (std::size_t i = 0; i < online::kGameServers.size(); ++i)
        *fields[i] = online::socket_address(host, online::kGameServers[i].port + offset);
    fbUrl = online::socket_address(host, online::kFriendsChannelPort + offset);
}

// Compares the text of the names, not their pointers. The result points into this component and
// lasts no longer than it does; an unlisted name gives null.
const std::string* SocketIOComponent::address_field(const char* name) const {
    const std::pair<const char*, const std::string*> fields[] = {
        {"url5_500_2p", &url5_500_2p},           {"url6_1000_2p", &url6_1000_2p},
        {"url7_2500_2p", &url7_2500_2p},         {"url8_5000_2p", &url8_5000_2p},
        {"url1_500_4p", &url1_500_4p},           {"url2_1000_4p", &url2_1000_4p},
        {"url3_2500_4p", &url3_2500_4p},         {"url4_5000_4p", &url4_5000_4p},
        {"url1_500_private", &url1_500_private}, {"url2_1000_private", &url2_1000_private},
        {"url3_2500_private", &url3_2500_private}, {"url4_5000_private", &url4_5000_private},
    };
    for (const auto& [field, value] : fields)
        if (std::string_view(field) == name) return value;
    return nullptr;
}

// Chooses the server and builds its client but does not connect; second() does that, so the two
// are called in this order.
void SocketIOComponent::first() {
    onlinebetamount = store().get_int("online_bet_amount");
    onlinenumberofplayers = store().get_int("online_number_of_players");
    // Inside a friends room the scene keeps four seats with the friends mark;
    // its server stays the private one, for a dial again from the game's menu too.
    const bool friends_room = online::friends_room_in_play(onlinenumberofplayers, store().get_int("frndsMode"));
    const online::GameServer* server =
        online::game_server(friends_room ? online::kFriendsRoomSize : onlinenumberofplayers, onlinebetamount);
    // Raised before the old client is closed, so anything that client still reports, even while
    // closing, fails the test in on_transport().
    ++generation_;
    if (server) {
        // The replaced socket says goodbye instead of lingering on the server.
        if (client_ && !client_closed_) client_->close();
        // A field name in the server table must also be listed in address_field(), because the
        // result is dereferenced directly.
        address_ = *address_field(server->field);
        betmount = server->pot;
        // The callback needs its own copy of the number: reading generation_ when an event arrives
        // would match every time and let a replaced client's events through.
        const std::uint64_t generation = generation_;
        client_ = std::make_unique<net::SocketIOClient>(
            address_, life_token(), [this, generation](const net::SocketIOEvent& e) { on_transport(generation, e); });
        client_closed_ = false;
    } else {
        log_info("SocketIO: no game server for room size " + std::to_string(onlinenumberofplayers) + " and stake " +
                 std::to_string(onlinebetamount));
    }
    connected = false;
}

void SocketIOComponent::second() {
    if (!client_ || client_closed_) {
        log_info("SocketIO: no game server chosen, nothing to connect");
        return;
    }
    client_->connect();
    // Says that a connection was asked for, not that it is open; transport_open() gives the state
    // of the socket itself.
    connected = true;
}

// The client object is kept after closing, so sid() and the event counts can still be read. The
// closed flag makes a second call skip the socket and turns later emits into log lines.
void SocketIOComponent::Close() {
    if (client_ && !client_closed_) {
        client_->close();
        client_closed_ = true;
    }
    ConnectionState = false;
    connected = false;
}

void SocketIOComponent::on_destroy() {
    if (client_ && !client_closed_) client_->close();
}

// One handler per name: subscribing again replaces the earlier one.
void SocketIOComponent::On(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void SocketIOComponent::Emit(const std::string& name, const nlohmann::ordered_json& payload) {
    // Written on one line, with invalid UTF-8 replaced; the library's default would throw on such
    // text.
    std::string text = payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The client logs what it sends; what it never gets is logged here.
    if (client_ && !client_closed_) {
        client_->emit(name, text);
    } else {
        log_event(LogKind::socket, "not sent, no game server: " + name + " " + text);
    }
    // Kept whether or not there was a client to take it, so the "sent" count in describe()
    // includes messages that were only logged.
    sent_.push_back({name, std::move(text)});
}

void SocketIOComponent::on_transport(std::uint64_t generation, const net::SocketIOEvent& event) {
    // If the client of generation 3 has been replaced by that of generation 4, an event still
    // carrying 3 stops here, before any count or handler.
    if (generation != generation_) return;
    switch (event.kind) {
        case net::SocketIOEvent::Kind::opened:
            ++opens_;
            tell_transport(true);
            break;
        case net::SocketIOEvent::Kind::dropped:
            ++drops_;
            tell_transport(false);
            break;
        case net::SocketIOEvent::Kind::event: receive_event(event.name, event.payload); break;
    }
}

void SocketIOComponent::tell_transport(bool open) {
    // After Close() the listener hears nothing more, though on_transport() has already counted the
    // open or drop.
    if (!transport_listener_ || client_closed_) return;
    // A copy: the listener may close the socket or subscribe again.
    const TransportListener listener = transport_listener_;
    try {
        listener(open);
    } catch (const std::exception& e) {
        log_error(std::string("SocketIO: the transport listener failed: ") + e.what());
    }
}

void SocketIOComponent::receive_event(const std::string& name, const std::string& payload) {
    // Recorded before the lookup, so an event without a handler still appears among the received
    // ones.
    received_.push_back({name, payload});
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    // A copy: the handler may subscribe again, or close and reopen the socket.
    const Handler handler = it->second;
    try {
        handler(payload);
    } catch (const std::exception& e) {
        log_error("SocketIO: the handler of " + name + " failed: " + e.what());
    }
    // Counted after the handler returns or its exception is logged, so a failed call counts as
    // handled; an event without a handler does not.
    ++handled_[name];
}

int SocketIOComponent::handled(const std::string& name) const {
    auto it = handled_.find(name);
    return it == handled_.end() ? 0 : it->second;
}

bool SocketIOComponent::transport_open() const { return client_ && client_->is_open(); }

// Unlike Close(), this leaves the client unmarked, so later emits still go to it and the listener
// can still be told.
void SocketIOComponent::drop_transport() {
    if (client_ && !client_closed_) client_->drop();
}
std::string SocketIOComponent::sid() const { return client_ ? client_->sid() : std::string(); }
std::uint64_t SocketIOComponent::events_in() const { return client_ ? client_->events_in() : 0; }
std::uint64_t SocketIOComponent::events_out() const { return client_ ? client_->events_out() : 0; }

void SocketIOComponent::describe(Fields& f) const {
    f("address", address_)("betmount", betmount)("ConnectionState", ConnectionState);
    f("onlinebetamount", onlinebetamount)("onlinenumberofplayers", onlinenumberofplayers)("connected", connected);
    f("transport_open", transport_open())("opens", opens_)("drops", drops_);
    f("sent", static_cast<int>(sent_.size()))("received", static_cast<int>(received_.size()));
}

void SocketIOComponent::open_friends_channel() {
    if (client_ && !client_closed_) client_->close();
    // Same rule as in first(): a new number for each new client, copied below for its callback.
    ++generation_;
    address_ = fbUrl;
    const std::uint64_t generation = generation_;
    client_ = std::make_unique<net::SocketIOClient>(
        address_, life_token(), [this, generation](const net::SocketIOEvent& e) { on_transport(generation, e); });
    client_closed_ = false;
    client_->connect();
    connected = true;
}

// Goes by the address the client was built with, so it stays true after Close(), until first()
// picks a game server.
bool SocketIOComponent::friends_channel() const { return client_ && address_ == fbUrl; }
