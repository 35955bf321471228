#pragma once
// The lobby popups' content in the menu scene: the themes carousel, the rules
// panel and the rate-us popup, with the buttons that open them. Popups the
// menu scene already made (by name) are filled; missing ones are made here.
#include "platform/core/engine.h"

namespace scenes {

inline constexpr const char* kThemesPopup = "Themes popup";
inline constexpr const char* kRulesPopup = "rules";
inline constexpr const char* kRateUsPopup = "rateusPopup";

void build_menu_lobby(platform::Engine& engine);

}  // namespace scenes
