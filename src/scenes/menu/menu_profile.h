#pragma once
// The menu's profile: the top bar's picture, name, flag, level and coins,
// the profile details popup, the profile editor and the owner's avatar
// picker, with their components wired. Called once from the menu builder,
// which made the top bar's picture, name and coins and the two popups'
// shells; those are filled here.
#include "scenes/menu/menu_scene.h"

namespace scenes {

inline constexpr const char* kProfileDetails = "profileinfopopup";
inline constexpr const char* kProfileEditor = "addownerinfopopup_(profile)";
inline constexpr const char* kOwnerAvatarPicker = "owner avatar picker";

void build_menu_profile(platform::Engine& engine, MenuScene& menu);

}  // namespace scenes
