#pragma once
// Scene 2, the online game: the game scene's board in its online variant,
// with the results and the in-game menu.
#include "platform/core/engine.h"
#include "scenes/game/local_game_scene.h"

namespace scenes {

void build_online_game_scene(platform::Engine& engine);

}  // namespace scenes
