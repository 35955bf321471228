#pragma once
// The menu's friends channel: the socket component "SocketIO" on the
// friends-channel address with its ClientScript, the room-name drawer, the
// "is online" notice, the challenge popup, and the friends popup's button
// that makes the online friends' rows pressable.
#include "platform/core/engine.h"

class FacebookScript;

namespace scenes {

struct MenuScene;

// `fb` is this visit's social component; its three friends-channel fields
// are filled here.
void build_menu_friends_channel(platform::Engine& e, MenuScene& m, FacebookScript& fb);

}  // namespace scenes
