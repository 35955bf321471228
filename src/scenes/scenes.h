#pragma once
#include "platform/core/engine.h"

namespace scenes {

// Registers every scene builder by its build index (0 menu, 1 local game,
// 2 online game, 3 mini-game). Add one line per scene.
void register_game_scenes(platform::Engine& engine);

}  // namespace scenes
