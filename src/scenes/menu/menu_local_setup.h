#pragma once
// The lobby's local game set-up inside the menu scene: the lobby controller,
// the seat popup ("offline number of players selection popup"), the avatar
// popup ("avatar selection") with its four seat pickers, the vs-computer size
// and colour popups and the loading overlay. The main menu's "offline" and
// "computer" buttons open them.
#include "platform/core/engine.h"

class localmultiplayerload;

namespace scenes {

inline constexpr const char* kSeatPopup = "offline number of players selection popup";
inline constexpr const char* kAvatarPopup = "avatar selection";
inline constexpr const char* kVsComputerSizePopup = "ainumberofplayerselectionpopup";
inline constexpr const char* kVsComputerColourPopup = "aicolourselectionpopup";
inline constexpr const char* kLoadingOverlay = "loading";

// Builds the set-up under `canvas`. An object of a name it needs that the
// scene already has (a popup shell, the "faded_bg" dimming layer, a lobby
// controller) is filled and wired rather than made again.
localmultiplayerload& build_local_setup(platform::Engine& engine, platform::GameObject& canvas);

}  // namespace scenes
