#pragma once
// The lobby popups' content in the menu scene: the themes carousel, the rules
// panel, the rate-us popup, the online set-up, the rewarded video's payout and
// the lobby controller's side actions, with the buttons that open them. The
// menu's builder made the shells and the lobby controller and hands them over
// in the MenuScene; they are filled and wired here.
#include "platform/core/engine.h"
#include "scenes/menu/menu_scene.h"

namespace scenes {

inline constexpr const char* kThemesPopup = "Themes popup";
inline constexpr const char* kRulesPopup = "rules";
inline constexpr const char* kRateUsPopup = "rateusPopup";

void build_menu_lobby(platform::Engine& engine, MenuScene& menu);

}  // namespace scenes
