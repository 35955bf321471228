#pragma once
// The menu's leaderboard screen: both boards in one sliding panel and the
// tabs between them. What the boards show comes from the scene's web client
// (CustomisedDataToTheDb), which refreshes them, polls and sends the friend
// requests; its boards' rows are this screen's.
#include "platform/core/engine.h"

class CustomisedDataToTheDb;

class LeaderboardScreen : public platform::ComponentOf<LeaderboardScreen> {
public:
    LUDO_COMPONENT(LeaderboardScreen);
    static constexpr float kOnlineBoardX = -1137;

    platform::Ref<platform::GameObject> leaderboard;  // the panel holding both boards
    platform::Ref<platform::GameObject> leaderboardPopupVsComputerHighlight, leaderboardPopupVsOnlineHighlight;
    platform::Ref<CustomisedDataToTheDb> web;

    // Both boards again, through the web client.
    void showLeaderBoardMainfn();
    void showleaderboardVsComputer();
    void showleaderboardVsOnline();
};
