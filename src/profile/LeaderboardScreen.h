#pragma once
// The menu's leaderboard screen: both boards in one sliding panel, the tabs,
// the refresh of both boards when the menu starts, and the current-request
// poll every 15 s once a profile name exists. It talks to the service
// through leaderboard_web until the web client (CustomisedDataToTheDb)
// carries these members itself.
#include <string>

#include "platform/engine.h"
#include "profile/leaderboard_rows.h"

class CustomisedDataToTheDb;

class LeaderboardScreen : public platform::ComponentOf<LeaderboardScreen> {
public:
    LUDO_COMPONENT(LeaderboardScreen);
    static constexpr double kPollRate = 15;
    static constexpr float kOnlineBoardX = -1137;

    platform::Ref<platform::GameObject> leaderboard;  // the panel holding both boards
    platform::Ref<platform::GameObject> leaderboardPopupVsComputerHighlight, leaderboardPopupVsOnlineHighlight;
    profile::BoardView vs_computer, online;
    // The scene's web client, when it has one: it refreshes the boards and
    // polls, and this screen only slides and sends the friend requests.
    platform::Ref<CustomisedDataToTheDb> web;
    std::string winvscomputer111, winvsOnline111;
    std::string friendUniqueId;

    void showLeaderBoardMainfn();
    void showleaderboardVsComputer();
    void showleaderboardVsOnline();
    void CheckCurrentRequestFn();
    void SentRequest();
    void AcceptButttonFn();
    void RemoveFriend();

    void describe(platform::Fields& f) const override;

protected:
    void start() override;

private:
    void refresh(int game_id);
};
