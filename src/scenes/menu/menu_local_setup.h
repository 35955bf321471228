#pragma once
// The lobby's local game set-up inside the menu scene: the lobby controller,
// the seat popup ("offline number of players selection popup"), the avatar
// popup ("avatar selection") with its four seat pickers, the vs-computer size
// and colour popups and the loading overlay. The main menu's "offline" and
// "computer" buttons open them.
#include "platform/core/engine.h"
#include "scenes/menu/menu_scene.h"

class localmultiplayerload;

namespace scenes {

inline constexpr const char* kSeatPopup = "offline number of players selection popup";
inline constexpr const char* kAvatarPopup = "avatar selection";
inline constexpr const char* kVsComputerSizePopup = "ainumberofplayerselectionpopup";
inline constexpr const char* kVsComputerColourPopup = "aicolourselectionpopup";
inline constexpr const char* kLoadingOverlay = "loading";

// Fills the set-up's popup shells the menu made, makes the lobby controller
// and the loading overlay on the menu's canvas, records the avatar popup's
// seat pickers in `menu.avatar_tabs`, and wires the main menu's "offline" and
// "computer" buttons.
localmultiplayerload& build_local_setup(platform::Engine& engine, MenuScene& menu);

}  // namespace scenes
