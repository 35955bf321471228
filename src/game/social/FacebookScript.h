#pragma once
// Social sign-in: the one-time set-up of the network per process, sign-in
// and sign-out, the player's social name, id and picture, the friends popup
// with one row per friend (each with its challenge on the friends channel),
// invitations and the link share.
//
// The first copy (on the menu's object "fb") is kept across scene loads and
// does the set-up; a later copy, built with a later visit of the menu, does
// none and serves that visit's buttons with its own fields. The friends the
// network reported live for the process, so any copy can show them.
//
// The network's replies come in any order, each on the main thread; every
// reply checks that what it fills still exists, and a reply without the
// member it needs is skipped.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/standins/social.h"
#include "platform/ui/ui.h"

class menusetresolution;
class playerprefandintialstartup;
class ClientScript;
class CreateRandomRoom;

class FacebookScript : public platform::ComponentOf<FacebookScript> {
public:
    LUDO_COMPONENT(FacebookScript);
    static constexpr const char* kObjectName = "fb";
    static constexpr const char* kShareLinkSetting = "share_link";
    static constexpr const char* kDefaultShareLink = "https://example.invalid/ludo";
    static constexpr int kFirstSignInCoins = 2500;
    static constexpr double kEntryWait = 1.2;

    // Process-wide: signed in as far as the game knows, the set-up has run,
    // the player's own social id (empty when signed out).
    static inline bool logged_in = false;
    static inline bool created = false;
    static inline std::string player_id_info;
    static inline platform::Ref<platform::GameObject> instance;
    // The game's time scale while the network's own screens cover it.
    static inline float timeScale = 1;

    platform::Ref<menusetresolution> ms;
    platform::Ref<playerprefandintialstartup> pf;

    std::vector<std::string> friends_id_array;
    std::vector<std::pair<std::string, std::string>> friend_list_dictionary;  // (id, name)
    platform::Ref<platform::Text> Profile_name;
    std::string profile_name_string;
    platform::Ref<platform::Image> ProfilePicture;
    int number_int = 0;
    platform::Ref<platform::GameObject> friend_list, friendlistpopup, frienlistscrollview, scrollviewcontent;
    platform::Ref<platform::GameObject> friendlistfacebooklogin;
    platform::Ref<platform::GameObject> empty_gm;
    platform::Ref<platform::GameObject> friends_det;
    std::vector<platform::Ref<platform::GameObject>> friend_list_list;
    // The friends channel: the room name a challenge offers, the channel told
    // the own id, and the target of the rows' challenge buttons.
    platform::Ref<CreateRandomRoom> crr;
    platform::Ref<ClientScript> client_script, facebookclient;
    platform::Ref<platform::GameObject> settingspopup, profiledetailspopup;

    void InitCallback();
    void OnHideUnity(bool isGameShown);
    void LoginWithFB();
    void AuthCallback(const platform::LoginResult& result);
    void DispName(const platform::GraphResult& result);
    void DispId(const platform::GraphResult& result);
    void FriendCallBack(const platform::GraphResult& result);
    platform::Sequence logintoGame();
    platform::Sequence getImage();
    void CreateFriend(const std::string& name, const std::string& id, int n);
    void LogoutFromFB();
    void AvatarDetails_sent_to_php();
    void get_friends();
    void challenge_online_friends_only();
    void Invite();
    void FacebookShare();

    // A friend as the network reported it, kept for the process.
    struct Friend {
        std::string id, name, picture;
    };
    static const std::vector<Friend>& known_friends() { return friends_; }
    // Tests that run several launches in one process begin each afresh.
    static void reset_process_state();

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;

private:
    void set_up_once();
    // Rebuilds this copy's rows from the friends known to the process.
    void rebuild_rows();
    void clear_rows();
    void close_open_popup();

    static inline std::vector<Friend> friends_;
    platform::SequenceId entry_sequence_ = 0;
};

// Shows the sign-in or the sign-out button, by the network and the sign-in state.
class fb_btn : public platform::ComponentOf<fb_btn> {
public:
    LUDO_COMPONENT(fb_btn);
    platform::Ref<platform::GameObject> fb_login, fb_logout;

protected:
    void on_enable() override;
};
