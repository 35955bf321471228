#pragma once
// The private rooms' screens of the menu: the create-or-join choice opened
// from the friends stake popup, the creator's colour panel (the shell "play
// with friends colour selection popup"), the join popup with its room-id
// field, and their controller `roomnategenerator`.
#include "platform/core/engine.h"
#include "scenes/menu/menu_scene.h"

class roomnategenerator;

namespace scenes {

inline constexpr const char* kCreateJoinPopup = "createjoinpopup";
inline constexpr const char* kFriendsColourPopup = "play with friends colour selection popup";
inline constexpr const char* kJoinPopup = "joinpopup";

roomnategenerator& build_private_rooms(platform::Engine& engine, MenuScene& menu);

}  // namespace scenes
