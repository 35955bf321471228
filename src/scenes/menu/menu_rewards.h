#pragma once
// The menu's rewards: the achievements panel, the daily-bonus popup with its
// seventh-day box, the low-coin prompt, the badges and the mini-game button.
// Objects the menu already made under these names are reused.
#include "platform/core/engine.h"

namespace scenes {

inline constexpr const char* kAchievementsPopup = "achievementspopup";
inline constexpr const char* kDailyBonusPopup = "DailyBonus";
inline constexpr const char* kCoinRefillPopup = "coinRefilPopup";
inline constexpr const char* kSeventhDayBox = "SeventhdayAnimation";

void build_menu_rewards(platform::Engine& engine, platform::GameObject& canvas);

}  // namespace scenes
