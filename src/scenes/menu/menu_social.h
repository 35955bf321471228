#pragma once
// The menu scene's social and ad content: the kept "Ad manager" with the
// interstitial and the banner, the rewarded-video button and its reward
// popup, the video network's button, the kept social object "fb" with the
// sign-in buttons, the friends popup and its row template, and the
// leaderboard popup with both boards.
//
// Objects the menu builder made already are reused by name.
#include "platform/core/engine.h"

namespace scenes {

inline constexpr const char* kFriendsPopup = "FRIEND LIST POPUP";
inline constexpr const char* kRewardPopup = "rewardvideopopup";
inline constexpr const char* kLeaderboardPopup = "leaderboard";

void build_menu_social(platform::Engine& engine, platform::GameObject& canvas);

}  // namespace scenes
