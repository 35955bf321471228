#pragma once
// The menu scene's social and ad content: the rewarded-video button, the
// video network's button, the social sign-in buttons (title, settings,
// friends popup), the friends popup with its row template, and the
// leaderboard popup with both boards. The popups are the menu's shells,
// filled here; the ad components and the social component are the menu's.
#include "scenes/menu/menu_scene.h"

namespace scenes {

inline constexpr const char* kFriendsPopup = "FRIEND LIST POPUP";
inline constexpr const char* kRewardPopup = "rewardvideopopup";
inline constexpr const char* kLeaderboardPopup = "leaderboard";

void build_menu_social(platform::Engine& engine, MenuScene& menu);

}  // namespace scenes
