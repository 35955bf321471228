#pragma once
// The game channel's socket component on the online scene's object
// "SocketIO": the thirteen server addresses, the choice of server by stake
// and room size (`first`), the connection (`second`) and its close, and the
// subscriptions through which incoming events reach the game.
//
// Main thread only. The Socket.IO client's own thread never calls in here:
// everything it receives comes through platform::MainQueue, in arrival
// order, and only while this component lives. `connected` is the game's
// flag, true from `second` until `Close` whatever the transport does; the
// transport's own state is `transport_open`, with its opens and drops
// counted. Every event sent and received is kept in full, in order, for
// tools and tests (never read back from the log).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/menu/ButtonScript.h"
#include "platform/core/engine.h"

namespace platform::net {
class SocketIOClient;
struct SocketIOEvent;
}  // namespace platform::net

class SocketIOComponent : public platform::ComponentOf<SocketIOComponent>, public GameServerLink {
public:
    LUDO_COMPONENT(SocketIOComponent);

    // The settings that place the game server: the host, and an offset added
    // to every port (so a test server can listen away from the real ports).
    static constexpr const char* kHostSetting = "game_host";
    static constexpr const char* kPortOffsetSetting = "game_port_offset";
    static constexpr const char* kDefaultHost = "127.0.0.1";

    SocketIOComponent();
    SocketIOComponent(const SocketIOComponent& other);
    ~SocketIOComponent() override;

    // The address table, "ws://HOST:PORT/socket.io/?EIO=4&transport=websocket".
    std::string url5_500_2p, url6_1000_2p, url7_2500_2p, url8_5000_2p;
    std::string url1_500_4p, url2_1000_4p, url3_2500_4p, url4_5000_4p;
    std::string url1_500_private, url2_1000_private, url3_2500_private, url4_5000_private;
    std::string fbUrl;

    std::string betmount;           // the chosen server's pot
    bool ConnectionState = false;   // a started game is in step with the server
    int onlinebetamount = 0;        // "online_bet_amount" as the last `first` read it
    int onlinenumberofplayers = 0;  // "online_number_of_players" likewise
    bool connected = false;

    // Chooses the server from the stored stake and room size and prepares an
    // unconnected socket for it (closing the one it replaces). A pair outside
    // the table keeps the socket and pot it had.
    void first() override;
    // Connects the socket `first` prepared; without one, nothing.
    void second() override;
    // The goodbye after every queued emit, then `ConnectionState` and
    // `connected` false together.
    void Close() override;

    using Handler = std::function<void(const std::string& payload)>;
    // One handler per event name; a second subscription replaces the first.
    void On(const std::string& name, Handler handler);
    // Sends `payload` as its JSON text (text that is not UTF-8 is replaced, never thrown).
    void Emit(const std::string& name, const nlohmann::ordered_json& payload);
    // An event as it arrives from the transport: recorded, then handed to its
    // handler (events without one are only recorded).
    void receive_event(const std::string& name, const std::string& payload);

    struct Record {
        std::string name, payload;
    };
    const std::vector<Record>& sent_records() const { return sent_; }
    const std::vector<Record>& received_records() const { return received_; }
    // Incoming events of `name` whose handler has run.
    int handled(const std::string& name) const;

    // The address the socket points at (`fbUrl` until `first` chooses a server).
    const std::string& address() const { return address_; }
    bool transport_open() const;
    // Cuts the transport as a lost network would; the client dials again by
    // itself (tools and tests of the recovery).
    void drop_transport();
    int transport_opens() const { return opens_; }
    int transport_drops() const { return drops_; }
    // Told on the main thread, in order with the events, each time the
    // transport opens (the first time and after every re-dial: `true`) or is
    // lost without a goodbye (`false`). One listener; a second replaces it.
    // A `Close` is no drop: nothing is told after it.
    using TransportListener = std::function<void(bool open)>;
    void OnTransport(TransportListener listener) { transport_listener_ = std::move(listener); }
    std::string sid() const;
    std::uint64_t events_in() const;
    std::uint64_t events_out() const;

    // Socket components alive in the process.
    static int live_count() { return live_; }

    void describe(platform::Fields& f) const override;

    // The menu's friends channel: dials `fbUrl` and keeps the link up (the
    // client re-dials a lost or unanswered link with its back-off, without a
    // word to the player). `first` is never called on this socket.
    void open_friends_channel();
    // Opened by `open_friends_channel` and never switched to a game server.
    bool friends_channel() const;

protected:
    void on_destroy() override;

private:
    void fill_addresses();
    void on_transport(std::uint64_t generation, const platform::net::SocketIOEvent& event);
    void tell_transport(bool open);
    const std::string* address_field(const char* name) const;

    std::string address_;
    std::unique_ptr<platform::net::SocketIOClient> client_;
    bool client_closed_ = false;
    // Raised by every `first`: what the replaced socket still delivers is dropped.
    std::uint64_t generation_ = 0;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, int> handled_;
    std::vector<Record> sent_, received_;
    int opens_ = 0, drops_ = 0;
    TransportListener transport_listener_;
    static inline int live_ = 0;
};
