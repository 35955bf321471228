#pragma once
// Scene 2's friends-room pieces: the joiner's colour panel with its second
// row and OK, the creator's start button, and the popup for a room that is
// not there; all wired to the scene's `ludoserver`.
#include "platform/core/engine.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

void build_online_private(platform::Engine& engine, LocalGameScene& scene);

}  // namespace scenes
