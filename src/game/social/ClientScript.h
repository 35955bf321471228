#pragma once
// The client side of the friends channel, on the menu's socket component:
// the player tells the server their social id, learns which friends are
// online, challenges a friend with a room name, and sees and accepts the
// challenges of others.
//
// Main thread only: the handlers run from the socket's per-frame drain, the
// popup timers are timed sequences (they wait while the time scale is 0).
// Whatever the server sends that is malformed, or meant for someone else,
// is ignored with a log line; a popup or text that is gone is skipped.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class SocketIOComponent;
class FacebookScript;
class CreateRandomRoom;
class LocalizedText;

class ClientScript : public platform::ComponentOf<ClientScript> {
public:
    LUDO_COMPONENT(ClientScript);
    static constexpr double kOnlinePopupSeconds = 3;
    static constexpr const char* kFirstChallengeKey = "HelloComeInPeace";

    ClientScript();
    ClientScript(const ClientScript& other);
    ~ClientScript() override;

    platform::Ref<SocketIOComponent> socket;
    platform::Ref<FacebookScript> fb_script;
    platform::Ref<CreateRandomRoom> crr;
    platform::Ref<platform::GameObject> is_online_popup, challenge_popup;
    // The texts inside the popups: "{name} is online", "{name} has challenged you".
    platform::Ref<LocalizedText> is_online, challenged_you;

    std::optional<std::string> socketId;       // none until "connected"
    std::vector<std::string> Online_players_array;
    std::string invited_id;
    std::optional<std::string> fb_nvited_room_id;  // none until a challenge names a room

    // The own social id is known: announces it once the socket has its id
    // (at once when it has it already; otherwise on "connected").
    void fb_OnConnection();
    // Signed out: the channel starts a new connection, so the server forgets
    // the id (and tells the friends) instead of keeping the player online.
    void fb_OnSignOut();
    // A friend row's challenge button: the friend's id is the text of the
    // pressed button's second child.
    void invite_button_fn();
    void invited_player_id_emit_to_server(const std::string& playerid);
    // The challenge popup's accept button.
    void accept_challenge();

    // Handlers of the channel's events (public for tools and tests, which
    // hand them payloads as the socket would).
    void SaveSocketId(const std::string& payload);
    void FB_online_list_generate(const std::string& payload);
    void recieve_challenge(const std::string& payload);
    void recieve_challenge_from_name(const std::string& payload);
    void requested_to_join_this_room_fn(const std::string& payload);

    // Friends channels that leave the clock alone: the socket is not open,
    // or no one is signed in to announce. Headless tools keep the simulated
    // clock while every open socket is one of these.
    static int quiet_channels();

    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    void announce();
    void FbOnlineDispaly();
    void show_online(const std::string& name);
    platform::Sequence hide_online_later();
    // The friend's name for an id, from this visit's social component, else
    // from the friends the process knows.
    std::optional<std::string> friend_name(const std::string& id) const;

    bool announce_wanted_ = false;
    static inline std::vector<const ClientScript*> live_;
};
