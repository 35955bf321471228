#pragma once
// The menu's rewards: the achievements panel, the daily-bonus popup with its
// seventh-day box, the low-coin prompt, the badges and the menu's tiles of
// the panel and the mini-game. The popups are the menu's shells, filled here.
#include "scenes/menu/menu_scene.h"

namespace scenes {

inline constexpr const char* kAchievementsPopup = "achievementspopup";
inline constexpr const char* kDailyBonusPopup = "DailyBonus";
inline constexpr const char* kCoinRefillPopup = "coinRefilPopup";
inline constexpr const char* kSeventhDayBox = "SeventhdayAnimation";

void build_menu_rewards(platform::Engine& engine, MenuScene& menu);

}  // namespace scenes
