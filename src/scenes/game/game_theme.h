#pragma once
// The board's look in the game scenes: `ThemeSelection` on the board, with
// the centre picture it shows for the themes that have one.
#include "scenes/game/local_game_scene.h"

namespace scenes {

void add_game_theme(platform::Engine& engine, LocalGameScene& scene);

}  // namespace scenes
