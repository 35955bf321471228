#pragma once
// The web leaderboard and friends client, one per scene that talks to the
// service. The requests, their bodies and the completion rule they share are
// in profile/web_api.h; this component holds the addresses, publishes the
// device id, runs the current-request poll and keeps what the last
// leaderboard replies said.
//
// The service's base address is the setting "web_base" (environment
// LUDO_WEB_BASE, or `--set web_base=...`), by default a service on this
// machine: http://127.0.0.1:8087.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/http.h"
#include "platform/ui/ui.h"
#include "game/social/leaderboard_rows.h"
#include "game/social/web_api.h"

class ludoserver;

class CustomisedDataToTheDb : public platform::ComponentOf<CustomisedDataToTheDb> {
public:
    LUDO_COMPONENT(CustomisedDataToTheDb);

    static constexpr const char* kBaseSetting = "web_base";
    static constexpr const char* kDefaultBase = "http://127.0.0.1:8087";
    static constexpr double kPollRate = 15;

    // The device's unique id, published by the first client of the process.
    // Requests read the device id themselves, so they never send it empty.
    static inline std::string Uniqueid;
    static inline std::string update_nameAndAvatar;

    std::string androidIdString;
    // The address set, filled when the component is created.
    std::string ShowLeaderBoard, UpdateLeaderBoard, friendrequestUrl, acceptrequestUrl, removefriendUrl,
        pendingrequestUrl, friendlistShowUrl, CurrentRequestUrl, rejectrequestUrl, getUrl, Seturl;

    // The other player the friend requests are about.
    std::string friendUniqueId;

    // The online table's details popup (scene 2 only): the seat's name and
    // picture, and the seat's player as the one the friend request is about.
    platform::Ref<ludoserver> ld;
    platform::Ref<platform::GameObject> profileDetailspopup, profilepic;
    platform::Ref<platform::Text> nameText;
    // By the pressed object's name, "red details" .. "blue details".
    void ShowPlayerDetails();
    void ShowPlayerDetails(const std::string& pressed);

    // What the last processed reply of each board said, and the screen rows
    // that show it (unwired rows are skipped; the menu's leaderboard popup
    // wires them).
    struct Board {
        std::vector<std::string> names, won, images;
        std::vector<std::string> fb_ids;
        std::string rank_text;   // the own rank as shown (rank + 1)
        std::string total_text;  // the own total
        bool refreshed = false;
        profile::BoardView view;
    };
    Board vs_computer, online;
    // The own totals as last shown; empty until the first refresh.
    std::string winvscomputer111, winvsOnline111;

    // Win reports, from the win bookkeeping.
    void SentDataVsComputer();
    void SentDataVsOnline();
    // Both leaderboards, online first; they run at once.
    void showLeaderBoardMainfn();
    // Friend requests about friendUniqueId (never about nobody or oneself),
    // and the queries.
    void SentRequest();
    void AcceptButttonFn();
    void RemoveFriend();
    void PendingRequest();
    void FriendListFn();
    void CheckCurrentRequestFn();

    static std::string base_address();
    // The report bodies, built from the store at the moment of the call.
    static platform::FormFields vs_computer_fields();
    static platform::FormFields vs_online_fields();

    // Applies a leaderboard reply to one board (a bad reply changes nothing).
    void apply_leaderboard(profile::web::Request board, const std::string& reply_text);

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override;

private:
    void send(profile::web::Request request, platform::FormFields body);
};
